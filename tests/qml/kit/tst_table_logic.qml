import QtQuick
import QtTest
import VeskVaroravudERP
import "qrc:/VeskVaroravudERP/qml/components/kit/table"

// The table's functions and derived lists, as tables of cases.
Item {
    id: root
    width: 1000
    height: 400

    Component {
        id: tableComponent
        VeskTable {
            width: 1000
            height: 400
        }
    }

    Component {
        id: badgeComponent
        TableBadge {}
    }

    TestCase {
        id: tc
        name: "TableLogic"

        function make(props) {
            const t = createTemporaryObject(tableComponent, root, props || {})
            verify(t, "table created")
            return t
        }

        function order(t) {
            return t.displayModel.map(r => r._sourceIndex).join(",")
        }

        // The status badge: green ACTIVE, red LOCKED for an account, partner
        // or truck out of service (a truck under maintenance too), an
        // order's own code in grey.
        function test_status_badge_data() {
            return [
                { tag: "active", text: "ACTIVE", shown: "ACTIVE", tone: Theme.success },
                { tag: "active small", text: "active", shown: "ACTIVE", tone: Theme.success },
                { tag: "locked", text: "LOCKED", shown: "LOCKED", tone: Theme.dangerDeep },
                { tag: "inactive", text: "inactive", shown: "LOCKED", tone: Theme.dangerDeep },
                { tag: "maintenance", text: "MAINTENANCE", shown: "LOCKED", tone: Theme.dangerDeep },
                { tag: "order code", text: "IN_TRANSIT", shown: "IN_TRANSIT", tone: Theme.text }
            ]
        }

        function test_status_badge(data) {
            const badge = createTemporaryObject(badgeComponent, root, { key: "status", text: data.text })
            verify(badge)
            const label = badge.children[0]
            compare(label.text, data.shown)
            compare(String(label.color), String(data.tone))
        }

        function test_parseNumeric_data() {
            return [
                { tag: "number", val: 12.5, exp: 12.5 },
                { tag: "grouped VND", val: "1,234,567 VND", exp: 1234567 },
                { tag: "percent", val: "12.5%", exp: 12.5 },
                { tag: "dong sign", val: "1,500 ₫", exp: 1500 },
                { tag: "no-break space", val: "2\u00a0000", exp: 2000 },
                { tag: "negative dollars", val: "-$3.75", exp: -3.75 },
                { tag: "dots as thousands", val: "1.234.567", exp: 1234567 },
                { tag: "exponent", val: "1e5", exp: NaN },
                { tag: "leading point", val: ".5", exp: NaN },
                { tag: "trailing point", val: "5.", exp: NaN },
                { tag: "null", val: null, exp: NaN },
                { tag: "undefined", val: undefined, exp: NaN },
                { tag: "blank", val: "  ", exp: NaN },
                { tag: "boolean", val: true, exp: NaN }
            ]
        }

        function test_parseNumeric(data) {
            const t = make()
            const got = t.parseNumeric(data.val)
            if (isNaN(data.exp))
                verify(isNaN(got), "NaN expected, got " + got)
            else
                compare(got, data.exp)
        }

        // Local midnight as the script engine computes it, in whatever zone
        // the test runs (the C++ test covers fixed zones).
        function test_parseDateMs_data() {
            return [
                { tag: "iso", val: "2024-03-05", exp: new Date(2024, 2, 5).getTime() },
                { tag: "iso short", val: "2024-3-5", exp: new Date(2024, 2, 5).getTime() },
                { tag: "iso timestamp with zone", val: "2024-03-05T23:30:00Z", exp: new Date(2024, 2, 5).getTime() },
                { tag: "day first", val: "05/03/2024", exp: new Date(2024, 2, 5).getTime() },
                { tag: "year-month", val: "2024-05", exp: new Date(2024, 4, 1).getTime() },
                { tag: "day overflow", val: "2024-02-30", exp: new Date(2024, 2, 1).getTime() },
                { tag: "month 13", val: "2024-13-01", exp: new Date(2025, 0, 1).getTime() },
                { tag: "day 0", val: "2024-03-00", exp: new Date(2024, 1, 29).getTime() },
                { tag: "year only", val: "2024", exp: NaN },
                { tag: "words", val: "yesterday", exp: NaN },
                { tag: "null", val: null, exp: NaN }
            ]
        }

        function test_parseDateMs(data) {
            const t = make()
            const got = t.parseDateMs(data.val)
            if (isNaN(data.exp))
                verify(isNaN(got), "NaN expected, got " + got)
            else
                compare(got, data.exp)
        }

        function test_detectColumnType_data() {
            const four = [{ note: "A" }, { note: "B" }, { note: "A" }, { note: "B" }]
            return [
                { tag: "null column", col: null, rows: [], exp: "text" },
                { tag: "declared", col: { key: "amount", type: "text" }, rows: [], exp: "text" },
                { tag: "status key", col: { key: "status" }, rows: [], exp: "enum" },
                { tag: "date word", col: { key: "createdAt" }, rows: [], exp: "date" },
                { tag: "number word", col: { key: "totalSellingAmount" }, rows: [], exp: "number" },
                { tag: "three rows", col: { key: "note" }, rows: [four[0], four[1], four[2]], exp: "text" },
                { tag: "four rows", col: { key: "note" }, rows: four, exp: "enum" },
                { tag: "numeric values", col: { key: "capacity" }, rows: [{ capacity: 15 }, { capacity: "20.5" }], exp: "number" },
                { tag: "day values", col: { key: "x" }, rows: [{ x: "" }, { x: "01/02/2024" }, { x: "2024-05" }], exp: "date" }
            ]
        }

        function test_detectColumnType(data) {
            const t = make({ model: data.rows })
            compare(t.detectColumnType(data.col), data.exp)
        }

        function test_displayModel_data() {
            const rows = [
                { code: "AB-12", amount: "1,000", day: "2024-05-31T23:59:00", status: "ACTIVE" },
                { code: "XAB", amount: "1,500 ₫", day: "31/05/2024", status: "LOCKED" },
                { code: "ab", amount: 999, day: "2024-06-01", status: "ACTIVE" },
                { code: "Đào", amount: "-", day: "", status: null }
            ]
            return [
                { tag: "none", rows: rows, f: {}, sk: "", sd: "", exp: "0,1,2,3" },
                { tag: "startsWith", rows: rows, f: { code: { textMode: "startsWith", text: "ab" } }, sk: "", sd: "", exp: "0,2" },
                { tag: "equals", rows: rows, f: { code: { textMode: "equals", text: "AB" } }, sk: "", sd: "", exp: "2" },
                { tag: "contains", rows: rows, f: { code: { text: "ab" } }, sk: "", sd: "", exp: "0,1,2" },
                { tag: "accents significant", rows: rows, f: { code: { text: "dao" } }, sk: "", sd: "", exp: "" },
                { tag: "gte 1,000", rows: rows, f: { amount: { numMode: "gte", numMin: "1,000" } }, sk: "", sd: "", exp: "0,1" },
                { tag: "lte with only min", rows: rows, f: { amount: { numMode: "lte", numMin: "1,000" } }, sk: "", sd: "", exp: "0,1,2" },
                { tag: "date to", rows: rows, f: { day: { dateMode: "to", dateTo: "2024-05-31" } }, sk: "", sd: "", exp: "0,1" },
                { tag: "value list", rows: rows, f: { status: { selectedValues: ["ACTIVE", ""] } }, sk: "", sd: "", exp: "0,2,3" },
                { tag: "empty value list", rows: rows, f: { status: { selectedValues: [] } }, sk: "", sd: "", exp: "" },
                { tag: "number sort desc, unreadable last", rows: rows, f: {}, sk: "amount", sd: "desc", exp: "1,0,2,3" },
                { tag: "number sort asc, unreadable last", rows: rows, f: {}, sk: "amount", sd: "asc", exp: "2,0,1,3" },
                { tag: "text sort digit runs", rows: [{ k: "a10" }, { k: "a9" }, { k: "A2" }], f: {}, sk: "k", sd: "asc", exp: "2,1,0" },
                { tag: "vietnamese names", rows: [{ k: "Đức" }, { k: "Dung" }, { k: "Ánh" }, { k: "an" }], f: {}, sk: "k", sd: "asc", exp: "3,2,1,0" },
                { tag: "filter and sort", rows: rows, f: { code: { text: "ab" } }, sk: "code", sd: "desc", exp: "1,0,2" }
            ]
        }

        function test_displayModel(data) {
            const t = make({
                columns: [{ key: "code" }, { key: "amount" }, { key: "day" }, { key: "status" }, { key: "k" }],
                model: data.rows
            })
            t.columnFilters = data.f
            t.sortKey = data.sk
            t.sortDir = data.sd
            compare(order(t), data.exp)
        }

        function test_rowCopies() {
            const nested = { a: 1 }
            const src = [{ id: 7, name: "x", nested: nested, _sourceIndex: 99 }]
            const t = make()
            t.model = src
            const copy = t.displayModel[0]
            compare(copy._sourceIndex, 0)
            compare(copy.name, "x")
            verify(copy !== src[0], "a copy, not the source row")
            verify(copy.nested === nested, "shallow copy")
            compare(src[0]._sourceIndex, 99)
            compare(Object.keys(copy).join(","), "id,name,nested,_sourceIndex")
        }

        function test_recomputeOnAssignments() {
            const t = make({ columns: [{ key: "n" }], model: [{ n: "b" }, { n: "a" }] })
            compare(order(t), "0,1")
            t.sortKey = "n"
            t.sortDir = "asc"
            compare(order(t), "1,0")
            t.model = [{ n: "c" }, { n: "b" }, { n: "a" }]
            compare(order(t), "2,1,0", "sort stays in force for new rows")
            t.columnFilters = { n: { text: "b" } }
            compare(order(t), "1")
            t.model = [{ n: "bb" }, { n: "x" }]
            compare(order(t), "0", "criteria stay in force for new rows")
            // Declared type changes how the column sorts.
            t.columnFilters = {}
            t.model = [{ n: "1,000" }, { n: "999" }]
            t.columns = [{ key: "n", type: "text" }]
            compare(order(t), "0,1")
            t.columns = [{ key: "n", type: "number" }]
            compare(order(t), "1,0")
        }

        function test_widths_data() {
            return [
                { tag: "largest stretches", w: 502, open: false, ext: false,
                  cols: [{ width: 100 }, { width: 200 }, { width: 100 }], exp: [100, 300, 100] },
                { tag: "equal widths: first stretches", w: 502, open: false, ext: false,
                  cols: [{ width: 100 }, { width: 100 }], exp: [400, 100] },
                { tag: "fillWidth on the narrowest", w: 502, open: false, ext: false,
                  cols: [{ width: 200 }, { width: 50, fillWidth: true }], exp: [200, 300] },
                { tag: "absent width counts 100", w: 502, open: false, ext: false,
                  cols: [{}, { width: 0 }, { width: 150 }], exp: [100, 100, 300] },
                { tag: "never below declared", w: 202, open: false, ext: false,
                  cols: [{ width: 150 }, { width: 150 }], exp: [150, 150] },
                { tag: "docked panel narrows box", w: 1000, open: true, ext: false,
                  cols: [{ width: 100 }, { width: 100 }], exp: [568, 100] },
                { tag: "docked panel, narrow table", w: 500, open: true, ext: false,
                  cols: [{ width: 50 }, { width: 50 }], exp: [208, 50] },
                { tag: "external host keeps full width", w: 1000, open: true, ext: true,
                  cols: [{ width: 100 }, { width: 100 }], exp: [898, 100] },
                { tag: "no columns", w: 1000, open: false, ext: false, cols: [], exp: [] }
            ]
        }

        function test_widths(data) {
            const t = make({ width: data.w, columns: data.cols, externalFilterHost: data.ext })
            t.filterOpen = data.open
            compare(t.calculatedWidths, data.exp)
            for (let i = 0; i < data.exp.length; ++i)
                compare(t.getColumnWidth(i, data.cols[i], 0), data.exp[i])
            compare(t.getColumnWidth(7, { width: 0 }, 0), 100)
        }

        function test_dockedGeometry_data() {
            return [{ tag: "500", w: 500, box: 260, panel: 232 }, { tag: "1000", w: 1000, box: 670, panel: 322 }]
        }

        function test_dockedGeometry(data) {
            const t = make({ width: data.w, columns: [{ key: "a", title: "A" }] })
            const box = findChild(t, "tableBox")
            const panel = findChild(t, "dockedFilterPanel")
            compare(box.width, data.w)
            verify(!panel.visible)
            t.openFilterForColumn("a", "A", false)
            compare(box.width, data.box)
            verify(panel.visible)
            compare(panel.width, data.panel)
            t.externalFilterHost = true
            compare(box.width, data.w)
            verify(!panel.visible)
        }

        SignalSpy { id: openedSpy; signalName: "filterOpened" }

        function test_openFilterForColumn() {
            const t = make({ columns: [{ key: "amount", title: "Amount" }, { key: "note", title: "" }],
                             model: [{ amount: "1" }] })
            openedSpy.target = t
            openedSpy.clear()
            t.openFilterForColumn("amount", "Amount", false)
            verify(t.filterOpen)
            compare(t.activeFilterColKey, "amount")
            compare(t.activeFilterColType, "number")
            compare(openedSpy.count, 1)
            compare(openedSpy.signalArguments[0][2], "number")
            // Same column, keepOpen true: stays open, emits again.
            t.openFilterForColumn("amount", "Amount", true)
            verify(t.filterOpen)
            compare(openedSpy.count, 2)
            // Same column, keepOpen false: closes without a signal.
            t.openFilterForColumn("amount", "Amount", false)
            verify(!t.filterOpen)
            compare(openedSpy.count, 2)
            // Empty title: the key stands in.
            t.openFilterForColumn("note", "", false)
            compare(t.activeFilterColTitle, "note")
            compare(openedSpy.signalArguments[2][1], "note")
            // A key no column has is text.
            t.openFilterForColumn("ghost", "Ghost", true)
            compare(t.activeFilterColType, "text")
        }

        function test_isColumnActive() {
            const t = make()
            verify(!t.isColumnActive("a"))
            t.sortKey = "a"
            verify(!t.isColumnActive("a"), "a sort key without a direction is no sort")
            t.sortDir = "asc"
            verify(t.isColumnActive("a"))
            t.columnFilters = { b: { text: "x" }, c: null }
            verify(t.isColumnActive("b"))
            verify(!t.isColumnActive("c"))
        }

        // A refetch keeps the selection only on the same record, wherever it
        // now stands.
        function test_selectionAfterNewModel_data() {
            return [
                { tag: "same id stays", before: [{ id: 1 }, { id: 2 }], after: [{ id: 9 }, { id: 2 }], sel: 1, exp: 1 },
                { tag: "moved record followed", before: [{ id: 1 }, { id: 2 }], after: [{ id: 2 }, { id: 3 }], sel: 1, exp: 0 },
                { tag: "other record resets", before: [{ id: 1 }, { id: 2 }], after: [{ id: 3 }, { id: 4 }], sel: 1, exp: -1 },
                { tag: "row gone resets", before: [{ id: 1 }, { id: 2 }], after: [{ id: 1 }], sel: 1, exp: -1 },
                { tag: "rows without id reset", before: [{ n: "a" }], after: [{ n: "a" }], sel: 0, exp: -1 },
                { tag: "nothing selected", before: [{ id: 1 }], after: [{ id: 2 }], sel: -1, exp: -1 }
            ]
        }

        function test_selectionAfterNewModel(data) {
            const t = make({ model: data.before })
            t.selectedIndex = data.sel
            t.model = data.after
            compare(t.selectedIndex, data.exp)
        }

        function test_emptyTextFollowsLanguage() {
            const t = make()
            const before = i18n.language
            i18n.setLanguage("en")
            compare(t.emptyText, "No data to display")
            i18n.setLanguage("vi")
            compare(t.emptyText, "Không có dữ liệu hiển thị")
            i18n.setLanguage(before)
        }
    }
}
