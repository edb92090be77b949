import QtQuick
import QtQuick.Controls
import VeskVaroravudERP

// A 26-px icon button of the ribbon's right-hand row, with a tooltip while
// the pointer is over it.
Rectangle {
    id: button

    property string icon: ""
    property color iconColor: Theme.textMuted
    property color hoverColor: Theme.borderLight
    property string tip: ""

    signal clicked()

    width: 26
    height: 26
    radius: 4
    color: mouse.containsMouse ? hoverColor : "transparent"

    VeskVectorIcon {
        anchors.centerIn: parent
        name: button.icon
        size: 13
        color: button.iconColor
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        ToolTip.visible: containsMouse
        ToolTip.text: button.tip
        onClicked: button.clicked()
    }
}
