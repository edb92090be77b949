import QtQuick
import VeskVaroravudERP
import "../../common/text.js" as Texts

// Asks before a voucher is deleted. Covers the whole view and takes every
// click under it; the function keys still reach the screen.
Rectangle {
    id: root

    required property bool isEn
    required property string voucherNo
    required property bool deleting

    signal cancelClicked()
    signal confirmClicked()

    color: Theme.veil

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    Rectangle {
        anchors.centerIn: parent
        width: 380
        height: 150
        radius: 6
        color: Theme.surface
        border.width: 1
        border.color: Theme.border

        Column {
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12

            Text {
                text: Texts.tr(root.isEn, "Xác nhận xóa phiếu thu / chi", "Confirm Delete Voucher")
                font.pixelSize: Theme.fontHeading
                font.bold: true
                color: Theme.textStrong
            }
            Text {
                objectName: "deleteMessage"
                width: parent.width
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                text: Texts.tr(root.isEn, "Bạn có chắc chắn muốn xóa phiếu " + root.voucherNo + " không?",
                               "Are you sure you want to delete voucher " + root.voucherNo + "?")
                font.pixelSize: Theme.fontLabel
                color: Theme.text
            }
            Row {
                anchors.right: parent.right
                spacing: 10
                VeskButton {
                    objectName: "btnDeleteCancel"
                    variant: "secondary"
                    buttonHeight: 28
                    text: Texts.tr(root.isEn, "Hủy", "Cancel")
                    onClicked: root.cancelClicked()
                }
                VeskButton {
                    objectName: "btnDeleteConfirm"
                    variant: "danger"
                    buttonHeight: 28
                    enabled: !root.deleting
                    text: Texts.tr(root.isEn, "Xóa phiếu", "Confirm Delete")
                    onClicked: root.confirmClicked()
                }
            }
        }
    }
}
