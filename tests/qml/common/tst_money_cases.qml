import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/common/money.js" as Money

// One set of money rules: parseMoney reads the shared case table as the
// table engine's C++ reader does (tests/data/money_cases.json, also read by
// tst_tableengine); where the C++ reader says "no number", parseMoney gives 0.
// "script" marks the few texts the script reader still reads its own way
// (it drops every character but digits, "-" and ".").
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
        const got = Money.parseMoney(data.text)
        compare(got, data.script !== undefined ? data.script : (data.value === null ? 0 : data.value))
    }

    function test_numbers_pass_through() {
        compare(Money.parseMoney(12.5), 12.5)
        compare(Money.parseMoney(Infinity), 0)
        compare(Money.parseMoney(null), 0)
        compare(Money.parseMoney(undefined), 0)
    }
}
