import QtQuick
import QtTest
import VeskVaroravudERP

// The filter panel: loading from the table, apply and clear semantics, the
// value checklist, the date chip, Return, the count line and the footer.
Item {
    id: root
    width: 1000
    height: 560

    property var rows: [
        { name: "Bình", amount: "1,000", day: "2024-05-31", status: "ACTIVE" },
        { name: "An", amount: "999", day: "01/06/2024", status: "LOCKED" },
        { name: "Cường", amount: "2,500 ₫", day: "2024-03-01", status: "ACTIVE" },
        { name: "", amount: "-", day: "", status: null },
        { amount: "1,000", day: "2024-05-31", status: "ACTIVE" }
    ]
    property var cols: [
        { key: "name", title: "Tên", width: 160 },
        { key: "amount", title: "Số tiền", width: 120 },
        { key: "day", title: "Ngày", width: 120 },
        { key: "status", title: "Trạng thái", width: 100 }
    ]

    Component {
        id: tableComponent
        VeskTable {
            width: 1000
            height: 560
        }
    }

    Component {
        id: hostedComponent
        Item {
            property alias table: hostedTable
            property alias panel: hostedPanel
            width: 1000
            height: 560
            VeskTable {
                id: hostedTable
                width: 600
                height: 560
                externalFilterHost: true
            }
            VeskFilterPanel {
                id: hostedPanel
                x: 610
                width: 322
                height: 560
                targetTable: hostedTable
                visible: hostedTable.filterOpen
            }
        }
    }

    Component {
        id: loosePanel
        VeskFilterPanel {
            width: 322
            height: 500
        }
    }

    TestCase {
        id: tc
        name: "FilterPanel"
        when: windowShown

        function make() {
            const t = createTemporaryObject(tableComponent, root)
            verify(t, "table created")
            t.columns = root.cols
            t.model = root.rows
            return t
        }

        function panelOf(t) {
            return findChild(t, "dockedFilterPanel")
        }

        function values(p) {
            return p.uniqueValues.map(e => e.value + "=" + e.count).join("|")
        }

        function test_syncLoadsColumn() {
            const t = make()
            const p = panelOf(t)
            t.openFilterForColumn("amount", "Số tiền", false)
            compare(p.colKey, "amount")
            compare(p.colTitle, "Số tiền")
            compare(p.colType, "number")
            compare(values(p), "-=1|999=1|1,000=2|2,500 ₫=1")
            verify(findChild(p, "numberSection").visible)
            verify(!findChild(p, "textSection").visible)
            verify(!findChild(p, "dateSection").visible)
            compare(findChild(p, "typeBadge").text, "Số / Tiền")

            t.openFilterForColumn("day", "Ngày", true)
            compare(p.uniqueValues.map(e => e.value).join("|"), "|2024-03-01|2024-05-31|01/06/2024")
            verify(findChild(p, "dateSection").visible)

            t.openFilterForColumn("name", "Tên", true)
            compare(values(p), "=2|An=1|Bình=1|Cường=1", "missing and empty cells are one value")
            verify(findChild(p, "textSection").visible)
            verify(!findChild(p, "numberSection").visible)
            compare(findChild(p, "typeBadge").text, "Phân loại", "few distinct names: a category")
            compare(findChild(p, "panelTitle").text, "Bộ lọc: Tên")
        }

        function test_applyTextAndSort() {
            const t = make()
            const p = panelOf(t)
            t.openFilterForColumn("name", "Tên", false)
            p.editTextVal = "  bì "
            p.editSortDir = "desc"
            p.applyFilter()
            compare(t.columnFilters.name.text, "bì", "stored trimmed")
            compare(p.editTextVal, "  bì ", "the input keeps its blanks")
            compare(t.columnFilters.name.selectedValues, null)
            compare(t.columnFilters.name.numMode, "all")
            compare(t.sortKey, "name")
            compare(t.sortDir, "desc")
            compare(t.displayModel.length, 1)
            compare(findChild(p, "countLine").text, "Hiển thị 1 / 5 dòng")

            // Nothing set: the criterion goes, the sort choice still applies.
            p.editTextVal = "   "
            p.editSortDir = "asc"
            p.applyFilter()
            verify(t.columnFilters.name === undefined)
            compare(t.sortDir, "asc")

            // Default on another column keeps this column's sort.
            t.openFilterForColumn("amount", "Số tiền", true)
            compare(p.editSortDir, "")
            p.applyFilter()
            compare(t.sortKey, "name")
            p.editSortDir = "desc"
            p.applyFilter()
            compare(t.sortKey, "amount", "one sort column only")
            p.editSortDir = ""
            p.applyFilter()
            compare(t.sortKey, "")
            compare(t.sortDir, "")
        }

        function test_numberConditions() {
            const t = make()
            const p = panelOf(t)
            t.openFilterForColumn("amount", "Số tiền", false)
            p.editNumMode = "gte"
            p.applyFilter()
            verify(t.columnFilters.amount === undefined, "an empty bound is no condition")
            p.editNumMode = "range"
            p.editNumMax = " 1,000 "
            p.applyFilter()
            compare(t.columnFilters.amount.numMin, "")
            compare(t.columnFilters.amount.numMax, "1,000")
            compare(t.displayModel.length, 3)
            p.editNumMin = "999"
            p.editNumMode = "lte"
            p.applyFilter()
            compare(t.columnFilters.amount.numMin, "999", "a hidden bound is still stored")
            // Return in a bound input applies like the button.
            p.editNumMode = "gte"
            p.editNumMin = ""
            waitForRendering(p)
            const minInput = findChild(p, "numMinInput")
            verify(minInput.visible)
            minInput.input.forceActiveFocus()
            keyClick("2")
            compare(p.editNumMin, "2")
            compare(t.columnFilters.amount.numMin, "999", "typing applies nothing")
            keyClick(Qt.Key_Return)
            compare(t.columnFilters.amount.numMin, "2")
            compare(t.columnFilters.amount.numMode, "gte")
            verify(t.filterOpen, "the panel stays open")
        }

        function test_dateSectionAndToday_data() {
            return [
                { tag: "all", mode: "all", after: "exact", target: "from" },
                { tag: "exact", mode: "exact", after: "exact", target: "from" },
                { tag: "from", mode: "from", after: "from", target: "from" },
                { tag: "to", mode: "to", after: "to", target: "to" },
                { tag: "range", mode: "range", after: "range", target: "from" }
            ]
        }

        function test_dateSectionAndToday(data) {
            const t = make()
            const p = panelOf(t)
            t.openFilterForColumn("day", "Ngày", false)
            p.editDateMode = data.mode
            p.editDateFrom = "x"
            p.editDateTo = "y"
            waitForRendering(p)
            mouseClick(findChild(p, "todayChip"))
            const today = Qt.formatDate(new Date(), "yyyy-MM-dd")
            compare(p.todayString(), today)
            compare(p.editDateMode, data.after)
            compare(p.editDateFrom, data.target === "from" ? today : "x")
            compare(p.editDateTo, data.target === "to" ? today : "y")
            verify(t.columnFilters.day === undefined, "nothing applied")
        }

        function test_dateReturnApplies() {
            const t = make()
            const p = panelOf(t)
            t.openFilterForColumn("day", "Ngày", false)
            p.editDateMode = "to"
            waitForRendering(p)
            const to = findChild(p, "dateToInput")
            to.input.forceActiveFocus()
            keyClick(Qt.Key_Enter, Qt.KeypadModifier)
            keyClick("2"); keyClick("0"); keyClick("2"); keyClick("4"); keyClick("-")
            keyClick("0"); keyClick("5"); keyClick("-"); keyClick("3"); keyClick("1")
            keyClick(Qt.Key_Enter, Qt.KeypadModifier)
            verify(t.columnFilters.day === undefined, "keypad Enter does not apply")
            keyClick(Qt.Key_Return)
            compare(t.columnFilters.day.dateTo, "2024-05-31")
            compare(t.displayModel.length, 3)
        }

        function test_valueChecklist() {
            const t = make()
            const p = panelOf(t)
            t.openFilterForColumn("status", "Trạng thái", false)
            compare(values(p), "=1|ACTIVE=3|LOCKED=1")
            // A click while all are selected leaves the others ticked, also
            // those the quick search hides.
            p.valueSearchQuery = "lock"
            compare(p.shownValues.length, 1)
            p.toggleValue("LOCKED")
            verify(!p.allValuesSelected)
            p.applyFilter()
            compare(JSON.stringify(t.columnFilters.status.selectedValues), JSON.stringify(["", "ACTIVE"]))
            compare(t.displayModel.length, 4)
            // Clear, then Apply: nothing passes.
            p.clearValues()
            p.applyFilter()
            compare(JSON.stringify(t.columnFilters.status.selectedValues), "[]")
            compare(findChild(p, "countLine").text, "Hiển thị 0 / 5 dòng")
            // Ticking every value one by one keeps an explicit list.
            p.toggleValue("")
            p.toggleValue("ACTIVE")
            p.toggleValue("LOCKED")
            verify(!p.allValuesSelected)
            p.applyFilter()
            compare(t.columnFilters.status.selectedValues.length, 3)
            // A refetch with a new value: its rows stay hidden; the panel re-syncs.
            p.valueSearchQuery = "x"
            t.model = root.rows.concat([{ status: "PENDING" }])
            compare(p.valueSearchQuery, "", "a new model while open re-syncs")
            compare(t.displayModel.length, 5)
            verify(!p.isValueTicked("PENDING"))
            // Select All goes back to no value condition.
            p.selectAllValues()
            p.applyFilter()
            verify(t.columnFilters.status === undefined)
            // The empty value never matches a query; the title keeps the full count.
            p.valueSearchQuery = "e"
            compare(p.shownValues.map(e => e.value).join("|"), "ACTIVE|LOCKED|PENDING")
            compare(findChild(p, "valuesTitle").text, "GIÁ TRỊ CỤ THỂ TRONG BẢNG (4)")
        }

        function test_storedListWithStaleValues() {
            const t = make()
            const p = panelOf(t)
            t.columnFilters = { status: { selectedValues: ["LOCKED", "GONE"] } }
            t.openFilterForColumn("status", "Trạng thái", false)
            verify(!p.allValuesSelected)
            verify(p.isValueTicked("GONE"))
            p.applyFilter()
            compare(JSON.stringify(t.columnFilters.status.selectedValues), JSON.stringify(["LOCKED"]))
        }

        function test_clearColumnAndAll() {
            const t = make()
            const p = panelOf(t)
            t.columnFilters = { name: { text: "b" }, amount: { numMode: "gte", numMin: "1000" } }
            t.sortKey = "name"
            t.sortDir = "asc"
            t.openFilterForColumn("amount", "Số tiền", false)
            compare(p.editNumMin, "1000")
            mouseClick(findChild(p, "clearColButton"))
            verify(t.columnFilters.amount === undefined)
            compare(t.columnFilters.name.text, "b")
            compare(t.sortKey, "name", "another column's sort stays")
            compare(p.editNumMode, "all")
            verify(t.filterOpen)
            mouseClick(findChild(p, "clearAllButton"))
            compare(Object.keys(t.columnFilters).length, 0)
            compare(t.sortKey, "")
            compare(p.colKey, "amount")
            verify(t.filterOpen)
            mouseClick(findChild(p, "closeButton"))
            verify(!t.filterOpen)
        }

        function test_unappliedEditsDropped() {
            const t = make()
            const p = panelOf(t)
            t.openFilterForColumn("name", "Tên", false)
            p.editTextVal = "draft"
            t.openFilterForColumn("name", "Tên", true)
            compare(p.editTextVal, "draft", "the current column's pill keeps edits")
            mouseClick(findChild(p, "panelClose"))
            verify(!t.filterOpen)
            verify(t.columnFilters.name === undefined, "closing applies nothing")
            compare(p.editTextVal, "draft")
            t.openFilterForColumn("name", "Tên", false)
            compare(p.editTextVal, "", "reopening re-syncs")
            p.editTextVal = "draft"
            t.openFilterForColumn("amount", "Số tiền", true)
            t.openFilterForColumn("name", "Tên", true)
            compare(p.editTextVal, "")
        }

        function test_columnPillsSwitch() {
            const t = make()
            const p = panelOf(t)
            t.openFilterForColumn("amount", "Số tiền", false)
            waitForRendering(p)
            mouseClick(findChild(p, "colPill_name"))
            compare(t.activeFilterColKey, "name")
            verify(t.filterOpen)
            compare(p.colType, "enum")
            verify(findChild(p, "textSection").visible)
            verify(!findChild(p, "numberSection").visible)
        }

        function test_languageTexts() {
            const t = make()
            const p = panelOf(t)
            t.openFilterForColumn("amount", "Số tiền", false)
            const before = i18n.language
            i18n.setLanguage("en")
            compare(findChild(p, "panelTitle").text, "Filter: Số tiền")
            compare(findChild(p, "typeBadge").text, "Number / Amount")
            compare(findChild(p, "countLine").text, "Showing 5 / 5 rows")
            compare(p.typeLabel("enum"), "Category")
            i18n.setLanguage("vi")
            compare(p.typeLabel("date"), "Ngày tháng")
            compare(p.typeLabel("other"), "Văn bản")
            i18n.setLanguage(before)
        }

        // However many rows of pills, the footer stays inside the panel.
        function test_footerReachable() {
            const t = make()
            const many = []
            for (let i = 0; i < 30; ++i)
                many.push({ key: "c" + i, title: "Cột số " + i })
            t.columns = many
            t.openFilterForColumn("c0", "Cột số 0", false)
            const p = panelOf(t)
            waitForRendering(p)
            const footer = findChild(p, "panelFooter")
            const body = findChild(p, "panelBody")
            const bottom = footer.mapToItem(p, 0, footer.height).y
            verify(bottom <= p.height - 14 + 0.5, "footer ends inside the panel: " + bottom + " of " + p.height)
            verify(body.height >= 0)
            verify(findChild(p, "columnSwitcher").height > 60, "several rows of pills")
            mouseClick(findChild(p, "closeButton"))
            verify(!t.filterOpen, "and its buttons work")
        }

        function test_hostedPanel() {
            const host = createTemporaryObject(hostedComponent, root)
            host.table.columns = root.cols
            host.table.model = root.rows
            host.table.openFilterForColumn("name", "Tên", false)
            verify(host.panel.visible)
            verify(!findChild(host.table, "dockedFilterPanel").visible)
            compare(findChild(host.table, "tableBox").width, 600)
            host.panel.editTextVal = "an"
            host.panel.applyFilter()
            compare(host.table.displayModel.length, 1)
        }

        function test_withoutTable() {
            const p = createTemporaryObject(loosePanel, root)
            compare(findChild(p, "panelTitle").text, "Bộ lọc: ")
            compare(findChild(p, "countLine").text, "Hiển thị 0 / 0 dòng")
            p.applyFilter()
            p.clearCurrentColumn()
            p.clearAllFilters()
            mouseClick(findChild(p, "closeButton"))
            compare(p.colType, "text")
        }
    }
}
