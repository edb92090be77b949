import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/common/money.js" as Money
import "qrc:/VeskVaroravudERP/qml/views"
import "../common"

// A price typed on a charge line, against the demo backend: dong have no
// fraction, so "1,5" on a VND line is refused with the reader's message and
// nothing is sent, committed or only typed; a USD price keeps its decimals.
Item {
    id: top
    width: 1400
    height: 900

    Component {
        id: viewComponent
        OrdersView { width: 1400; height: 900 }
    }

    ViewHost { id: host; testCase: tc; component: viewComponent }

    TestCase {
        id: tc
        name: "OrdersChargeMoney"
        when: windowShown

        property var view: null

        function init() {
            i18n.language = "vi"
            view = host.open(viewComponent)
            view.initNewOrder()
            view.currentTab = 1
            view.setField("formPickupLocation", "P")
            view.setField("formDeliveryLocation", "U")
            view.addChargeItem("SELLING")
            host.polished(view)
            demoBackend.clearRequestLog()
        }

        function row() {
            return findChild(view, "sellingGrid").rowAt(0)
        }

        function type(text, commit) {
            const cell = row().rateCell
            cell.forceActiveFocus()
            cell.selectAll()
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
            if (commit)
                keyClick(Qt.Key_Return)
        }

        function writes() {
            return demoBackend.requestLog().filter(r => r.method !== "GET" && r.path.indexOf("/api/v1/orders") === 0)
        }

        function test_vnd_fraction_refused_data() {
            return [
                { tag: "1,5 committed", text: "1,5", commit: true },
                { tag: "1.000,50 committed", text: "1.000,50", commit: true },
                { tag: "1,5 typed only", text: "1,5", commit: false },
                { tag: "1,5 over a price", text: "1,5", commit: true, before: "5200000" },
                { tag: "beyond the largest exact", text: "9007199254740992", commit: true }
            ]
        }
        function test_vnd_fraction_refused(data) {
            if (data.before !== undefined) {
                // Over a price the refusal says why and keeps the price, which a save then sends.
                type(data.before, true)
                type(data.text, true)
                compare(view.saveError, Money.amountProblem(data.text, false, true))
                compare(view.getChargesBySide("SELLING")[0].unitPrice, 5200000)
                return
            }
            type(data.text, data.commit)
            for (const isEn of [false, true]) {
                i18n.language = isEn ? "en" : "vi"
                view.saveError = ""
                view.saveOrder()
                const why = Money.amountProblem(data.text, isEn, true)
                verify(why !== "")
                verify(view.saveError.indexOf(why) >= 0, view.saveError)
            }
            host.settle()
            compare(writes().length, 0)
            compare(view.getChargesBySide("SELLING")[0].unitPrice, 0)
        }

        function test_prices_sent_data() {
            return [
                { tag: "USD 1.5", usd: true, text: "1.5", price: 1.5 },
                { tag: "VND 1.000", usd: false, text: "1.000", price: 1000 },
                { tag: "VND largest exact", usd: false, text: "9007199254740991", price: 9007199254740991 }
            ]
        }
        function test_prices_sent(data) {
            if (data.usd)
                mouseClick(row().currencyBadge)
            type(data.text, true)
            view.saveOrder()
            compare(view.saveError, "")
            tryVerify(() => writes().length === 1, 10000)
            const body = typeof writes()[0].body === "string" ? JSON.parse(writes()[0].body) : writes()[0].body
            compare(body.charges[0].currencyCode, data.usd ? "USD" : "VND")
            compare(body.charges[0].unitPrice, data.price)
            tryCompare(apiClient, "isLoading", false, 10000)
        }
    }
}
