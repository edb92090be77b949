import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views"
import "qrc:/VeskVaroravudERP/qml/common/money.js" as Money
import "../common"

// Typed amounts of the cash form against the demo backend: what the money
// reader refuses is never sent and says why in both languages; dong have no
// fraction, a foreign amount keeps its decimals.
Item {
    id: top
    width: 1366
    height: 760

    Component {
        id: viewComponent
        CashEntriesView { width: 1366; height: 760 }
    }

    ViewHost { id: host; testCase: tc; component: viewComponent }

    TestCase {
        id: tc
        name: "CashViewMoney"
        when: windowShown

        function init() {
            i18n.language = "vi"
            host.startFresh("admin")
            // Typing an earlier test left in a view is no draft of this one.
            draftStore.removeAll()
            demoBackend.clearRequestLog()
        }

        function makeView() {
            return host.open(v => v.cashList.length > 0 && Object.keys(v.accountMap).length > 0
                                  && v.customersList.length > 0)
        }

        function writes() {
            return demoBackend.requestLog().filter(r => r.method !== "GET" && r.path.indexOf("/cash-entries") >= 0)
        }

        // Replaces the field's text (ASCII only: key clicks know no other characters).
        function typeInto(view, name, text) {
            findChild(view, name).forceActiveFocus()
            keyClick(Qt.Key_A, Qt.ControlModifier)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        // Refused with the reader's message, in either language, and never
        // sent; nothing shows an exponent.
        function test_amounts_refused_with_a_message_data() {
            return [
                { tag: "twenty nines", field: "txtTotalAmount", text: "99999999999999999999" },
                { tag: "beyond the largest exact", field: "txtTotalAmount", text: "9007199254740992" },
                { tag: "exponent", field: "txtTotalAmount", text: "1e5" },
                { tag: "rate with letters", field: "txtCashExRate", text: "25x" },
                { tag: "leading point", field: "txtForeignAmount", text: ".5" },
                { tag: "VND total 1,5", field: "txtTotalAmount", text: "1,5", dong: true },
                { tag: "VND total 1.000,50", field: "txtTotalAmount", text: "1.000,50", dong: true },
                { tag: "VND amount A 1,5", field: "txtForeignAmount", text: "1,5", dong: true },
                { tag: "line amount 1,5", field: "lineAmount_0", text: "1,5", dong: true }
            ]
        }
        function test_amounts_refused_with_a_message(data) {
            const view = makeView()
            typeInto(view, "txtPartner", "Khach le")
            typeInto(view, "txtTotalAmount", "1.500")
            typeInto(view, data.field, data.text)
            for (const isEn of [true, false]) {
                i18n.language = isEn ? "en" : "vi"
                view.saveEntry()
                const why = Money.amountProblem(data.text, isEn, data.dong === true)
                verify(why !== "")
                verify(view.formErrorMsg.indexOf(why) >= 0, view.formErrorMsg)
            }
            if (data.dong)
                verify(view.formErrorMsg.indexOf("không có phần lẻ") >= 0, view.formErrorMsg)
            host.settle()
            compare(writes().length, 0)
            verify(findChild(view, "txtTotalAmount").text.indexOf("e+") < 0)
        }

        // A foreign amount keeps its decimals; the total worked out from it
        // is rounded to whole dong, not refused; the largest exact amount is sent.
        function test_amounts_sent_data() {
            return [
                { tag: "USD 1.5 at 25,001", currency: "USD", foreign: "1.5", rate: "25,001",
                  amount: 37502, foreignAmount: 1.5, exchangeRate: 25001 },
                { tag: "VND largest exact", currency: "VND", total: "9007199254740991",
                  amount: 9007199254740991, foreignAmount: 9007199254740991, exchangeRate: 1 }
            ]
        }
        function test_amounts_sent(data) {
            const view = makeView()
            typeInto(view, "txtPartner", "Khach le")
            typeInto(view, "txtCashCurrency", data.currency)
            if (data.foreign !== undefined) {
                typeInto(view, "txtForeignAmount", data.foreign)
                typeInto(view, "txtCashExRate", data.rate)
            } else {
                typeInto(view, "txtTotalAmount", data.total)
            }
            view.saveEntry()
            compare(view.formErrorMsg, "")
            tryVerify(() => writes().length === 1, 5000)
            const body = writes()[0].body
            compare(body.amount, data.amount)
            compare(body.foreignAmount, data.foreignAmount)
            compare(body.exchangeRate, data.exchangeRate)
            compare(body.currencyCode, data.currency)
            tryVerify(() => !apiClient.isLoading, 10000)
        }
    }
}
