import QtQuick
import QtTest
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "qrc:/VeskVaroravudERP/qml/views"

// One list feed: every list goes once into the view's model; a count beside
// a list is the count of what is shown, and none stands beside a list that
// could not be loaded; an empty list leaves a keep-on-empty list as it was;
// while the form holds the user's input a list never refills it.
Item {
    id: top
    width: 1366
    height: 768

    Component { id: trucksView; TrucksView { width: 1366; height: 768 } }
    Component { id: customersView; CustomersView { width: 1366; height: 768 } }
    Component { id: usersView; UsersView { width: 1366; height: 768 } }
    Component { id: ordersView; OrdersView { width: 1366; height: 768 } }
    Component { id: cashView; CashEntriesView { width: 1366; height: 768 } }
    Component { id: faresView; FareManagementView { width: 1366; height: 768 } }
    Component { id: debtsView; DebtsView { width: 1366; height: 768 } }

    RecordListModel { id: debtRows; rule: "debts" }
    FormSession { id: session }
    VeskListFeed {
        id: feed
        operation: "fetchDebts"
        model: debtRows
        isEn: false
        keepOnEmpty: true
        session: session
    }
    SignalSpy { id: arrivedSpy; target: feed; signalName: "arrived" }
    SignalSpy { id: heldSpy; target: feed; signalName: "arrivedWhileHeld" }
    SignalSpy { id: droppedSpy; target: feed; signalName: "dropped" }
    SignalSpy { id: failedSpy; target: feed; signalName: "failed" }

    ViewHost { id: host; testCase: tc }

    TestCase {
        id: tc
        name: "ListFeed"
        when: windowShown

        function init() {
            i18n.language = "vi"
            host.startFresh("admin")
        }

        function gets(path) {
            return demoBackend.requestLog().filter(r => r.method === "GET" && r.path === path).length
        }

        // A count is a number shown beside the list's name.
        function countShown(label) {
            return label.visible && /\d/.test(label.text)
        }

        // ---- the count beside a list -------------------------------------------

        function test_failed_reload_shows_no_count_data() {
            return [
                { tag: "trucks", component: trucksView, path: "/api/v1/trucks", count: "trucksCount" },
                { tag: "customers", component: customersView, path: "/api/v1/customers", count: "customersCount" },
                { tag: "staff", component: usersView, path: "/api/v1/users", count: "userCountText" },
                { tag: "orders", component: ordersView, path: "/api/v1/orders", count: "ordersCountText" },
                { tag: "cash", component: cashView, path: "/api/v1/cash-entries", count: "cashListCount" },
                { tag: "fares", component: faresView, path: "/api/v1/orders/fares/list", count: "fareCount" },
                { tag: "debts", component: debtsView, path: "/api/v1/debts", count: "debtsCounter" }
            ]
        }

        function test_failed_reload_shows_no_count(data) {
            const view = host.open(data.component)
            const label = findChild(view, data.count)
            verify(label, data.count)
            verify(countShown(label), label.text)
            verify(view.listLoadError === "")

            for (const status of [500, 403]) {
                demoBackend.clearRequestLog()
                demoBackend.failNextAt("GET", data.path, status, "Lỗi máy chủ " + status)
                view.loadData()
                host.settle()
                compare(gets(data.path), 1)
                compare(view.listLoadError, "Lỗi máy chủ " + status)
                verify(!countShown(label), status + ": " + label.text)
            }

            // The list comes back, and its count with it.
            view.loadData()
            host.settle()
            compare(view.listLoadError, "")
            verify(countShown(label), label.text)
        }

        // ---- the feed's own states ----------------------------------------------

        function test_feed_keeps_on_empty_and_holds_while_typing() {
            session.clear()
            for (const spy of [arrivedSpy, heldSpy, droppedSpy, failedSpy])
                spy.clear()
            debtRows.clear()
            demoBackend.clearRequestLog()

            // A list, and the request on its way meanwhile.
            verify(feed.load() > 0)
            verify(feed.loading)
            tryCompare(arrivedSpy, "count", 1, 10000)
            verify(!feed.loading)
            const listed = debtRows.count
            verify(listed > 0)
            compare(feed.shownCount, listed)

            // An empty list changes nothing shown.
            demoBackend.replyNext("/api/v1/debts", 200, JSON.stringify({ data: [], summary: {} }))
            feed.load()
            tryCompare(arrivedSpy, "count", 2, 10000)
            compare(debtRows.count, listed)
            compare(feed.loadError, "")

            // A failure: the rows stay under the reason, no count.
            demoBackend.failNextAt("GET", "/api/v1/debts", 502, "Cổng lỗi")
            feed.load()
            tryCompare(failedSpy, "count", 1, 10000)
            compare(failedSpy.signalArguments[0][0], 502)
            compare(feed.loadError, "Cổng lỗi")
            compare(debtRows.count, listed)
            compare(feed.shownCount, -1)
            compare(droppedSpy.count, 0)

            // A new form holds the user's input: a list never refills it.
            session.startNew({ note: "" })
            session.setField("note", "đang gõ")
            feed.load()
            tryCompare(heldSpy, "count", 1, 10000)
            compare(arrivedSpy.count, 2)
            compare(feed.loadError, "")
            compare(session.fields.note, "đang gõ")

            // A refusal empties the rows even of a keep-on-empty list; the
            // form that holds input is not told to drop what it shows.
            demoBackend.failNextAt("GET", "/api/v1/debts", 403, "Không có quyền")
            feed.load()
            tryCompare(failedSpy, "count", 2, 10000)
            compare(debtRows.count, 0)
            compare(droppedSpy.count, 0)
            compare(session.fields.note, "đang gõ")

            // Once the form holds nothing of the user's, it is told.
            session.show({ id: "d1" }, { note: "" })
            verify(!session.holdsInput)
            demoBackend.failNextAt("GET", "/api/v1/debts", 403, "Không có quyền")
            feed.load()
            tryCompare(droppedSpy, "count", 1, 10000)
            // Every load went once; nothing but the list was asked for.
            compare(gets("/api/v1/debts"), 6)
            compare(demoBackend.requestLog().filter(r => r.method !== "GET").length, 0)
        }

        // The orders form's lookups come from lists other views fetched too,
        // each once into a model of its own.
        function test_orders_lookups_follow_every_list() {
            const orders = host.open(ordersView)
            verify(orders.customersList.length > 0)
            verify(orders.trucksList.length > 0)
            verify(Object.keys(orders.fareMap).length > 0)
            verify(orders.trucksList.length !== 1)
            demoBackend.replyNext("/api/v1/trucks", 200, JSON.stringify({ data: [{ id: "t-9", plateNumber: "51C-999.99" }] }))
            const fleet = host.open(trucksView)
            compare(fleet.trucksList.length, 1)
            compare(orders.trucksList.length, 1)
            compare(orders.trucksList[0].plateNumber, "51C-999.99")
        }
    }
}
