pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "table"
import "table/tablelogic.js" as TableLogic
import "../../common/text.js" as Texts

// The kit's read-only list: per-column filters, one sort column, a selection
// kept as a position in the records, a row menu and a docked filter panel.
// The rows come from a RecordFilterProxy over a RecordListModel (the view's,
// with its own search and chip), or from a plain list of rows the table
// puts into a model of its own once per assignment. The column filters and
// the sort are the table's and go to whichever proxy it shows; the list
// binds to that proxy, so a criterion filters again in C++ and a row that
// stays shown keeps its delegate. This file keeps the properties views bind
// to and puts the parts together.
Item {
    id: root

    property var columns: []
    // A RecordFilterProxy, or a plain list of rows.
    property var model: []
    property int selectedIndex: -1
    property bool loading: false
    property string emptyText: Texts.tr(root._isEn, "Không có dữ liệu hiển thị", "No data to display")
    // Why the list could not be loaded (the backend's message or the
    // client's); while set, that is shown in place of the rows, with a retry.
    property string loadError: ""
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
    // Criteria for a plain list of rows (a proxy carries its own): a search
    // box ("contains", case-insensitive, over searchKeys; every column when
    // empty) and a chip (chipKey equals chipValue; "" shows all).
    property string searchText: ""
    property var searchKeys: []
    property string chipKey: ""
    property string chipValue: ""

    // The proxy shown: the view's, else the table's own over `model`.
    readonly property RecordFilterProxy proxy: root._isProxy ? root.model : ownProxy
    // Rows that pass every criterion, as copies carrying `_sourceIndex`, in
    // display order, and their model positions: made when read.
    readonly property alias displayModel: shown.displayRows
    readonly property alias visibleSourceIndexes: shown.sourceRows
    readonly property int visibleCount: root.proxy ? root.proxy.count : 0
    // Every row the table holds, shown or not.
    readonly property int totalCount: root._records ? root._records.count : 0

    readonly property var calculatedWidths: TableLogic.columnWidths(root.columns, root._boxWidth)
    readonly property real _columnsWidth: root.calculatedWidths.reduce((sum, w) => sum + w, 0) + 2

    signal rowClicked(int index, var rowData)
    signal rowDoubleClicked(int index, var rowData)
    signal rowRightClicked(int index, var rowData, real mouseX, real mouseY)
    signal refreshRequested()
    signal retryRequested()
    signal filterOpened(string columnKey, string columnTitle, string columnType)

    readonly property bool _isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"
    readonly property bool _panelDocked: root.filterOpen && !root.externalFilterHost
    readonly property real _boxWidth: root._panelDocked ? Math.max(260, root.width - 330) : root.width
    readonly property bool _isProxy: root.model !== null && typeof root.model === "object"
                                     && !Array.isArray(root.model) && root.model.sourceRows !== undefined
    readonly property RecordListModel _records: root.proxy ? root.proxy.source : null
    // The id of the selected record: a new list keeps the selection on it.
    property string _selectedId: ""
    // Display position of the selected row; -1 while it is not shown.
    readonly property int _selectedPosition: root.proxy && root.proxy.revision >= 0
                                             ? root.proxy.positionOf(root.selectedIndex) : -1

    function parseNumeric(val) {
        return ownRecords.parseNumeric(val)
    }

    function parseDateMs(val) {
        return ownRecords.parseDateMs(val)
    }

    function detectColumnType(colObj) {
        return root._records ? root._records.detectColumnType(colObj === undefined ? null : colObj) : "text"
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
        const list = root._records ? root._records.distinctValues(colKey, type) : null
        return list ? list : []
    }

    function compareText(a, b) {
        return ownRecords.compareText(a, b)
    }

    // The row copy signals hand out for a model position.
    function rowAt(sourceIndex) {
        return root.proxy ? root.proxy.rowCopy(sourceIndex) : undefined
    }

    function _copyText(text) {
        if (typeof dataExchangeService !== "undefined" && dataExchangeService !== null)
            dataExchangeService.copyToClipboard(text)
    }

    function _rowMouse(button, index, rowData, item, x, y) {
        root.selectedIndex = index
        // A clicked row hands the keys to the rows, so Up and Down move on
        // from it.
        tableBox.rowsArea.forceActiveFocus(Qt.MouseFocusReason)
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

    // The keys go to the rows (from the search box).
    function focusRows() {
        tableBox.rowsArea.takeKeys()
    }

    function _moveSelection(step) {
        const n = root.visibleCount
        if (n === 0)
            return
        const p = root._selectedPosition
        const target = step > 0 ? Math.min(n - 1, p + 1) : Math.max(0, (p < 0 ? 0 : p) - 1)
        const source = root.proxy.sourceRowAt(target)
        root.selectedIndex = source
        tableBox.rowsArea.positionViewAtIndex(target, ListView.Contain)
        root.rowClicked(source, root.rowAt(source))
    }

    onSelectedIndexChanged: root._selectedId = root._records ? root._records.idAt(root.selectedIndex) : ""

    // A plain list goes into the table's own model, once per assignment.
    onModelChanged: {
        if (!root._isProxy)
            ownRecords.setList(Array.isArray(root.model) ? root.model : [])
    }
    Component.onCompleted: {
        if (!root._isProxy)
            ownRecords.setList(Array.isArray(root.model) ? root.model : [])
    }

    // A new list keeps the selection on the same record (by id), wherever
    // it now stands, and drops it when the record is gone.
    Connections {
        target: root._records
        function onRecordsChanged() {
            if (root.selectedIndex < 0)
                return
            const id = root._selectedId
            root.selectedIndex = id !== "" ? root._records.indexOfId(id) : -1
        }
    }

    RecordListModel {
        id: ownRecords
    }

    RecordFilterProxy {
        id: ownProxy
        source: ownRecords
        searchText: root.searchText
        searchKeys: root.searchKeys
        chipKey: root.chipKey
        chipValue: root.chipValue
    }

    // The table's own criteria, on whichever proxy it shows.
    Binding { target: root.proxy; property: "columnFilters"; value: root.columnFilters }
    Binding { target: root.proxy; property: "columns"; value: root.columns }
    Binding { target: root.proxy; property: "sortKey"; value: root.sortKey }
    Binding { target: root.proxy; property: "sortDir"; value: root.sortDir }

    ShownRows {
        id: shown
        proxy: root.proxy
    }

    TableBox {
        id: tableBox
        width: root._boxWidth
        height: root.height
        columns: root.columns
        widths: root.calculatedWidths
        columnsWidth: root._columnsWidth
        sortKey: root.sortKey
        sortDir: root.sortDir
        columnFilters: root.columnFilters
        filterOpen: root.filterOpen
        activeKey: root.activeFilterColKey
        loading: root.loading
        loadError: root.loadError
        proxy: root.proxy
        selectedIndex: root.selectedIndex
        selectedPosition: root._selectedPosition
        visibleCount: root.visibleCount
        emptyText: root.emptyText
        isEn: root._isEn
        onFunnelClicked: (key, title) => root.openFilterForColumn(key, title, false)
        onMoveRequested: step => root._moveSelection(step)
        onActivateRequested: root.rowDoubleClicked(root.selectedIndex, root.rowAt(root.selectedIndex))
        onMenuRequested: item => root._rowMouse(Qt.RightButton, root.selectedIndex, root.rowAt(root.selectedIndex),
                                                item, 24, item.height)
        onRowClicked: (button, sourceIndex, item, mouseX, mouseY) =>
                      root._rowMouse(button, sourceIndex, root.rowAt(sourceIndex), item, mouseX, mouseY)
        onRowDoubleClicked: sourceIndex => {
            root.selectedIndex = sourceIndex
            root.rowDoubleClicked(sourceIndex, root.rowAt(sourceIndex))
        }
        onRetryRequested: root.retryRequested()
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
