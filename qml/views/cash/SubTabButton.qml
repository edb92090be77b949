import QtQuick
import VeskVaroravudERP

// One button of the toolbar's sub-tab switcher.
Rectangle {
    id: root

    required property string text
    required property bool active
    signal clicked()

    width: label.implicitWidth + 16
    height: 28
    radius: Theme.radius
    color: active ? Theme.selection : Theme.surfaceAlt
    border.width: 1
    border.color: active ? Theme.primary : Theme.border

    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        font.pixelSize: 11
        font.bold: root.active
        color: root.active ? Theme.primaryHover : Theme.textMuted
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
