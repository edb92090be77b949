import QtQuick
import VeskVaroravudERP

// A small square button that shows one icon: a form's fold-away button, a
// drawer's close box.
Rectangle {
    id: box

    required property string iconName
    property color ink: Theme.textMuted
    property color fill: Theme.surface
    property color hoverFill: Theme.surfaceMuted
    readonly property alias hovered: mouse.containsMouse

    signal clicked()

    width: 20
    height: 20
    radius: 3
    color: mouse.containsMouse ? box.hoverFill : box.fill

    VeskVectorIcon {
        anchors.centerIn: parent
        name: box.iconName
        size: 10
        color: box.ink
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: box.clicked()
    }
}
