import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/common/money.js" as Money

// One set of money rules: the script side reads the shared case table
// (tests/data/money_cases.json) through the C++ money reader, as the money
// reader's own test and the record model's do. A refused amount reads 0 and
// has a message in both languages.
TestCase {
    name: "MoneyCases"

    function cases() {
        const xhr = new XMLHttpRequest()
        xhr.open("GET", Qt.resolvedUrl("../../data/money_cases.json"), false)
        xhr.send()
        return JSON.parse(xhr.responseText)
    }

    function test_read_amount_data() {
        const table = cases()
        verify(table.length > 10)
        return table
    }

    function test_read_amount(data) {
        const refusal = data.refusal || ""
        // Read as dong: a fraction is refused with its own message.
        const dongRefusal = data.dongRefusal !== undefined ? data.dongRefusal : refusal
        const dong = Money.readAmount(data.text, true)
        compare(dong.refusal, dongRefusal)
        if (dongRefusal === "fraction") {
            compare(Money.amountProblem(data.text, false, true),
                    "Số tiền đồng (VND) không có phần lẻ: nhập số nguyên, ví dụ 1.500 hoặc 1,500.")
            compare(Money.amountProblem(data.text, true, true), "Dong (VND) amounts have no fraction: enter a whole number, e.g. 1,500.")
            if (Math.floor(data.value) !== data.value)
                compare(Money.readAmount(data.value, true).refusal, "fraction")
        } else if (dongRefusal === "") {
            compare(dong.value, data.value)
            compare(Money.readAmount(data.value, true).ok, true)
        }
        const r = Money.readAmount(data.text)
        compare(r.refusal, refusal)
        compare(r.ok, refusal === "")
        const n = Money.readNumeric(data.text)
        if (refusal === "") {
            compare(r.value, data.value)
            compare(Money.parseNum(data.text), data.value)
            compare(Money.parseMoney(data.text), data.value)
            compare(n, data.value)
            compare(Money.amountProblem(data.text, true), "")
        } else {
            compare(Money.parseNum(data.text), 0)
            verify(Money.amountProblem(data.text, false) !== "")
            verify(Money.amountProblem(data.text, true) !== Money.amountProblem(data.text, false))
            if (refusal === "tooLarge")
                verify(Math.abs(n) > Number.MAX_SAFE_INTEGER)
            else
                verify(isNaN(n), data.text + " reads as " + n)
        }
    }

    function test_numbers_pass_through() {
        compare(Money.parseMoney(12.5), 12.5)
        compare(Money.parseMoney(Infinity), 0)
        compare(Money.parseMoney(null), 0)
        compare(Money.parseMoney(undefined), 0)
        compare(Money.parseNum(7.5), 7.5)
        compare(Money.readAmount(1e20).refusal, "tooLarge")
        compare(Money.readAmount(NaN).ok, false)
    }

    // From 1e21 on the script engine writes an exponent; the program never does.
    function test_format_without_exponent_data() {
        return [
            { tag: "1e21", value: 1e21, text: "1,000,000,000,000,000,000,000" },
            { tag: "text 1e21", value: "1e21", text: "1,000,000,000,000,000,000,000" },
            { tag: "negative with a fraction digit", value: -1.5e22, text: "-15,000,000,000,000,000,000,000" },
            { tag: "twenty nines", value: 1e20, text: "100,000,000,000,000,000,000" }
        ]
    }

    function test_format_without_exponent(data) {
        compare(Money.formatNum(data.value), data.text)
        verify(Money.formatVND(1e300).indexOf("e") < 0)
    }
}
