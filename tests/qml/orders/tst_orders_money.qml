import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/common/money.js" as Money

// Number and money text of the work-order screen.
TestCase {
    name: "OrdersMoneyText"

    function test_formatNum_data() {
        return [
            { tag: "grouping", value: 1234567, expected: "1,234,567" },
            { tag: "fraction two decimals", value: 1234.5, expected: "1,234.50" },
            { tag: "tiny fraction no decimals", value: 0.00005, expected: "0" },
            { tag: "rounds up to 1.00", value: 0.999, expected: "1.00" },
            { tag: "carry into thousands", value: 999.99999, expected: "1,000.00" },
            { tag: "million with small fraction", value: 1000000.004, expected: "1,000,000.00" },
            { tag: "negative", value: -1234.5, expected: "-1,234.50" },
            { tag: "negative rounding to zero keeps sign", value: -0.001, expected: "-0.00" },
            { tag: "negative zero has no sign", value: -0, expected: "0" },
            { tag: "exact half away from zero", value: 0.125, expected: "0.13" },
            { tag: "double below the half", value: 2.675, expected: "2.67" },
            { tag: "fixed decimals", value: 301, decimals: 2, expected: "301.00" },
            { tag: "whole", value: 25000, expected: "25,000" },
            { tag: "negative thousands no comma after sign", value: -100000, expected: "-100,000" },
            { tag: "text with comma unreadable", value: "1,000", expected: "0" },
            { tag: "numeric text", value: " 1234.5 ", expected: "1,234.50" },
            { tag: "exponent text", value: "1e3", expected: "1,000" },
            { tag: "missing", value: undefined, expected: "0" },
            { tag: "null", value: null, expected: "0" },
            { tag: "not a number", value: NaN, expected: "0" },
            { tag: "zero decimals given", value: 1234.5, decimals: 0, expected: "1,235" }
        ]
    }
    function test_formatNum(data) {
        compare(Money.formatNum(data.value, data.decimals), data.expected)
    }

    function test_formatVND_data() {
        return [
            { tag: "negative", value: -1500, expected: "-1,500 ₫" },
            { tag: "half", value: 0.5, expected: "0.50 ₫" },
            { tag: "zero", value: 0, expected: "0 ₫" },
            { tag: "million", value: 8277500, expected: "8,277,500 ₫" }
        ]
    }
    function test_formatVND(data) {
        compare(Money.formatVND(data.value), data.expected)
    }

    // A typed amount by the one money reader (the full table is
    // tst_money_cases): what it refuses reads 0 here and is never sent.
    function test_parseNum_data() {
        return [
            { tag: "grouped", text: "1,234.5", expected: 1234.5 },
            { tag: "dollar and blanks", text: "$ 1 200", expected: 1200 },
            { tag: "dot thousands", text: "25.000", expected: 25000 },
            { tag: "dot thousands twice", text: "1.234.567", expected: 1234567 },
            { tag: "decimal comma", text: "10,5", expected: 10.5 },
            { tag: "trailing letters refused", text: "12abc", expected: 0 },
            { tag: "letters", text: "abc", expected: 0 },
            { tag: "empty", text: "", expected: 0 },
            { tag: "negative", text: "-5", expected: -5 },
            { tag: "exponent refused", text: "3e2", expected: 0 },
            { tag: "dangling exponent refused", text: "3e", expected: 0 },
            { tag: "dong sign and nbsp", text: "1\u00a0500 ₫", expected: 1500 },
            { tag: "number unchanged", text: 7.5, expected: 7.5 },
            { tag: "not a number", text: NaN, expected: 0 },
            { tag: "missing", text: undefined, expected: 0 },
            { tag: "leading dot refused", text: ".5", expected: 0 }
        ]
    }
    function test_parseNum(data) {
        compare(Money.parseNum(data.text), data.expected)
    }

    function test_parseTaxRate_data() {
        return [
            { tag: "percent", text: "10%", expected: 10 },
            { tag: "blanks around", text: " 8 % ", expected: 8 },
            { tag: "decimal", text: "5.5%", expected: 5.5 },
            { tag: "comma stops", text: "10,5%", expected: 10 },
            { tag: "words first", text: "VAT 10%", expected: 0 },
            { tag: "empty", text: "", expected: 0 },
            { tag: "number", text: 8, expected: 8 },
            { tag: "negative", text: "-5%", expected: -5 },
            { tag: "missing", text: undefined, expected: 0 }
        ]
    }
    function test_parseTaxRate(data) {
        compare(Money.parseTaxRate(data.text), data.expected)
    }

    function test_rounding_data() {
        return [
            { tag: "half up", fn: "vnd", value: 499999.5, expected: 500000 },
            { tag: "half up small", fn: "vnd", value: 1234.5, expected: 1235 },
            { tag: "negative half toward +inf", fn: "vnd", value: -1234.5, expected: -1234 },
            { tag: "negative small half gives plain zero", fn: "vnd", value: -0.5, expected: 0 },
            { tag: "largest exact whole stays", fn: "vnd", value: 9007199254740991, expected: 9007199254740991 },
            { tag: "negative largest exact whole stays", fn: "vnd", value: -9007199254740991, expected: -9007199254740991 },
            { tag: "whole zero is plain zero", fn: "vnd", value: -0, expected: 0 },
            { tag: "two decimals", fn: "two", value: 3 * 33.333, expected: 100 },
            { tag: "two decimals exact", fn: "two", value: 2 * 150.5, expected: 301 }
        ]
    }
    function test_rounding(data) {
        const r = data.fn === "vnd" ? Money.roundVnd(data.value) : Money.round2(data.value)
        compare(r, data.expected)
        verify(!(r === 0 && 1 / r < 0), "no negative zero")
    }
}
