import QtQuick
import VeskVaroravudERP

// Title, the view-only badge for users who may not lock, and Refresh.
Rectangle {
    id: bar

    required property bool isEn
    required property bool isAdmin

    signal refreshRequested()

    height: 48
    color: Theme.surfaceAlt
    border.width: 1
    border.color: Theme.borderLight

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        Text {
            text: bar.isEn ? "Month-End Period Lock" : "Khóa sổ tháng (Chống sửa dữ liệu)"
            font.pixelSize: 14
            font.bold: true
            color: Theme.textStrong
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        Rectangle {
            objectName: "viewOnlyBadge"
            anchors.verticalCenter: parent.verticalCenter
            visible: !bar.isAdmin
            width: badgeText.implicitWidth + 16
            height: 24
            radius: 4
            color: Theme.warningSoft
            border.width: 1
            border.color: Theme.warningBright
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: bar.isEn ? "View Only (Admin only)" : "Chỉ xem (Chỉ ADMIN được khóa/mở tháng)"
                font.pixelSize: 10
                font.bold: true
                color: Theme.warningDeep
            }
        }

        VeskButton {
            objectName: "refreshButton"
            anchors.verticalCenter: parent.verticalCenter
            text: bar.isEn ? "Refresh" : "Tải lại"
            shortcut: "F5"
            variant: "secondary"
            buttonHeight: 30
            onClicked: bar.refreshRequested()
        }
    }
}
