import QtQuick
import VeskVaroravudERP
import "statementlogic.js" as Statement

// One line of the statement: name, line code, account reference, amount.
Rectangle {
    id: line

    required property var modelData
    required property int index
    required property real nameWidth

    readonly property bool highlighted: modelData.highlight === true
    readonly property real value: Number(modelData.val)

    height: 28
    color: highlighted ? Theme.selection : (index % 2 === 0 ? Theme.surface : Theme.surfaceStripe)
    border.width: 1
    border.color: Theme.surfaceMuted

    Row {
        anchors.fill: parent

        Text {
            width: line.nameWidth
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            elide: Text.ElideRight
            text: "  " + line.modelData.name
            font.pixelSize: Theme.fontSmall
            font.bold: line.modelData.bold === true
            color: line.highlighted ? Theme.primaryNavy : Theme.textDark
        }
        Text {
            width: 70
            height: parent.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            text: line.modelData.code
            font.pixelSize: Theme.fontCaption
            font.bold: line.modelData.bold === true
            color: Theme.textSubtle
        }
        Text {
            width: 100
            height: parent.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            text: line.modelData.acc
            font.pixelSize: Theme.fontCaption
            color: Theme.textMuted
        }
        Text {
            objectName: "amountCell"
            width: 160
            height: parent.height
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            text: Statement.formatNum(line.modelData.val) + "  "
            font.pixelSize: Theme.fontSmall
            font.bold: line.modelData.bold === true
            color: line.value < 0 ? Theme.danger : (line.highlighted ? Theme.primaryHover : Theme.textStrong)
        }
    }
}
