import QtQuick
import VeskVaroravudERP

// One-line input of the filter panel. It shows `value`, reports every user
// edit through `edited` at once, and Return (not the keypad Enter) applies.
Rectangle {
    id: box

    property string value: ""
    property string placeholder: ""
    property int fontSize: Theme.fontSmall
    property int placeholderSize: Theme.fontSmall
    property color fill: Theme.surface
    property bool applyOnReturn: true
    property alias input: field

    signal edited(string text)
    signal applyRequested()

    implicitHeight: 28
    height: implicitHeight
    radius: 3
    color: fill
    border.width: 1
    border.color: field.activeFocus ? Theme.primary : Theme.border

    TextInput {
        id: field
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: box.value
        font.pixelSize: box.fontSize
        color: Theme.textStrong
        selectByMouse: true
        clip: true
        onTextEdited: box.edited(text)
        Keys.onReturnPressed: (event) => {
            if (box.applyOnReturn)
                box.applyRequested()
            event.accepted = true
        }
    }

    Text {
        anchors.left: field.left
        anchors.verticalCenter: parent.verticalCenter
        text: box.placeholder
        font.pixelSize: box.placeholderSize
        color: Theme.textFaint
        visible: field.text.length === 0 && field.preeditText.length === 0
    }
}
