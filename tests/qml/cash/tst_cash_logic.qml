import QtQuick
import QtTest
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "qrc:/VeskVaroravudERP/qml/views/cash/cashlogic.js" as Cash
import "qrc:/VeskVaroravudERP/qml/views/cash/voucherformlogic.js" as Form

// The cash voucher's pure logic: split notes, rows from backend records,
// the chart of accounts, amounts, numbers, save checks and bodies, the type
// switch, the print record and the CSV columns.
TestCase {
    name: "CashLogic"

    readonly property var chart: Cash.buildAccountMap([
        { code: "11111", name: "Tiền mặt VND tại quỹ" }, { code: "1311", name: "Phải thu khách hàng" },
        { code: "64279", name: "Chi phí khác" }, { name: "no code" }, { code: "1311", name: "Phải thu KH (mới)" },
        { code: "constructor" }])

    function line(d, c, amount) {
        return { debitCode: d, debitName: "", creditCode: c, creditName: "", amount: amount === undefined ? "" : amount }
    }

    function test_split_notes_written_data() {
        const two = [{ debitCode: "64279", debitName: "Chi phí khác", creditCode: "11111", creditName: "Tiền mặt", amount: "1,200,000" },
                     { debitCode: " 6427", debitName: "Dịch vụ", creditCode: "11111", creditName: "Tiền mặt", amount: "" }]
        const stored = [{ creditCode: "1", debitCode: "2", extra: 5 }, line("3", "4")]
        return [
            { tag: "one line: the description only", desc: "  Thu cước  ", lines: [line("1", "2", "5")], notes: "Thu cước" },
            { tag: "two lines, non-ASCII kept, untrimmed values", desc: " Tạm ứng ", lines: two,
              notes: 'Tạm ứng\n[SPLIT_ACC]:[{"debitCode":"64279","debitName":"Chi phí khác","creditCode":"11111","creditName":"Tiền mặt","amount":"1,200,000"},{"debitCode":" 6427","debitName":"Dịch vụ","creditCode":"11111","creditName":"Tiền mặt","amount":""}]' },
            { tag: "empty description begins with the line feed", desc: "", lines: [line("1", "2"), line("3", "4")],
              notes: '\n[SPLIT_ACC]:[{"debitCode":"1","debitName":"","creditCode":"2","creditName":"","amount":""},{"debitCode":"3","debitName":"","creditCode":"4","creditName":"","amount":""}]' },
            // The form session hands lines back with their members sorted: the
            // editor's five go first in their own order, extra members after.
            { tag: "stored lines keep their extra members", desc: "x", lines: stored,
              notes: 'x\n[SPLIT_ACC]:[{"debitCode":"2","creditCode":"1","extra":5},{"debitCode":"3","debitName":"","creditCode":"4","creditName":"","amount":""}]' }
        ]
    }

    function test_split_notes_written(data) {
        compare(Cash.writeSplitNotes(data.desc, data.lines), data.notes)
    }

    function test_split_notes_read_data() {
        const twoJson = '[{"debitCode":"64279","debitName":"Chi phí","creditCode":"11111","creditName":"Tiền mặt","amount":"1,200,000","memo":"giữ"},{"debitCode":"6427","creditCode":"11111","amount":"800,000"}]'
        const fallback = [{ debitCode: "11111", debitName: "Tiền mặt VND tại quỹ", creditCode: "1311", creditName: "KH", amount: "1,500,000" }]
        return [
            { tag: "two lines, members kept", notes: "  Tạm ứng  \n[SPLIT_ACC]: " + twoJson + " ", amount: 2000000,
              desc: "Tạm ứng", lines: JSON.parse(twoJson) },
            { tag: "one stored line", notes: 'Thu\n[SPLIT_ACC]:[{"debitCode":"1112","creditCode":"131"}]', amount: 0,
              desc: "Thu", lines: [{ debitCode: "1112", creditCode: "131" }] },
            { tag: "bad JSON", notes: " Thu cước \n[SPLIT_ACC]:[{oops", amount: 1500000, desc: "Thu cước", lines: fallback },
            { tag: "empty array", notes: "Thu\n[SPLIT_ACC]:[]", amount: 1500000, desc: "Thu", lines: fallback },
            { tag: "not an array", notes: 'Thu\n[SPLIT_ACC]:{"debitCode":"1"}', amount: 1500000, desc: "Thu", lines: fallback },
            { tag: "non-object elements are no lines", notes: 'Thu\n[SPLIT_ACC]:["junk",3,null,{"debitCode":"9"}]', amount: 1500000,
              desc: "Thu", lines: [{ debitCode: "9" }] },
            { tag: "only non-object elements", notes: 'Thu\n[SPLIT_ACC]:["a","b"]', amount: 1500000, desc: "Thu", lines: fallback },
            { tag: "marker without a line feed is text", notes: "[SPLIT_ACC]:[]", amount: 1500000, desc: "[SPLIT_ACC]:[]", lines: fallback },
            { tag: "no marker keeps the blanks", notes: "  Thu  ", amount: 1500000, desc: "  Thu  ", lines: fallback }
        ]
    }

    function test_split_notes_read(data) {
        const r = Cash.parseNotesAndLines(data.notes, "11111", "", "1311", "KH", data.amount, chart)
        compare(r.desc, data.desc)
        compare(JSON.stringify(r.lines), JSON.stringify(data.lines))
    }

    function test_fallback_line_amount_data() {
        return [{ tag: "zero", amount: 0, text: "" }, { tag: "million and a half", amount: 1500000, text: "1,500,000" },
                { tag: "fraction", amount: 1234.5, text: "1,234.50" }, { tag: "negative", amount: -5, text: "" }]
    }

    function test_fallback_line_amount(data) {
        compare(Cash.parseNotesAndLines("", "", "", "", "", data.amount, {}).lines[0].amount, data.text)
    }

    function test_rows_from_records_data() {
        return [
            { tag: "RECEIPT is a receipt", entry: { type: "RECEIPT" }, key: "type", value: "RECEIPT" },
            { tag: "INCOME is a receipt", entry: { type: "INCOME" }, key: "typeName", value: "Phiếu Thu" },
            { tag: "EXPENSE is a payment", entry: { type: "EXPENSE" }, key: "type", value: "PAYMENT" },
            { tag: "PAYMENT is a payment", entry: { type: "PAYMENT" }, key: "type", value: "PAYMENT" },
            { tag: "missing type is a payment", entry: {}, key: "typeName", value: "Phiếu Chi" },
            { tag: "grouped amount text reads 0", entry: { amount: "1,000" }, key: "amountNum", value: 0 },
            { tag: "plain amount text counts", entry: { amount: "2500" }, key: "amount", value: "2,500" },
            { tag: "1e999 is no amount", entry: { amount: "1e999" }, key: "amountNum", value: 0 },
            { tag: "Infinity is no amount", entry: { amount: "Infinity" }, key: "amountNum", value: 0 },
            { tag: "rate 0 reads 1", entry: { exchangeRate: 0 }, key: "exchangeRate", value: "1" },
            { tag: "missing rate reads 1", entry: {}, key: "exchangeRate", value: "1" },
            { tag: "rate text without grouping", entry: { exchangeRate: 25000 }, key: "exchangeRate", value: "25000" },
            { tag: "negative rate stays", entry: { exchangeRate: -2, amount: 10 }, key: "foreignAmountNum", value: 10 },
            { tag: "foreign amount from the rate", entry: { amount: 2500000, exchangeRate: 25000 }, key: "foreignAmountNum", value: 100 },
            { tag: "currency defaults to VND", entry: { currencyCode: "" }, key: "currencyCode", value: "VND" },
            { tag: "date part", entry: { entryDate: "2026-11-03T09:00:00.000Z" }, key: "date", value: "2026-11-03" },
            { tag: "nested customer with empty name", entry: { payerReceiver: "Ai đó", customer: { id: "c1", customerCode: "VNM", name: "" } },
              key: "partner", value: "" },
            { tag: "partner code from the nested customer", entry: { customer: { id: "c1", customerCode: "VNM" } }, key: "partnerCode", value: "VNM" },
            { tag: "customer id from the nested customer", entry: { customer: { id: "c1" } }, key: "customerId", value: "c1" },
            { tag: "payer without a customer", entry: { payerReceiver: "Nhà xe" }, key: "partner", value: "Nhà xe" },
            { tag: "category stands in for empty notes", entry: { notes: "", category: { name: "Chi nhiên liệu" } }, key: "desc", value: "Chi nhiên liệu" },
            { tag: "debit name looked up", entry: { debitAccountCode: "11111" }, key: "debitAccountName", value: "Tiền mặt VND tại quỹ" },
            { tag: "later account code wins", entry: { creditAccountCode: "1311" }, key: "creditAccountName", value: "Phải thu KH (mới)" }
        ]
    }

    // The rows the view's list shows: the vouchers' C++ rule, with the
    // chart of accounts and the language the view gives it.
    RecordListModel { id: voucherModel; rule: "vouchers" }

    function test_rows_from_records(data) {
        voucherModel.context = { isEn: false, accounts: chart }
        voucherModel.setRecords([data.entry])
        compare(voucherModel.rowAt(0)[data.key], data.value)
    }

    function test_accounts_and_lookup() {
        compare(Cash.lookupAccountName(chart, " 11111 "), "Tiền mặt VND tại quỹ")
        compare(Cash.lookupAccountName(chart, ""), "")
        compare(Cash.lookupAccountName(chart, "toString"), "")
        compare(Cash.lookupAccountName(chart, "constructor"), "")
        compare(Object.keys(chart).indexOf("no code"), -1)
        voucherModel.context = { isEn: true, accounts: chart }
        voucherModel.setRecords([{ type: "INCOME" }])
        compare(voucherModel.rowAt(0).typeName, "Receipt")
        compare(JSON.stringify(Cash.defaultLine("PAYMENT", chart)),
                '{"debitCode":"64279","debitName":"Chi phí khác","creditCode":"11111","creditName":"Tiền mặt VND tại quỹ","amount":""}')
        compare(JSON.stringify(Cash.addedLine("RECEIPT", {})),
                '{"debitCode":"11111","debitName":"","creditCode":"","creditName":"","amount":""}')
        const filled = Cash.fillLineNames([{ debitCode: "11111", debitName: "", creditCode: "1311", creditName: "giữ" }], chart)
        compare(filled[0].debitName, "Tiền mặt VND tại quỹ")
        compare(filled[0].creditName, "giữ")
    }

    function test_search_data() {
        return [{ tag: "blanks keep all", q: "   ", n: 3 }, { tag: "grouped amount", q: "1,500", n: 1 },
                { tag: "ungrouped digits", q: "1500", n: 0 }, { tag: "case", q: "THU", n: 2 },
                { tag: "accents ignored", q: "thù", n: 2 }, { tag: "type is not searched", q: "phiếu", n: 0 }]
    }

    // The search as the view runs it: the list's proxy over the search keys.
    RecordListModel { id: searchModel; rule: "vouchers" }
    RecordFilterProxy { id: voucherSearch; source: searchModel; searchKeys: Cash.SEARCH_KEYS }

    function test_search(data) {
        searchModel.setRecords([{ amount: 1500000, notes: "Thu cước" }, { payerReceiver: "Thu Hà" },
                                { entryNo: "PC-1", amount: 2000 }])
        voucherSearch.searchText = data.q
        compare(voucherSearch.count, data.n)
    }

    // The stored lines, member order and all, as the script reads them.
    function test_split_notes_in_the_list_model_data() {
        return test_split_notes_read_data()
    }
    function test_split_notes_in_the_list_model(data) {
        voucherModel.context = { isEn: false, accounts: {} }
        voucherModel.setRecords([{ notes: data.notes, debitAccountCode: "11111", debitAccountName: "Tiền mặt VND tại quỹ",
                                   creditAccountCode: "1311", creditAccountName: "KH", amount: data.amount }])
        const row = voucherModel.rowAt(0)
        compare(row.desc, data.desc)
        compare(JSON.stringify(row.accountingLines), JSON.stringify(data.lines))
    }

    function test_amount_conversion_data() {
        return [
            { tag: "rate", a: "100", rate: "25000", b: "2,500,000" }, { tag: "empty rate", a: "100", rate: "", b: "100" },
            { tag: "fraction", a: "1.5", rate: "3", b: "4.50" }, { tag: "12.5 x 3", a: "12.5", rate: "3", b: "37.50" },
            { tag: "zero rate", a: "1,234.567", rate: "0", b: "1,234.57" }, { tag: "dots", a: "50.000.000", rate: "1", b: "50,000,000" },
            { tag: "letters", a: "abc", rate: "2", b: "0" }, { tag: "overflow", a: "1e999", rate: "2", b: "0" },
            { tag: "product overflows", a: "90,071,992,547", rate: "90,071,992,547", b: "8,112,963,841,386,824,000,000" },
            { tag: "twenty nines read nothing", a: "99999999999999999999", rate: "1", b: "0" }
        ]
    }

    function test_amount_conversion(data) {
        compare(Form.totalFromForeign(data.a, data.rate), data.b)
    }

    function test_currency_rate() {
        compare(Form.rateForCurrency(" vNd ", "25000"), "1")
        compare(Form.rateForCurrency("USD", "25000"), "25000")
    }

    function test_voucher_numbers() {
        const at = new Date(2026, 0, 5, 7, 8, 9)
        compare(Form.voucherNumber("RECEIPT", at), "PT-20260105-070809")
        compare(Form.voucherNumber("PAYMENT", new Date(2026, 10, 25, 23, 59, 1)), "PC-20261125-235901")
        compare(Form.todayIso(at), "2026-01-05")
        verify(/^PT-\d{8}-\d{6}$/.test(Form.newForm("RECEIPT").voucherNo))
    }
}
