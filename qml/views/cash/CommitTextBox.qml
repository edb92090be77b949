import QtQuick
import VeskVaroravudERP

// A boxed one-line input that hands its text over on Return, Enter or when
// it loses the focus. The shown text follows `value` until the user types.
Rectangle {
    id: root

    required property string value
    property bool strong: false
    property int alignment: TextInput.AlignLeft
    readonly property alias input: field

    signal committed(string text)

    height: 26
    color: Theme.surface
    border.width: 1
    border.color: field.activeFocus ? Theme.primary : Theme.border
    radius: 3

    TextInput {
        id: field
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        verticalAlignment: TextInput.AlignVCenter
        horizontalAlignment: root.alignment
        clip: true
        selectByMouse: true
        font.pixelSize: Theme.fontLabel
        font.bold: root.strong
        color: Theme.textDark
        text: root.value
        onAccepted: root.committed(text)
        onActiveFocusChanged: {
            if (!activeFocus)
                root.committed(text)
        }
    }
}
