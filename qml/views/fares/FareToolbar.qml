pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import "farelogic.js" as Logic
import "../../common/text.js" as Texts

// Title, the two searches, the activity filter and the catalogue commands.
// New, Save and Delete exist for administrators only.
Rectangle {
    id: toolbar

    required property bool isEn
    required property bool isAdmin
    required property bool canDelete
    required property string activityFilter
    readonly property alias codeQuery: codeBox.text
    readonly property alias nameQuery: nameBox.text

    signal activityChosen(string key)
    signal newClicked()
    signal saveClicked()
    signal deleteClicked()
    signal refreshClicked()

    color: Theme.surfaceAlt
    border.width: 1
    border.color: Theme.borderLight

    Row {
        id: leftRow
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.tr(toolbar.isEn, "Quản lý Mã phí (Fare)", "Fare Management")
            font.pixelSize: 13
            font.bold: true
            color: Theme.textStrong
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 1
            height: 22
            color: Theme.border
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.tr(toolbar.isEn, "Mã:", "Code:")
            font.pixelSize: 11
            color: Theme.textMuted
        }
        FareSearchField {
            id: codeBox
            anchors.verticalCenter: parent.verticalCenter
            width: 85
            inputName: "txtSearchCode"
            placeholder: "TRG, THC..."
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.tr(toolbar.isEn, "Tên phí:", "Name:")
            font.pixelSize: 11
            color: Theme.textMuted
        }
        FareSearchField {
            id: nameBox
            anchors.verticalCenter: parent.verticalCenter
            width: 180
            inputName: "txtSearchName"
            placeholder: Texts.tr(toolbar.isEn, "Tìm tên hoặc nhóm phí...", "Search name or group...")
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            Repeater {
                model: Logic.ACTIVITY_CHOICES

                Rectangle {
                    id: choice
                    required property var modelData
                    readonly property bool chosen: toolbar.activityFilter === modelData.key
                    objectName: "activity_" + modelData.key
                    width: 62
                    height: 26
                    radius: 4
                    color: chosen ? Theme.primaryNavy : Theme.surface
                    border.width: 1
                    border.color: chosen ? Theme.primaryNavy : Theme.border

                    Text {
                        anchors.centerIn: parent
                        text: toolbar.isEn ? choice.modelData.en : choice.modelData.vi
                        font.pixelSize: 10
                        font.bold: true
                        color: choice.chosen ? Theme.surface : Theme.textMuted
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: toolbar.activityChosen(choice.modelData.key)
                    }
                }
            }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Rectangle {
            objectName: "viewOnlyBadge"
            anchors.verticalCenter: parent.verticalCenter
            visible: !toolbar.isAdmin
            width: badgeText.implicitWidth + 16
            height: 24
            radius: 4
            color: Theme.warningSoft
            border.width: 1
            border.color: Theme.warningBright

            Text {
                id: badgeText
                anchors.centerIn: parent
                text: Texts.tr(toolbar.isEn, "Chỉ xem (Chỉ ADMIN được thêm/sửa)", "View Only (Admin to edit)")
                font.pixelSize: 10
                font.bold: true
                color: Theme.warningDeep
            }
        }
        VeskButton {
            objectName: "btnNewFare"
            visible: toolbar.isAdmin
            text: Texts.tr(toolbar.isEn, "+ Thêm mới", "+ New Fare")
            variant: "secondary"
            shortcut: "F1"
            buttonHeight: 30
            onClicked: toolbar.newClicked()
        }
        VeskButton {
            objectName: "btnSaveFare"
            visible: toolbar.isAdmin
            text: Texts.tr(toolbar.isEn, "Lưu", "Save")
            variant: "primary"
            shortcut: "F2"
            buttonHeight: 30
            onClicked: toolbar.saveClicked()
        }
        VeskButton {
            objectName: "btnDeleteFare"
            visible: toolbar.isAdmin && toolbar.canDelete
            text: Texts.tr(toolbar.isEn, "Xóa", "Delete")
            variant: "danger"
            buttonHeight: 30
            onClicked: toolbar.deleteClicked()
        }
        VeskButton {
            objectName: "btnRefreshFares"
            text: Texts.tr(toolbar.isEn, "Tải lại", "Refresh")
            variant: "secondary"
            shortcut: "F5"
            buttonHeight: 30
            onClicked: toolbar.refreshClicked()
        }
    }
}
