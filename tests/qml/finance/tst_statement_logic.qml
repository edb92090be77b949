import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views/accounting/statementlogic.js" as Statement

// The statement of business results as tables: which records count, how
// each voucher posts, and the lines the totals land on.
TestCase {
    name: "StatementLogic"

    // Row numbers (from 0) of the lines the cases name.
    readonly property var at: ({
        L01: 0, SE: 1, SI: 2, LC: 3, L02: 4, L10: 5, L11: 6, CSE: 7, CSI: 8, CLC: 9, L20: 10,
        L21: 11, L22: 12, L23: 13, L25: 14, L26: 15, S9_1: 16, S9_2: 17, S9_3: 18, S9_10: 20,
        S9_11: 21, S9_12: 22, S9_23: 29, L30: 37, L31: 38, L32: 39, L40: 40, L50: 41, L51: 42,
        L52: 43, L60: 44
    })

    function entry(amount, debit, credit, extra) {
        const e = { entryDate: "2026-12-10T09:00:00.000Z", amount: amount,
                    debitAccountCode: debit, creditAccountCode: credit }
        for (const k in extra || {})
            e[k] = extra[k]
        return e
    }

    function split(amount, lines, headDebit, headCredit) {
        return entry(amount, headDebit || "11111", headCredit || "5113SI",
                     { notes: "Chi nhiều dòng\n[SPLIT_ACC]:" + JSON.stringify(lines) })
    }

    function order(date, sell, buy, status) {
        return { orderDate: date, totalSellingAmount: sell, totalBuyingAmount: buy, status: status || "COMPLETED" }
    }

    // Profit lines 30, 50 and 60 all move with v (no other income or tax).
    function profit(v) {
        return { L30: v, L50: v, L60: v }
    }

    function merge(a, b) {
        const out = {}
        for (const k in a) out[k] = a[k]
        for (const k in b) out[k] = b[k]
        return out
    }

    function test_statement_data() {
        const oneOrder = merge({ L01: 5000000, LC: 5000000, L10: 5000000, L11: 3000000, CLC: 3000000, L20: 2000000 },
                               profit(2000000))
        return [
            { tag: "nothing loaded", orders: [], entries: [], month: "", expect: {} },
            { tag: "orders only", orders: [order("2026-12-05", 5000000, 3000000)], entries: [], month: "",
              expect: oneOrder },
            { tag: "order amounts as text and missing", orders: [order("2026-12-05", "5000000", undefined),
                                                                 order("2026-12-06", "abc", null)],
              entries: [], month: "", expect: merge({ L01: 5000000, LC: 5000000, L10: 5000000, L20: 5000000 }, profit(5000000)) },
            { tag: "cancelled orders in any case are left out",
              orders: [order("2026-12-05", 5000000, 3000000), order("2026-12-05", 7, 1, "cancelled"),
                       order("2026-12-05", 9, 2, " CANCELLED ")], entries: [], month: "", expect: oneOrder },
            { tag: "month with date-times", month: "2026-12", entries: [],
              orders: [order("2026-12-05T23:30:00+07:00", 5000000, 3000000), order("2026-11-30T23:59:59.999Z", 1, 1),
                       order("2027-12-01", 1, 1), order("", 1, 1), { totalSellingAmount: 1 }],
              expect: oneOrder },
            { tag: "month with blanks around it", month: "  2026-12 ", entries: [],
              orders: [order("2026-12-05", 5000000, 3000000), order("2026-11-30", 1, 1)], expect: oneOrder },
            { tag: "empty month takes every dated and undated record", month: " ", entries: [],
              orders: [order("2026-12-05", 2000000, 1000000), order("2026-11-30", 3000000, 2000000),
                       { totalSellingAmount: 0, totalBuyingAmount: 0 }],
              expect: oneOrder },
            { tag: "a month out of range matches nothing", month: "2026-13", entries: [],
              orders: [order("2026-13-01", 5, 3)], expect: {} },
            { tag: "2026-1 matches nothing", month: "2026-1", entries: [],
              orders: [order("2026-1-05", 5, 3), order("2026-10-05", 5, 3)], expect: {} },
            { tag: "12/2026 matches nothing", month: "12/2026", entries: [],
              orders: [order("12/2026", 5, 3)], expect: {} },
            { tag: "receipt to revenue, code in lower case with blanks", orders: [], month: "2026-12",
              entries: [entry(1000000, "11111", " 5113se ")],
              expect: merge({ L01: 1000000, SE: 1000000, L10: 1000000, L20: 1000000 }, profit(1000000)) },
            { tag: "payment of an expense", orders: [], month: "",
              entries: [entry(2000000, "64279", "11111")],
              expect: merge({ L26: 2000000, S9_23: 2000000 }, profit(-2000000)) },
            { tag: "refund debited to revenue lowers it", orders: [], month: "",
              entries: [entry(400000, "5113SE", "11111")],
              expect: merge({ L01: -400000, SE: -400000, L10: -400000, L20: -400000 }, profit(-400000)) },
            { tag: "expense credited lowers it", orders: [], month: "",
              entries: [entry(2000000, "64279", "11111"), entry(500000, "11111", "64279")],
              expect: merge({ L26: 1500000, S9_23: 1500000 }, profit(-1500000)) },
            { tag: "one code on both sides nets to zero", orders: [], month: "",
              entries: [entry(700000, "6422", "6422"), split(300000, [{ debitCode: "5113SE", creditCode: "5113se", amount: "" }])],
              expect: {} },
            { tag: "deductions grow on the debit side", orders: [], month: "",
              entries: [entry(1000000, "11111", "5113SI"), entry(100000, "5211", "1311")],
              expect: merge({ L01: 1000000, SI: 1000000, L02: 100000, L10: 900000, L20: 900000 }, profit(900000)) },
            { tag: "split lines: even shares and a line of its own", orders: [], month: "",
              entries: [split(900000, [{ debitCode: "64211", creditCode: "11111", amount: "" },
                                       { debitCode: "64212", creditCode: "11111", amount: "abc" },
                                       { debitCode: "64213", creditCode: "11111", amount: "300,000 ₫" }])],
              expect: merge({ L26: 900000, S9_1: 300000, S9_2: 300000, S9_3: 300000 }, profit(-900000)) },
            { tag: "split lines: partial amounts need not add up", orders: [], month: "",
              entries: [split(1000000, [{ debitCode: "6423", creditCode: "1111", amount: "600,000" },
                                        { debitCode: "6424", creditCode: "1111", amount: "" }])],
              expect: merge({ L26: 1100000, S9_11: 600000, S9_12: 500000 }, profit(-1100000)) },
            { tag: "split lines: 0, a number 0 and null take the even share", orders: [], month: "",
              entries: [split(900000, [{ debitCode: "6423", amount: "0" }, { debitCode: "6423", amount: 0 },
                                       { debitCode: "6423", amount: null }])],
              expect: merge({ L26: 900000, S9_11: 900000 }, profit(-900000)) },
            { tag: "split lines: a number and a decimal", orders: [], month: "",
              entries: [split(100, [{ creditCode: "711", amount: 250000 }, { debitCode: "811", amount: " 1,000.5 " }])],
              expect: { L31: 250000, L32: 1000.5, L40: 248999.5, L50: 248999.5, L60: 248999.5 } },
            { tag: "unreadable split text posts by the header codes", orders: [], month: "",
              entries: [entry(100, "11111", "5113SI", { notes: "x\n[SPLIT_ACC]:[]" }),
                        entry(200, "11111", "5113SI", { notes: "x\n[SPLIT_ACC]: not json" }),
                        entry(300, "11111", "5113SI", { notes: "[SPLIT_ACC]:[{\"creditCode\":\"711\",\"amount\":\"5\"}]" }),
                        entry(400, "11111", "5113SI", { notes: "x\n[SPLIT_ACC]:{\"creditCode\":\"711\"}" }),
                        entry(500, "11111", "5113SI", { notes: "x\n[SPLIT_ACC]:[5, \"711\", null]" }),
                        entry(600, "11111", "5113SI", { notes: "x\n[SPLIT_ACC]:[{\"creditCode\":\"711\"}]\n[SPLIT_ACC]:[]" })],
              expect: merge({ L01: 2100, SI: 2100, L10: 2100, L20: 2100 }, profit(2100)) },
            { tag: "split elements that are no line are skipped, as the cash view skips them", orders: [], month: "",
              entries: [split(600, [{ creditCode: "711", amount: "" }, 5, "x", [1]])],
              expect: { L31: 600, L40: 600, L50: 600, L60: 600 } },
            { tag: "prefix and exact: 635 and 6352", orders: [], month: "",
              entries: [entry(100, "6352", "1111"), entry(20, "63521", "1111")],
              expect: merge({ L22: 120, L23: 100 }, profit(-120)) },
            { tag: "prefix and exact: 642 codes without a sub-line", orders: [], month: "",
              entries: [entry(100, "64214", "1111"), entry(10, "6421", "1111")],
              expect: merge({ L26: 110 }, profit(-110)) },
            { tag: "prefix and exact: 511 and 632 rests are local charge", orders: [], month: "",
              entries: [entry(100, "1111", "5111"), entry(10, "1111", "5113"), entry(40, "6327SE", "331"),
                        entry(5, "632", "331")],
              expect: merge({ L01: 110, LC: 110, L10: 110, L11: 45, CSE: 40, CLC: 5, L20: 65 }, profit(65)) },
            { tag: "other income, costs and income tax", orders: [], month: "",
              entries: [entry(1000, "1111", "7111"), entry(300, "8111", "1111"), entry(100, "8211", "3334"),
                        entry(50, "8212", "347"), entry(7, "1111", "515"), entry(3, "6411", "1111")],
              expect: { L21: 7, L25: 3, L30: 4, L31: 1000, L32: 300, L40: 700, L50: 704, L51: 100, L52: 50, L60: 554 } },
            { tag: "missing amount, codes and records", orders: [null, 5], month: "",
              entries: [entry(undefined, "6422", "1111"), entry("x", "6422", "1111"), entry(100, "", null),
                        entry(100, "   ", undefined), null, "text"],
              expect: {} }
        ]
    }

    function test_statement(data) {
        const rows = Statement.computeStatement(data.orders, data.entries, data.month)
        compare(rows.length, 45)
        const want = []
        for (let i = 0; i < 45; ++i)
            want.push(0)
        for (const k in data.expect) {
            verify(at[k] !== undefined, k)
            want[at[k]] = data.expect[k]
        }
        for (let i = 0; i < 45; ++i)
            fuzzyCompare(rows[i].val, want[i], 1e-6, "line " + i + " " + rows[i].name)
    }

    function test_line_table() {
        const rows = Statement.computeStatement([], [], "")
        compare(rows.map(r => r.code).filter(c => c !== "").join(" "),
                "01 02 10 11 20 21 22 23 25 26 30 31 32 40 50 51 52 60")
        compare(rows.filter(r => r.highlight).map(r => r.code).join(" "), "10 20 30 50 60")
        compare(rows.filter(r => r.bold).map(r => r.code).join(" "), "01 10 11 20 26 30 40 50 60")
        compare(rows[4].acc, "D521,D531,D532")
        compare(rows[3].name, "   - Hàng nội địa: Local Charge")
        compare(rows[19].name, "   9.5 Recruitment expense")
        compare(rows[19].acc, "D64215")
        compare(rows[36].name, "   9.30 Chi phí không hóa đơn")
        compare(rows[44].name, "17. Lợi nhuận sau thuế thu nhập doanh nghiệp (60=50-51-52)")
        compare(rows.filter(r => r.name.indexOf("   ") === 0).length, 28)
    }

    function test_formatNum_data() {
        return [
            { tag: "half up", v: 1234.5, s: "1,235" },
            { tag: "negative half toward plus", v: -1234.5, s: "-1,234" },
            { tag: "negative rounds away", v: -1234.6, s: "-1,235" },
            { tag: "millions", v: -2000000, s: "-2,000,000" },
            { tag: "small negative is 0", v: -0.4, s: "0" },
            { tag: "negative half is 0", v: -0.5, s: "0" },
            { tag: "negative zero", v: -0, s: "0" },
            { tag: "below a half", v: 999.49, s: "999" },
            { tag: "number text", v: "1234.5", s: "1,235" },
            { tag: "no number", v: "abc", s: "0" },
            { tag: "null", v: null, s: "0" },
            { tag: "undefined", v: undefined, s: "0" },
            { tag: "infinite", v: Infinity, s: "0" }
        ]
    }

    function test_formatNum(data) {
        compare(Statement.formatNum(data.v), data.s)
    }

    function test_amount_header() {
        compare(Statement.amountHeader("2026-12", true), "2026-12 (VND)  ")
        compare(Statement.amountHeader(" 2026-13", false), " 2026-13 (VND)  ")
        compare(Statement.amountHeader("", true), "ALL PERIODS (VND)  ")
        compare(Statement.amountHeader("", false), "TỔNG CỘNG (VND)  ")
    }
}
