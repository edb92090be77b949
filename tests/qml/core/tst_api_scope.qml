import QtQuick
import QtTest
import VeskVaroravudERP.Core
import "../common"

// Replies routed to the scope that sent the request, against the demo backend.
Item {
    id: top
    width: 200
    height: 100

    // One "view": a scope with a handler per operation it uses; records what
    // reached it.
    Component {
        id: viewComponent
        Item {
            id: view
            property var got: []
            property alias api: scope
            ApiScope {
                id: scope
                requestIds: ["createOrder", "patchOrder"]
                handlers: ({
                    fetchCustomers: r => view.got = view.got.concat([r]),
                    fetchDebts: r => view.got = view.got.concat([r]),
                    createCustomer: r => view.got = view.got.concat([r]),
                    deleteCustomer: r => view.got = view.got.concat([r]),
                    createOrder: r => view.got = view.got.concat([r]),
                    patchOrder: r => view.got = view.got.concat([r])
                })
            }
        }
    }

    Component {
        id: misspeltComponent
        ApiScope {
            handlers: ({ fetchCustomer: r => {}, createOrdr: r => {} })
        }
    }

    ViewHost { id: host; testCase: tc }

    TestCase {
        id: tc
        name: "ApiScope"
        when: windowShown

        function init() {
            host.startFresh("admin")
        }

        function test_own_replies_only() {
            const a = createTemporaryObject(viewComponent, top)
            const b = createTemporaryObject(viewComponent, top)
            let globalReplies = 0
            const count = () => ++globalReplies
            apiClient.customersFetched.connect(count)
            const serial = a.api.call("fetchCustomers", [""], { from: "a" })
            verify(serial > 0)
            compare(a.api.busy, true)
            compare(a.api.isPending("fetchCustomers"), true)
            compare(a.api.pendingNames, ["fetchCustomers"])
            compare(b.api.busy, false)
            tryVerify(() => a.got.length === 1, 10000)
            apiClient.customersFetched.disconnect(count)
            const r = a.got[0]
            compare(r.name, "fetchCustomers")
            compare(r.success, true)
            compare(r.statusCode, 200)
            verify(Array.isArray(r.data), "a list for a fetch")
            verify(r.data.length > 0)
            compare(r.tag.from, "a")
            compare(a.api.busy, false)
            compare(a.api.pendingNames, [])
            // The global signal still fired for everyone; the other scope got nothing.
            compare(globalReplies, 1)
            host.settle()
            compare(b.got.length, 0)
        }

        function test_two_instances_same_operation() {
            const a = createTemporaryObject(viewComponent, top)
            const b = createTemporaryObject(viewComponent, top)
            const code = "SC" + Date.now()
            a.api.call("createCustomer", [{ customerCode: code + "A", name: "Công ty A" }], "first")
            b.api.call("createCustomer", [{ customerCode: code + "B", name: "Công ty B" }], "second")
            tryVerify(() => a.got.length === 1, 10000)
            tryVerify(() => b.got.length === 1, 10000)
            compare(a.got[0].tag, "first")
            compare(a.got[0].data.customerCode, code + "A")
            compare(b.got[0].tag, "second")
            compare(b.got[0].data.customerCode, code + "B")
            // A deletion answers with the id it removed.
            const id = a.got[0].data.id
            a.api.call("deleteCustomer", [id])
            tryVerify(() => a.got.length === 2, 10000)
            compare(a.got[1].success, true)
            compare(a.got[1].data, id)
            b.api.call("deleteCustomer", [b.got[0].data.id])
            tryVerify(() => b.got.length === 2, 10000)
        }

        function test_generic_verbs_route_by_request_id() {
            const a = createTemporaryObject(viewComponent, top)
            demoBackend.failNext("/orders", 400, "Mã khách hàng không hợp lệ")
            a.api.call("post", ["/orders", { customerId: "" }, "createOrder"], 7)
            compare(a.api.isPending("createOrder"), true)
            tryVerify(() => a.got.length === 1, 10000)
            compare(a.got[0].name, "createOrder")
            compare(a.got[0].success, false)
            compare(a.got[0].statusCode, 400)
            compare(a.got[0].errorMsg, "Mã khách hàng không hợp lệ")
            compare(a.got[0].tag, 7)
        }

        function test_debts_carry_summary() {
            const a = createTemporaryObject(viewComponent, top)
            a.api.call("fetchDebts", [])
            tryVerify(() => a.got.length === 1, 10000)
            verify(Array.isArray(a.got[0].data))
            verify(typeof a.got[0].summary === "object" && a.got[0].summary !== null)
        }

        function test_in_flight_state_follows_each_request() {
            const a = createTemporaryObject(viewComponent, top)
            demoBackend.delayNext("/customers", 300)
            a.api.call("fetchCustomers", ["slow"])
            a.api.call("fetchDebts", [])
            compare(a.api.pendingNames, ["fetchCustomers", "fetchDebts"])
            tryVerify(() => a.got.length === 1, 10000)
            compare(a.got[0].name, "fetchDebts")
            compare(a.api.pendingNames, ["fetchCustomers"])
            compare(a.api.busy, true)
            tryVerify(() => a.got.length === 2, 10000)
            compare(a.api.busy, false)
        }

        function test_reply_after_the_view_is_gone() {
            const a = viewComponent.createObject(top)
            const survivor = createTemporaryObject(viewComponent, top)
            demoBackend.delayNext("/customers", 200)
            a.api.call("fetchCustomers", ["gone"])
            survivor.api.call("fetchDebts", [])
            a.destroy()
            wait(0)
            tryVerify(() => survivor.got.length === 1, 10000)
            tryCompare(apiClient, "isLoading", false, 10000)
            // Nothing crashed and nothing reached the other scope.
            compare(survivor.got.length, 1)
        }

        function test_misspellings_are_warnings() {
            ignoreWarning(/handler "fetchCustomer" is neither/)
            ignoreWarning(/handler "createOrdr" is neither/)
            const bad = createTemporaryObject(misspeltComponent, top)
            verify(bad)
            ignoreWarning(/no operation "fetchOrder"; nothing sent/)
            compare(bad.call("fetchOrder", []), 0)
            compare(bad.busy, false)
            ignoreWarning(/needs a request id/)
            compare(bad.call("post", ["/orders", {}]), 0)
            ignoreWarning(/does not take 5 arguments/)
            compare(bad.call("fetchOrders", [1, 2, 3, 4, 5]), 0)
            // A reply nobody handles is said aloud too.
            ignoreWarning(/a reply to "fetchTrucks" has no handler/)
            verify(bad.call("fetchTrucks") > 0)
            tryCompare(bad, "busy", false, 10000)
        }
    }
}
