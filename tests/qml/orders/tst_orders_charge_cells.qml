import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views/orders/chargecells.js" as Cells

// The cell table of a charge row: the keyboard chain over the edited cells,
// what a cell shows of a line, and what a commit writes back.
TestCase {
    name: "OrdersChargeCells"

    function test_keyboard_chain_data() {
        return [
            { tag: "first has no previous", key: "custCode", step: -1, expected: "" },
            { tag: "tax type skips the currency toggle", key: "taxType", step: 1, expected: "exRate" },
            { tag: "rate back over the toggle", key: "exRate", step: -1, expected: "taxType" },
            { tag: "quantity to rate", key: "qty", step: 1, expected: "rate" },
            { tag: "rate is the last", key: "rate", step: 1, expected: "" }
        ]
    }
    function test_keyboard_chain(data) {
        compare(Cells.neighbour(data.key, data.step), data.expected)
    }

    function test_cell_text_data() {
        const usd = { currencyCode: "usd", foreignAmount: 18, exchangeRate: 0, quantity: 0, unit: "",
                      taxType: "", vatPercent: 8, unitPrice: 1234.5, customerName: "Acme" }
        return [
            { tag: "no line: unit and currency defaults", key: "unit", line: undefined, expected: "Cont" },
            { tag: "no line: currency", key: "curr", line: undefined, expected: "VND" },
            { tag: "no line: foreign", key: "foreign", line: undefined, expected: "0.00" },
            { tag: "no line: rate", key: "rate", line: undefined, expected: "" },
            { tag: "foreign of a lower-case usd line", key: "foreign", line: usd, expected: "18.00" },
            { tag: "foreign of a VND line", key: "foreign", line: { currencyCode: "VND", foreignAmount: 18 }, expected: "0.00" },
            { tag: "rate 0 shows 1", key: "exRate", line: usd, expected: "1" },
            { tag: "quantity 0 shows 1", key: "qty", line: usd, expected: "1" },
            { tag: "tax from the percent", key: "taxType", line: usd, expected: "8%" },
            { tag: "price grouped", key: "rate", line: usd, expected: "1,234.50" },
            { tag: "name preview wins", key: "custName", line: usd, preview: "", expected: "" },
            { tag: "name without preview", key: "custName", line: usd, expected: "Acme" }
        ]
    }
    function test_cell_text(data) {
        compare(Cells.cellText(data.key, data.line, data.preview), data.expected)
    }

    function test_commit_value_data() {
        return [
            { tag: "quantity empty counts 1", key: "qty", text: "", expected: 1 },
            { tag: "quantity grouped", key: "qty", text: "1,500", expected: 1500 },
            { tag: "rate 0 passed on", key: "exRate", text: "0", expected: 0 },
            { tag: "price read as a number", key: "rate", text: "-2,000", expected: -2000 },
            { tag: "Vietnamese thousands", key: "rate", text: "1.500.000", expected: 1500000 },
            { tag: "text cells keep the text", key: "taxType", text: " 8% ", expected: " 8% " },
            // Refused amounts go on as text, for the form to refuse with a reason.
            { tag: "exponent refused", key: "rate", text: "1e5", expected: "1e5" },
            { tag: "leading point refused", key: "qty", text: ".5", expected: ".5" },
            { tag: "too large refused", key: "exRate", text: "99999999999999999999", expected: "99999999999999999999" },
            // Dong have no fraction: the price of a VND line is refused with one, a USD price keeps it.
            { tag: "VND price 1,5 refused", key: "rate", text: "1,5", line: { currencyCode: "VND" }, expected: "1,5" },
            { tag: "VND price 1.000,50 refused", key: "rate", text: "1.000,50", line: { currencyCode: "vnd" }, expected: "1.000,50" },
            { tag: "price of a line without currency is dong", key: "rate", text: "2.5", line: {}, expected: "2.5" },
            { tag: "VND price whole", key: "rate", text: "1.000", line: { currencyCode: "VND" }, expected: 1000 },
            { tag: "VND largest exact", key: "rate", text: "9007199254740991", line: { currencyCode: "VND" },
              expected: 9007199254740991 },
            { tag: "VND beyond largest exact", key: "rate", text: "9007199254740992", line: { currencyCode: "VND" },
              expected: "9007199254740992" },
            { tag: "USD price 1.5 kept", key: "rate", text: "1.5", line: { currencyCode: "USD" }, expected: 1.5 },
            { tag: "exchange rate keeps decimals", key: "exRate", text: "25,000.5", line: { currencyCode: "VND" },
              expected: 25000.5 }
        ]
    }
    function test_commit_value(data) {
        compare(Cells.commitValue(data.key, data.text, data.line), data.expected)
    }
}
