import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views"
import "qrc:/VeskVaroravudERP/qml/views/cash/cashbooklogic.js" as CashBook
import "qrc:/VeskVaroravudERP/qml/common/text.js" as Texts
import "../common"

// The cash view against the demo backend: the exact create and update
// bodies, the form rule on list replies, no double submissions, and two
// instances that each act only on their own writes.
Item {
    id: top
    width: 1366
    height: 760

    Component {
        id: viewComponent
        CashEntriesView { width: 1366; height: 760 }
    }

    ViewHost { id: host; testCase: tc; component: viewComponent }

    TestCase {
        id: tc
        name: "CashView"
        when: windowShown

        function init() {
            i18n.language = "vi"
            // An accountant may not delete vouchers; the administrator may.
            host.startFresh("admin")
            demoBackend.clearRequestLog()
        }

        function makeView() {
            return host.open(v => v.cashList.length > 0 && Object.keys(v.accountMap).length > 0
                                  && v.customersList.length > 0)
        }

        function writes(method) {
            return demoBackend.requestLog().filter(r => r.method === method && r.path.indexOf("/cash-entries") >= 0)
        }

        // Replaces the field's text, or adds to its end (ASCII only: the
        // test's key clicks know no other characters).
        function typeInto(view, name, text, append) {
            const field = findChild(view, name)
            field.forceActiveFocus()
            if (append)
                keyClick(Qt.Key_End)
            else
                keyClick(Qt.Key_A, Qt.ControlModifier)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        // A request body as logged against the one expected, member order aside.
        function compareBody(actual, expected) {
            const sorted = o => JSON.stringify(Object.keys(o).sort().map(k => [k, o[k]]))
            compare(sorted(actual), sorted(expected))
        }

        // A two-line payment typed through the form, saved, and stored as sent.
        function test_create_two_line_payment() {
            const view = makeView()
            verify(view.isNew)
            verify(/^PT-\d{8}-\d{6}$/.test(view.form.voucherNo))
            mouseClick(findChild(view, "typeMark_PAYMENT"))
            compare(view.voucherType, "PAYMENT")
            verify(view.form.voucherNo.startsWith("PC-"))
            compare(view.accountingLines[0].debitCode, "64279")
            compare(view.accountingLines[0].creditName, "Tiền mặt VND tại quỹ")

            typeInto(view, "txtPartnerCode", "hoaphat")
            compare(view.selectedCustomerId, "cus-002")
            compare(view.form.partner, "Công ty Cổ phần Tập đoàn Hòa Phát")
            typeInto(view, "txtDesc", "Chi phi cau duong")
            typeInto(view, "txtCashCurrency", "USD")
            typeInto(view, "txtForeignAmount", "100")
            typeInto(view, "txtCashExRate", "10")
            compare(view.form.totalAmount, "1,000")

            mouseClick(findChild(view, "btnAddLine"))
            compare(view.accLinesModel.count, 2)
            waitForRendering(view)
            typeInto(view, "debitCode_1", "6427")
            compare(view.accountingLines[1].debitName, "Chi phí dịch vụ mua ngoài")
            typeInto(view, "lineAmount_0", "600")
            typeInto(view, "lineAmount_1", "400")

            demoBackend.delayNext("/cash-entries", 0)        // the create
            demoBackend.delayNext("/cash-entries", 1500)     // the list after it
            view.saveEntry()
            view.saveEntry()                                 // ignored: the first is in flight
            // A new voucher until the create answers with the stored one.
            tryVerify(() => view.selectedEntry !== null, 5000)
            compare(view.isNew, false)
            // The created voucher, from the create's reply, before the list is back.
            const created = view.selectedEntry
            verify(created.voucherNo.startsWith("PC-"))
            compare(view.cashList.findIndex(r => r.id === created.id), -1)
            compare(view.accountingLines.length, 2)
            host.settle()
            const posts = writes("POST")
            compare(posts.length, 1)
            const lines = [
                { debitCode: "64279", debitName: "Chi phí khác bằng tiền", creditCode: "11111", creditName: "Tiền mặt VND tại quỹ", amount: "600" },
                { debitCode: "6427", debitName: "Chi phí dịch vụ mua ngoài", creditCode: "11111", creditName: "Tiền mặt VND tại quỹ", amount: "400" }]
            compareBody(posts[0].body, {
                type: "EXPENSE", amount: 1000, foreignAmount: 100, payerReceiver: "Công ty Cổ phần Tập đoàn Hòa Phát",
                notes: "Chi phi cau duong\n[SPLIT_ACC]:" + JSON.stringify(lines), paymentMethod: "CASH",
                debitAccountCode: "64279", debitAccountName: "Chi phí khác bằng tiền", creditAccountCode: "11111",
                creditAccountName: "Tiền mặt VND tại quỹ", currencyCode: "USD", exchangeRate: 10, customerId: "cus-002" })
            // The list came back: the form shows the stored voucher.
            compare(view.selectedEntry.id, created.id)
            compare(view.cashList[0].id, created.id)
            compare(view.cashList[0].accountingLines, lines)
            compare(view.cashList[0].partnerCode, "HOAPHAT")

            // Print it: a PDF named after the voucher, in Downloads.
            const pdf = view.printVoucherPdf()
            verify(pdf.success)
            verify(pdf.filePath.indexOf("/Downloads/Vesk_PHIẾUCHI_" + created.voucherNo + "_") > 0, pdf.filePath)
        }

        function test_update_sends_the_full_body() {
            const view = makeView()
            const row = view.cashList.find(r => r.id === "ce-005")
            view.selectEntry(row)
            typeInto(view, "txtDesc", " tuan 3", true)
            view.saveEntry()
            host.settle()
            const patches = writes("PATCH")
            compare(patches.length, 1)
            compare(patches[0].path, "/api/v1/cash-entries/ce-005")
            compareBody(patches[0].body, {
                type: "EXPENSE", amount: 12500000, foreignAmount: 12500000, payerReceiver: "Nhà xe Tuấn Phát",
                notes: "Thanh toán thuê xe tuần 2 tuan 3", paymentMethod: "CASH", debitAccountCode: "3311",
                debitAccountName: "Phải trả nhà xe đối tác", creditAccountCode: "11111", creditAccountName: "Tiền mặt VND tại quỹ",
                currencyCode: "VND", exchangeRate: 1, customerId: "cus-005" })
            compare(writes("POST").length, 0)
            compare(view.selectedEntry.id, "ce-005")
            compare(view.selectedEntry.desc, "Thanh toán thuê xe tuần 2 tuan 3")
        }

        // Any stored voucher is updated, whatever its id looks like.
        function test_short_id_updates() {
            const view = makeView()
            demoBackend.replyNext("/cash-entries", 200, '{"data":[{"id":"c7","entryNo":"PT-7","type":"INCOME","amount":5,"payerReceiver":"A","debitAccountCode":"11111","creditAccountCode":"1311"}]}')
            apiClient.fetchCashEntries()
            tryVerify(() => view.cashList.length === 1)
            view.selectEntry(view.cashList[0])
            view.saveEntry()
            host.settle()
            compare(writes("PATCH").map(r => r.path), ["/api/v1/cash-entries/c7"])
            compare(view.formErrorMsg, "Không tìm thấy phiếu c7 / Voucher c7 not found")
        }

        function test_list_replies_keep_typed_data() {
            const view = makeView()
            // New mode with typing: a list reply refreshes the list only.
            typeInto(view, "txtPartner", "Khach le")
            demoBackend.replyNext("/cash-entries", 200, '{"data":[{"id":"x1","entryNo":"PT-X","type":"INCOME","amount":1}]}')
            apiClient.fetchCashEntries()
            tryVerify(() => view.cashList.length === 1)
            verify(view.isNew)
            compare(view.form.partner, "Khach le")
            // A shown voucher with unsaved edits stays as edited.
            apiClient.fetchCashEntries()
            tryVerify(() => view.cashList.length > 1)
            view.selectEntry(view.cashList.find(r => r.id === "ce-003"))
            typeInto(view, "txtDesc", "!", true)
            view.updateAccountingLine(0, "amount", "9")
            apiClient.fetchCashEntries()
            host.settle()
            compare(view.form.desc, "Thu tiền cước tháng 10!")
            // Clean again: the reply reselects the same voucher, stored lines and all.
            view.selectEntry(view.cashList.find(r => r.id === "ce-004"))
            view.selectEntry(view.cashList.find(r => r.id === "ce-003"))
            compare(view.accountingLines[0].amount, "8,800,000")
            apiClient.fetchCashEntries()
            host.settle()
            compare(view.selectedEntry.id, "ce-003")
        }

        function test_two_instances_act_on_their_own_writes() {
            const a = makeView()
            const b = makeView()
            a.selectEntry(a.cashList.find(r => r.id === "ce-002"))
            b.selectEntry(b.cashList.find(r => r.id === "ce-001"))
            typeInto(b, "txtDesc", " (dang sua)", true)

            // A refused update in A shows in A only.
            demoBackend.failNext("/cash-entries/ce-002", 409, "Kỳ kế toán đã khóa")
            a.saveEntry()
            host.settle()
            compare(a.formErrorMsg, "Kỳ kế toán đã khóa")
            compare(b.formErrorMsg, "")

            // A deletes: A starts a new voucher, B keeps what it is typing,
            // and both lists lose the voucher.
            a.showDeleteConfirm = true
            b.showDeleteConfirm = true
            a.confirmDeleteCurrentEntry()
            a.confirmDeleteCurrentEntry()                 // a second press while in flight: ignored
            host.settle()
            compare(writes("DELETE").length, 1)
            verify(a.isNew)
            verify(!a.showDeleteConfirm)
            verify(b.showDeleteConfirm)
            verify(!b.isNew)
            compare(b.form.desc, "Thu cước vận chuyển đơn SWO2611001 (dang sua)")
            compare(a.cashList.findIndex(r => r.id === "ce-002"), -1)
            compare(b.cashList.findIndex(r => r.id === "ce-002"), -1)

            // B's create lands in B's form, not in A's.
            a.resetNew()
            b.resetNew()
            typeInto(b, "txtPartner", "Tai xe Binh")
            typeInto(b, "txtForeignAmount", "250000")
            b.saveEntry()
            host.settle()
            verify(a.isNew)
            compare(b.selectedEntry.partner, "Tai xe Binh")
            compare(a.cashList[0].id, b.selectedEntry.id)
        }

        // A line that stays keeps its card, and the focus in it, when another
        // is added or removed; a loaded voucher brings new cards.
        function test_lines_keep_their_cards() {
            const view = makeView()
            view.addAccountingLine()
            waitForRendering(view)
            const field = findChild(view, "lineAmount_1")
            field.forceActiveFocus()
            keyClick("5")
            view.addAccountingLine()
            compare(view.accLinesModel.count, 3)
            verify(findChild(view, "lineAmount_1") === field)
            verify(field.activeFocus)
            view.removeAccountingLine(0)
            compare(view.accLinesModel.count, 2)
            verify(findChild(view, "lineAmount_0") === field)
            verify(field.activeFocus)
            compare(field.text, "5")
            compare(view.accountingLines[0].amount, "5")
            view.selectEntry(view.cashList[0])
            waitForRendering(view)
            verify(findChild(view, "lineAmount_0") !== field)
        }

        function test_checks_and_export() {
            const view = makeView()
            view.saveEntry()
            compare(view.formErrorMsg, "Vui lòng nhập số tiền hợp lệ (> 0).")
            compare(writes("POST").length, 0)
            i18n.language = "en"
            const en = view.exportToExcel()
            i18n.language = "vi"
            const vi = view.exportToExcel()
            const header = r => {
                const xhr = new XMLHttpRequest()
                xhr.open("GET", "file://" + r.filePath, false)
                xhr.send()
                return xhr.responseText.replace(/^\ufeff/, "").split("\r\n")
            }
            compare(header(en)[0], "Voucher No,Type,Partner Code,Partner,Amount,Date,Description")
            const viLines = header(vi)
            compare(viLines[0], "Số phiếu,Loại phiếu,Mã đối tác,Đối tượng (Khách/NCC),Số tiền,Ngày chứng từ,Diễn giải lý do")
            compare(vi.count, view.cashList.length)
            verify(viLines.indexOf('PT-202611-001,Phiếu Thu,VINAMILK,Công ty Cổ phần Sữa Việt Nam,"15,000,000",2026-11-03,Thu cước vận chuyển đơn SWO2611001') > 0)
        }

        // A payer typed over a linked customer unlinks it, and the update
        // says so: left out, the backend kept the customer, whose name came
        // back over the payer after the reload.
        function test_clearing_the_customer_link_is_sent() {
            const view = makeView()
            view.selectEntry(view.cashList.find(r => r.id === "ce-005"))
            compare(view.selectedCustomerId, "cus-005")
            typeInto(view, "txtPartner", "Nha xe le")
            compare(view.selectedCustomerId, "")
            view.saveEntry()
            host.settle()
            const patches = writes("PATCH")
            compare(patches.length, 1)
            verify("customerId" in patches[0].body)
            compare(patches[0].body.customerId, null)
            compare(patches[0].body.payerReceiver, "Nha xe le")
            const row = view.cashList.find(r => r.id === "ce-005")
            compare(row.partner, "Nha xe le")
            compare(row.customerId, "")
        }

        // Vouchers listed before the chart of accounts get their account
        // names when it comes, so a voucher picked later prints them.
        function test_account_names_filled_when_the_chart_comes_late() {
            // A stored voucher without account names.
            apiClient.patch("/cash-entries/ce-004", { debitAccountName: "", creditAccountName: "" }, "seedNames")
            host.settle()
            demoBackend.delayNext("/cash-entries/accounts/list", 600)
            const view = host.make(viewComponent)
            host.waitUntil(() => view.cashList.length > 0, "the vouchers listed")
            compare(Object.keys(view.accountMap).length, 0)
            compare(view.cashList.find(r => r.id === "ce-004").creditAccountName, "", "the list came first")
            tryVerify(() => Object.keys(view.accountMap).length > 0, 10000)
            host.settle()
            for (const r of view.cashList) {
                compare(r.debitAccountName, view.lookupAccountName(r.debitAccountCode), r.id)
                compare(r.creditAccountName, view.lookupAccountName(r.creditAccountCode), r.id)
                verify(r.accountingLines.every(l => l.debitCode === "" || l.debitName !== ""), r.id)
            }
            view.selectEntry(view.cashList.find(r => r.id === "ce-004"))
            compare(view.accountingLines[0].creditName, view.lookupAccountName("11111"))
            verify(view.accountingLines[0].debitName !== "")
        }

        // Typing during a create: the form keeps what was typed and shows
        // the number the backend gave the voucher, never the one made here;
        // the print carries that number too.
        function test_stored_number_after_typing_during_the_create() {
            const view = makeView()
            const local = view.form.voucherNo
            typeInto(view, "txtPartner", "Khach le")
            typeInto(view, "txtForeignAmount", "500")
            demoBackend.delayNext("/cash-entries", 500)
            view.saveEntry()
            typeInto(view, "txtDesc", "go trong luc luu")
            host.settle()
            const posts = writes("POST")
            compare(posts.length, 1)
            const stored = demoBackend.snapshot().cashEntries.filter(e => e.payerReceiver === "Khach le")
            compare(stored.length, 1)
            verify(stored[0].entryNo !== local)
            compare(view.form.voucherNo, stored[0].entryNo)
            compare(view.selectedEntry.id, stored[0].id)
            compare(view.form.desc, "go trong luc luu")
            compare(view.form.partner, "Khach le")
            const pdf = view.printVoucherPdf()
            verify(pdf.success)
            verify(pdf.filePath.indexOf("_" + stored[0].entryNo + "_") > 0, pdf.filePath)
            // The next save updates the stored voucher with the typing.
            view.saveEntry()
            host.settle()
            compare(writes("PATCH").map(r => r.path), ["/api/v1/cash-entries/" + stored[0].id])
            compare(writes("PATCH")[0].body.notes, "go trong luc luu")
        }

        // Another row or New while the form holds typing not stored asks
        // first: Esc stays with the typing, Enter saves it and goes on; a
        // save the form's checks refuse stays too. Nothing typed: no question.
        function test_leaving_typing_asks_first() {
            const view = makeView()
            const ask = findChild(view, "cashDiscardAsk")
            const table = findChild(view, "cashTable")
            const area = findChild(table, "rowsArea")
            waitForRendering(area)
            const clickRow = i => {
                const item = area.itemAtIndex(i)
                mouseClick(item, 20, item.height / 2)
            }
            clickRow(0)
            const first = view.filteredCash[0]
            const second = view.filteredCash[1]
            compare(view.selectedEntry.id, first.id)
            verify(!ask.visible, "nothing typed: no question")
            typeInto(view, "txtDesc", " sua", true)

            clickRow(1)
            verify(ask.visible)
            keyClick(Qt.Key_Escape)
            verify(!ask.visible)
            compare(view.selectedEntry.id, first.id)
            compare(view.form.desc, first.desc + " sua")
            compare(table.selectedIndex, view.cashList.findIndex(r => r.id === first.id))
            compare(demoBackend.requestLog().filter(r => r.method !== "GET").length, 0)

            clickRow(1)
            verify(ask.visible)
            keyClick(Qt.Key_Return)
            tryVerify(() => !ask.visible, 5000)
            compare(view.selectedEntry.id, second.id)
            compare(table.selectedIndex, view.cashList.findIndex(r => r.id === second.id))
            host.settle()
            const patches = writes("PATCH")
            compare(patches.map(r => r.path), ["/api/v1/cash-entries/" + first.id])
            verify(patches[0].body.notes.startsWith(first.desc + " sua"), patches[0].body.notes)

            // New over a form its checks refuse: the banner says why, the typing stays.
            mouseClick(findChild(view, "btnCashNew"))
            verify(!ask.visible)
            verify(view.isNew)
            typeInto(view, "txtDesc", "chua du")
            mouseClick(findChild(view, "btnCashNew"))
            verify(ask.visible)
            keyClick(Qt.Key_Enter)
            verify(!ask.visible)
            compare(view.formErrorMsg, "Vui lòng nhập số tiền hợp lệ (> 0).")
            compare(view.form.desc, "chua du")
            typeInto(view, "txtPartner", "Khach le")
            typeInto(view, "txtForeignAmount", "700")
            mouseClick(findChild(view, "btnCashNew"))
            keyClick(Qt.Key_Return)
            tryVerify(() => !ask.visible, 5000)
            verify(view.isNew)
            compare(view.form.desc, "")
            compare(writes("POST").map(r => r.body.payerReceiver), ["Khach le"])
        }

        // The cash book reads the voucher list's proxies: the same figures
        // and detail rows as the book's rules over the listed rows, for
        // every window, and it follows a new list.
        function test_cash_book_follows_the_list_and_the_window() {
            const view = makeView()
            view.activeSubTab = 1
            view.setOpeningBalance("11111", "1,000,000")
            const detail = findChild(view, "detailTable")
            const check = (from, to) => {
                view.summaryDateFrom = from
                view.summaryDateTo = to
                const want = CashBook.summary(view.cashList, view.openingBalances, view.accountMap, from, to)
                const got = view.cashFlowSummary
                compare(got.accounts, want.accounts, from + ".." + to)
                compare([got.totOpen, got.totIn, got.totOut, got.totEnd], [want.totOpen, want.totIn, want.totOut, want.totEnd])
                compare(got.details.map(r => r.id), want.details.map(r => r.id))
                compare(detail.visibleCount, want.details.length)
                compare(detail.displayModel.map(r => r.id), want.details.map(r => r.id))
                verify(findChild(view, "detailTitle").text.endsWith("(" + want.details.length + ")"))
                return want.details.length
            }
            const all = check("", "")
            verify(all > 3)
            const some = check("2026-11-04", "2026-11-18")
            verify(some > 0 && some < all)
            compare(check("2026-11", ""), all)
            compare(check("2027", ""), 0)
            // The table's own column filter narrows the table, not the book.
            check("", "")
            detail.columnFilters = { partnerCode: { text: "minh" } }
            tryVerify(() => detail.visibleCount > 0 && detail.visibleCount < all)
            verify(findChild(view, "detailTitle").text.endsWith("(" + all + ")"))
            compare(view.cashFlowSummary.details.length, all)
            detail.columnFilters = ({})
            // A new list: the book follows it in the window it has.
            check("2026-11-04", "")
            demoBackend.replyNext("/cash-entries", 200, '{"data":[{"id":"x1","entryNo":"PT-X","type":"INCOME","amount":7,'
                                  + '"entryDate":"2026-11-05","debitAccountCode":"11112","creditAccountCode":"1311"}]}')
            apiClient.fetchCashEntries()
            tryVerify(() => view.cashList.length === 1)
            compare(check("2026-11-04", ""), 1)
            compare(view.cashFlowSummary.accounts.find(a => a.code === "11112").received, 7)
        }

        // The search narrows the list in the proxy (accents ignored); a click
        // on a row of the narrowed list opens that voucher.
        function test_search_then_pick() {
            const view = makeView()
            typeInto(view, "cashSearchInput", "thu")
            tryVerify(() => view.filteredCash.length > 1 && view.filteredCash.length < view.cashList.length)
            verify(view.filteredCash.every(r => [r.voucherNo, r.partnerCode, r.partner, r.amount, r.desc]
                                           .some(t => Texts.fold(t).indexOf("thu") >= 0)))
            const area = findChild(findChild(view, "cashTable"), "rowsArea")
            waitForRendering(area)
            const second = area.itemAtIndex(1)
            mouseClick(second, 20, second.height / 2)
            compare(view.selectedEntry.id, view.filteredCash[1].id)
            compare(view.form.voucherNo, view.filteredCash[1].voucherNo)
        }

        // The partner suggestions: Esc in either field closes them first (and
        // keeps the caret and the text), a code that names a customer closes
        // them, and so do a save and a loaded voucher.
        function test_partner_suggestions_close() {
            const view = makeView()
            const box = findChild(view, "custSuggestBox")
            const code = findChild(view, "txtPartnerCode")
            typeInto(view, "txtPartnerCode", "hoa")
            verify(box.visible, "typing a code opens the list")
            keyClick(Qt.Key_Escape)
            verify(!box.visible, "Esc in the code field")
            compare(view.form.partnerCode, "hoa")
            verify(findChild(code, "inputField").activeFocus)

            typeInto(view, "txtPartnerCode", "hoaphat")
            compare(view.selectedCustomerId, "cus-002")
            verify(!box.visible, "a code that names a customer")

            typeInto(view, "txtPartner", "cong")
            verify(box.visible, "typing a name opens the list")
            keyClick(Qt.Key_Escape)
            verify(!box.visible, "Esc in the payer field")
            compare(view.form.partner, "cong")

            typeInto(view, "txtPartner", "cong")
            verify(box.visible)
            view.saveEntry()
            verify(!box.visible, "a save")

            view.resetNew()
            typeInto(view, "txtPartner", "cong")
            verify(box.visible)
            view.selectEntry(view.cashList[0])
            verify(!box.visible, "a loaded voucher")
            wait(50)
            verify(!box.visible, "and it does not open by itself")
        }
    }
}
