import QtQuick
import VeskVaroravudERP

// A search box of the fare toolbar; its hint hides as soon as it has focus.
Rectangle {
    id: box

    required property string placeholder
    property string inputName: ""
    readonly property alias text: input.text

    height: 28
    radius: 4
    color: Theme.surface
    border.width: 1
    border.color: Theme.border

    TextInput {
        id: input
        objectName: box.inputName
        anchors.fill: parent
        anchors.margins: 6
        verticalAlignment: TextInput.AlignVCenter
        font.pixelSize: 11
        color: Theme.textStrong
        selectByMouse: true
        clip: true

        VeskInputHint {
            anchors.fill: parent
            field: input
            text: box.placeholder
        }
    }
}
