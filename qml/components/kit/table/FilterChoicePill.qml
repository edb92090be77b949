import QtQuick
import VeskVaroravudERP

// A clickable choice of the filter panel: sort directions, text, number and
// date modes. Selected choices share one look; the idle look differs between
// the sort row and the mode rows, so the caller passes it.
Rectangle {
    id: pill

    property string text: ""
    property bool selected: false
    property int padding: 14
    property int fontSize: Theme.fontCaption
    property color idleFill: Theme.surfaceAlt
    property color idleText: Theme.textMuted

    signal clicked()

    implicitWidth: label.implicitWidth + padding
    implicitHeight: 22
    width: implicitWidth
    height: implicitHeight
    radius: 3
    border.width: 1
    border.color: selected ? Theme.primary : Theme.border
    color: selected ? Theme.selection : idleFill

    Text {
        id: label
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: pill.text
        font.pixelSize: pill.fontSize
        font.bold: pill.selected
        color: pill.selected ? Theme.primaryHover : pill.idleText
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: pill.clicked()
    }
}
