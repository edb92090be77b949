import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views/cash"

// The cash book's balance table: with more accounts than it shows, the
// header and the totals row stay whole and the accounts scroll between them;
// the last column keeps clear of the right border.
Item {
    id: top
    width: 1000
    height: 400

    function accounts(n) {
        const list = []
        for (let i = 0; i < n; ++i)
            list.push({ code: "111" + i, name: "Quỹ " + i, curr: "VND", opening: 1000000, received: 2000000,
                        paid: 500000, ending: 2500000 })
        return list
    }

    BalanceTable {
        id: table
        width: 1000
        isEn: false
        summary: ({ accounts: top.accounts(6), details: [], totOpen: 6000000, totIn: 12000000, totOut: 3000000,
                    totEnd: 15000000 })
    }

    TestCase {
        name: "BalanceTable"
        when: windowShown

        function box(item) {
            const p = item.mapToItem(table, 0, 0)
            return { x: p.x, y: p.y, r: p.x + item.width, b: p.y + item.height }
        }

        function test_totals_whole_and_accounts_scroll_data() {
            return [{ tag: "2 accounts", n: 2, scrolls: false }, { tag: "5 accounts", n: 5, scrolls: false },
                    { tag: "6 accounts", n: 6, scrolls: true }, { tag: "12 accounts", n: 12, scrolls: true }]
        }
        function test_totals_whole_and_accounts_scroll(data) {
            table.summary = { accounts: top.accounts(data.n), details: [], totOpen: 0, totIn: 0, totOut: 0, totEnd: 0 }
            waitForRendering(table)
            const totals = box(findChild(table, "balanceTotals"))
            verify(totals.b <= table.height, "totals row whole: " + JSON.stringify(totals) + " in " + table.height)
            const rows = findChild(table, "balanceRows")
            compare(rows.contentHeight > rows.height + 0.5, data.scrolls)
            verify(box(rows).b <= totals.y + 0.5, "the accounts end above the totals")
            // The last account can be scrolled into view, above the totals.
            rows.contentY = Math.max(0, rows.contentHeight - rows.height)
            const last = box(findChild(table, "balanceRow_111" + (data.n - 1)))
            verify(last.b <= box(rows).b + 0.5 && last.y >= box(rows).y - 0.5, "last account reachable")
            rows.contentY = 0
        }

        // The ending balance ends short of the border (and of a scroll bar).
        function test_ending_column_clear_of_the_border() {
            table.summary = { accounts: top.accounts(6), details: [], totOpen: 0, totIn: 0, totOut: 0, totEnd: 15000000 }
            waitForRendering(table)
            const totals = findChild(table, "balanceTotals")
            const cells = totals.children[0].children
            const last = cells[cells.length - 1]
            const textRight = last.mapToItem(table, last.width - last.rightPadding, 0).x
            verify(last.contentWidth > 0)
            verify(table.width - textRight >= 10, "ending balance " + (table.width - textRight) + " px from the border")
        }
    }
}
