pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import VeskVaroravudERP
import "table"
import "table/tablelogic.js" as TableLogic

// The kit's read-only list: per-column filters, one sort column, a selection
// kept as an index into `model`, a row menu and a docked filter panel.
// The row work (filters, sort, type detection, distinct values) runs in the
// C++ table engine and the list draws from a C++ model of the shown rows, so
// a row that stays shown keeps its delegate; this file keeps the properties
// views bind to and puts the parts together.
Item {
    id: root

    property var columns: []
    property var model: []
    property int selectedIndex: -1
    property bool loading: false
    property string emptyText: root._isEn ? "No data to display" : "Không có dữ liệu hiển thị"
    property Menu customContextMenu: null
    property bool enableContextMenu: true
    property bool externalFilterHost: false
    property bool filterOpen: false
    property string activeFilterColKey: ""
    property string activeFilterColTitle: ""
    property string activeFilterColType: "text"
    property var columnFilters: ({})
    property string sortKey: ""
    property string sortDir: ""
    // The view's own criteria, applied by the row engine together with the
    // column filters: a search box ("contains", case-insensitive, over
    // searchKeys; every column when empty) and a chip (chipKey equals
    // chipValue; "" shows all). Views hand over their rows once per reply
    // (or a list of those same rows: the engine keeps what it read).
    property string searchText: ""
    property var searchKeys: []
    property string chipKey: ""
    property string chipValue: ""

    // Rows that pass every criterion, as copies carrying `_sourceIndex`, in
    // display order; a copy is made when it is first read. The columns only
    // matter while the rows are sorted or searched over every column.
    readonly property var displayModel: {
        const sorted = root.sortKey !== "" && (root.sortDir === "asc" || root.sortDir === "desc")
        const searching = root.searchText.trim() !== ""
        shownRows.update(root.model, sorted || (searching && root.searchKeys.length === 0) ? root.columns : null,
                         root.columnFilters, root.sortKey, root.sortDir,
                         { searchText: root.searchText, searchKeys: searching ? root.searchKeys : [],
                           chipKey: root.chipKey, chipValue: root.chipValue })
        return TableLogic.displayList(root.model, shownRows.order())
    }
    // The model positions of the rows shown, in display order, and their count.
    readonly property var visibleSourceIndexes: root.displayModel ? shownRows.order() : []
    readonly property int visibleCount: root.displayModel.length

    readonly property var calculatedWidths: TableLogic.columnWidths(root.columns, root._boxWidth)

    signal rowClicked(int index, var rowData)
    signal rowDoubleClicked(int index, var rowData)
    signal rowRightClicked(int index, var rowData, real mouseX, real mouseY)
    signal refreshRequested()
    signal filterOpened(string columnKey, string columnTitle, string columnType)

    readonly property bool _isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"
    readonly property bool _panelDocked: root.filterOpen && !root.externalFilterHost
    readonly property real _boxWidth: root._panelDocked ? Math.max(260, root.width - 330) : root.width
    property var _previousModel: []
    readonly property VeskTableEngine _engine: shownRows.engine
    // Display position of the selected row; -1 while it is not shown.
    readonly property int _selectedPosition: root.displayModel ? shownRows.positionOf(root.selectedIndex) : -1

    function parseNumeric(val) {
        return root._engine.parseNumeric(val)
    }

    function parseDateMs(val) {
        return root._engine.parseDateMs(val)
    }

    function detectColumnType(colObj) {
        return root._engine.detectColumnType(colObj === undefined ? null : colObj, root.model)
    }

    function isColumnActive(colKey) {
        return TableLogic.isColumnActive(colKey, root.sortKey, root.sortDir, root.columnFilters)
    }

    function openFilterForColumn(colKey, colTitle, keepOpen) {
        if (!keepOpen && root.filterOpen && root.activeFilterColKey === colKey) {
            root.filterOpen = false
            return
        }
        const t = root.detectColumnType(TableLogic.findColumn(root.columns, colKey))
        root.activeFilterColTitle = colTitle ? colTitle : colKey
        root.activeFilterColType = t
        // The key goes last: the panel reloads when it changes and must see
        // the new title and type.
        root.activeFilterColKey = colKey
        root.filterOpen = true
        root.filterOpened(colKey, root.activeFilterColTitle, t)
    }

    function getColumnWidth(colIndex, modelData, availableWidth) {
        const w = root.calculatedWidths
        if (w && colIndex >= 0 && colIndex < w.length)
            return w[colIndex]
        return modelData && modelData.width ? modelData.width : 100
    }

    // [{value, count}] of a member over all rows of `model`, in the order the
    // filter panel lists them for a column of type `type`.
    function distinctValues(colKey, type) {
        const list = root._engine.distinctValues(root.model, colKey, type)
        return list ? list : []
    }

    function compareText(a, b) {
        return root._engine.compare(a, b)
    }

    function _copyText(text) {
        if (typeof dataExchangeService !== "undefined" && dataExchangeService !== null)
            dataExchangeService.copyToClipboard(text)
    }

    function _rowMouse(button, index, rowData, item, x, y) {
        root.selectedIndex = index
        // A clicked row hands the keys to the rows, so Up and Down move on
        // from it.
        rowsArea.forceActiveFocus(Qt.MouseFocusReason)
        if (button === Qt.RightButton) {
            if (!root.enableContextMenu)
                return
            root.rowRightClicked(index, rowData, x, y)
            const menu = root.customContextMenu ? root.customContextMenu : defaultRowContextMenu
            menu.selectedRowData = rowData
            menu.selectedRowIndex = index
            if (menu.parent) {
                const p = item.mapToItem(menu.parent, x, y)
                menu.popup(p.x, p.y)
            } else {
                menu.popup()
            }
        } else {
            root.rowClicked(index, rowData)
        }
    }

    function _moveSelection(step) {
        const n = shownRows.count
        if (n === 0)
            return
        const p = root._selectedPosition
        const target = step > 0 ? Math.min(n - 1, p + 1) : Math.max(0, (p < 0 ? 0 : p) - 1)
        const row = root.displayModel[target]
        root.selectedIndex = row._sourceIndex
        rowsArea.positionViewAtIndex(target, ListView.Contain)
        root.rowClicked(row._sourceIndex, row)
    }

    // A refetch must not leave the selection on another record that now
    // stands at the same position.
    onModelChanged: {
        const before = root._previousModel
        root._previousModel = root.model
        if (root.selectedIndex >= 0 && !TableLogic.samePlace(before, root.model, root.selectedIndex))
            root.selectedIndex = -1
    }

    Component.onCompleted: root._previousModel = root.model

    VeskTableRows {
        id: shownRows
    }

    Rectangle {
        id: tableBox
        objectName: "tableBox"
        width: root._boxWidth
        height: root.height
        color: Theme.surface
        border.width: 1
        border.color: Theme.border

        TableHeader {
            width: parent.width
            columns: root.columns
            widths: root.calculatedWidths
            sortKey: root.sortKey
            sortDir: root.sortDir
            columnFilters: root.columnFilters
            filterOpen: root.filterOpen
            activeKey: root.activeFilterColKey
            onFunnelClicked: (key, title) => root.openFilterForColumn(key, title, false)
        }

        TableRowsArea {
            id: rowsArea
            y: 28
            width: parent.width
            height: Math.max(0, parent.height - 28)
            visible: !root.loading
            model: shownRows
            columns: root.columns
            widths: root.calculatedWidths
            selectedIndex: root.selectedIndex
            selectedPosition: root._selectedPosition
            onMoveRequested: (step) => root._moveSelection(step)
            onActivateRequested: root.rowDoubleClicked(root.selectedIndex, root.displayModel[root._selectedPosition])
            onRowClicked: (button, position, sourceIndex, item, mouseX, mouseY) =>
                          root._rowMouse(button, sourceIndex, root.displayModel[position], item, mouseX, mouseY)
            onRowDoubleClicked: (position, sourceIndex) => {
                root.selectedIndex = sourceIndex
                root.rowDoubleClicked(sourceIndex, root.displayModel[position])
            }
        }

        TableSkeleton {
            y: 28
            width: parent.width
            visible: root.loading
            running: root.loading
        }

        TableEmptyState {
            anchors.centerIn: parent
            visible: !root.loading && root.displayModel.length === 0
            text: root.emptyText
        }
    }

    VeskFilterPanel {
        id: dockedFilterPanel
        objectName: "dockedFilterPanel"
        targetTable: root
        x: tableBox.width + 8
        width: Math.max(0, root.width - x)
        height: root.height
        visible: root._panelDocked
        border.width: 1
        border.color: Theme.border
        radius: 3
    }

    TableRowMenu {
        id: defaultRowContextMenu
        isEn: root._isEn
        onViewRequested: (index, rowData) => root.rowDoubleClicked(index, rowData)
        onCopyRowRequested: (rowData) => root._copyText(TableLogic.rowDataText(root.columns, rowData))
        onCopyJsonRequested: (rowData) => root._copyText(JSON.stringify(rowData, null, 2))
        onRefreshRequested: root.refreshRequested()
    }
}
