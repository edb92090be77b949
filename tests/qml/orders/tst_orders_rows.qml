import QtQuick
import QtTest
import VeskVaroravudERP.Core
import "orderrules.js" as RowRules

// The orders list's rows made in C++ by the record model's "orders" rule
// (what the view shows, searches and filters its chip on) against the list
// rules in script (orderrules.js), which the model tests pin: the same row
// texts and the same search text for awkward records.
TestCase {
    name: "OrdersRows"

    RecordListModel { id: builder; rule: "orders" }
    // The same rows as a plain list: each member a column.
    RecordListModel { id: readingRows }

    readonly property var amounts: [0, -0, 1234.5, -1234567.891, 0.125, 1.005, 0.00005, 999.9999, 1e21, -2.5e22,
        123456789012345680000, NaN, Infinity, -Infinity, null, undefined, true, {}, [], "1234.5", " 12 ", "\u00a01\u00a0",
        "1\n", "", "   ", "1,234", "1e3", ".5", "5.", "+7", "-0", "abc", "12a", "0x10"]

    function test_same_as_script_data() {
        const money = Array.from(amounts, (a, i) => ({ id: i, totalSellingAmount: a, totalBuyingAmount: amounts[(i + 3) % amounts.length] }))
        const profit = Array.from([0, "0", "x", -5, "7.5", null, undefined, NaN], (p, i) => ({ totalSellingAmount: 100 + i, totalBuyingAmount: 40, profitAmount: p }))
        const routes = Array.from(["[Lấy rỗng: D]   Kho", "[Lấy rỗng: ]Kho", "[Lấy rỗng: a]b[Lấy rỗng: c]\u3000X", "[lấy rỗng: x] Kho",
                        "[Lấy rỗng:x] Kho", "[Lấy rỗng: a\nb]\n\tKho", "", null, 0, "Kho]"],
            (p, i) => ({ pickupLocation: p, deliveryLocation: ["Y  [Trả rỗng: R]", "\u3000[Trả rỗng: R] Z", "[Trả rỗng: a]]",
                                                                     " [Trả rỗng: ]", "", undefined][i % 6] }))
        const fields = [
            { orderNo: "", orderCode: "OC1", code: "C1", status: "", orderDate: "2025-06-01T08:00:00Z" },
            { orderNo: 0, status: 0, orderDate: 20250601123, customer: null, customerName: "Flat", plateNumber: "29H" },
            { orderNo: false, code: "ONLY-CODE", customer: [], truck: "51C", customerName: "", plateNumber: "" },
            { customer: { name: "ĐÀ NẴNG Logistics" }, truck: { plateNumber: "51C-ĐA" }, origin: "Origin Z", destination: "Dest Z" },
            { customer: {}, truck: {}, pickupLocation: "", origin: "O", deliveryLocation: "D", destination: "not used" },
            { customer: { name: 42 }, truck: { plateNumber: null }, status: "IN_TRANSIT", id: { nested: true } },
            null, 5, "text", [1, 2]
        ]
        return [
            { tag: "money texts", records: money },
            { tag: "profit fallback", records: profit },
            { tag: "route tags", records: routes },
            { tag: "fallbacks and nesting", records: fields },
            { tag: "empty", records: [] }
        ]
    }
    function test_same_as_script(data) {
        builder.setRecords(data.records)
        const want = RowRules.rowsFrom(data.records)
        const search = RowRules.searchRows(data.records)
        compare(builder.count, want.length)
        compare(builder.rows.length, want.length)
        for (let i = 0; i < want.length; ++i) {
            const made = builder.rowAt(i)
            // A row is a map of its members: their set counts, not their order.
            compare(Object.keys(made).sort(), Object.keys(want[i]).sort(), "members of row " + i)
            for (const k in want[i])
                compare(made[k], want[i][k], "row " + i + " " + k)
            compare(builder.textAt(i, "_search"), search[i]._search, "search text of row " + i)
            compare(builder.textAt(i, "_status"), search[i].status === undefined || search[i].status === null
                    ? "" : String(search[i].status), "chip text of row " + i)
        }
    }

    // What the filter panel and the sort read from the rule's columns is
    // what they would read from the rows themselves.
    function test_columns_as_read_data() { return test_same_as_script_data() }
    function test_columns_as_read(data) {
        builder.setRecords(data.records)
        readingRows.setList(RowRules.rowsFrom(data.records))
        for (const key of builder.columnKeys) {
            if (key.startsWith("_"))
                continue
            for (const type of ["text", "number"]) {
                compare(JSON.stringify(builder.distinctValues(key, type)),
                        JSON.stringify(readingRows.distinctValues(key, type)), key + " as " + type)
            }
        }
    }

    function test_not_a_list() {
        for (const list of [undefined, null, 5, "text"]) {
            builder.setRecords([{ orderNo: "A" }])
            builder.setList(list)
            compare(builder.count, 0, String(list))
            compare(builder.rows, [], String(list))
        }
    }
}
