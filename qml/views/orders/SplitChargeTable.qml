pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import QtQuick.Controls
import VeskVaroravudERP.Core
import "../../common/money.js" as Money
import "chargesums.js" as ChargeSums
import "chargecells.js" as Cells

// Editable grid of the charge lines of one side. It keeps no line data of its
// own: rows show the lines of the order's list, and every change is asked of
// the orders view, which replaces the whole line list.
Rectangle {
    id: grid

    required property bool isEn
    // The order's charge lines, both sides; replaced whole on every change.
    required property var chargesList
    // Column key to width in px, shared with the other grid.
    required property var colWidths
    required property var customerByCode
    required property var fareMap
    // Cells typed but not committed, shown as typed (see OrderForm.drafts).
    required property var drafts

    property string side: "SELLING"
    property string sectionTitle: "SELLING (DEBIT)"
    property color accentBg: Theme.successTint
    property color accentBorder: Theme.revenueEdge
    property color accentText: Theme.revenueText
    property color totalColor: Theme.revenue

    // Read the list itself so that every replacement re-evaluates.
    readonly property var sideRows: ChargeSums.linesOfSide(chargesList, side)

    readonly property var columnKeys: ["custCode", "custName", "fare", "fareName", "taxType", "curr",
        "exRate", "unit", "qty", "rate", "foreign", "local", "vat", "total"]

    readonly property int tableContentWidth: {
        let sum = 22
        for (let i = 0; i < columnKeys.length; ++i)
            sum += colWidth(columnKeys[i])
        return Math.max(width, sum)
    }

    // Below the totals, for the sideways scroll bar.
    readonly property int barRoom: 8
    // Title, column titles, two lines, totals and the bar: less than this
    // and the totals could not be reached.
    readonly property int minimumHeight: 28 + 24 + 2 * 28 + 24 + barRoom
    // In the lines' own currencies: per currency, never added across them.
    readonly property string rateText: ChargeSums.currencySumText(sideRows, "unitPrice", undefined, false)
    readonly property string foreignText: ChargeSums.currencySumText(sideRows, "foreignAmount", 2, true)
    readonly property real sumLocal: sumOf("localAmount")
    readonly property real sumVat: sumOf("vatAmount")
    readonly property real sumTotal: sumOf("totalAmount")

    // Line key (type and value of the line id, with a repeat count) to line.
    property var lineByKey: ({})
    // True while rows are added, moved or dropped: a cell that loses the
    // focus because its row goes away must not commit into the new list.
    property bool syncing: false

    signal resizeColumn(string key, int delta)
    signal settleRequested()
    signal addRequested(string side)
    signal removeRequested(var lineId)
    signal fieldEdited(var lineId, string field, var value)
    signal fieldTyped(var lineId, string field, string key, string text)
    // A cell took the focus (after the grid has brought it into its own view),
    // for a scrolling host to bring it into view as well.
    signal cellRevealed(Item item)

    function colWidth(key) {
        const v = colWidths ? colWidths[key] : undefined
        return (v === undefined || v === null) ? 60 : v
    }

    function sumOf(field) {
        let s = 0
        const rows = sideRows
        for (let i = 0; i < rows.length; ++i)
            s += Money.numberOrZero(rows[i] ? rows[i][field] : 0)
        return s
    }

    // Row item at a position of the grid (for keyboard moves and checks).
    function rowAt(i) {
        return rowRepeater.itemAt(i)
    }

    // Brings a cell that has just taken the focus into view, moving the grid
    // only when the cell is outside the visible part.
    function revealCell(item) {
        const inRows = item.mapToItem(rowsColumn, 0, 0)
        if (inRows.y < rowsScroll.contentY)
            rowsScroll.contentY = Math.max(0, inRows.y)
        else if (inRows.y + item.height > rowsScroll.contentY + rowsScroll.height)
            rowsScroll.contentY = Math.max(0, inRows.y + item.height - rowsScroll.height)
        const left = item.mapToItem(hScroll.contentItem, 0, 0).x
        const right = left + item.width
        if (left < hScroll.contentX)
            hScroll.contentX = Math.max(0, left - 3)
        else if (right > hScroll.contentX + hScroll.width)
            hScroll.contentX = Math.min(Math.max(0, hScroll.contentWidth - hScroll.width),
                                        right - hScroll.width + 3)
        grid.cellRevealed(item)
    }

    // A line added by the user is brought into view (in the grid, then in
    // the scrolling tab), once its row is laid out.
    property bool _revealAdded: false
    function revealLast() {
        rowsColumn.forceLayout()
        const item = rowAt(rowRepeater.count - 1)
        const bottom = item ? item.mapToItem(rowsColumn, 0, item.height).y : 0
        if (bottom > rowsScroll.contentY + rowsScroll.height)
            rowsScroll.contentY = Math.max(0, bottom - rowsScroll.height)
        if (item)
            grid.cellRevealed(item)
    }

    Timer { id: revealLater; interval: 0; onTriggered: grid.revealLast() }

    // Shift and the wheel scroll the columns sideways, as on a spreadsheet.
    function scrollSideways(event) {
        const step = event.angleDelta.y !== 0 ? event.angleDelta.y : event.angleDelta.x
        const most = Math.max(0, hScroll.contentWidth - hScroll.width)
        hScroll.contentX = Math.min(most, Math.max(0, hScroll.contentX - step / 2))
    }

    // Brings the row items in line with the lines of this side. Rows are kept
    // by line id: an edited line keeps its row item (and with it the focus);
    // only added and removed lines create or drop rows.
    function syncRows() {
        syncing = true
        try {
            applyRows()
        } finally {
            syncing = false
        }
    }

    function applyRows() {
        const keyed = Cells.keyedLines(sideRows)
        const keys = keyed.keys
        const map = keyed.map
        lineByKey = map
        // Rows are keyed by line: the model moves, adds and drops only what
        // changed, so row items (and the focus in them) survive.
        rowModel.replace(keys.map(k => ({ lineKey: k })))
        // The lines are read anew on every change of the form: a row takes
        // only a line that differs, so a cell being typed in is left alone.
        for (let r = 0; r < keys.length; ++r) {
            const item = rowRepeater.itemAt(r) as ChargeGridRow
            if (item && !Cells.sameLine(item.line, map[keys[r]]))
                item.line = map[keys[r]]
        }
        if (grid._revealAdded && keys.length > 0) {
            grid._revealAdded = false
            revealLater.restart()
        }
    }

    onSideRowsChanged: syncRows()
    Component.onCompleted: syncRows()

    color: Theme.surface

    KeyedRowModel {
        id: rowModel
        keyRole: "lineKey"
    }

    ChargeGridHeader {
        width: parent.width
        isEn: grid.isEn
        side: grid.side
        sectionTitle: grid.sectionTitle
        lineCount: grid.sideRows.length
        accentBg: grid.accentBg
        accentBorder: grid.accentBorder
        accentText: grid.accentText
        onAddClicked: {
            grid.settleRequested()
            grid._revealAdded = true
            grid.addRequested(grid.side)
        }
    }

    Flickable {
        id: hScroll
        objectName: "chargeTableScroller"
        y: 28
        width: grid.width
        height: Math.max(0, grid.height - 28)
        contentWidth: grid.tableContentWidth
        contentHeight: height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.HorizontalFlick
        ScrollBar.horizontal: ScrollBar {}

        WheelHandler {
            acceptedModifiers: Qt.ShiftModifier
            target: null
            onWheel: event => grid.scrollSideways(event)
        }

        ChargeColumnHeaders {
            width: grid.tableContentWidth
            side: grid.side
            colWidths: grid.colWidths
            onResizeColumn: (key, delta) => grid.resizeColumn(key, delta)
        }

        Flickable {
            id: rowsScroll
            objectName: "chargeRowsScroller"
            y: 24
            width: grid.tableContentWidth
            // Column titles above, totals and the sideways bar below.
            height: Math.max(28, hScroll.height - 48 - grid.barRoom)
            contentWidth: width
            contentHeight: rowsColumn.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.VerticalFlick
            ScrollBar.vertical: rowsBar

            // Over the rows too: the rows' own wheel would scroll them down.
            WheelHandler {
                acceptedModifiers: Qt.ShiftModifier
                target: null
                onWheel: event => grid.scrollSideways(event)
            }

            Column {
                id: rowsColumn
                width: grid.tableContentWidth

                Repeater {
                    id: rowRepeater
                    model: rowModel
                    delegate: ChargeGridRow {
                        width: grid.tableContentWidth
                        lineByKey: grid.lineByKey
                        colWidths: grid.colWidths
                        totalColor: grid.totalColor
                        syncing: grid.syncing
                        customerByCode: grid.customerByCode
                        fareMap: grid.fareMap
                        drafts: grid.drafts
                        onFieldEdited: (lineId, field, value) => grid.fieldEdited(lineId, field, value)
                        onFieldTyped: (lineId, field, key, text) => grid.fieldTyped(lineId, field, key, text)
                        onRemoveRequested: lineId => grid.removeRequested(lineId)
                        onSettleRequested: grid.settleRequested()
                        onRevealRequested: item => grid.revealCell(item)
                    }
                }
            }
        }

        ChargeGridFooter {
            y: rowsScroll.y + rowsScroll.height
            width: grid.tableContentWidth
            isEn: grid.isEn
            colWidths: grid.colWidths
            totalColor: grid.totalColor
            rateText: grid.rateText
            foreignText: grid.foreignText
            sumLocal: grid.sumLocal
            sumVat: grid.sumVat
            sumTotal: grid.sumTotal
        }
    }

    ScrollBar {
        id: rowsBar
        parent: grid
        orientation: Qt.Vertical
        x: grid.width - width - 1
        y: 28 + 24
        height: rowsScroll.height
    }

    // The frame is drawn over the content so the scrolled cells never hide it.
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 1
        border.color: Theme.border
    }
}
