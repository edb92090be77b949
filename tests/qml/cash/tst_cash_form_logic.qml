import QtQuick
import QtTest
import VeskVaroravudERP.Core
import "qrc:/VeskVaroravudERP/qml/common/money.js" as Money
import "qrc:/VeskVaroravudERP/qml/views/cash/cashlogic.js" as Cash
import "qrc:/VeskVaroravudERP/qml/views/cash/voucherformlogic.js" as Form
import "qrc:/VeskVaroravudERP/qml/views/cash/partnerlogic.js" as Partner

// Save checks in their order, the request body, create or update, the type
// switch of a new voucher, the print record, the CSV columns and the
// partner suggestions.
TestCase {
    name: "CashFormLogic"

    function form(over) {
        const f = { voucherNo: "PT-1", partnerCode: "", partner: "Nhà xe", desc: " Chi ", currency: "VND", exRate: "1",
                    foreignAmount: "", totalAmount: "1,000" }
        for (const k in over)
            f[k] = over[k]
        return f
    }
    readonly property var okLines: [{ debitCode: " 64279 ", debitName: "Chi phí ", creditCode: "11111", amount: "" }]

    function test_save_checks_data() {
        const amount = "Vui lòng nhập số tiền hợp lệ (> 0)."
        const payer = "Vui lòng nhập Người nộp / nhận tiền."
        const codes = "Bắt buộc nhập đầy đủ TK Nợ và TK Có (*)."
        const format = Money.amountProblem("x", false)
        const tooLarge = Money.amountProblem("99999999999999999999", false)
        const fraction = "Số tiền đồng (VND) không có phần lẻ: nhập số nguyên, ví dụ 1.500 hoặc 1,500."
        return [
            // A foreign voucher's total is worked out from A and the rate: rounded, not refused.
            { tag: "0.4 rounds to nothing", f: { currency: "USD", totalAmount: "0.4" }, lines: okLines, msg: amount },
            { tag: "0.5 passes", f: { currency: "USD", totalAmount: "0.5" }, lines: okLines, msg: "" },
            { tag: "VND total 1,5", f: { totalAmount: "1,5" }, lines: okLines, msg: fraction },
            { tag: "VND total 1.000,50", f: { totalAmount: "1.000,50" }, lines: okLines, msg: fraction },
            { tag: "no currency is VND", f: { currency: " ", totalAmount: "0.5" }, lines: okLines, msg: fraction },
            { tag: "VND amount A 1,5", f: { foreignAmount: "1,5" }, lines: okLines, msg: fraction },
            { tag: "USD amount A 1.5", f: { currency: "USD", foreignAmount: "1.5", exRate: "25,000.5" }, lines: okLines, msg: "" },
            { tag: "line amount 1,5", f: { currency: "USD" }, lines: okLines.concat([{ debitCode: "1", creditCode: "2", amount: "1,5" }]),
              msg: fraction },
            { tag: "largest exact", f: { totalAmount: "9007199254740991" }, lines: okLines, msg: "" },
            { tag: "beyond largest exact", f: { totalAmount: "9007199254740992" }, lines: okLines, msg: tooLarge },
            { tag: "negative", f: { totalAmount: "-5" }, lines: okLines, msg: amount },
            { tag: "empty", f: { totalAmount: "" }, lines: okLines, msg: amount },
            { tag: "no number", f: { totalAmount: "abc" }, lines: okLines, msg: format },
            { tag: "infinite", f: { totalAmount: "1e999" }, lines: okLines, msg: format },
            { tag: "exponent", f: { totalAmount: "1e5" }, lines: okLines, msg: format },
            { tag: "twenty nines", f: { totalAmount: "99999999999999999999" }, lines: okLines, msg: tooLarge },
            { tag: "Vietnamese thousands", f: { totalAmount: "1.500" }, lines: okLines, msg: "" },
            { tag: "foreign amount refused", f: { foreignAmount: "5." }, lines: okLines, msg: format },
            { tag: "empty foreign amount passes", f: { foreignAmount: "" }, lines: okLines, msg: "" },
            { tag: "rate refused", f: { exRate: "1e3" }, lines: okLines, msg: format },
            { tag: "line amount refused", f: {}, lines: okLines.concat([{ debitCode: "1", creditCode: "2", amount: "12a" }]), msg: format },
            { tag: "amount before payer", f: { totalAmount: "0", partner: "" }, lines: [], msg: amount },
            { tag: "blank payer", f: { partner: "   " }, lines: okLines, msg: payer },
            { tag: "payer before codes", f: { partner: "" }, lines: [], msg: payer },
            { tag: "no line", f: {}, lines: [], msg: codes },
            { tag: "empty credit code", f: {}, lines: [{ debitCode: "111", creditCode: " " }], msg: codes },
            { tag: "missing debit code", f: {}, lines: [{ creditCode: "111" }], msg: codes },
            { tag: "second line may be empty", f: {}, lines: okLines.concat([{ debitCode: "", creditCode: "" }]), msg: "" }
        ]
    }

    function test_save_checks(data) {
        compare(Form.saveProblem(form(data.f), data.lines, false), data.msg)
    }

    function test_save_check_english() {
        compare(Form.saveProblem(form({ partner: "" }), okLines, true), "Please enter payer/receiver.")
    }

    function test_payload() {
        const lines = okLines.concat([{ debitCode: "6427", debitName: "DV", creditCode: "11111", creditName: "Tiền mặt", amount: "400" }])
        const body = Form.buildPayload(form({ totalAmount: "2,500,000.5", foreignAmount: "100", exRate: "25,000", currency: " usd " }),
                                       lines, "PAYMENT", "cus-1")
        compare(JSON.stringify(body), JSON.stringify({
            type: "EXPENSE", amount: 2500001, foreignAmount: 100, payerReceiver: "Nhà xe",
            notes: "Chi\n[SPLIT_ACC]:" + JSON.stringify(lines), paymentMethod: "CASH",
            debitAccountCode: "64279", debitAccountName: "Chi phí", creditAccountCode: "11111", creditAccountName: "",
            currencyCode: "usd", exchangeRate: 25000, customerId: "cus-1" }))
        const plain = Form.buildPayload(form({ currency: "", exRate: "x" }), okLines, "RECEIPT", "")
        compare(plain.type, "INCOME")
        compare(plain.foreignAmount, 1000)
        compare(plain.currencyCode, "VND")
        compare(plain.exchangeRate, 1)
        compare(plain.notes, "Chi")
        verify(!("customerId" in plain))
        // An update says the link is gone, so the backend drops it.
        const unlinked = Form.buildPayload(form({}), okLines, "RECEIPT", "", true)
        verify("customerId" in unlinked)
        compare(unlinked.customerId, null)
        compare(Form.buildPayload(form({}), okLines, "RECEIPT", "cus-9", true).customerId, "cus-9")
    }

    function test_create_or_update_data() {
        return [
            { tag: "new", isNew: true, sel: { id: "ce-001234" }, action: "create" },
            { tag: "nothing selected", isNew: false, sel: null, action: "create" },
            { tag: "short id updates", isNew: false, sel: { id: "ab" }, action: "update" },
            { tag: "long id updates", isNew: false, sel: { id: "ce-001" }, action: "update" },
            { tag: "numeric id updates", isNew: false, sel: { id: 7 }, action: "update" },
            { tag: "empty id creates", isNew: false, sel: { id: "" }, action: "create" }
        ]
    }

    function test_create_or_update(data) {
        compare(Form.saveAction(data.isNew, data.sel), data.action)
    }

    function test_type_switch() {
        const chart = { "11111": "Tiền mặt", "1311": "Phải thu", "64279": "Chi khác" }
        const r = Form.afterTypeSwitch(true, "PT-20260105-070809", [Cash.defaultLine("RECEIPT", chart)], "RECEIPT", "PAYMENT", chart)
        compare(r.voucherNo, "PC-20260105-070809")
        compare(JSON.stringify(r.lines), JSON.stringify([Cash.defaultLine("PAYMENT", chart)]))
        // Defaults made before the chart arrived count as defaults too.
        verify(Form.afterTypeSwitch(true, "PC-1", [Cash.defaultLine("PAYMENT", {})], "PAYMENT", "RECEIPT", chart) !== null)
        const edited = [Cash.defaultLine("RECEIPT", chart)]
        edited[0].amount = "5"
        compare(Form.afterTypeSwitch(true, "PT-1", edited, "RECEIPT", "PAYMENT", chart), null)
        compare(Form.afterTypeSwitch(false, "PT-1", [Cash.defaultLine("RECEIPT", chart)], "RECEIPT", "PAYMENT", chart), null)
        compare(Form.afterTypeSwitch(true, "PT-1", [Cash.defaultLine("RECEIPT", chart), Cash.addedLine("RECEIPT", chart)],
                                     "RECEIPT", "PAYMENT", chart), null)
    }

    function test_print_record() {
        const lines = [{ debitCode: "6427", debitName: "DV", creditCode: "11111", creditName: "TM", amount: "300" },
                       { debitCode: "6428", creditCode: "11111", amount: "" }]
        const r = Form.printRecord(form({ voucherNo: "", partnerCode: " VNM ", partner: "  ", totalAmount: "", desc: "  ",
                                          currency: "USD" }), lines, "PAYMENT", null, "2026-11-25")
        compare(JSON.stringify(r), JSON.stringify({
            voucherNo: "PT-NEW", type: "PAYMENT", typeName: "Phiếu Chi", date: "2026-11-25", partnerCode: "VNM",
            partner: "Đối tác", amount: "0", currencyCode: "VND", desc: "", debitAccountCode: "6427", debitAccountName: "DV",
            creditAccountCode: "11111", creditAccountName: "TM", accountingLines: lines }))
        const stored = Form.printRecord(form({ totalAmount: "2,500,000" }), [], "RECEIPT", { date: "2026-11-03" }, "x")
        compare(stored.date, "2026-11-03")
        compare(stored.amount, "2,500,000")
        compare(stored.typeName, "Phiếu Thu")
        compare(stored.debitAccountCode, "")
    }

    function test_csv_header_data() {
        return [
            { tag: "vi", en: false, titles: ["Số phiếu", "Loại phiếu", "Mã đối tác", "Đối tượng (Khách/NCC)", "Số tiền", "Ngày chứng từ", "Diễn giải lý do"] },
            { tag: "en", en: true, titles: ["Voucher No", "Type", "Partner Code", "Partner", "Amount", "Date", "Description"] }
        ]
    }

    function test_csv_header(data) {
        const cols = Form.csvColumns(data.en)
        compare(cols.map(c => c.title), data.titles)
        compare(cols.map(c => c.key), ["voucherNo", "typeName", "partnerCode", "partner", "amount", "date", "desc"])
    }

    function test_partner_suggestions() {
        const list = [{ id: "1", customerCode: "ABC", name: "Công ty Ánh" }, { id: "2", code: "xab", name: "Beta" },
                      { id: "3", customerCode: " abc ", name: "Later ABC" }]
        for (let i = 0; i < 9; ++i)
            list.push({ id: "n" + i, customerCode: "N" + i, name: "Nhà xe AB " + i })
        const index = Partner.buildIndex(list)
        compare(Partner.lookup(index, "  abc ").id, "3")
        compare(Partner.lookup(index, ""), null)
        compare(Partner.lookup(index, "__proto__"), null)
        compare(Partner.matches(true, "ab", "", list).length, 8)
        compare(Partner.matches(false, "ab", "", list).length, 0)
        compare(Partner.matches(true, "", " beta ", list).map(c => c.id), ["2"])
        compare(Partner.matches(true, "xab", "Công", list).map(c => c.id), ["2"])
        // Accents and case ignored: "anh" finds "Ánh", "CONG" finds "Công".
        compare(Partner.matches(true, "", "anh", list).map(c => c.id), ["1"])
        compare(Partner.matches(true, "", "CONG TY", list).map(c => c.id), ["1"])
        compare(Partner.matches(true, "", "Ánh", [{ id: "d", name: "Công ty A\u0301nh" }]).map(c => c.id), ["d"])
        compare(Partner.suggestionText(list[1]), "[xab] Beta")
        // A code that names a customer ties the payer to it and closes the list.
        const linked = Partner.afterCodeEdit(index, " abc ")
        compare([linked.customerId, linked.partner, linked.open], ["3", "Later ABC", false])
        compare(Partner.afterCodeEdit(index, "  ").open, false)
        const unlinked = Partner.afterCodeEdit(index, "abcd")
        compare([unlinked.customerId, unlinked.partner, unlinked.open], ["", null, true])
        verify(!Partner.openAfterPayerEdit(" a "))
        verify(Partner.openAfterPayerEdit("ab"))
    }

    FormSession { id: session }

    // What the view hands its form session: a new voucher is held even
    // untyped; a typed text or an edited line holds the form. The lines are
    // plain copies, and the voucher number is among the fields, so fields
    // put back show the voucher as it was.
    function test_session_fields() {
        const fields = over => Form.sessionFields(form(over), okLines, "RECEIPT", "")
        const held = fields({ voucherNo: "PT-2" })
        compare(held.voucherNo, "PT-2")
        compare(Form.linesOf(held), okLines)
        held.lines[0].amount = "changed"
        verify(okLines[0].amount !== "changed")
        session.show({ id: "ce-1" }, fields({}))
        verify(!session.holdsInput)
        session.setFields(fields({ desc: "typed" }))
        verify(session.holdsInput)
        session.revert()
        verify(!session.holdsInput)
        session.setFields(Form.sessionFields(form({}), [{ debitCode: "9" }], "RECEIPT", ""))
        verify(session.holdsInput)
        session.show({ id: "ce-1" }, fields({}))
        session.setFields(Form.sessionFields(form({}), okLines, "PAYMENT", ""))
        verify(session.holdsInput)
        session.startNew(fields({}))
        verify(session.holdsInput)
    }
}
