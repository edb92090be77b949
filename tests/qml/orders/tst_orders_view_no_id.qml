import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views"
import "../common"

// An order the backend lists without a usable id (empty, missing, null, not
// a text or a number): chosen, it is shown read-only with the reason, and
// neither F2 nor a status change from the list sends anything (a save used
// to go out as POST /orders, a new order).
Item {
    id: top
    width: 1400
    height: 900

    Component {
        id: viewComponent
        OrdersView {
            width: 1400
            height: 900
        }
    }

    ViewHost { id: host; testCase: tc; component: viewComponent }

    TestCase {
        id: tc
        name: "OrdersViewNoId"
        when: windowShown

        property var view: null

        function writes() {
            return demoBackend.requestLog().filter(r => r.method !== "GET")
        }

        function init() {
            i18n.language = "vi"
            host.startFresh("admin")
        }

        function test_no_usable_id_data() {
            return [
                { tag: "empty", id: "" },
                { tag: "missing" },
                { tag: "null", id: null },
                { tag: "an object", id: { value: 42 } },
                { tag: "a boolean", id: true }
            ]
        }

        function test_no_usable_id(data) {
            view = host.open(v => v.ordersList.length > 0)

            const order = { orderNo: "SWO2026NOID", orderDate: "2026-03-14", status: "PENDING",
                            customerId: "cus-001", customerCode: "VINAMILK", pickupLocation: "Kho A",
                            deliveryLocation: "Cảng B", charges: [] }
            if (data.tag !== "missing")
                order.id = data.id
            demoBackend.replyNext("/api/v1/orders", 200, JSON.stringify({ data: [order], total: 1 }))
            apiClient.fetchOrders()
            tryVerify(() => view.ordersList.length === 1, 10000)
            host.settle()
            view.selectOrder(view.ordersList[0])
            compare(view.formOrderNo, "SWO2026NOID")

            demoBackend.clearRequestLog()
            view.forceActiveFocus()
            keyClick(Qt.Key_F2)
            view.requestSave()
            view.changeOrderStatus(0, "COMPLETED")
            host.settle()
            compare(JSON.stringify(writes()), "[]")

            // Shown, not editable, and the form says why.
            const reason = i18n.t("common.noUsableId")
            verify(reason !== "common.noUsableId")
            compare(view.isNewMode, false)
            compare(view.saveError, reason)
            verify(findChild(view, "saveErrorText").visible)
            compare(findChild(view, "tabContentArea").enabled, false)

            i18n.language = "en"
            compare(i18n.t("common.noUsableId"),
                    "This record has no usable id: it is shown read-only and cannot be saved, deleted or have its status changed.")
        }
    }
}
