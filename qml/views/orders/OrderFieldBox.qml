import QtQuick

import VeskVaroravudERP
// One boxed single-line input of the order form. The box always shows `value`;
// the owner writes its form property back from `edited` on each user edit, so
// loads and new orders refill the box without running any edit step.
Rectangle {
    id: box

    property string value: ""
    property string placeholder: ""
    property string inputName: ""
    property bool upperCase: false
    property bool boldText: false
    property color textColor: Theme.textStrong
    // Shown, never typed in: Tab passes it by.
    property bool readOnly: false
    // A required field a refused Save found blank.
    property bool marked: false
    // A popup of this field is open: Esc closes it (`escaped`) and goes no further.
    property bool popupOpen: false
    // Neighbours in the form's keyboard chain; null ends the chain there and
    // leaves Tab to the window's ordinary focus order.
    property Item nextBox: null
    property Item prevBox: null
    readonly property alias input: input

    signal edited(string text)
    signal escaped()

    function takeFocus() {
        input.forceActiveFocus()
    }

    height: 26
    radius: 3
    color: Theme.surface
    border.width: box.marked ? 2 : 1
    border.color: box.marked ? Theme.dangerBright : Theme.border

    TextInput {
        id: input
        objectName: box.inputName
        anchors.fill: parent
        anchors.margins: 4
        verticalAlignment: TextInput.AlignVCenter
        clip: true
        selectByMouse: true
        readOnly: box.readOnly
        activeFocusOnTab: !box.readOnly
        font.pixelSize: Theme.fontSmall
        font.bold: box.boldText
        color: box.textColor
        text: box.value

        onTextEdited: {
            const typed = text
            const wanted = box.upperCase ? typed.toUpperCase() : typed
            const cursor = cursorPosition
            box.edited(wanted)
            // The owner may already hold exactly this value (a selection
            // replaced by the same letters in another case): then no change
            // signal refills the box, so bring the binding back by hand.
            if (text !== box.value)
                text = Qt.binding(function() { return box.value })
            if (wanted !== typed)
                cursorPosition = Math.min(cursor, length)
        }

        Keys.onPressed: function(event) {
            // Ctrl+Tab and the like belong to the form, not the field.
            if (event.modifiers & Qt.ControlModifier)
                return
            const plain = (event.modifiers & ~Qt.KeypadModifier) === Qt.NoModifier
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                // Enter moves on to the next field, as Tab does.
                if (box.nextBox)
                    box.nextBox.takeFocus()
                event.accepted = true
            } else if (event.key === Qt.Key_Escape && box.popupOpen) {
                box.escaped()
                event.accepted = true
            } else if (event.key === Qt.Key_Backtab
                       || (event.key === Qt.Key_Tab && (event.modifiers & Qt.ShiftModifier))) {
                if (box.prevBox) {
                    box.prevBox.takeFocus()
                    event.accepted = true
                }
            } else if (event.key === Qt.Key_Tab) {
                if (box.nextBox) {
                    box.nextBox.takeFocus()
                    event.accepted = true
                }
            } else if (event.key === Qt.Key_Right && plain) {
                if (box.nextBox && selectedText === "" && cursorPosition === length) {
                    box.nextBox.takeFocus()
                    event.accepted = true
                }
            } else if (event.key === Qt.Key_Left && plain) {
                if (box.prevBox && selectedText === "" && cursorPosition === 0) {
                    box.prevBox.takeFocus()
                    event.accepted = true
                }
            }
        }
    }

    VeskInputHint {
        anchors.fill: input
        field: input
        text: box.placeholder
    }
}
