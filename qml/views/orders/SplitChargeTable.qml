pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP.Core
import QtQuick.Controls
import "../../components/kit"
import "../../common/money.js" as Money

// Editable grid of the charge lines of one side. It keeps no line data of its
// own: rows show what the orders view holds and every change goes through the
// view's charge-line operations, which replace the whole line list.
Rectangle {
    id: grid

    property var view: null
    // Column key to width in px, shared with the other grid.
    property var colWidths: ({})

    property string side: "SELLING"
    property string sectionTitle: "SELLING (DEBIT)"
    property color accentBg: "#ecfdf5"
    property color accentBorder: "#a7f3d0"
    property color accentText: "#065f46"
    property color totalColor: "#059669"

    readonly property bool isEn: view ? view.isEn === true : false

    readonly property var sideRows: {
        if (!view || !view.getChargesBySide)
            return []
        // Read the list itself so that every replacement re-evaluates.
        const all = view.chargesList
        return all ? view.getChargesBySide(side) : []
    }

    readonly property var columnKeys: ["custCode", "custName", "fare", "fareName", "taxType", "curr",
        "exRate", "unit", "qty", "rate", "foreign", "local", "vat", "total"]

    readonly property var columns: [
        { key: "custCode", title: side === "SELLING" ? "CUST CODE" : "VEND CODE", align: Text.AlignLeft },
        { key: "custName", title: side === "SELLING" ? "CUSTOMER NAME" : "VENDOR NAME", align: Text.AlignLeft },
        { key: "fare", title: "FARE", align: Text.AlignLeft },
        { key: "fareName", title: "FARE NAME", align: Text.AlignLeft },
        { key: "taxType", title: "TAX TYPE", align: Text.AlignHCenter },
        { key: "curr", title: "CURR", align: Text.AlignHCenter },
        { key: "exRate", title: "EX.RATE", align: Text.AlignRight },
        { key: "unit", title: "UNIT", align: Text.AlignHCenter },
        { key: "qty", title: "QTY", align: Text.AlignHCenter },
        { key: "rate", title: "RATE", align: Text.AlignRight },
        { key: "foreign", title: "FOREIGN", align: Text.AlignRight },
        { key: "local", title: "LOCAL (VND)", align: Text.AlignRight },
        { key: "vat", title: "VAT", align: Text.AlignRight },
        { key: "total", title: "TOTAL  ", align: Text.AlignRight, color: "#0f172a", fixed: true }
    ]

    readonly property int tableContentWidth: {
        let sum = 22
        for (let i = 0; i < columnKeys.length; ++i)
            sum += colWidth(columnKeys[i])
        return Math.max(width, sum)
    }

    readonly property real sumRate: sumOf("unitPrice")
    readonly property real sumForeign: sumOf("foreignAmount")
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

    function colWidth(key) {
        const v = colWidths ? colWidths[key] : undefined
        return (v === undefined || v === null) ? 60 : v
    }

    // A value read whole as a decimal number; anything unreadable counts 0.
    function num(v) {
        return Money.numberOrZero(v)
    }

    function fmt(value, decimals) {
        return Money.formatNum(value, decimals)
    }

    function parse(text) {
        return Money.parseNum(text)
    }

    function sumOf(field) {
        let s = 0
        const rows = sideRows
        for (let i = 0; i < rows.length; ++i)
            s += num(rows[i] ? rows[i][field] : 0)
        return s
    }

    function settleEditing() {
        settleRequested()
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
        const rows = sideRows
        const keys = []
        const map = {}
        const seen = {}
        for (let i = 0; i < rows.length; ++i) {
            const id = rows[i] ? rows[i].id : undefined
            const base = (typeof id) + ":" + String(id)
            const n = seen[base] || 0
            seen[base] = n + 1
            const key = base + "#" + n
            keys.push(key)
            map[key] = rows[i]
        }
        lineByKey = map
        // Rows are keyed by line: the model moves, adds and drops only what
        // changed, so row items (and the focus in them) survive.
        rowModel.replace(keys.map(k => ({ lineKey: k })))
        for (let r = 0; r < keys.length; ++r) {
            const item = rowRepeater.itemAt(r)
            if (item && item.line !== map[keys[r]])
                item.line = map[keys[r]]
        }
    }

    onSideRowsChanged: syncRows()
    Component.onCompleted: syncRows()

    color: "#ffffff"

    KeyedRowModel {
        id: rowModel
        keyRole: "lineKey"
    }

    Rectangle {
        id: sectionHeader
        width: parent.width
        height: 28
        color: grid.accentBg
        border.width: 1
        border.color: grid.accentBorder

        Row {
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10

            Text {
                objectName: "chargeSectionCaption"
                anchors.verticalCenter: parent.verticalCenter
                text: grid.sectionTitle + " (" + grid.sideRows.length + ")"
                font.pixelSize: 10
                font.bold: true
                color: grid.accentText
            }

            VeskButton {
                objectName: "addChargeButton"
                anchors.verticalCenter: parent.verticalCenter
                variant: "outline"
                buttonHeight: 22
                text: grid.side === "SELLING"
                      ? (grid.isEn ? "+ Add Selling" : "+ Thêm Selling")
                      : (grid.isEn ? "+ Add Buying" : "+ Thêm Buying")
                onClicked: {
                    grid.settleEditing()
                    if (grid.view)
                        grid.view.addChargeItem(grid.side)
                }
            }
        }
    }

    Flickable {
        id: hScroll
        objectName: "chargeTableScroller"
        y: 28
        width: grid.width
        height: Math.max(60, grid.height - 28)
        contentWidth: grid.tableContentWidth
        contentHeight: height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.HorizontalFlick
        ScrollBar.horizontal: ScrollBar {}

        Rectangle {
            id: headerRow
            width: grid.tableContentWidth
            height: 24
            color: "#f1f5f9"

            Row {
                anchors.fill: parent
                Item {
                    width: 22
                    height: 24
                }
                Repeater {
                    model: grid.columns
                    delegate: ColHeaderCell {
                        required property var modelData
                        objectName: "colHeader_" + modelData.key
                        height: 24
                        colKey: modelData.key
                        title: modelData.title
                        colWidth: grid.colWidths[modelData.key] !== undefined ? grid.colWidths[modelData.key] : 60
                        align: modelData.align
                        textColor: modelData.color !== undefined ? modelData.color : "#475569"
                        resizable: modelData.fixed !== true
                        onResizeRequested: function(key, delta) { grid.resizeColumn(key, delta) }
                    }
                }
            }
        }

        Flickable {
            id: rowsScroll
            objectName: "chargeRowsScroller"
            y: 24
            width: grid.tableContentWidth
            height: Math.max(40, hScroll.height - 48)
            contentWidth: width
            contentHeight: rowsColumn.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.VerticalFlick
            ScrollBar.vertical: rowsBar

            Column {
                id: rowsColumn
                width: grid.tableContentWidth

                Repeater {
                    id: rowRepeater
                    model: rowModel
                    delegate: ChargeGridRow {
                        table: grid
                        width: grid.tableContentWidth
                    }
                }
            }
        }

        Rectangle {
            id: footer
            objectName: "chargeFooter"
            y: rowsScroll.y + rowsScroll.height
            width: grid.tableContentWidth
            height: 24
            color: "#f8fafc"
            border.width: 1
            border.color: "#cbd5e1"

            Row {
                anchors.fill: parent

                Text {
                    width: 22 + grid.colWidth("custCode") + grid.colWidth("custName") + grid.colWidth("fare")
                           + grid.colWidth("fareName") + grid.colWidth("taxType") + grid.colWidth("curr")
                           + grid.colWidth("exRate") + grid.colWidth("unit") + grid.colWidth("qty")
                    height: 24
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: grid.isEn ? "  TOTAL" : "  TỔNG CỘNG"
                    font.pixelSize: 9
                    font.bold: true
                    color: "#1e3a8a"
                }
                Text {
                    objectName: "footerRate"
                    width: grid.colWidth("rate")
                    height: 24
                    rightPadding: 4
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: grid.fmt(grid.sumRate)
                    font.pixelSize: 9
                    font.bold: true
                    color: "#0f172a"
                }
                Text {
                    objectName: "footerForeign"
                    width: grid.colWidth("foreign")
                    height: 24
                    rightPadding: 4
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: grid.fmt(grid.sumForeign, 2)
                    font.pixelSize: 9
                    font.bold: true
                    color: "#1d4ed8"
                }
                Text {
                    objectName: "footerLocal"
                    width: grid.colWidth("local")
                    height: 24
                    rightPadding: 4
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: grid.fmt(grid.sumLocal)
                    font.pixelSize: 9
                    font.bold: true
                    color: "#334155"
                }
                Text {
                    objectName: "footerVat"
                    width: grid.colWidth("vat")
                    height: 24
                    rightPadding: 4
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: grid.fmt(grid.sumVat)
                    font.pixelSize: 9
                    font.bold: true
                    color: "#64748b"
                }
                Text {
                    objectName: "footerTotal"
                    width: grid.colWidth("total")
                    height: 24
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: grid.fmt(grid.sumTotal) + "  "
                    font.pixelSize: 10
                    font.bold: true
                    color: grid.totalColor
                }
            }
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
        border.color: "#cbd5e1"
    }
}
