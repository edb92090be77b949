import QtQuick
import VeskVaroravudERP
import "chargecells.js" as Cells

// One cell of a charge row, drawn after its entry in the cell table: an
// edited text (a preview until committed), the currency toggle or a derived
// figure. Only the part of its kind shows and has a name; the row gives it
// the line and takes its commits.
Item {
    id: cell

    // An entry of Cells.CELLS.
    required property var cellDef
    // The row's line (undefined while it has none) and, for a name cell,
    // what the code cell beside it previews while typing.
    property var line: undefined
    property var preview: undefined
    // The cell's text typed but not committed (kept by the form), or
    // undefined: shown in place of the line's value, unless a preview shows.
    property var draft: undefined
    // Colour of a figure whose entry names none (the total).
    property color figureColor: Theme.text
    property bool usd: false
    // Neighbouring input cells in the row's keyboard chain.
    property Item prevCell: null
    property Item nextCell: null

    readonly property string kind: cellDef.kind
    readonly property bool isInput: kind === "input"
    readonly property bool isBadge: kind === "currency"
    readonly property bool isFigure: kind === "amount"
    // The edited text of an input cell, the toggle of the currency cell;
    // null for the other kinds.
    readonly property ChargeCellInput input: isInput ? inputPart : null
    readonly property Item badge: isBadge ? badgePart : null

    signal typed(string text)
    signal commit(string text)
    signal toggled()
    // An input cell has just taken the keyboard focus.
    signal focusTaken(Item item)

    height: 28

    ChargeCellInput {
        id: inputPart
        visible: cell.isInput
        enabled: cell.isInput
        activeFocusOnTab: cell.isInput
        objectName: cell.isInput ? cell.cellDef.name : ""
        anchors.fill: parent
        anchors.leftMargin: cell.isInput ? cell.cellDef.left : 0
        anchors.rightMargin: cell.isInput ? cell.cellDef.right : 0
        prevCell: cell.prevCell
        nextCell: cell.nextCell
        horizontalAlignment: cell.cellDef.align === "right" ? TextInput.AlignRight
                           : (cell.cellDef.align === "center" ? TextInput.AlignHCenter : TextInput.AlignLeft)
        font.bold: cell.cellDef.bold === true
        color: cell.isInput ? Theme[cell.cellDef.tone] : Theme.textStrong
        placeholder: cell.cellDef.placeholder !== undefined ? cell.cellDef.placeholder : ""
        // Follows every new line, also one that shows the same text, so a
        // commit always replaces what was typed.
        text: !cell.isInput ? "" : (cell.preview === undefined && cell.draft !== undefined ? cell.draft
                                    : Cells.cellText(cell.cellDef.key, cell.line, cell.preview))
        onTextEdited: cell.typed(text)
        onCommit: text => cell.commit(text)
        onActiveFocusChanged: {
            if (activeFocus)
                cell.focusTaken(inputPart)
        }
    }

    // The toggle: a 20 px badge centred in the cell.
    Rectangle {
        id: badgePart
        visible: cell.isBadge
        objectName: cell.isBadge ? cell.cellDef.name : ""
        anchors.centerIn: parent
        width: Math.max(0, Math.min(38, cell.width - 6))
        height: 20
        radius: 3
        color: cell.usd ? Theme.selectionStrong : Theme.surfaceMuted
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            font.pixelSize: Theme.fontMicro
            font.bold: true
            color: cell.usd ? Theme.primaryHover : Theme.text
            text: cell.isBadge ? Cells.cellText(cell.cellDef.key, cell.line, undefined) : ""
        }
        MouseArea {
            anchors.fill: parent
            enabled: cell.isBadge
            cursorShape: Qt.PointingHandCursor
            onClicked: cell.toggled()
        }
    }

    Text {
        id: figurePart
        visible: cell.isFigure
        objectName: cell.isFigure ? cell.cellDef.name : ""
        anchors.fill: parent
        anchors.rightMargin: cell.isFigure ? cell.cellDef.right : 0
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.pixelSize: Theme.fontCaption
        font.bold: cell.cellDef.bold === true
        color: cell.isFigure && cell.cellDef.tone !== "" ? Theme[cell.cellDef.tone] : cell.figureColor
        text: cell.isFigure ? Cells.cellText(cell.cellDef.key, cell.line, undefined) : ""
    }
}
