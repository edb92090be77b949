import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views"
import "../common"

// Partner debts against the demo backend: sample rows and loaded rows, the
// search and the highlight, payments (bodies, refusals, failures shown) and
// the CSV export.
Item {
    id: top
    width: 1300
    height: 760

    Component {
        id: viewComponent
        DebtsView {
            width: 1300
            height: 760
        }
    }

    ViewHost { id: host; testCase: tc; component: viewComponent }

    TestCase {
        id: tc
        name: "DebtsView"
        when: windowShown

        property var view: null

        SignalSpy {
            id: debtsSpy
            target: apiClient
            signalName: "debtsFetched"
        }

        function init() {
            i18n.language = "vi"
            host.startFresh("admin")
            // No payment typed by an earlier test is offered back.
            draftStore.removeAll()
            debtsSpy.clear()
        }

        function openView() {
            debtsSpy.clear()
            view = host.open(() => debtsSpy.count > 0)
        }

        function payments() {
            return demoBackend.requestLog().filter(r => r.method === "POST" && /\/payments$/.test(r.path))
        }

        function test_empty_list_keeps_the_sample_rows_which_take_no_payment() {
            demoBackend.replyNext("/debts", 200, JSON.stringify({ data: [], summary: {} }))
            openView()
            compare(view.showingSample, true)
            compare(view.debtsList.length, 4)
            compare(findChild(view, "debtsCounter").text, "(4 đối tác ghi nhận nợ)")
            compare(findChild(view, "txtRemaining").text, "45,000,000 ₫")
            compare(view.debtsTable.selectedIndex, 0)
            demoBackend.clearRequestLog()
            view.txtSettleAmount.text = "1,000,000"
            view.txtRefNote.text = "UNC 1"
            view.recordPayment()
            host.settle()
            compare(payments().length, 0)
            compare(view.txtSettleAmount.text, "1,000,000")
            compare(view.txtRefNote.text, "UNC 1")
        }

        function test_loaded_rows_search_and_highlight() {
            openView()
            compare(view.showingSample, false)
            const ids = demoBackend.snapshot().debts.map(d => d.id)
            compare(view.debtsList.map(r => r.id), ids)
            compare(view.debtsList[0].partner, "Công ty Cổ phần Sữa Việt Nam")
            compare(view.debtsList[0].type, "Khách hàng (131)")
            verify(view.selectedDebt === view.debtsList[0])
            // Select the third row, then search so that it moves to index 0.
            view.debtsTable.rowClicked(2, view.filteredDebts[2])
            const third = view.debtsList[2]
            verify(view.selectedDebt === third)
            view.searchText = "331"
            view.applyFilter()
            verify(view.filteredDebts.every(r => r.type === "Nhà xe / NCC (331)"))
            // The table speaks in places in the whole list; the row stands
            // where the search put it.
            compare(view.debtsTable.selectedIndex, view.debtsList.indexOf(third))
            compare(view.debtsTable.proxy.positionOf(view.debtsTable.selectedIndex), view.filteredDebts.indexOf(third))
            compare(findChild(view, "txtPartner").text, third.partner)
            // A search that hides it: the form stays, the table highlights nothing.
            view.searchText = "131"
            view.applyFilter()
            compare(view.debtsTable.selectedIndex, -1)
            compare(findChild(view, "txtPartner").text, third.partner)
            compare(findChild(view, "debtsCounter").text, "(" + ids.length + " đối tác ghi nhận nợ)")
            // A reload selects the first row and highlights it where shown.
            view.searchText = ""
            view.applyFilter()
            debtsSpy.clear()
            view.loadData()
            debtsSpy.wait(10000)
            verify(view.selectedDebt === view.debtsList[0])
            compare(view.debtsTable.selectedIndex, 0)
            // A payment being typed keeps its debt through a reload.
            view.debtsTable.rowClicked(2, view.filteredDebts[2])
            view.txtSettleAmount.text = "1,000"
            debtsSpy.clear()
            view.loadData()
            debtsSpy.wait(10000)
            compare(view.selectedDebt.id, third.id)
            verify(view.selectedDebt === view.debtsList[2])
            compare(view.debtsTable.selectedIndex, 2)
        }

        function test_payment_body_then_refresh_data() {
            return [
                { tag: "grouped", amount: "1,000,000", note: "  UNC Vietcombank 15 ", sent: 1000000, notes: "UNC Vietcombank 15",
                  shownAmount: "1,000,000 ₫" },
                { tag: "Vietnamese thousands", amount: "1.500.000", note: "", sent: 1500000, notes: "", shownAmount: "1,500,000 ₫" }
            ]
        }
        function test_payment_body_then_refresh(data) {
            openView()
            view.debtsTable.rowClicked(1, view.filteredDebts[1])
            const debt = view.debtsList[1]
            demoBackend.clearRequestLog()
            view.txtSettleAmount.text = data.amount
            view.txtRefNote.text = data.note
            debtsSpy.clear()
            keyClick(Qt.Key_F2)
            keyClick(Qt.Key_F2) // while the first is in flight: nothing more
            debtsSpy.wait(10000)
            const sent = payments()
            compare(sent.length, 1)
            compare(sent[0].path, "/api/v1/debts/" + debt.id + "/payments")
            compare(host.bodyOf(sent[0]), { paymentAmount: data.sent, notes: data.notes, paymentMethod: "BANK_TRANSFER" })
            compare(view.txtSettleAmount.text, "")
            compare(view.txtRefNote.text, "")
            // Success is said, naming the amount and the partner.
            const msg = findChild(view, "paymentMessage")
            verify(msg.visible)
            compare(view.paymentFailed, false)
            compare(msg.text, "Đã ghi nhận thanh toán " + data.shownAmount + " — " + debt.partner)
            const stored = demoBackend.snapshot().debts.filter(d => d.id === debt.id)[0]
            compare(view.debtsList[1].remainingNum, stored.remainingAmount)
            // The refreshed list keeps the debt paid, never another one.
            verify(view.selectedDebt === view.debtsList[1])
            compare(findChild(view, "txtRemaining").text, view.debtsList[1].remaining)
        }

        function test_refused_or_unanswered_payment_shows_its_message_data() {
            return [
                { tag: "refused", status: 400, message: "Số tiền thanh toán vượt quá số còn nợ",
                  shown: "Chưa ghi nhận thanh toán: Số tiền thanh toán vượt quá số còn nợ" },
                { tag: "unreachable", status: 502, message: "",
                  shown: "Chưa ghi nhận thanh toán: Dịch vụ không khả dụng: không kết nối được máy chủ (HTTP 502)" },
                { tag: "markup stays text", status: 409, message: "<b>khóa sổ</b>",
                  shown: "Chưa ghi nhận thanh toán: <b>khóa sổ</b>" }
            ]
        }
        function test_refused_or_unanswered_payment_shows_its_message(data) {
            openView()
            demoBackend.failNext("/payments", data.status, data.message)
            view.txtSettleAmount.text = "5,000,000"
            view.txtRefNote.text = "đợt 3"
            view.recordPayment()
            tryCompare(view, "paymentPending", false, 10000)
            const msg = findChild(view, "paymentMessage")
            compare(msg.text, data.shown)
            compare(msg.textFormat, Text.PlainText)
            verify(msg.visible)
            compare(view.txtSettleAmount.text, "5,000,000")
            compare(view.txtRefNote.text, "đợt 3")
            verify(view.paymentFailed)
            // The refusal is about that debt: picking another one clears it,
            // once the payment typed is thrown away.
            view.debtsTable.rowClicked(1, view.filteredDebts[1])
            verify(findChild(view, "discardAsk").open)
            mouseClick(findChild(view, "btnAskDiscard"))
            compare(msg.visible, false)
        }

        // A reload after a recorded payment that fails leaves the old balance
        // on screen, so the message says the list is not current.
        function test_failed_reload_after_payment_is_said() {
            openView()
            const before = view.debtsList[0].remaining
            demoBackend.failNextAt("GET", "/api/v1/debts", 503, "bảo trì")
            view.txtSettleAmount.text = "1.000"
            view.recordPayment()
            host.settle()
            compare(payments().length, 1)
            const msg = findChild(view, "paymentMessage")
            verify(view.paymentFailed)
            verify(msg.text.indexOf("không tải lại được danh sách công nợ") >= 0, msg.text)
            verify(msg.text.indexOf("bảo trì") >= 0, msg.text)
            compare(view.debtsList[0].remaining, before)
        }

        // Every label follows a language switch at once, shared ones included.
        function test_labels_follow_the_language() {
            openView()
            compare(findChild(view, "debtsTitle").text, i18n.t("tabs.debts"))
            const viTitle = findChild(view, "debtsTitle").text
            const viRefresh = findChild(view, "btnRefreshDebts").text
            i18n.language = "en"
            compare(findChild(view, "debtsTitle").text, i18n.t("tabs.debts"))
            verify(findChild(view, "debtsTitle").text !== viTitle)
            verify(findChild(view, "btnRefreshDebts").text !== viRefresh)
            verify(findChild(view, "btnRefreshDebts").text.indexOf(i18n.t("common.refresh")) >= 0)
        }

        function test_amounts_not_sent() {
            openView()
            demoBackend.clearRequestLog()
            for (const amount of ["", "0", "abc", "-200", "12abc", "1e5", "1e-3", ".5", "99999999999999999999"]) {
                view.txtSettleAmount.text = amount
                view.recordPayment()
                // Refused with a message, never silently.
                verify(findChild(view, "paymentMessage").visible, amount)
                verify(view.paymentFailed)
            }
            host.settle()
            compare(payments().length, 0)
            compare(view.txtSettleAmount.text, "99999999999999999999")
        }

        function test_csv_every_row_whatever_the_search() {
            openView()
            view.searchText = "131"
            view.applyFilter()
            verify(view.filteredDebts.length < view.debtsList.length)
            const result = view.exportToExcel()
            verify(result && result.success, JSON.stringify(result))
            verify(/^Vesk_CongNo_DoiTac_\d{8}_\d{6}(_\d+)?\.csv$/.test(result.fileName), result.fileName)
            compare(result.count, view.debtsList.length)
            const xhr = new XMLHttpRequest()
            xhr.open("GET", "file://" + result.filePath, false)
            xhr.send()
            const lines = xhr.responseText.replace(/^\ufeff/, "").split("\r\n")
            compare(lines[0], "Đối tác,Phân loại,Tổng công nợ,Đã thanh toán,Còn phải thu/trả,Trạng thái")
            compare(lines[1], "Công ty Cổ phần Sữa Việt Nam,Khách hàng (131),\"145,000,000 ₫\",\"100,000,000 ₫\",\"45,000,000 ₫\",ACTIVE")
            compare(lines.length, view.debtsList.length + 2)
        }

        function test_filter_panel_replaces_the_form() {
            openView()
            verify(findChild(view, "txtSettleAmount").visible)
            view.debtsTable.filterOpen = true
            verify(!findChild(view, "txtSettleAmount").visible)
            demoBackend.clearRequestLog()
            view.txtSettleAmount.text = "1000"
            keyClick(Qt.Key_F2)
            host.settle()
            compare(payments().length, 0)
            view.debtsTable.filterOpen = false
            i18n.language = "en"
            compare(findChild(view, "debtsCounter").text, "(" + view.debtsList.length + " partners)")
            compare(view.debtsList[0].type, "Khách hàng (131)")
        }

        // After a payment the form stays on the debt paid, also when the
        // search hides the first row; a payment typed for another debt while
        // one is sent is kept and goes to that debt.
        // A payment amount belongs to the partner it was typed for: picking
        // another partner shows that one's own (nothing), and coming back
        // shows what was typed there.
        function test_amount_belongs_to_its_partner() {
            openView()
            const open = view.debtsList.filter(r => r.remainingNum > 10000)
            verify(open.length >= 2)
            const a = view.debtsList.indexOf(open[0])
            const b = view.debtsList.indexOf(open[1])
            view.chooseAt(a)
            view.txtSettleAmount.text = "5,000"
            view.chooseAt(b)
            compare(view.txtSettleAmount.text, "", "never carried to another partner")
            view.txtSettleAmount.text = "7,000"
            view.chooseAt(a)
            compare(view.txtSettleAmount.text, "5,000")
            view.chooseAt(b)
            compare(view.txtSettleAmount.text, "7,000")
            // The stated maximum goes as itself; one more is refused.
            demoBackend.clearRequestLog()
            view.txtSettleAmount.text = "9007199254740991"
            view.recordPayment()
            tryVerify(() => payments().length === 1, 10000)
            tryCompare(apiClient, "isLoading", false, 10000)
            compare(JSON.stringify(host.bodyOf(payments()[0]).paymentAmount), "9007199254740991")
            verify(JSON.stringify(payments()[0].body).indexOf("9007199254740991") >= 0, JSON.stringify(payments()[0].body))
            view.chooseAt(a)
            view.txtSettleAmount.text = "1,5"
            view.recordPayment()
            compare(view.paymentMessage, "Số tiền đồng (VND) không có phần lẻ: nhập số nguyên, ví dụ 1.500 hoặc 1,500.")
            host.settle()
            compare(payments().length, 1)
        }

        function test_payment_stays_on_its_debt() {
            openView()
            const open331 = view.debtsList.filter(r => r.type === "Nhà xe / NCC (331)" && r.remainingNum > 10000)
            verify(open331.length >= 2)
            const paid = open331[0]
            view.searchText = "331"
            view.applyFilter()
            verify(view.filteredDebts.indexOf(view.debtsList[0]) < 0, "the search hides the first row")
            view.selectRow(view.filteredDebts.indexOf(paid))
            demoBackend.clearRequestLog()
            view.txtSettleAmount.text = "1,000"
            demoBackend.delayNext("/payments", 500)
            view.recordPayment()
            // Another debt, typed while the first payment is on its way.
            const other = open331[1]
            view.selectRow(view.filteredDebts.indexOf(other))
            compare(view.txtSettleAmount.text, "", "the payment on its way is not carried over")
            view.txtSettleAmount.text = "2,000"
            view.recordPayment()
            tryVerify(() => payments().length === 2 && !view.paymentPending, 10000)
            tryCompare(apiClient, "isLoading", false, 10000)
            // Each payment booked to its own debt (the delayed one is logged last).
            const booked = payments().map(r => r.path + " " + host.bodyOf(r).paymentAmount).sort()
            compare(booked, ["/api/v1/debts/" + paid.id + "/payments 1000",
                             "/api/v1/debts/" + other.id + "/payments 2000"].sort())
            compare(view.selectedDebt.id, other.id)
            compare(findChild(view, "txtPartner").text, other.partner)
            compare(view.txtSettleAmount.text, "")
            // The next payment goes to the debt shown, not to the first row.
            demoBackend.clearRequestLog()
            view.txtSettleAmount.text = "3,000"
            view.recordPayment()
            tryVerify(() => payments().length === 1 && !view.paymentPending, 10000)
            compare(payments()[0].path, "/api/v1/debts/" + other.id + "/payments")
        }
    }
}
