import QtQuick
import VeskVaroravudERP

// One sub-tab of a view toolbar's tab row.
Rectangle {
    id: button

    required property string label
    required property bool active

    signal chosen()

    width: caption.implicitWidth + 18
    height: 28
    radius: Theme.radius
    color: active ? Theme.selection : Theme.surfaceAlt
    border.width: 1
    border.color: active ? Theme.primary : Theme.border

    Text {
        id: caption
        anchors.centerIn: parent
        text: button.label
        textFormat: Text.PlainText
        font.pixelSize: Theme.fontSmall
        font.bold: button.active
        color: button.active ? Theme.primaryHover : Theme.textMuted
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.chosen()
    }
}
