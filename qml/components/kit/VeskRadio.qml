import QtQuick
import VeskVaroravudERP

// One choice of a radio group: a ring, a dot while chosen, and a label.
Item {
    id: choice

    required property string label
    required property bool chosen
    required property color markColor

    signal clicked()

    implicitWidth: ring.width + 6 + labelText.implicitWidth
    implicitHeight: Math.max(ring.height, labelText.implicitHeight)

    Rectangle {
        id: ring
        anchors.verticalCenter: parent.verticalCenter
        width: 14
        height: 14
        radius: 7
        color: Theme.surface
        border.width: 1
        border.color: choice.chosen ? choice.markColor : Theme.border

        Rectangle {
            objectName: "dot"
            anchors.centerIn: parent
            visible: choice.chosen
            width: 8
            height: 8
            radius: 4
            color: choice.markColor
        }
    }

    Text {
        id: labelText
        anchors.left: ring.right
        anchors.leftMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        text: choice.label
        font.pixelSize: Theme.fontSmall
        color: Theme.textDark
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: choice.clicked()
    }
}
