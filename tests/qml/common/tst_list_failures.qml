import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views"

// A failure never looks like data. After the backend refuses a list (403)
// the view drops what it showed of it and says why in place of the rows;
// any other failure (5xx, not JSON, too large) says the list could not be
// loaded, with the reason and a retry. Sample rows and figures are labelled
// and never follow a refusal or a bad answer; only while no backend answers
// do they stay. A write dated in a locked month is refused and each form
// keeps what was typed.
Item {
    id: top
    width: 1366
    height: 768

    Component { id: ordersView; OrdersView { width: 1366; height: 768 } }
    Component { id: customersView; CustomersView { width: 1366; height: 768 } }
    Component { id: cashView; CashEntriesView { width: 1366; height: 768 } }
    Component { id: trucksView; TrucksView { width: 1366; height: 768 } }
    Component { id: usersView; UsersView { width: 1366; height: 768 } }
    Component { id: debtsView; DebtsView { width: 1366; height: 768 } }
    Component { id: reportsView; ReportsView { width: 1366; height: 768 } }
    Component { id: faresView; FareManagementView { width: 1366; height: 768 } }

    ViewHost { id: host; testCase: tc }

    TestCase {
        id: tc
        name: "ListFailures"
        when: windowShown

        readonly property string refusal: "Tài khoản không có quyền xem dữ liệu phân hệ X. / This account may not see it."

        function init() {
            i18n.language = "en"
            host.startFresh("admin")
            // Typing an earlier test left in a view is no draft of this one.
            draftStore.removeAll()
        }

        function open(component) {
            return host.open(component)
        }

        function views() {
            return [
                { tag: "orders", component: ordersView, path: "/api/v1/orders", table: "ordersMasterTable",
                  rows: v => v.ordersList.length, shown: v => v.selectedOrder },
                { tag: "customers", component: customersView, path: "/api/v1/customers", table: "custTable",
                  rows: v => v.customersList.length, shown: v => v.currentCustomer },
                { tag: "cash", component: cashView, path: "/api/v1/cash-entries", table: "cashTable",
                  rows: v => v.cashList.length, shown: v => v.selectedEntry },
                { tag: "trucks", component: trucksView, path: "/api/v1/trucks", table: "trucksTable",
                  rows: v => v.trucksList.length, shown: v => v.selectedTruck },
                { tag: "staff", component: usersView, path: "/api/v1/users", table: "usersTable",
                  rows: v => v.allUsers.length, shown: v => v.currentEditingUser },
                { tag: "debts", component: debtsView, path: "/api/v1/debts", table: "debtsTable",
                  rows: v => v.debtsList.length, shown: v => v.selectedDebt },
                { tag: "fares", component: faresView, path: "/api/v1/orders/fares/list", table: "fareTable",
                  rows: v => v.allFares.length, shown: v => v.selectedFare }
            ]
        }

        function errorShown(table) {
            const state = findChild(table, "loadErrorState")
            return state && state.visible ? findChild(state, "loadErrorReason").text : ""
        }

        function writesLogged() {
            return demoBackend.requestLog().filter(r => r.method !== "GET").length
        }

        // ---- a refused list ----------------------------------------------------

        function test_refused_list_is_emptied_and_says_why_data() { return views() }

        function test_refused_list_is_emptied_and_says_why(data) {
            const view = open(data.component)
            const table = findChild(view, data.table)
            verify(data.rows(view) > 0)
            verify(table.visibleCount > 0)
            compare(errorShown(table), "")
            if (data.tag === "cash")        // the cash view opens on a new voucher
                view.selectEntry(view.cashList[0])
            if (data.tag !== "fares")       // the catalogue opens with nothing picked
                verify(data.shown(view), "a record of the list in the form")

            demoBackend.clearRequestLog()
            demoBackend.failNextAt("GET", data.path, 403, refusal)
            view.loadData()
            host.settle()
            compare(data.rows(view), 0)
            compare(table.visibleCount, 0)
            // The form no longer shows a record of the refused list.
            verify(!data.shown(view), "form emptied")
            verify(!findChild(table, "rowsArea").visible)
            verify(!findChild(table, "emptyState").visible)
            compare(errorShown(table), refusal)
            compare(findChild(table, "loadErrorTitle").text, "The list could not be loaded.")
            compare(writesLogged(), 0)
            verify(authService.isAuthenticated)

            // Retry: the list comes back and the line goes.
            mouseClick(findChild(table, "btnRetryLoad"))
            host.settle()
            verify(data.rows(view) > 0)
            verify(table.visibleCount > 0)
            compare(errorShown(table), "")
        }

        // A form being typed is kept through a refused list and not sent.
        function test_refused_list_keeps_the_form_being_typed() {
            const orders = open(ordersView)
            orders.setField("formNotes", "typed before the refusal")
            const staff = open(usersView)
            staff.txtFullName.text = "Tên đang gõ"
            demoBackend.clearRequestLog()
            demoBackend.failNextAt("GET", "/api/v1/orders", 403, refusal)
            demoBackend.failNextAt("GET", "/api/v1/users", 403, refusal)
            orders.loadData()
            staff.loadData()
            host.settle()
            compare(orders.formNotes, "typed before the refusal")
            verify(orders.selectedOrder !== null)
            compare(staff.txtFullName.text, "Tên đang gõ")
            verify(staff.currentEditingUser !== null)
            compare(writesLogged(), 0)
        }

        // ---- answers that are no list -------------------------------------------

        function test_bad_answers_say_the_list_could_not_be_loaded_data() {
            return [
                { tag: "server error", status: 500, body: JSON.stringify({ message: "Lỗi máy chủ nội bộ" }),
                  reason: "Lỗi máy chủ nội bộ" },
                { tag: "not JSON", status: 200, body: "<html>proxy page</html>", reason: "Invalid response" },
                { tag: "too large", status: 200, big: true, reason: "" }
            ]
        }

        function test_bad_answers_say_the_list_could_not_be_loaded(data) {
            const view = open(ordersView)
            const table = findChild(view, "ordersMasterTable")
            const body = data.big ? "[" + "0,".repeat(17 * 1024 * 1024) + "0]" : data.body
            demoBackend.replyNext("/api/v1/orders", data.status, body)
            view.loadData()
            host.settle()
            const shown = errorShown(table)
            verify(shown !== "", "a line in place of the rows")
            verify(shown.indexOf(data.reason) >= 0, shown)
            verify(!findChild(table, "emptyState").visible)
            verify(!findChild(table, "rowsArea").visible)
        }

        // ---- sample rows and figures ----------------------------------------------

        function test_debts_sample_never_follows_a_bad_answer_data() {
            return [
                { tag: "refused", status: 403, body: JSON.stringify({ message: "Không có quyền" }) },
                { tag: "server error", status: 502, body: "" },
                { tag: "not JSON", status: 200, body: "<html>oops</html>" }
            ]
        }

        function test_debts_sample_never_follows_a_bad_answer(data) {
            demoBackend.replyNext("/api/v1/debts", data.status, data.body)
            const view = open(debtsView)
            compare(view.showingSample, false)
            compare(view.debtsList.length, 0)
            verify(!findChild(view, "sampleDataLabel").visible)
            verify(errorShown(view.debtsTable) !== "")
            compare(findChild(view, "txtRemaining").text, "")
        }

        function test_reports_sample_never_follows_a_bad_answer_data() {
            return test_debts_sample_never_follows_a_bad_answer_data()
        }

        function test_reports_sample_never_follows_a_bad_answer(data) {
            demoBackend.replyNext("/api/v1/reports/cash-flow", data.status, data.body)
            const view = open(reportsView)
            compare(view.figuresSource, "failed")
            for (const card of ["kpiRevenue", "kpiCost", "kpiTrips"])
                compare(findChild(findChild(view, card), "kpiValue").text, "—", card)
            compare(view.totalRevenueStr, "—")
            compare(view.reportData.length, 0)
            verify(findChild(view, "reportSourceLine").text.indexOf("could not be loaded") >= 0)
            verify(errorShown(findChild(view, "reportBreakdownTable")) !== "")
        }

        // Samples are labelled, also once a report brought the real totals
        // (the trips and weeks stay built-in).
        function test_samples_are_labelled() {
            const debts = open(debtsView)
            compare(debts.showingSample, false)            // the demo backend has debts
            verify(!findChild(debts, "sampleDataLabel").visible)
            const reports = open(reportsView)
            compare(reports.figuresSource, "report")
            verify(findChild(reports, "reportSourceLine").text.startsWith("SAMPLE DATA"))

            demoBackend.replyNext("/api/v1/debts", 200, JSON.stringify({ data: [], summary: {} }))
            const sample = open(debtsView)
            verify(sample.showingSample)
            verify(findChild(sample, "sampleDataLabel").visible)
        }

        // No backend answering at all (the walkthrough): the samples stay,
        // labelled, with the reason beside the label.
        function test_unreachable_backend_keeps_the_labelled_samples() {
            const base = apiClient.baseUrl
            apiClient.baseUrl = "http://127.0.0.1:9/api/v1"
            const debts = open(debtsView)
            const reports = open(reportsView)
            apiClient.baseUrl = base
            verify(debts.showingSample)
            compare(debts.debtsList.length, 4)
            const label = findChild(debts, "sampleDataLabel")
            verify(label.visible)
            verify(label.text.startsWith("SAMPLE DATA"))
            verify(label.text.indexOf(debts.listLoadError) > 0 && debts.listLoadError !== "")
            verify(debts.debtsTable.visibleCount === 4)
            compare(reports.figuresSource, "sample")
            verify(reports.totalRevenueStr !== "—")
            verify(findChild(reports, "reportSourceLine").text.startsWith("SAMPLE DATA"))
        }

        // ---- a locked month -------------------------------------------------------

        function lock(month) {
            compare(demoBackend.actAs("admin", "POST", "/periods/close", { period: month }).status, 200)
        }

        function test_locked_month_refused_by_every_form() {
            lock("2026-11")
            const today = new Date()
            lock(today.getFullYear() + "-" + String(today.getMonth() + 1).padStart(2, "0"))

            const orders = open(ordersView)
            orders.selectOrder(orders.ordersList.find(o => o.id === "ord-001"))
            orders.setField("formNotes", "sửa trong tháng đã khóa")
            orders.saveOrder()
            host.settle()
            verify(orders.saveError.indexOf("Month 2026-11 is locked") >= 0, orders.saveError)
            verify(orders.saveError.indexOf("Tháng 2026-11 đã khóa sổ") >= 0, orders.saveError)
            compare(orders.formNotes, "sửa trong tháng đã khóa")

            const cash = open(cashView)
            cash.selectEntry(cash.cashList.find(r => r.id === "ce-001"))
            cash.form.set("desc", "sửa phiếu")
            cash.saveEntry()
            host.settle()
            verify(cash.formErrorMsg.indexOf("Month 2026-11 is locked") >= 0, cash.formErrorMsg)
            compare(cash.form.desc, "sửa phiếu")

            const debts = open(debtsView)
            debts.txtSettleAmount.text = "1,000"
            debts.txtRefNote.text = "UNC khóa sổ"
            debts.recordPayment()
            host.settle()
            const message = findChild(debts, "paymentMessage")
            verify(message.visible)
            verify(debts.paymentMessage.indexOf("is locked") >= 0, debts.paymentMessage)
            compare(debts.txtSettleAmount.text, "1,000")
            compare(debts.txtRefNote.text, "UNC khóa sổ")
        }
    }
}
