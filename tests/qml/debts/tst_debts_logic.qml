import QtQuick
import QtTest
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "qrc:/VeskVaroravudERP/qml/views/debts/debtslogic.js" as Logic

// Partner debts: rows from records (the list's row rule), the search (its
// proxy), and the payment Confirm sends.
TestCase {
    name: "DebtsLogic"

    RecordListModel { id: debtsModel; rule: "debts" }
    RecordFilterProxy { id: debtsProxy; source: debtsModel; searchKeys: Logic.SEARCHED_KEYS }
    // The rows the view shows for these records.
    function rowsFrom(debts) {
        debtsModel.setRecords(debts === undefined ? [] : debts)
        return debtsModel.rows
    }

    function test_rows_data() {
        return [
            { tag: "receivable with name",
              debt: { id: "d1", type: "RECEIVABLE", customer: { name: "Công ty A", code: "KH01" },
                      totalAmount: 145000000, paidAmount: 100000000, remainingAmount: 45000000, status: "ACTIVE" },
              row: { id: "d1", partner: "Công ty A", type: "Khách hàng (131)", totalDebt: "145,000,000 ₫",
                     paid: "100,000,000 ₫", remaining: "45,000,000 ₫", remainingNum: 45000000,
                     overdueDays: 0, status: "ACTIVE" } },
            { tag: "fallbacks",
              debt: { id: 7, type: "receivable", totalAmount: "32000000", remainingAmount: null },
              row: { id: 7, partner: "Khách hàng / Đối tác", type: "Nhà xe / NCC (331)", totalDebt: "32,000,000 ₫",
                     paid: "0 ₫", remaining: "0 ₫", remainingNum: 0, overdueDays: 0, status: "ACTIVE" } },
            { tag: "code when no name, overdue",
              debt: { id: "d3", type: "PAYABLE", customer: { name: " ", code: "NX-TP" }, totalAmount: "abc",
                      paidAmount: {}, remainingAmount: -1500.5, status: "OVERDUE" },
              row: { id: "d3", partner: "NX-TP", type: "Nhà xe / NCC (331)", totalDebt: "0 ₫", paid: "0 ₫",
                     remaining: "-1,500.50 ₫", remainingNum: -1500.5, overdueDays: 5, status: "OVERDUE" } },
            { tag: "other status carried, customer not an object",
              debt: { id: "d4", customer: "x", status: "DISPUTED", totalAmount: 1 },
              row: { id: "d4", partner: "Khách hàng / Đối tác", type: "Nhà xe / NCC (331)", totalDebt: "1 ₫",
                     paid: "0 ₫", remaining: "0 ₫", remainingNum: 0, overdueDays: 0, status: "DISPUTED" } }
        ]
    }
    function test_rows(data) {
        const rows = rowsFrom([data.debt])
        compare(rows.length, 1)
        compare(rows[0], data.row)
        compare(Object.keys(rows[0]).sort(), Object.keys(data.row).sort())
        for (const key in data.row)
            compare(typeof rows[0][key], typeof data.row[key], key)
    }

    function test_rowsKeepOrderAndSkipNothing() {
        const rows = rowsFrom([{ id: "b" }, null, { id: "a" }])
        compare(rows.map(r => r.id), ["b", undefined, "a"])
        compare(rowsFrom(undefined).length, 0)
    }

    function test_sampleRows() {
        const rows = Logic.sampleRows()
        compare(rows.map(r => r.remaining), ["45,000,000 ₫", "38,500,000 ₫", "12,000,000 ₫", "0 ₫"])
        compare(rows.map(r => r.overdueDays), [0, 5, 0, 0])
        compare(rows.map(r => r.status), ["ACTIVE", "OVERDUE", "ACTIVE", "SETTLED"])
        verify(rows[0] !== Logic.SAMPLE_ROWS[0])
    }

    function test_filter_data() {
        const rows = [
            { id: 1, type: "RECEIVABLE", customer: { name: "Công ty Sữa Việt" }, totalAmount: 145000000, paidAmount: 7770000, remainingAmount: 5 },
            { id: 2, type: "PAYABLE", customer: { name: "Nhà xe Tuấn Phát" }, totalAmount: 32000000, remainingAmount: 12000000 },
            { id: 3, type: "RECEIVABLE", customer: { code: "HOAPHAT" }, totalAmount: 1, status: "OVERDUE" }
        ]
        return [
            { tag: "empty query", rows: rows, query: "  ", ids: [1, 2, 3] },
            { tag: "account code", rows: rows, query: "131", ids: [1, 3] },
            { tag: "case and blanks", rows: rows, query: "  TUẤN ", ids: [2] },
            { tag: "accents ignored", rows: rows, query: "tuan", ids: [2] },
            { tag: "remaining text", rows: rows, query: "12,000", ids: [2] },
            { tag: "total text", rows: rows, query: "145,000", ids: [1] },
            { tag: "paid text is not searched", rows: rows, query: "7,770", ids: [] },
            { tag: "status is not searched", rows: rows, query: "overdue", ids: [] }
        ]
    }
    // The search as the view runs it: the records into the model, the
    // query on its proxy.
    function test_filter(data) {
        debtsModel.setRecords(data.rows)
        debtsProxy.searchText = data.query
        compare(debtsProxy.rows.map(r => r.id), data.ids)
        debtsProxy.searchText = ""
    }

    function test_indexOfRow() {
        const rows = rowsFrom([{ id: "a" }, { id: "b" }])
        compare(Logic.indexOfRow(rows, rows[1]), 1)
        compare(Logic.indexOfRow(rows, { id: "b" }), 1)
        compare(Logic.indexOfRow(rows, { id: "z" }), -1)
        compare(Logic.indexOfRow(rows, null), -1)
        compare(Logic.indexOfRow(rows, {}), -1)
    }

    function test_rowAfterLoad_data() {
        const debts = [{ id: "a" }, { id: "b" }]
        return [
            { tag: "not typing: first row", debts: debts, previous: { id: "b" }, typing: false, expected: "a" },
            { tag: "typing: the same debt's fresh row", debts: debts, previous: { id: "b" }, typing: true, expected: "b" },
            { tag: "typing, debt gone: none", debts: debts, previous: { id: "z" }, typing: true, expected: null },
            { tag: "typing, nothing before: first row", debts: debts, previous: null, typing: true, expected: "a" },
            { tag: "no rows", debts: [], previous: { id: "b" }, typing: true, expected: null }
        ]
    }
    // As the view runs it: where the debt shown before stands in the new
    // list, then the position the form goes to.
    function test_rowAfterLoad(data) {
        debtsModel.setRecords(data.debts)
        const previousAt = data.previous === null ? null : debtsModel.indexOfId(data.previous.id)
        const at = Logic.positionAfterLoad(debtsModel.count, previousAt, data.typing)
        compare(at < 0 ? null : debtsModel.rowAt(at).id, data.expected)
        if (at >= 0)
            verify(debtsModel.rows.indexOf(debtsModel.rowAt(at)) >= 0)
    }

    function test_paymentBody_data() {
        return [
            { tag: "grouped", amount: "1,000,000", note: "  UNC số 15 ",
              body: { paymentAmount: 1000000, notes: "UNC số 15", paymentMethod: "BANK_TRANSFER" } },
            // The stated maximum is sent as itself.
            { tag: "largest exact", amount: "9,007,199,254,740,991", note: "",
              body: { paymentAmount: 9007199254740991, notes: "", paymentMethod: "BANK_TRANSFER" } },
            { tag: "whole", amount: "45,000,000 ₫", note: "", body: { paymentAmount: 45000000, notes: "", paymentMethod: "BANK_TRANSFER" } },
            { tag: "Vietnamese thousands", amount: "1.500", note: "", body: { paymentAmount: 1500, notes: "", paymentMethod: "BANK_TRANSFER" } },
            { tag: "Vietnamese millions", amount: "1.500.000", note: "", body: { paymentAmount: 1500000, notes: "", paymentMethod: "BANK_TRANSFER" } },
            { tag: "currency and blanks", amount: " 2 500 000 ₫", note: "", body: { paymentAmount: 2500000, notes: "", paymentMethod: "BANK_TRANSFER" } }
        ]
    }
    function test_paymentBody(data) {
        const r = Logic.paymentRequest({ id: 42, partner: "X" }, data.amount, data.note, false)
        verify(r.send)
        compare(r.id, "42")
        compare(JSON.stringify(r.body), JSON.stringify(data.body))
    }

    function test_paymentRefused_data() {
        const row = { id: "debt-001" }
        return [
            { tag: "sample row", row: Logic.sampleRows()[0], amount: "100", sample: true, reason: "noDebt" },
            { tag: "nothing selected", row: null, amount: "100", sample: false, reason: "noDebt" },
            { tag: "no id", row: { partner: "X" }, amount: "100", sample: false, reason: "noDebt" },
            { tag: "id 0", row: { id: 0 }, amount: "100", sample: false, reason: "noDebt" },
            { tag: "empty id", row: { id: "" }, amount: "100", sample: false, reason: "noDebt" },
            { tag: "empty amount", row: row, amount: "  ", sample: false, reason: "amount" },
            { tag: "zero", row: row, amount: "0", sample: false, reason: "amount" },
            { tag: "negative", row: row, amount: "-200", sample: false, reason: "amount" },
            { tag: "letters", row: row, amount: "abc", sample: false, reason: "amount" },
            { tag: "trailing letters", row: row, amount: "12abc", sample: false, reason: "amount" },
            { tag: "exponent", row: row, amount: "1e5", sample: false, reason: "amount" },
            { tag: "negative exponent", row: row, amount: "1e-3", sample: false, reason: "amount" },
            { tag: "leading point", row: row, amount: ".5", sample: false, reason: "amount" },
            { tag: "bad groups", row: row, amount: "1.00.000", sample: false, reason: "amount" },
            { tag: "twenty nines", row: row, amount: "99999999999999999999", sample: false, reason: "amount" },
            { tag: "infinite", row: row, amount: "1e999", sample: false, reason: "amount" },
            // Dong have no fraction: never paid as 1.50.
            { tag: "one and a half", row: row, amount: "1,5", sample: false, reason: "amount", fraction: true },
            { tag: "decimals", row: row, amount: "1,000,000.50", sample: false, reason: "amount", fraction: true },
            { tag: "one past the largest exact", row: row, amount: "9007199254740992", sample: false, reason: "amount" }
        ]
    }
    // A refused amount is never sent and always says why, in both languages.
    function test_paymentRefused(data) {
        const r = Logic.paymentRequest(data.row, data.amount, "note", data.sample)
        compare(r.send, false)
        compare(r.reason, data.reason)
        if (r.reason === "amount") {
            verify(r.problem[0] !== "" && r.problem[1] !== "" && r.problem[0] !== r.problem[1])
        }
        if (data.fraction)
            compare(r.problem[1], "Dong (VND) amounts have no fraction: enter a whole number, e.g. 1,500.")
    }
}
