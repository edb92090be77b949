import QtQuick
import VeskVaroravudERP

// A coloured mark and its text, for the chart legends.
Row {
    id: entry

    required property color markColor
    required property string label
    property int markRadius: 2
    property int gap: 4

    spacing: entry.gap

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 10
        height: 10
        radius: entry.markRadius
        color: entry.markColor
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: entry.label
        textFormat: Text.PlainText
        font.pixelSize: Theme.fontCaption
        color: Theme.textMuted
    }
}
