import QtQuick
import VeskVaroravudERP

// One figure of the dashboard: a small caption above a bold value.
VeskPanel {
    id: card

    required property string title
    required property string value
    required property color valueColor

    height: 72
    padding: 10
    spacing: 4

    Text {
        width: parent.width
        text: card.title
        font.pixelSize: Theme.fontCaption
        font.bold: true
        color: Theme.textSubtle
        elide: Text.ElideRight
    }
    Text {
        objectName: "kpiValue"
        width: parent.width
        text: card.value
        textFormat: Text.PlainText
        font.pixelSize: Theme.fontDisplay
        font.bold: true
        color: card.valueColor
        elide: Text.ElideRight
    }
}
