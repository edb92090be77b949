import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/common/money.js" as Money

// One set of money rules: parseMoney reads the shared case table as the
// table engine's C++ reader does (tests/data/money_cases.json, also read by
// tst_tableengine); where the C++ reader says "no number", parseMoney gives 0.
TestCase {
    name: "MoneyCases"

    function cases() {
        const xhr = new XMLHttpRequest()
        xhr.open("GET", Qt.resolvedUrl("../../data/money_cases.json"), false)
        xhr.send()
        return JSON.parse(xhr.responseText)
    }

    function test_parse_money_data() {
        const table = cases()
        verify(table.length > 10)
        return table
    }

    function test_parse_money(data) {
        compare(Money.parseMoney(data.text), data.value === null ? 0 : data.value)
        const n = Money.readNumeric(data.text)
        if (data.value === null)
            verify(isNaN(n), data.text + " reads as " + n)
        else
            compare(n, data.value)
    }

    function test_numbers_pass_through() {
        compare(Money.parseMoney(12.5), 12.5)
        compare(Money.parseMoney(Infinity), 0)
        compare(Money.parseMoney(null), 0)
        compare(Money.parseMoney(undefined), 0)
    }
}
