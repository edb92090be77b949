pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import "../../common/value.js" as Value
import "orderlistlogic.js" as ListLogic
import "chargecells.js" as Cells

// One charge line in a charge grid: the delete cell, then the fourteen cells
// of the cell table. The row stays alive while its line is edited (the grid
// keeps rows by line id), so a commit that replaces the line list keeps the
// focus and the scroll position where they are.
Rectangle {
    id: row

    required property int index
    required property string lineKey
    // Line key to line record at the time the row is made; afterwards the
    // grid sets `line` itself, and only when the line record changes: a list
    // replaced around an unchanged line leaves a cell being typed in alone.
    required property var lineByKey
    required property var colWidths
    required property color totalColor
    // True while the grid adds, moves or drops rows: a cell that loses the
    // focus because its row goes away must not commit into the new list.
    required property bool syncing
    required property var customerByCode
    required property var fareMap
    // The form's charge cells typed but not committed ("lineId/field" ->
    // { text, ... }).
    required property var drafts

    property var line: undefined
    readonly property bool isUsd: Cells.isUsd(line)

    // What the code and fare-code cells put into the neighbouring name cells
    // while typing; undefined when nothing is previewed. A new line value
    // (a commit) ends the preview.
    property var custNamePreview: undefined
    property var fareNamePreview: undefined

    // Set once every cell is made; the cell bindings below follow it.
    property bool cellsReady: false
    property int cellsMade: 0

    readonly property ChargeCellInput custCodeCell: inputOf("custCode", row.cellsReady)
    readonly property ChargeCellInput custNameCell: inputOf("custName", row.cellsReady)
    readonly property ChargeCellInput fareCodeCell: inputOf("fare", row.cellsReady)
    readonly property ChargeCellInput fareNameCell: inputOf("fareName", row.cellsReady)
    readonly property ChargeCellInput taxTypeCell: inputOf("taxType", row.cellsReady)
    readonly property ChargeCellInput exRateCell: inputOf("exRate", row.cellsReady)
    readonly property ChargeCellInput unitCell: inputOf("unit", row.cellsReady)
    readonly property ChargeCellInput qtyCell: inputOf("qty", row.cellsReady)
    readonly property ChargeCellInput rateCell: inputOf("rate", row.cellsReady)
    readonly property Item currencyBadge: cellOf("curr", row.cellsReady) ? cellOf("curr", row.cellsReady).badge : null
    readonly property alias deleteButton: deleteMouse

    // A committed edit of one field of this row's line.
    signal fieldEdited(var lineId, string field, var value)
    // A cell's text as typed, before it is committed.
    signal fieldTyped(var lineId, string field, string key, string text)
    signal removeRequested(var lineId)
    // Moves the keyboard focus off the cells, so that a cell being typed in
    // commits before a click changes the line list.
    signal settleRequested()
    // A cell has just taken the focus: the grid scrolls it into view.
    signal revealRequested(Item item)

    // `ready` only makes the bindings that ask follow the cells being made.
    function cellOf(key, ready) {
        const i = Cells.indexOf(key)
        return ready && i >= 0 ? cells.itemAt(i) as ChargeCell : null
    }

    function inputOf(key, ready) {
        const c = key === "" ? null : cellOf(key, ready)
        return c ? c.input : null
    }

    function commitField(field, value) {
        if (!syncing && line)
            fieldEdited(line.id, field, value)
    }

    // Typing a code previews the name it finds in the neighbouring cell.
    function previewFor(key, text) {
        const code = text.trim().toUpperCase()
        if (key === "custCode") {
            if (code === "") {
                custNamePreview = ""
                return
            }
            const found = ListLogic.lookupCustomer(customerByCode, code)
            if (found)
                custNamePreview = Value.text(found.name)
        } else if (key === "fare") {
            const name = ListLogic.lookupFare(fareMap, code)
            if (name)
                fareNamePreview = name
        }
    }

    // What a cell of this line holds typed but not committed, or undefined.
    function draftOf(field) {
        const d = line && drafts ? drafts[line.id + "/" + field] : undefined
        return d ? String(d.text) : undefined
    }

    Component.onCompleted: line = lineByKey[lineKey]

    onLineChanged: {
        custNamePreview = undefined
        fareNamePreview = undefined
    }

    objectName: "chargeRow"
    height: 28
    color: index % 2 === 0 ? Theme.surface : Theme.surfaceStripe
    border.width: 1
    border.color: Theme.surfaceMuted

    Row {
        anchors.fill: parent

        Item {
            width: 22
            height: 28
            VeskVectorIcon {
                anchors.centerIn: parent
                name: "close"
                size: 9
                color: deleteMouse.containsMouse ? Theme.danger : Theme.textFaint
            }
            MouseArea {
                id: deleteMouse
                objectName: "deleteChargeButton"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    row.settleRequested()
                    if (row.line)
                        row.removeRequested(row.line.id)
                }
            }
        }

        Repeater {
            id: cells
            model: Cells.CELLS
            onItemAdded: {
                row.cellsMade += 1
                if (row.cellsMade === Cells.CELLS.length)
                    row.cellsReady = true
            }
            delegate: ChargeCell {
                id: cell
                required property var modelData
                cellDef: modelData
                width: row.colWidths && row.colWidths[modelData.key] !== undefined
                       && row.colWidths[modelData.key] !== null ? row.colWidths[modelData.key] : 60
                line: row.line
                draft: modelData.kind === "input" ? row.draftOf(modelData.field) : undefined
                preview: modelData.key === "custName" ? row.custNamePreview
                         : (modelData.key === "fareName" ? row.fareNamePreview : undefined)
                figureColor: row.totalColor
                usd: row.isUsd
                prevCell: row.inputOf(Cells.neighbour(modelData.key, -1), row.cellsReady)
                nextCell: row.inputOf(Cells.neighbour(modelData.key, 1), row.cellsReady)
                onTyped: text => {
                    row.previewFor(cell.modelData.key, text)
                    if (!row.syncing && row.line)
                        row.fieldTyped(row.line.id, cell.modelData.field, cell.modelData.key, text)
                }
                onCommit: text => row.commitField(cell.modelData.field,
                                                  Cells.commitValue(cell.modelData.key, text, row.line))
                onToggled: {
                    row.settleRequested()
                    row.commitField("currencyCode", row.isUsd ? "VND" : "USD")
                }
                onFocusTaken: item => row.revealRequested(item)
            }
        }
    }
}
