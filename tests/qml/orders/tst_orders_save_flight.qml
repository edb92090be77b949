import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views"
import "../common"

// Saves while the user goes on working: replies that arrive late, a reload
// that fails, refusals, order numbers past one list, and the plate that
// picks the truck.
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
        name: "OrdersSaveFlight"
        when: windowShown

        property var view: null

        function init() {
            i18n.language = "vi"
            host.startFresh("admin")
        }

        function openView() {
            view = host.open(v => v.ordersList.length > 0 && v.trucksList.length > 0)
        }

        function requests(method) {
            return demoBackend.requestLog().filter(r => r.method === method && r.path.indexOf("/api/v1/orders") === 0
                                                   && r.path.indexOf("/fares") < 0)
        }

        function newOrder(pickup) {
            view.initNewOrder()
            view.setField("formPickupLocation", pickup)
            view.setField("formDeliveryLocation", "Cảng Cát Lái")
        }

        function storedByNo(no) {
            return demoBackend.snapshot().orders.filter(o => o.orderNo === no)
        }

        function test_typing_during_a_pending_create_stays() {
            openView()
            newOrder("Kho A")
            const no = view.formOrderNo
            demoBackend.clearRequestLog()
            demoBackend.delayNext("/api/v1/orders", 400)
            view.requestSave()
            // Typed while the create is on its way.
            view.setField("formNotes", "gõ trong lúc lưu")
            view.setField("formContainerNo", "TCLU1")
            tryVerify(() => !view.isNewMode && view.selectedOrder !== null, 10000)
            host.settle()
            const createdId = view.selectedOrder.id
            verify(createdId)
            compare(view.formOrderNo, no)
            compare(view.formNotes, "gõ trong lúc lưu")
            compare(view.formContainerNo, "TCLU1")
            // The next save updates the created order with what was typed.
            demoBackend.clearRequestLog()
            view.requestSave()
            tryVerify(() => requests("PATCH").length === 1, 10000)
            compare(requests("PATCH")[0].path, "/api/v1/orders/" + createdId)
            compare(host.bodyOf(requests("PATCH")[0]).notes, "gõ trong lúc lưu")
            host.settle()
        }

        // A charge cell typed but not committed while the create is on its
        // way is part of the form: the reply and the reload leave it, and
        // the next save sends it; a save that waits for another one sends
        // the cell as it stands when its turn comes.
        function test_charge_cell_typed_during_a_pending_create() {
            openView()
            newOrder("Kho A")
            view.addChargeItem("SELLING")
            view.currentTab = 1
            let cell = null
            tryVerify(() => (cell = findChild(view, "rowRateInput")) !== null && cell.visible, 5000)
            demoBackend.clearRequestLog()
            demoBackend.delayNext("/api/v1/orders", 500)
            view.requestSave()
            cell.forceActiveFocus()
            cell.selectAll()
            keyClick(Qt.Key_7)
            keyClick(Qt.Key_5)
            keyClick(Qt.Key_0)
            tryVerify(() => !view.isNewMode && view.selectedOrder !== null, 10000)
            host.settle()
            const createdId = view.selectedOrder.id
            verify(createdId)
            verify(findChild(view, "rowRateInput") === cell, "the cell's row was kept")
            verify(cell.activeFocus)
            compare(cell.text, "750")
            view.requestSave()
            tryVerify(() => requests("PATCH").length === 1, 10000)
            compare(requests("POST").length, 1)
            compare(requests("PATCH")[0].path, "/api/v1/orders/" + createdId)
            compare(host.bodyOf(requests("PATCH")[0]).charges[0].unitPrice, 750)
            host.settle()

            // Typed again, not committed, and saved while a save is on its way.
            cell = findChild(view, "rowRateInput")
            view.setField("formNotes", "lần hai")
            demoBackend.clearRequestLog()
            demoBackend.delayNext("/api/v1/orders", 500)
            view.requestSave()
            cell.forceActiveFocus()
            cell.selectAll()
            keyClick(Qt.Key_8)
            keyClick(Qt.Key_0)
            keyClick(Qt.Key_0)
            view.saveOrder()
            tryVerify(() => requests("PATCH").length === 2, 10000)
            host.settle()
            compare(requests("PATCH").map(r => host.bodyOf(r).charges[0].unitPrice), [750, 800])
            compare(requests("PATCH").map(r => r.path), ["/api/v1/orders/" + createdId, "/api/v1/orders/" + createdId])
            compare(findChild(view, "rowRateInput").text, "800")
        }

        function test_new_order_during_a_pending_create_then_failed_reload() {
            openView()
            newOrder("Kho thứ nhất")
            const first = view.formOrderNo
            demoBackend.clearRequestLog()
            demoBackend.delayNext("/api/v1/orders", 400)
            // The reload after the create fails.
            demoBackend.failNextAt("GET", "/api/v1/orders", 500, "Máy chủ bận")
            view.requestSave()
            keyClick(Qt.Key_F1)
            verify(view.isNewMode)
            const second = view.formOrderNo
            verify(second !== first, second)
            view.setField("formPickupLocation", "Kho thứ hai")
            view.setField("formDeliveryLocation", "Cảng thứ hai")
            tryVerify(() => requests("POST").length === 1 && requests("GET").length >= 1, 10000)
            host.settle()
            compare(storedByNo(first).length, 1)
            // The second order is still the one on screen, still new.
            verify(view.isNewMode)
            verify(view.selectedOrder === null)
            compare(view.formOrderNo, second)
            compare(view.formPickupLocation, "Kho thứ hai")
            compare(view.saveError, "")

            keyClick(Qt.Key_F2)
            tryVerify(() => requests("POST").length === 2, 10000)
            host.settle()
            compare(requests("PATCH").length, 0, "no update to the first order")
            compare(host.bodyOf(requests("POST")[1]).orderNo, second)
            const stored = storedByNo(first)[0]
            compare(stored.pickupLocation, "Kho thứ nhất")
            compare(storedByNo(second).length, 1)
        }

        function test_refused_saves_show_the_message() {
            openView()
            // A create under a number the backend holds already.
            newOrder("Kho A")
            view.setField("formOrderNo", view.ordersList[0].orderNo)
            view.setField("formNotes", "giữ nguyên")
            const banner = findChild(view, "saveErrorText")
            verify(banner)
            view.requestSave()
            tryVerify(() => view.saveError !== "", 10000)
            host.settle()
            verify(view.saveError.indexOf(view.ordersList[0].orderNo) >= 0, view.saveError)
            compare(banner.text, view.saveError)
            verify(banner.visible)
            verify(!findChild(view, "screenTitle").visible)
            // Nothing else changes.
            verify(view.isNewMode)
            compare(view.formNotes, "giữ nguyên")

            // The next save clears it.
            demoBackend.delayNext("/api/v1/orders", 300)
            view.setField("formOrderNo", "SWO-REFUSE-1")
            view.requestSave()
            compare(view.saveError, "")
            verify(!banner.visible)
            tryVerify(() => !view.isNewMode, 10000)
            host.settle()

            // A refused update shows its message until the next order.
            demoBackend.failNextAt("PATCH", "/api/v1/orders/" + view.selectedOrder.id, 403, "Bạn không có quyền sửa đơn hàng")
            view.requestSave()
            tryCompare(view, "saveError", "Bạn không có quyền sửa đơn hàng", 10000)
            verify(banner.visible)
            view.initNewOrder()
            compare(view.saveError, "")
            host.settle()
        }

        function test_numbers_stay_unique_past_one_list() {
            openView()
            const now = new Date()
            const prefix = "SWO" + String(now.getFullYear() % 100).padStart(2, "0")
                    + String(now.getMonth() + 1).padStart(2, "0")
            for (let i = 1; i <= 150; ++i) {
                apiClient.post("/orders", { orderNo: prefix + String(i).padStart(3, "0"),
                                   pickupLocation: "Kho", deliveryLocation: "Cảng" }, "tstSeed")
            }
            tryVerify(() => demoBackend.snapshot().orders.length >= 150, 20000)
            host.settle()
            view.loadData()
            host.settle()
            compare(view.ordersList.length, 100)
            view.initNewOrder()
            compare(view.formOrderNo, prefix + "151")
            view.setField("formPickupLocation", "Kho")
            view.setField("formDeliveryLocation", "Cảng")
            view.requestSave()
            tryVerify(() => !view.isNewMode, 10000)
            host.settle()
            compare(view.saveError, "")
            compare(storedByNo(prefix + "151").length, 1)
            view.initNewOrder()
            compare(view.formOrderNo, prefix + "152")
        }

        function test_plate_picks_the_truck_data() {
            return [
                { tag: "as stored", typed: "51C-123.45", truckId: "trk-001" },
                { tag: "case and blanks", typed: " 51c - 123.45", truckId: "trk-001" },
                { tag: "space for the dash", typed: "51C 123.45", truckId: "trk-001" },
                { tag: "none", typed: "99Z-000.00", truckId: "" }
            ]
        }
        function test_plate_picks_the_truck(data) {
            openView()
            const stored = view.ordersList[0]
            view.selectOrder(stored)
            // The form shows another fleet truck with its driver and phone.
            view.setField("formTruckId", "trk-002")
            view.setField("formDriverName", "Trần Quốc Tuấn")
            view.setField("formDriverPhone", "0912 345 678")
            const plate = findChild(view, "ordTruckInput")
            verify(plate)
            plate.forceActiveFocus()
            plate.selectAll()
            for (let i = 0; i < data.typed.length; ++i)
                keyClick(data.typed[i])
            compare(view.formTruckPlate, data.typed)
            compare(view.formTruckId, data.truckId)
            const notice = findChild(view, "ordPlateNotice")
            if (data.truckId !== "") {
                compare(view.formDriverName, "Nguyễn Văn Hùng")
                compare(view.formDriverPhone, "0901 234 567")
                compare(notice.visible, false)
            } else {
                // The previous truck's driver and phone go with it, and the
                // form says the order has no truck.
                compare(view.formDriverName, "")
                compare(view.formDriverPhone, "")
                verify(notice.visible)
                compare(notice.text, "không có xe mang biển số này trong đội xe: đơn hàng được lưu không kèm xe")
            }
            demoBackend.clearRequestLog()
            view.requestSave()
            tryVerify(() => requests("PATCH").length === 1, 10000)
            compare(host.bodyOf(requests("PATCH")[0]).truckId, data.truckId === "" ? null : data.truckId)
            host.settle()
            if (data.truckId !== "") {
                // The stored order now names the truck, and the form shows it.
                view.selectOrder(view.ordersList.filter(o => o.id === stored.id)[0])
                compare(view.formTruckPlate, "51C-123.45")
                compare(view.formDriverName, "Nguyễn Văn Hùng")
                compare(view.formDriverPhone, "0901 234 567")
            }
        }

        function test_row_menu_shows_ampersand() {
            openView()
            const entry = findChild(view, "menuViewOrder")
            verify(entry)
            compare(entry.contentItem.textFormat, Text.PlainText)
            compare(entry.contentItem.text, "Xem & Chỉnh sửa đơn hàng (Edit)")
        }
    }
}
