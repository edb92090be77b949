import QtQuick
import QtTest
import VeskVaroravudERP.Core
import "qrc:/VeskVaroravudERP/qml/views/cash/cashbooklogic.js" as CashBook

// The cash book: accounts listed, received, paid and ending per account in
// a date window, and the opening balances kept in the local cache.
TestCase {
    name: "CashBook"

    function v(date, debit, credit, amount) {
        return { date: date, debitAccountCode: debit, creditAccountCode: credit, amountNum: amount, voucherNo: date + debit }
    }

    readonly property var rows: [
        v("2026-11-03", "11111", "1311", 15000000),     // receipt in cash
        v("2026-11-04", "64279", "11111", 2350000),     // payment from cash
        v("2026-11-07", "11211", "11111", 5000000),     // cash paid into the bank
        v("2026-11-09", "1122", "1311", 700),           // a foreign-currency bank account
        v("2026-12-01", "11111", "1311", 999),          // after the window
        v("", "1121", "11111", 40)                      // no date; a code between 11112 and 11211
    ]

    function test_worked_example() {
        const s = CashBook.summary(rows, { "11111": 1000000, "11112": "x", "9999": 5 }, { "11111": "Tiền mặt" },
                                   " 2026-11-01 ", "2026-11-30")
        compare(s.accounts.map(a => a.code), ["11111", "11112", "1121", "11211", "11212", "1122"])
        const cash = s.accounts[0]
        compare([cash.name, cash.curr, cash.opening, cash.received, cash.paid, cash.ending],
                ["Tiền mặt", "VND", 1000000, 15000000, 7350000, 8650000])
        compare(s.accounts[1].name, "Tài khoản 11112")
        compare(s.accounts[1].opening, 0)
        compare(s.accounts[3].received, 5000000)
        compare(s.accounts[5].received, 700)
        compare(s.accounts[2].received, 0)        // its only voucher has no date: outside once From is set
        // The transfer is in both totals and leaves the book's ending as it was.
        compare([s.totOpen, s.totIn, s.totOut, s.totEnd], [1000000, 20000700, 7350000, 13650700])
        compare(s.details.length, 4)
        compare(s.details[3].debitAccountCode, "1122")
    }

    function test_windows_data() {
        return [
            { tag: "all dates", from: "", to: "", details: 6, totIn: 20001739 },
            { tag: "to only lets undated in", from: "", to: "2026-11-05", details: 3, totIn: 15000040 },
            { tag: "from later than to", from: "2026-12-01", to: "2026-11-01", details: 0, totIn: 0 },
            { tag: "a month as From", from: "2026-12", to: "", details: 1, totIn: 999 },
            { tag: "a month as To shuts it out", from: "", to: "2026-11", details: 1, totIn: 40 }
        ]
    }

    function test_windows(data) {
        const s = CashBook.summary(rows, {}, {}, data.from, data.to)
        compare(s.details.length, data.details)
        compare(s.totIn, data.totIn)
    }

    function test_empty_book() {
        const s = CashBook.summary([], null, {}, "2026-11-01", "2026-11-01")
        compare(s.accounts.map(a => a.code), ["11111", "11112", "11211", "11212"])
        compare([s.totOpen, s.totIn, s.totOut, s.totEnd, s.details.length], [0, 0, 0, 0, 0])
    }

    RecordListModel { id: voucherRows; rule: "vouchers" }

    function test_only_header_codes_count() {
        voucherRows.setRecords([{ entryDate: "2026-11-10", amount: 300, debitAccountCode: "11111", creditAccountCode: "11111",
            notes: 'x\n[SPLIT_ACC]:[{"debitCode":"11111","creditCode":"1311"},{"debitCode":"11112","creditCode":"1311"}]' }])
        const row = voucherRows.rowAt(0)
        const s = CashBook.summary([row], {}, {}, "", "")
        compare([s.accounts[0].received, s.accounts[0].paid, s.accounts[1].received], [300, 300, 0])
    }

    // Unreadable text is refused with a message and changes nothing: never
    // zeroed, never a stored figure wiped. Blank is 0.
    function test_opening_values_data() {
        return [{ tag: "grouped", text: "1,500,000", value: 1500000 }, { tag: "negative fraction", text: "-12.5", value: -12.5 },
                { tag: "blank", text: "  ", value: 0 },
                { tag: "letters", text: "abc", value: undefined, problem: "Số tiền không hợp lệ" },
                { tag: "dong mark glued", text: "2.000.000d", value: undefined, problem: "Số tiền không hợp lệ" },
                { tag: "overflow", text: "1e999", value: undefined, problem: "Số tiền không hợp lệ" },
                { tag: "too large", text: "9007199254740993", value: undefined, problem: "Số tiền quá lớn" }]
    }

    function test_opening_values(data) {
        const before = { "11111": 7 }
        const after = CashBook.withOpening(before, "11211", data.text)
        compare(after["11211"], data.value)
        compare(after["11111"], 7)
        verify(!("11211" in before))
        const kept = CashBook.withOpening({ "11211": 9 }, "11211", data.text)
        compare(kept["11211"], data.value === undefined ? 9 : data.value)
        const message = CashBook.openingRefusal("11211", data.text, false)
        if (data.problem === undefined) {
            compare(message, "")
        } else {
            verify(message.indexOf("Số dư đầu kỳ TK 11211 chưa được lưu (\"" + data.text + "\"): " + data.problem) === 0, message)
            verify(CashBook.openingRefusal("11211", data.text, true).indexOf("The opening balance of 11211 was not stored") === 0)
        }
    }

    function test_opening_balances_in_the_cache() {
        localCache.set(CashBook.CACHE_KEY, "{not json", 60)
        compare(CashBook.parseStored(localCache.get(CashBook.CACHE_KEY)), null)
        localCache.set(CashBook.CACHE_KEY, '["array"]', 60)
        compare(CashBook.parseStored(localCache.get(CashBook.CACHE_KEY)), null)
        const balances = CashBook.withOpening({}, "11111", "2,000")
        localCache.set(CashBook.CACHE_KEY, JSON.stringify(balances), CashBook.CACHE_TTL)
        compare(CashBook.parseStored(localCache.get(CashBook.CACHE_KEY)), { "11111": 2000 })
        compare(CashBook.CACHE_TTL, 31536000)
    }
}
