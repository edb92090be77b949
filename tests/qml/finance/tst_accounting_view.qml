import QtQuick
import QtTest
import VeskVaroravudERP
import "qrc:/VeskVaroravudERP/qml/views"
import "../common"

// The accounting screen against the demo backend: loading the two lists,
// the month filter, the lines as shown, the sub-tabs, the language and the
// statement's CSV file.
Item {
    id: top
    width: 1300
    height: 900

    Component {
        id: viewComponent
        AccountingView {
            width: 1300
            height: 860
        }
    }

    ViewHost { id: host; testCase: tc; component: viewComponent }

    TestCase {
        id: tc
        name: "AccountingView"
        when: windowShown

        property var view: null

        readonly property var fixtureOrders: [
            { id: "o1", orderDate: "2026-12-05T08:00:00.000Z", status: "COMPLETED", totalSellingAmount: 5000000, totalBuyingAmount: 3000000 },
            { id: "o2", orderDate: "2026-11-30T23:00:00.000Z", status: "COMPLETED", totalSellingAmount: 1000000, totalBuyingAmount: 0 },
            { id: "o3", orderDate: "2026-12-06", status: "CANCELLED", totalSellingAmount: 9000000, totalBuyingAmount: 1 }
        ]
        readonly property var fixtureEntries: [
            { id: "c1", entryDate: "2026-12-08T10:00:00+07:00", amount: 8000000, debitAccountCode: "64279", creditAccountCode: "11111" },
            { id: "c2", entryDate: "2026-12-09T10:00:00Z", amount: 1234.5, debitAccountCode: "6423", creditAccountCode: "1111" }
        ]

        SignalSpy {
            id: exportSpy
            target: dataExchangeService
            signalName: "exportFinished"
        }

        function scriptLists(orders, entries) {
            demoBackend.replyNext("/api/v1/orders", 200, JSON.stringify({ data: orders }))
            // The embedded cash view asks for the same list: both get the fixture.
            demoBackend.replyNext("/api/v1/cash-entries", 200, JSON.stringify({ data: entries }))
            demoBackend.replyNext("/api/v1/cash-entries", 200, JSON.stringify({ data: entries }))
        }

        function openView() {
            scriptLists(fixtureOrders, fixtureEntries)
            view = host.open(v => v.ordersList.length === 3 && v.cashList.length === 2, { height: 860 })
        }

        function item(name) {
            const it = findChild(view, name)
            verify(it, name)
            return it
        }

        // The delegate of statement line i (0-based), scrolled into view.
        function lineItem(i) {
            const list = item("statementList")
            list.positionViewAtIndex(i, ListView.Contain)
            wait(0)
            return list.itemAtIndex(i)
        }

        function amountText(i) {
            return findChild(lineItem(i), "amountCell")
        }

        function readFile(path) {
            const xhr = new XMLHttpRequest()
            xhr.open("GET", "file://" + path, false)
            xhr.responseType = "arraybuffer"
            xhr.send()
            return new Uint8Array(xhr.response)
        }

        function init() {
            i18n.language = "vi"
            host.startFresh("admin")
        }

        function test_current_month_shows_before_the_lists_arrive() {
            demoBackend.clearRequestLog()
            view = host.make(viewComponent, { height: 860 })
            const now = new Date()
            const month = now.getFullYear() + "-" + ("0" + (now.getMonth() + 1)).slice(-2)
            compare(view.filterMonth, month)
            compare(view.incomeRows.length, 45)
            compare(view.incomeRows.filter(r => r.val !== 0).length, 0)
            compare(item("amountHeader").text, month + " (VND)  ")
            compare(item("monthInput").text, month)
            host.settle()
            const gets = demoBackend.requestLog().filter(r => r.method === "GET").map(r => r.path + "?" + r.query)
            verify(gets.indexOf("/api/v1/orders?limit=100") >= 0, gets.join(" "))
            verify(gets.indexOf("/api/v1/cash-entries?limit=100") >= 0, gets.join(" "))
            verify(view.ordersList.length > 0)
        }

        function test_month_lines_and_colours() {
            openView()
            view.filterMonth = "2026-12"
            const rows = view.incomeRows
            compare(rows[0].val, 5000000)      // the November order and the cancelled one stay out
            compare(rows[6].val, 3000000)
            compare(rows[15].val, 8001234.5)
            compare(rows[29].val, 8000000)
            compare(rows[44].val, -6001234.5)
            compare(amountText(0).text, "5,000,000  ")
            compare(amountText(0).font.bold, true)
            compare(amountText(21).text, "1,235  ")
            compare(amountText(44).text, "-6,001,234  ")
            compare(String(amountText(44).color), String(Theme.danger))
            compare(String(amountText(5).color), String(Theme.primaryHover))   // highlighted line 10
            compare(String(amountText(4).color), String(Theme.textStrong))
            compare(String(lineItem(5).color), String(Theme.selection))
            compare(String(lineItem(3).color), String(Theme.surfaceStripe))
            compare(String(lineItem(4).color), String(Theme.surface))

            mouseClick(item("allMonthsButton"))
            compare(view.filterMonth, "")
            compare(item("amountHeader").text, "TỔNG CỘNG (VND)  ")
            compare(view.incomeRows[0].val, 6000000)
            i18n.language = "en"
            compare(item("amountHeader").text, "ALL PERIODS (VND)  ")
        }

        function test_month_field_takes_any_text() {
            openView()
            const input = item("monthInput")
            mouseClick(input)
            input.selectAll()
            for (const ch of "2026-13")
                keyClick(ch)
            keyClick(Qt.Key_Return)
            compare(view.filterMonth, "2026-13")
            compare(item("amountHeader").text, "2026-13 (VND)  ")
            compare(view.incomeRows.filter(r => r.val !== 0).length, 0)
            input.selectAll()
            keyClick(Qt.Key_Delete)
            keyClick(Qt.Key_Return)
            compare(view.filterMonth, "")
            compare(view.incomeRows[0].val, 6000000)
            // "All Months" clears what was typed even when the month is already empty.
            keyClick("7")
            mouseClick(item("allMonthsButton"))
            compare(input.text, "")
            view.filterMonth = "2026-11"
            compare(input.text, "2026-11")
        }

        // A typed month applies when the field loses the focus, and F4
        // (which leaves the focus there) exports the month the field shows.
        function test_typed_month_applies_without_enter() {
            openView()
            const input = item("monthInput")
            mouseClick(input)
            input.selectAll()
            for (const ch of "2026-10")
                keyClick(ch)
            verify(view.filterMonth !== "2026-10")
            keyClick(Qt.Key_F4)
            compare(view.filterMonth, "2026-10")
            compare(item("amountHeader").text, "2026-10 (VND)  ")
            input.selectAll()
            for (const ch of "2026-09")
                keyClick(ch)
            item("allMonthsButton").forceActiveFocus()
            compare(view.filterMonth, "2026-09")
        }

        // Leaving the month field in any way applies what it holds: Tab, a
        // click on the statement, a switch of sub-tab.
        function test_month_applies_on_leaving_data() {
            return [
                { tag: "Tab", leave: () => keyClick(Qt.Key_Tab) },
                { tag: "Shift+Tab", leave: () => keyClick(Qt.Key_Backtab, Qt.ShiftModifier) },
                { tag: "click on the statement", leave: () => mouseClick(item("statementPane"), 200, 200) },
                { tag: "sub-tab switch", leave: () => mouseClick(item("subTab1")) }
            ]
        }
        function test_month_applies_on_leaving(data) {
            openView()
            view.filterMonth = ""
            const input = item("monthInput")
            mouseClick(input)
            input.selectAll()
            for (const ch of "2026-12")
                keyClick(ch)
            compare(view.filterMonth, "")
            data.leave()
            compare(view.filterMonth, "2026-12")
            compare(view.incomeRows[0].val, 5000000)
            compare(item("amountHeader").text, "2026-12 (VND)  ")
        }

        function test_follows_every_list_reply() {
            openView()
            view.filterMonth = ""
            demoBackend.replyNext("/api/v1/cash-entries", 200,
                                  JSON.stringify({ data: [{ entryDate: "2026-12-01", amount: 100, debitAccountCode: "1111", creditAccountCode: "711" }] }))
            apiClient.fetchCashEntries()     // as another view would
            tryVerify(() => view.cashList.length === 1, 10000)
            compare(view.incomeRows[38].val, 100)
            demoBackend.replyNext("/api/v1/orders", 200, "{}")
            apiClient.fetchOrders()
            tryVerify(() => view.ordersList.length === 0, 10000)
            compare(view.incomeRows[0].val, 0)
            // A failed fetch keeps what the lists held.
            demoBackend.failNext("/api/v1/cash-entries", 500)
            apiClient.fetchCashEntries()
            host.settle()
            compare(view.cashList.length, 1)
        }

        function test_sub_tabs_and_keys() {
            openView()
            compare(item("statementPane").visible, true)
            compare(item("embeddedCashView").visible, false)
            mouseClick(item("subTab1"))
            compare(view.activeTab, 1)
            compare(item("statementPane").visible, false)
            compare(item("embeddedCashView").visible, true)
            compare(item("monthRow").visible, false)
            demoBackend.clearRequestLog()
            keyClick(Qt.Key_F5)
            host.settle()
            compare(demoBackend.requestLog().filter(r => r.path === "/api/v1/orders").length, 0)
            verify(demoBackend.requestLog().filter(r => r.path === "/api/v1/cash-entries").length > 0,
                   "F5 belongs to the cash view there")
            mouseClick(item("subTab0"))
            compare(view.activeTab, 0)
            compare(item("monthRow").visible, true)
            demoBackend.clearRequestLog()
            keyClick(Qt.Key_F5)
            host.settle()
            compare(demoBackend.requestLog().filter(r => r.path === "/api/v1/orders").length, 1)
            compare(demoBackend.requestLog().filter(r => r.path === "/api/v1/cash-entries").length, 1)
            compare(view.filterMonth.length, 7, "the month survives a reload")
        }

        function test_language_switch_relabels_the_view() {
            openView()
            compare(item("subTab0").label, "1. Báo cáo Kết quả Kinh doanh")
            compare(item("exportButton").text, "Xuất Excel (F4)")
            const name0 = view.incomeRows[0].name
            i18n.language = "en"
            compare(item("subTab0").label, "1. Income Statement (P&L)")
            compare(item("subTab1").label, "2. Cash & Ledger")
            compare(item("exportButton").text, "Export Excel (F4)")
            compare(item("refreshButton").text, "Refresh (F5)")
            compare(item("allMonthsButton").text, "All Months")
            compare(view.incomeRows[0].name, name0)
        }

        function test_csv_file() {
            openView()
            view.filterMonth = "2026-12"
            exportSpy.clear()
            keyClick(Qt.Key_F4)
            compare(exportSpy.count, 1)
            verify(exportSpy.signalArguments[0][0], exportSpy.signalArguments[0][3])
            const path = exportSpy.signalArguments[0][1]
            // A second export within the same second gets a number of its own.
            verify(/Vesk_BaoCao_KetQuaKinhDoanh_\d{8}_\d{6}(_\d+)?\.csv$/.test(path), path)
            const bytes = readFile(path)
            compare([bytes[0], bytes[1], bytes[2]], [0xEF, 0xBB, 0xBF])
            let s = ""
            for (let i = 3; i < bytes.length; ++i)
                s += "%" + (bytes[i] < 16 ? "0" : "") + bytes[i].toString(16)
            const lines = decodeURIComponent(s).split("\r\n")
            compare(lines.length, 47, "title row, 45 lines, final line end")
            compare(lines[0], "Chỉ tiêu,Mã số,Tài khoản,Số tiền (VND)")
            compare(lines[1], "1. Doanh thu bán hàng và cung cấp dịch vụ,01,C511,\"5,000,000\"")
            // Leading blanks are written as they are, without quotes.
            compare(lines[2], "   - Hàng biển xuất: Sea Export,,C5113SE,0")
            compare(lines[5], "2. Các khoản giảm trừ doanh thu,02,\"D521,D531,D532\",0")
            compare(lines[6], "3. Doanh thu thuần về bán hàng và cung cấp dịch vụ (10=01-02),10,,\"5,000,000\"")
            compare(lines[21], "\"   9.10 Chi phí văn phòng phẩm, vật liệu quản lý\",,D6422,0")
            compare(lines[22], "   9.11 Chi phí đồ dùng văn phòng,,D6423,\"1,235\"")
            compare(lines[45], "17. Lợi nhuận sau thuế thu nhập doanh nghiệp (60=50-51-52),60,,\"-6,001,234\"")
            compare(lines[46], "")
            verify(lines.join("").indexOf("2026-12") < 0, "the file does not name the month")
        }
    }
}
