import QtQuick

import VeskVaroravudERP
// Editable text cell of a charge row. What it shows while typing is only a
// preview: the line changes when the edit is committed (Return, Enter or the
// loss of focus).
TextInput {
    id: cell

    property Item prevCell: null
    property Item nextCell: null
    property string placeholder: ""
    property color placeholderColor: Theme.border
    // Set while a key move has already committed, so that the focus loss it
    // causes does not commit a second time.
    property bool committedByKey: false

    signal commit(string text)

    function commitAndMove(target, selectTarget) {
        committedByKey = true
        // Commit first: the line list is replaced before the next cell takes
        // the focus, so its selection is not undone by a refresh.
        cell.commit(text)
        target.forceActiveFocus()
        if (selectTarget)
            target.selectAll()
        committedByKey = false
    }

    clip: true
    selectByMouse: true
    activeFocusOnTab: true
    verticalAlignment: TextInput.AlignVCenter
    font.pixelSize: Theme.fontCaption

    // A cell not being edited shows the start of its text; a cell taking
    // the focus starts with the cursor after its text (a click or an arrow
    // key then places the cursor or the selection).
    onTextChanged: {
        if (!activeFocus)
            cursorPosition = 0
    }
    onActiveFocusChanged: cursorPosition = activeFocus ? length : 0

    onEditingFinished: {
        if (!committedByKey)
            cell.commit(text)
    }

    Keys.onPressed: function(event) {
        // Ctrl+Tab and the like belong to the form, not the cell.
        if (event.modifiers & Qt.ControlModifier)
            return
        const plain = (event.modifiers & ~Qt.KeypadModifier) === Qt.NoModifier
        if (event.key === Qt.Key_Backtab
                || (event.key === Qt.Key_Tab && (event.modifiers & Qt.ShiftModifier))) {
            if (prevCell) {
                commitAndMove(prevCell, false)
                event.accepted = true
            }
        } else if (event.key === Qt.Key_Tab) {
            if (nextCell) {
                commitAndMove(nextCell, false)
                event.accepted = true
            }
        } else if (event.key === Qt.Key_Right && plain) {
            if (nextCell && selectedText === "" && cursorPosition === length) {
                commitAndMove(nextCell, true)
                event.accepted = true
            }
        } else if (event.key === Qt.Key_Left && plain) {
            if (prevCell && selectedText === "" && cursorPosition === 0) {
                commitAndMove(prevCell, true)
                event.accepted = true
            }
        }
    }

    Text {
        anchors.fill: parent
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: cell.horizontalAlignment
        visible: cell.placeholder !== "" && cell.text === "" && !cell.activeFocus
        text: cell.placeholder
        font.pixelSize: Theme.fontMicro
        color: cell.placeholderColor
    }
}
