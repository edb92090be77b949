pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "../../common/text.js" as Texts

// The box of the voucher's debit/credit lines: a title with the add button
// and one card per line of the model.
Rectangle {
    id: root

    required property bool isEn
    required property KeyedRowModel linesModel

    signal lineEdited(int index, string field, string value)
    signal addClicked()
    signal removeClicked(int index)

    height: content.implicitHeight + 20
    radius: 4
    color: Theme.surfaceAlt
    border.width: 1
    border.color: Theme.border

    Column {
        id: content
        x: 10
        y: 10
        width: root.width - 20
        spacing: 8

        Item {
            width: parent.width
            height: 22
            Text {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: Texts.tr(root.isEn, "HẠCH TOÁN TÀI KHOẢN KẾ TOÁN (NỢ - CÓ) *", "ACCOUNTING ENTRIES (DEBIT - CREDIT) *")
                font.pixelSize: Theme.fontCaption
                font.bold: true
                color: Theme.primaryNavy
            }
            VeskButton {
                objectName: "btnAddLine"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                variant: "outline"
                buttonHeight: 22
                text: Texts.tr(root.isEn, "+ Thêm TK Nợ/Có", "+ Add Line")
                onClicked: root.addClicked()
            }
        }

        Repeater {
            model: root.linesModel
            delegate: AccountingLineCard {
                width: content.width
                isEn: root.isEn
                lineCount: root.linesModel.count
                onEdited: (index, field, value) => root.lineEdited(index, field, value)
                onRemoveClicked: index => root.removeClicked(index)
            }
        }
    }
}
