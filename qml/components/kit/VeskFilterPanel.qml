import QtQuick
import QtQuick.Controls
import VeskVaroravudERP
import "table"
import "table/filterpanel.js" as FilterPanel
import "../../common/text.js" as Texts

// Edits the sort and the filter criterion of one column of a VeskTable.
// Edits stay local until applied; the table does the filtering.
Rectangle {
    id: panel

    property var targetTable: null
    readonly property bool isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"

    property string colKey: panel.targetTable ? panel.targetTable.activeFilterColKey : ""
    property string colTitle: panel.targetTable ? panel.targetTable.activeFilterColTitle : ""
    property string colType: panel.targetTable ? panel.targetTable.activeFilterColType : "text"

    // The editing state (the sections edit it; see FilterEditState).
    property alias editSortDir: editing.sortDir
    property alias editTextMode: editing.textMode
    property alias editTextVal: editing.textVal
    property alias editNumMode: editing.numMode
    property alias editNumMin: editing.numMin
    property alias editNumMax: editing.numMax
    property alias editDateMode: editing.dateMode
    property alias editDateFrom: editing.dateFrom
    property alias editDateTo: editing.dateTo
    property alias editSelectedMap: editing.selectedMap
    property alias allValuesSelected: editing.allSelected
    property alias valueSearchQuery: editing.searchQuery
    property alias uniqueValues: editing.uniqueValues
    readonly property alias shownValues: editing.shownValues

    readonly property int shownRowCount: panel.targetTable
                                         ? panel.targetTable.visibleCount : 0
    readonly property int totalRowCount: panel.targetTable ? panel.targetTable.totalCount : 0
    // Keys of the columns the table reports sorted or filtered.
    readonly property var activeColumnKeys: {
        const t = panel.targetTable
        if (!t || !t.columns)
            return []
        const keys = []
        for (let i = 0; i < t.columns.length; ++i) {
            const key = t.columns[i] && t.columns[i].key !== undefined ? String(t.columns[i].key) : ""
            if (t.isColumnActive(key))
                keys.push(key)
        }
        return keys
    }

    color: Theme.surface

    function typeLabel(t) {
        return FilterPanel.typeLabel(t, panel.isEn)
    }

    function todayString() {
        return Qt.formatDate(new Date(), "yyyy-MM-dd")
    }

    function syncFromTable() {
        const t = panel.targetTable
        if (!t || !t.activeFilterColKey)
            return
        panel.colKey = t.activeFilterColKey
        panel.colTitle = t.activeFilterColTitle
        panel.colType = t.activeFilterColType
        panel.uniqueValues = t.distinctValues(panel.colKey, panel.colType)
        panel.valueSearchQuery = ""
        panel.editSortDir = t.sortKey === panel.colKey ? t.sortDir : ""
        editing.load(FilterPanel.editStateFrom(t.columnFilters ? t.columnFilters[panel.colKey] : null))
    }

    function applyFilter() {
        const t = panel.targetTable
        if (!t || !panel.colKey)
            return
        if (panel.editSortDir !== "") {
            t.sortKey = panel.colKey
            t.sortDir = panel.editSortDir
        } else if (t.sortKey === panel.colKey) {
            t.sortKey = ""
            t.sortDir = ""
        }
        const criterion = FilterPanel.criterionFrom(editing.record(), panel.colType, panel.uniqueValues)
        t.columnFilters = FilterPanel.withCriterion(t.columnFilters, panel.colKey, criterion)
    }

    function clearCurrentColumn() {
        const t = panel.targetTable
        if (!t || !panel.colKey)
            return
        if (t.sortKey === panel.colKey) {
            t.sortKey = ""
            t.sortDir = ""
        }
        t.columnFilters = FilterPanel.withCriterion(t.columnFilters, panel.colKey, null)
        panel.syncFromTable()
    }

    function clearAllFilters() {
        const t = panel.targetTable
        if (!t)
            return
        t.sortKey = ""
        t.sortDir = ""
        t.columnFilters = {}
        panel.syncFromTable()
    }

    function closePanel() {
        if (panel.targetTable)
            panel.targetTable.filterOpen = false
    }

    function toggleValue(v) {
        editing.toggleValue(v)
    }

    function selectAllValues() {
        editing.selectAllValues()
    }

    function clearValues() {
        editing.clearValues()
    }

    function isValueTicked(v) {
        return editing.isValueTicked(v)
    }

    function pressToday() {
        editing.pressToday(panel.todayString())
    }

    FilterEditState {
        id: editing
        colType: panel.colType
        isEn: panel.isEn
        onApplyRequested: panel.applyFilter()
        onTodayRequested: panel.pressToday()
    }

    Connections {
        target: panel.targetTable
        function onActiveFilterColKeyChanged() {
            panel.syncFromTable()
        }
        function onFilterOpenChanged() {
            if (panel.targetTable && panel.targetTable.filterOpen)
                panel.syncFromTable()
        }
        function onModelChanged() {
            if (panel.targetTable && panel.targetTable.filterOpen)
                panel.syncFromTable()
        }
    }

    Component.onCompleted: panel.syncFromTable()

    // The footer (the count and the actions) stands at the panel's foot;
    // everything above it scrolls, so a short panel (the orders list at
    // 1024 × 640) still shows its values and keeps its buttons in view.
    Item {
        id: content
        anchors.fill: parent
        anchors.margins: 14

        Flickable {
            id: body
            objectName: "panelBody"
            width: content.width
            height: Math.max(0, footerRule.y - 10)
            contentWidth: width
            contentHeight: upper.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AsNeeded
            }

            Column {
                id: upper
                width: body.width - 12
                spacing: 10

                FilterPanelHeader {
                    id: header
                    width: upper.width
                    title: (Texts.tr(panel.isEn, "Bộ lọc: ", "Filter: ")) + panel.colTitle
                    typeText: panel.typeLabel(panel.colType)
                    onCloseRequested: panel.closePanel()
                }

                FilterColumnSwitcher {
                    id: switcher
                    width: upper.width
                    columns: panel.targetTable && panel.targetTable.columns ? panel.targetTable.columns : []
                    currentKey: panel.colKey
                    activeKeys: panel.activeColumnKeys
                    onColumnChosen: (key, title) => {
                        if (panel.targetTable)
                            panel.targetTable.openFilterForColumn(key, title, true)
                    }
                }

                Rectangle {
                    width: upper.width
                    height: 1
                    color: Theme.borderLight
                }

                FilterPanelSections {
                    id: sections
                    width: upper.width
                    edit: editing
                }
            }
        }

        Rectangle {
            id: footerRule
            y: footer.y - 10 - height
            width: content.width
            height: 1
            color: Theme.borderLight
        }

        FilterPanelFooter {
            id: footer
            y: content.height - height
            width: content.width
            shownCount: panel.shownRowCount
            totalCount: panel.totalRowCount
            isEn: panel.isEn
            onApplyRequested: panel.applyFilter()
            onClearColumnRequested: panel.clearCurrentColumn()
            onClearAllRequested: panel.clearAllFilters()
            onCloseRequested: panel.closePanel()
        }
    }
}
