import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views"
import "qrc:/VeskVaroravudERP/qml/common/listlimit.js" as ListLimit
import "../admin/csvfile.js" as CsvFile
import "../common"

// Figures computed from lists the backend cuts at 100 records, and from
// lists it refused: a cut list says so beside its count, its totals and in
// its CSV; a refused one shows why, with a retry, in place of any figure.
Item {
    id: top
    width: 1300
    height: 860

    Component {
        id: accountingComponent
        AccountingView { width: 1300; height: 860 }
    }
    Component {
        id: cashComponent
        CashEntriesView { width: 1300; height: 860 }
    }
    Component {
        id: usersComponent
        UsersView { width: 1300; height: 860 }
    }
    Component {
        id: debtsComponent
        DebtsView { width: 1300; height: 860 }
    }
    Component {
        id: ordersComponent
        OrdersView { width: 1300; height: 860 }
    }
    Component {
        id: periodComponent
        PeriodLockView { width: 1300; height: 860 }
    }

    ViewHost { id: host; testCase: tc }

    TestCase {
        id: tc
        name: "ListFigures"
        when: windowShown

        readonly property string cutVi: "Hiển thị 100 bản ghi mới nhất — máy chủ có thể còn nhiều hơn; "
                                        + "số liệu chỉ tính trên các bản ghi này"
        readonly property string ofVi: "Hiển thị 100 bản ghi mới nhất trong 5,013 bản ghi của máy chủ; "
                                       + "số liệu chỉ tính trên các bản ghi này"
        readonly property string ofEn: "Showing the latest 100 of the server's 5,013 records; figures count these records only"
        // A CSV field as the writer puts it: quoted when it holds a comma.
        function csvField(t) {
            return t.indexOf(",") >= 0 || t.indexOf("\"") >= 0 ? "\"" + t.replace(/"/g, "\"\"") + "\"" : t
        }
        readonly property string cutEn: "Showing the latest 100 records — the server may hold more; figures count these records only"

        SignalSpy { id: refusedSpy; target: dataExchangeService; signalName: "exportRefused" }

        function init() {
            i18n.language = "vi"
            // A fresh backend: no scripted reply of one test reaches the next.
            host.startFresh("admin")
            refusedSpy.clear()
        }

        function open(component) {
            return host.open(component)
        }

        // A list reply of n records made by make(i), with the total when given.
        function listBody(n, make, total) {
            const data = []
            for (let i = 0; i < n; ++i)
                data.push(make(i))
            return JSON.stringify(total === undefined ? { data: data } : { data: data, total: total })
        }
        function order(i) {
            return { id: "o" + i, orderNo: "ORD-" + i, orderDate: "2026-11-10", status: "COMPLETED",
                     totalSellingAmount: 1000, totalBuyingAmount: 400 }
        }
        function entry(i) {
            return { id: "c" + i, voucherNo: "PT-" + i, entryDate: "2026-11-10", type: "RECEIPT", amount: 1000,
                     debitAccountCode: "11111", creditAccountCode: "5113" }
        }
        function user(i) {
            return { id: "u" + i, username: "user" + i, fullName: "User " + i, status: "ACTIVE", isActive: true,
                     roles: [{ code: "STAFF" }] }
        }
        function debt(i) {
            return { id: "d" + i, type: "RECEIVABLE", status: "UNPAID", totalAmount: 1000, paidAmount: 0, remainingAmount: 1000,
                     customer: { code: "KH" + i, name: "Khách " + i } }
        }

        // The one rule: a told total decides; without one, the limit does.
        function test_told_total_decides_else_the_limit_data() {
            return [
                { tag: "99, no total", count: 99, total: undefined, cut: false },
                { tag: "100, no total", count: 100, total: undefined, cut: true },
                { tag: "100 of 100", count: 100, total: 100, cut: false },
                { tag: "100 of 101", count: 100, total: 101, cut: true },
                { tag: "40 of 5013", count: 40, total: 5013, cut: true },
                { tag: "total not a number", count: 100, total: "5013", cut: true },
                { tag: "empty", count: 0, total: undefined, cut: false }
            ]
        }
        function test_told_total_decides_else_the_limit(data) {
            compare(ListLimit.isCut(data.count, data.total), data.cut)
            compare(ListLimit.notice(data.count, data.total, false) !== "", data.cut)
            compare(ListLimit.fileNotice(data.count, data.total) !== "", data.cut)
        }

        function test_notice_texts_in_both_languages() {
            compare(ListLimit.notice(100, undefined, false), cutVi)
            compare(ListLimit.notice(100, undefined, true), cutEn)
            compare(ListLimit.fileNotice(100, undefined), cutVi + " / " + cutEn)
            compare(ListLimit.notice(100, 5013, false), ofVi)
            compare(ListLimit.notice(100, 5013, true), ofEn)
        }

        // Staff: the count says "Tổng: 100", and the notice stands under it
        // only at the limit; the CSV ends with it.
        function test_staff_count_says_the_cut_data() {
            return [
                { tag: "99", n: 99, total: 99, notice: "" },
                { tag: "100, whole", n: 100, total: 100, notice: "" },
                { tag: "100 of 5013", n: 100, total: 5013, notice: ofVi },
                { tag: "100, total not told", n: 100, total: undefined, notice: cutVi }
            ]
        }
        function test_staff_count_says_the_cut(data) {
            demoBackend.replyNext("/api/v1/users", 200, listBody(data.n, user, data.total))
            const view = open(usersComponent)
            tryCompare(view.allUsers, "length", data.n, 10000)
            const line = findChild(view, "listLimitNotice")
            compare(line.text, data.notice)
            compare(line.visible, data.notice !== "")
            const result = view.exportToExcel()
            verify(result.success, JSON.stringify(result))
            compare(result.count, data.n)
            const csv = CsvFile.read(result.filePath)
            const last = csv.lines[csv.lines.length - 2]
            if (data.notice === "")
                verify(last.indexOf("Hiển thị") < 0, last)
            else
                compare(last, csvField(data.notice + " / " + ListLimit.notice(data.n, data.total, true)))
        }

        // The cash book: the notice beside the vouchers' count and above the
        // balances; a refused list shows why in place of both, and F4 says it
        // wrote nothing.
        function test_cash_book_says_the_cut() {
            demoBackend.replyNext("/api/v1/cash-entries", 200, listBody(100, entry))
            const view = open(cashComponent)
            tryCompare(view.cashList, "length", 100, 10000)
            compare(findChild(view, "cashLimitNotice").text, cutVi)
            compare(findChild(view, "cashBookLimitNotice").text, cutVi)
            i18n.language = "en"
            compare(findChild(view, "cashBookLimitNotice").text, cutEn)
            i18n.language = "vi"
            const csv = CsvFile.read(view.exportToExcel().filePath)
            compare(csv.lines[csv.lines.length - 2], cutVi + " / " + cutEn)

            demoBackend.replyNext("/api/v1/cash-entries", 200, listBody(99, entry))
            view.loadData()
            host.settle()
            compare(view.cashList.length, 99)
            verify(!findChild(view, "cashLimitNotice").visible)
            verify(!findChild(view, "cashBookLimitNotice").visible)

            demoBackend.failNext("/api/v1/cash-entries", 500, "Máy chủ đang bảo trì")
            view.loadData()
            host.settle()
            view.activeSubTab = 1
            const error = findChild(view, "cashBookLoadError")
            verify(error.visible)
            compare(findChild(error, "loadErrorReason").text, "Máy chủ đang bảo trì")
            compare(findChild(error, "loadErrorTitle").text, "Không lập được sổ quỹ: chưa tải được phiếu thu chi.")
            verify(!findChild(view, "balanceTable").visible)
            verify(!findChild(view, "cashBookLimitNotice").visible)
            const refused = view.exportToExcel()
            compare(refused.success, false)
            compare(refused.message, "Không xuất tệp: chưa tải được phiếu thu chi.")
            compare(refusedSpy.count, 1)
            mouseClick(findChild(error, "btnRetryLoad"))
            host.settle()
            tryVerify(() => !error.visible, 10000, view.listLoadError)
            verify(findChild(view, "balanceTable").visible)
        }

        // An account the backend refuses the vouchers (403) sees no balance.
        function test_cash_book_refused_shows_no_balance() {
            host.startFresh("usersonly")
            const view = open(cashComponent)
            view.activeSubTab = 1
            verify(findChild(view, "cashBookLoadError").visible)
            verify(!findChild(view, "balanceTable").visible)
            compare(view.exportToExcel().success, false)
        }

        // The statement: a refused list (a 403 on orders, as a cash-only
        // account gets, or on the vouchers) shows no figure; a cut list says
        // which one beside the statement and in its CSV.
        function test_statement_refused_list_data() {
            return [
                { tag: "orders 403", path: "/api/v1/orders", times: 1, status: 403,
                  body: "{\"message\": \"Forbidden resource\"}", reason: "Đơn hàng: Forbidden resource" },
                { tag: "vouchers 500", path: "/api/v1/cash-entries", times: 2, status: 500, body: "{\"message\": \"down\"}",
                  reason: "Phiếu thu chi: down" },
                { tag: "orders not JSON", path: "/api/v1/orders", times: 1, status: 200, body: "<html>proxy</html>",
                  reason: "Đơn hàng: " }
            ]
        }
        function test_statement_refused_list(data) {
            for (let i = 0; i < data.times; ++i)
                demoBackend.replyNext(data.path, data.status, data.body)
            const view = open(accountingComponent)
            const error = findChild(view, "statementLoadError")
            verify(error.visible)
            const reason = findChild(error, "loadErrorReason").text
            verify(reason.indexOf(data.reason) === 0, reason)
            verify(!findChild(view, "statementList").visible)
            const refused = view.exportIncomeStatement()
            compare(refused.success, false)
            compare(refused.message, "Không xuất tệp: báo cáo kết quả kinh doanh chưa tải được dữ liệu.")
            mouseClick(findChild(error, "btnRetryLoad"))
            host.settle()
            verify(!error.visible)
            verify(findChild(view, "statementList").visible)
        }

        function test_statement_as_cash_only_account() {
            host.startFresh("cashonly")
            const view = open(accountingComponent)
            verify(findChild(view, "statementLoadError").visible)
            verify(!findChild(view, "statementList").visible)
        }

        function test_statement_says_the_cut() {
            demoBackend.replyNext("/api/v1/orders", 200, listBody(100, order, 5013))
            const view = open(accountingComponent)
            tryCompare(view.ordersList, "length", 100, 10000)
            const line = findChild(view, "statementLimitNotice")
            compare(line.text, "Đơn hàng: " + ofVi)
            const result = view.exportIncomeStatement()
            const csv = CsvFile.read(result.filePath)
            compare(csv.lines[csv.lines.length - 2], csvField("Đơn hàng: " + ofVi + " / Work orders: " + ofEn))
            demoBackend.replyNext("/api/v1/orders", 200, listBody(99, order, 99))
            view.loadData()
            host.settle()
            compare(view.ordersList.length, 99)
            verify(!line.visible)
        }

        // Debts: the notice beside the partners' count at the limit only.
        function test_debts_count_says_the_cut() {
            demoBackend.replyNext("/api/v1/debts", 200, listBody(100, debt))
            const view = open(debtsComponent)
            tryCompare(view.debtsList, "length", 100, 10000)
            compare(findChild(view, "debtsLimitNotice").text, cutVi)
            const csv = CsvFile.read(view.exportToExcel().filePath)
            compare(csv.lines[csv.lines.length - 2], cutVi + " / " + cutEn)
            demoBackend.replyNext("/api/v1/debts", 200, listBody(99, debt, 99))
            view.loadData()
            host.settle()
            compare(view.debtsList.length, 99)
            verify(!findChild(view, "debtsLimitNotice").visible)
        }

        // Work orders: the notice beside the orders' count and under the CSV.
        function test_orders_count_says_the_cut() {
            demoBackend.replyNext("/api/v1/orders", 200, listBody(100, order, 5013))
            const view = open(ordersComponent)
            tryCompare(view.ordersList, "length", 100, 10000)
            compare(findChild(view, "ordersLimitNotice").text, ofVi)
            const csv = CsvFile.read(view.exportToExcel().filePath)
            compare(csv.lines[csv.lines.length - 2], csvField(ofVi + " / " + ofEn))
            demoBackend.replyNext("/api/v1/orders", 200, listBody(99, order, 99))
            view.loadData()
            host.settle()
            compare(view.ordersList.length, 99)
            verify(!findChild(view, "ordersLimitNotice").visible)
        }

        // The debts sample (shown while no debt came) says so in its CSV.
        function test_debts_sample_labelled_in_csv() {
            demoBackend.replyNext("/api/v1/debts", 200, JSON.stringify({ data: [] }))
            const view = open(debtsComponent)
            verify(view.showingSample)
            const result = view.exportToExcel()
            const csv = CsvFile.read(result.filePath)
            compare(csv.lines[csv.lines.length - 2],
                    csvField("DỮ LIỆU MẪU, không phải từ máy chủ / SAMPLE DATA, not from the server"))
            compare(result.count, view.debtsList.length)
            verify(!findChild(view, "debtsLimitNotice").visible)
        }

        // Month locks: a failed list never shows a month OPEN.
        function test_period_states_after_a_failure_data() {
            return [
                { tag: "403", status: 403, body: "{\"message\": \"Forbidden resource\"}" },
                { tag: "not JSON", status: 200, body: "<html>proxy</html>" }
            ]
        }
        function test_period_states_after_a_failure(data) {
            demoBackend.replyNext("/api/v1/periods", data.status, data.body)
            const view = open(periodComponent)
            compare(findChild(view, "stateBadgeText").text, "—")
            const table = findChild(view, "periodsTable")
            verify(findChild(table, "loadErrorState").visible)
            mouseClick(findChild(findChild(table, "loadErrorState"), "btnRetryLoad"))
            host.settle()
            verify(["OPEN", "LOCKED"].indexOf(findChild(view, "stateBadgeText").text) >= 0)
        }
    }
}
