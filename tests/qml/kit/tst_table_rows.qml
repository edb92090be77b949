import QtQuick
import QtTest
import VeskVaroravudERP

// The shown rows as a list model: rows that stay shown keep their delegate
// (and their selection) when a search, a chip or a sub-list narrows the
// list; the copies handed out carry _sourceIndex.
Item {
    id: root
    width: 600
    height: 400

    // 40 rows: r0 ... r39, every third one "HOT".
    function makeRows() {
        const out = []
        for (let i = 0; i < 40; ++i)
            out.push({ id: i + 1, name: "r" + i, tag: i % 3 === 0 ? "HOT" : "COLD", amount: 1000 - i })
        return out
    }

    Component {
        id: tableComponent
        VeskTable {
            width: 600
            height: 400
            columns: [{ key: "name", title: "Tên", width: 200 }, { key: "tag", title: "Loại" },
                      { key: "amount", title: "Số tiền" }]
            chipKey: "tag"
        }
    }

    SignalSpy { id: clickSpy; signalName: "rowClicked" }

    TestCase {
        name: "TableRows"
        when: windowShown

        function make() {
            const t = createTemporaryObject(tableComponent, root)
            t.model = root.makeRows()
            waitForRendering(t)
            return t
        }

        // Delegate item of each shown model row, by model position.
        function itemsBySource(t) {
            const area = findChild(t, "rowsArea")
            const out = {}
            for (let i = 0; i < area.count; ++i) {
                const it = area.itemAtIndex(i)
                if (it)
                    out[it.sourceIndex] = it
            }
            return out
        }

        function test_rowsThatStayKeepTheirDelegate_data() {
            return [
                { tag: "search narrows", narrow: t => { t.searchKeys = ["name"]; t.searchText = "r1" },
                  shown: "1,10,11,12,13,14,15,16,17,18,19" },
                { tag: "chip narrows", narrow: t => { t.chipValue = "HOT" },
                  shown: "0,3,6,9,12,15,18,21,24,27,30,33,36,39" },
                { tag: "column filter narrows", narrow: t => { t.columnFilters = { amount: { numMode: "lte", numMax: "995" } } },
                  shown: Array.from({ length: 35 }, (v, i) => i + 5).join(",") },
                { tag: "and widens again", setup: t => { t.chipValue = "HOT" }, narrow: t => { t.chipValue = "" },
                  shown: Array.from({ length: 40 }, (v, i) => i).join(",") }
            ]
        }

        function test_rowsThatStayKeepTheirDelegate(data) {
            const t = make()
            if (data.setup) {
                data.setup(t)
                waitForRendering(t)
            }
            const before = itemsBySource(t)
            data.narrow(t)
            waitForRendering(t)
            compare(t.visibleSourceIndexes.join(","), data.shown)
            const after = itemsBySource(t)
            let kept = 0
            for (const k in after) {
                if (before[k] !== undefined) {
                    verify(after[k] === before[k], "row " + k + " keeps its delegate")
                    ++kept
                }
                compare(after[k].cells[0], "r" + k, "the delegate draws its own row")
            }
            verify(kept > 0)
        }

        // A view that hands over only its matching rows (a new array of the
        // same row objects) is a narrowed list too, not a new model.
        function test_subListOfTheSameRows() {
            const t = make()
            const all = t.model
            const before = itemsBySource(t)
            t.model = all.filter(r => r.tag === "HOT")
            waitForRendering(t)
            compare(t.visibleCount, 14)
            const after = itemsBySource(t)
            // Row r3 is now model position 1; its delegate is the one it had.
            verify(after[1] === before[3])
            compare(after[1].cells[0], "r3")
            // Equal-looking copies are other rows: drawn right all the same.
            t.model = all.map(r => Object.assign({}, r)).reverse()
            waitForRendering(t)
            compare(itemsBySource(t)[0].cells[0], "r39")
        }

        function test_selectionStaysOnItsRow() {
            const t = make()
            clickSpy.target = t
            clickSpy.clear()
            mouseClick(t, 100, 28 + 3 * 32 + 16)       // r3
            compare(t.selectedIndex, 3)
            compare(clickSpy.signalArguments[0][1]._sourceIndex, 3)
            compare(clickSpy.signalArguments[0][1].name, "r3")
            const item = itemsBySource(t)[3]
            verify(item.isSelected)
            t.chipValue = "HOT"                        // r3 is shown second
            waitForRendering(t)
            verify(itemsBySource(t)[3] === item)
            verify(item.isSelected)
            // Keys move on from the selected row in display order.
            keyClick(Qt.Key_Down)
            compare(t.selectedIndex, 6)
            verify(!item.isSelected)
            verify(itemsBySource(t)[6].isSelected)
        }

        function test_sortRebindsRowsInOrder() {
            const t = make()
            t.sortKey = "amount"
            t.sortDir = "asc"
            waitForRendering(t)
            const area = findChild(t, "rowsArea")
            compare(area.itemAtIndex(0).cells[0], "r39")
            compare(area.itemAtIndex(1).sourceIndex, 38)
            t.sortDir = ""
            waitForRendering(t)
            compare(area.itemAtIndex(0).cells[0], "r0")
        }

        // The copies a signal or displayModel hands out are made per row,
        // carry _sourceIndex and leave the model's rows as they were.
        function test_copies() {
            const t = make()
            t.chipValue = "HOT"
            const copy = t.displayModel[2]
            compare(copy._sourceIndex, 6)
            compare(copy.name, "r6")
            verify(t.displayModel[2] === copy, "one copy per row and recomputation")
            copy.name = "changed"
            compare(t.model[6].name, "r6")
            compare(t.model[6]._sourceIndex, undefined)
            compare(JSON.stringify(t.model[6]), JSON.stringify({ id: 7, name: "r6", tag: "HOT", amount: 994 }))
            compare(t.displayModel.map(r => r._sourceIndex).slice(0, 3).join(","), "0,3,6")
            compare(t.displayModel[14], undefined)
        }

        // Columns wider than the table scroll sideways, header and rows
        // together, so the last column can be reached.
        function test_wideColumnsScrollSideways() {
            const t = make()
            t.width = 300
            t.columns = [{ key: "name", title: "Tên", width: 200 }, { key: "tag", title: "Loại", width: 200 },
                         { key: "amount", title: "Số tiền", width: 200 }]
            waitForRendering(t)
            const scroller = findChild(t, "tableScroller")
            verify(scroller.contentWidth >= 600)
            const header = findChild(t, "tableHeader")
            const rows = findChild(t, "rowsArea")
            compare(header.width, scroller.contentWidth)
            compare(rows.width, scroller.contentWidth)
            scroller.contentX = scroller.contentWidth - scroller.width
            waitForRendering(t)
            const cell = findChild(t, "headerCell_amount")
            const p = cell.mapToItem(t, cell.width, 0)
            verify(p.x <= t.width + 1, "the last column is in view: " + p.x)
            t.width = 800
            waitForRendering(t)
            compare(scroller.contentWidth, scroller.width, "no sideways scroll when the columns fit")
        }
    }
}
