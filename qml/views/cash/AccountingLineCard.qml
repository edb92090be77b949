import QtQuick
import VeskVaroravudERP
import "../../common/text.js" as Texts

// One debit/credit line of the voucher: position, amount and remove mark
// (only while there are several lines), then the debit and credit sides.
Rectangle {
    id: root

    required property bool isEn
    required property int index
    required property int lineCount
    required property string debitCode
    required property string debitName
    required property string creditCode
    required property string creditName
    required property string amount

    signal edited(int index, string field, string value)
    signal removeClicked(int index)

    readonly property bool first: index === 0
    readonly property bool several: lineCount > 1
    readonly property string namePlaceholder: Texts.tr(isEn, "Tự điền theo mã TK...", "Auto-filled by code...")

    height: rows.implicitHeight + 12
    color: Theme.surface
    radius: 3
    border.width: 1
    border.color: Theme.borderLight

    Column {
        id: rows
        x: 6
        y: 6
        width: root.width - 12
        spacing: 6

        Row {
            visible: root.several
            width: parent.width
            height: 22
            spacing: 6

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: (Texts.tr(root.isEn, "Dòng #", "Line #")) + (root.index + 1)
                font.pixelSize: Theme.fontMicro
                font.bold: true
                color: Theme.textSubtle
            }
            Rectangle {
                width: 120
                height: 22
                radius: 3
                color: Theme.surfaceAlt
                border.width: 1
                border.color: Theme.border
                TextInput {
                    id: amountInput
                    objectName: "lineAmount_" + root.index
                    anchors.fill: parent
                    anchors.leftMargin: 6
                    anchors.rightMargin: 6
                    verticalAlignment: TextInput.AlignVCenter
                    clip: true
                    font.pixelSize: Theme.fontCaption
                    selectByMouse: true
                    text: root.amount
                    onTextEdited: root.edited(root.index, "amount", text)
                    onEditingFinished: root.edited(root.index, "amount", text)
                }
                Text {
                    anchors.fill: amountInput
                    verticalAlignment: Text.AlignVCenter
                    visible: amountInput.text === ""
                    text: Texts.tr(root.isEn, "Số tiền dòng...", "Line amount...")
                    font.pixelSize: Theme.fontCaption
                    color: Theme.textFaint
                }
            }
            Item { width: Math.max(0, rows.width - 190); height: 1 }
            Text {
                objectName: "removeLine_" + root.index
                anchors.verticalCenter: parent.verticalCenter
                text: "×"
                font.pixelSize: Theme.fontBody
                font.bold: true
                color: Theme.danger
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -4
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.removeClicked(root.index)
                }
            }
        }

        Row {
            width: parent.width
            spacing: 8
            VeskInput {
                objectName: "debitCode_" + root.index
                width: 105
                label: (Texts.tr(root.isEn, "TK Nợ", "Debit Acct")) + (root.first ? " *" : "")
                required: root.first
                placeholder: "11111"
                text: root.debitCode
                onTextEdited: newText => root.edited(root.index, "debitCode", newText)
            }
            VeskInput {
                objectName: "debitName_" + root.index
                width: Math.max(0, rows.width - 113)
                label: Texts.tr(root.isEn, "Tên chi tiết TK Nợ:", "Debit Account Name:")
                placeholder: root.namePlaceholder
                text: root.debitName
                onTextEdited: newText => root.edited(root.index, "debitName", newText)
            }
        }

        Row {
            width: parent.width
            spacing: 8
            VeskInput {
                objectName: "creditCode_" + root.index
                width: 105
                label: (Texts.tr(root.isEn, "TK Có", "Credit Acct")) + (root.first ? " *" : "")
                required: root.first
                placeholder: "1311"
                text: root.creditCode
                onTextEdited: newText => root.edited(root.index, "creditCode", newText)
            }
            VeskInput {
                objectName: "creditName_" + root.index
                width: Math.max(0, rows.width - 113)
                label: Texts.tr(root.isEn, "Tên chi tiết TK Có:", "Credit Account Name:")
                placeholder: root.namePlaceholder
                text: root.creditName
                onTextEdited: newText => root.edited(root.index, "creditName", newText)
            }
        }
    }
}
