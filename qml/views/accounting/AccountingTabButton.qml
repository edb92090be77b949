import QtQuick
import VeskVaroravudERP

// One sub-tab button of the accounting bar.
Rectangle {
    id: button

    required property string label
    required property bool active

    signal chosen()

    width: caption.implicitWidth + 18
    height: 28
    radius: 4
    color: active ? Theme.selection : Theme.surfaceAlt
    border.width: 1
    border.color: active ? Theme.primary : Theme.border

    Text {
        id: caption
        anchors.centerIn: parent
        text: button.label
        font.pixelSize: 11
        font.bold: button.active
        color: button.active ? Theme.primaryHover : Theme.textMuted
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.chosen()
    }
}
