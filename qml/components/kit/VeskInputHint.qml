import QtQuick
import VeskVaroravudERP

// The hint over an empty one-line input, gone as soon as the input has the
// focus. Lies over the input it is given (anchor it there).
Text {
    id: hint

    required property TextInput field

    verticalAlignment: Text.AlignVCenter
    visible: hint.text !== "" && hint.field.text === "" && !hint.field.activeFocus
    font.pixelSize: Theme.fontCaption
    color: Theme.textFaint
    elide: Text.ElideRight
}
