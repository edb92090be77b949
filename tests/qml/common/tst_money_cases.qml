import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/common/money.js" as Money

// One set of money rules: parseMoney reads the shared case table exactly as
// the table engine's C++ reader does (tests/data/money_cases.json, also read
// by tst_tableengine).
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
        if (data.value === null)
            verify(isNaN(got), data.tag + ": " + got)
        else
            compare(got, data.value)
    }

    function test_numbers_pass_through() {
        compare(Money.parseMoney(12.5), 12.5)
        verify(isNaN(Money.parseMoney(null)))
        verify(isNaN(Money.parseMoney(undefined)))
    }
}
