import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views"
import "../common"

// The orders screen against the demo backend: loading, the form's modes,
// the create, update and status-change requests, the toolbar gates and the
// CSV export.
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
        name: "OrdersView"
        when: windowShown

        property var view: null

        function openView() {
            // An account without the orders right gets the backend's refusal.
            view = host.open(v => v.ordersList.length > 0 || v.listLoadError !== "")
        }

        function indexOfOrder(id) {
            for (let i = 0; i < view.filteredOrders.length; ++i)
                if (view.filteredOrders[i].id === id)
                    return i
            return -1
        }

        function init() {
            i18n.language = "vi"
            host.startFresh("admin")
        }

        function test_first_load_asks_for_every_list_and_shows_the_first_order() {
            demoBackend.clearRequestLog()
            openView()
            const gets = host.requests("GET").map(r => r.path)
            verify(gets.indexOf("/api/v1/orders") >= 0, JSON.stringify(demoBackend.requestLog()).substring(0, 2000))
            verify(gets.indexOf("/api/v1/customers") >= 0)
            verify(gets.indexOf("/api/v1/trucks") >= 0)
            verify(gets.indexOf("/api/v1/orders/fares/list") >= 0)
            const fares = host.requests("GET", "/api/v1/orders/fares/list")[0]
            verify(String(fares.query).indexOf("includeInactive") < 0)
            verify(String(host.requests("GET", "/api/v1/orders")[0].query).indexOf("limit=100") >= 0)
            compare(view.isNewMode, false)
            compare(view.selectedOrder.id, view.ordersList[0].id)
            compare(view.formOrderNo, view.ordersList[0].orderNo)
            compare(view.tableRows.length, view.ordersList.length)
            verify(view.customersList.length > 0)
            verify(view.lookupCustomerByCode(" vinamilk ") !== null)
            compare(view.lookupFareName("trg"), "TRUCKING CHARGE")
        }

        function test_create_then_update_the_created_order() {
            openView()
            view.initNewOrder()
            compare(view.isNewMode, true)
            compare(view.currentTab, 0)
            const orderNo = view.formOrderNo
            verify(/^SWO\d{4}\d{3,}$/.test(orderNo), orderNo)
            view.setField("formCustomerId", "cus-001")
            view.setField("formCustomerCode", "VINAMILK")
            view.setField("formCustomerName", "Vinamilk")
            view.setField("formDepotPickup", " Depot A ")
            view.setField("formPickupLocation", " Kho B ")
            view.setField("formDeliveryLocation", "Cảng C")
            view.setField("formDepotDrop", "Depot D")
            view.setField("formContainerType", "40'HC")
            view.setField("formContainerNo", "TCLU7654321")
            view.setField("formNotes", "  giao gấp ")
            view.addChargeItem("SELLING")
            view.addChargeItem("BUYING")
            const sell = view.getChargesBySide("SELLING")[0]
            const buy = view.getChargesBySide("BUYING")[0]
            view.updateChargeFieldById(sell.id, "unitPrice", 1000000)
            view.updateChargeFieldById(sell.id, "taxType", "8%")
            view.updateChargeFieldById(buy.id, "currencyCode", "USD")
            view.updateChargeFieldById(buy.id, "unitPrice", 10)
            compare(view.totalSelling, 1080000)
            compare(view.totalBuying, 250000)
            compare(view.grossProfit, 830000)

            demoBackend.clearRequestLog()
            view.requestSave()
            tryVerify(() => host.requests("POST", "/api/v1/orders").length === 1, 10000)
            const body = host.bodyOf(host.requests("POST", "/api/v1/orders")[0])
            compare(body.orderNo, orderNo)
            compare(body.customerId, "cus-001")
            compare(body.truckId, null)
            compare(body.status, "PENDING")
            compare(body.pickupLocation, "[Lấy rỗng: Depot A] Kho B")
            compare(body.deliveryLocation, "Cảng C [Trả rỗng: Depot D]")
            compare(body.cargoDescription, "40'HC | Cont: TCLU7654321")
            compare(body.currencyCode, "VND")
            compare(body.exchangeRate, 1)
            compare(body.notes, "giao gấp")
            compare(body.charges, [
                { chargeSide: "SELLING", customerId: "cus-001", fareCode: "TRG", fareName: "TRUCKING CHARGE", quantity: 1,
                  unit: "Cont", unitPrice: 1000000, foreignAmount: 0, vatPercent: 8, currencyCode: "VND",
                  exchangeRate: 1, notes: "" },
                { chargeSide: "BUYING", customerId: "cus-001", fareCode: "LON", fareName: "LIFT ON CHARGE", quantity: 1,
                  unit: "Cont", unitPrice: 10, foreignAmount: 10, vatPercent: 0, currencyCode: "USD",
                  exchangeRate: 25000, notes: "" }
            ])

            // The form now holds the created order, read back from the backend.
            tryVerify(() => !view.isNewMode && view.selectedOrder && view.selectedOrder.orderNo === orderNo
                      && view.selectedOrder.charges !== undefined, 10000)
            host.settle()
            const createdId = view.selectedOrder.id
            verify(createdId)
            compare(view.formDepotPickup, "Depot A")
            compare(view.formPickupLocation, "Kho B")
            compare(view.formContainerNo, "TCLU7654321")
            compare(view.chargesList.length, 2)
            compare(view.totalSelling, 1080000)

            // A second save updates it instead of creating a copy.
            demoBackend.clearRequestLog()
            view.setField("formNotes", "đã sửa")
            view.requestSave()
            tryVerify(() => host.requests("PATCH").length === 1, 10000)
            compare(host.requests("POST", "/api/v1/orders").length, 0)
            const patch = host.requests("PATCH")[0]
            compare(patch.path, "/api/v1/orders/" + createdId)
            compare(host.bodyOf(patch).notes, "đã sửa")
            compare(host.bodyOf(patch).cargoDescription, "40'HC | Cont: TCLU7654321")
            host.settle()
        }

        function test_f2_saves_the_cell_being_edited() {
            openView()
            view.initNewOrder()
            view.setField("formPickupLocation", "Kho A")
            view.setField("formDeliveryLocation", "Cảng B")
            view.addChargeItem("SELLING")
            view.currentTab = 1
            let cell = null
            tryVerify(() => (cell = findChild(view, "rowRateInput")) !== null && cell.visible, 5000)
            cell.forceActiveFocus()
            cell.selectAll()
            keyClick(Qt.Key_7)
            keyClick(Qt.Key_5)
            keyClick(Qt.Key_0)
            verify(cell.activeFocus)
            demoBackend.clearRequestLog()
            keyClick(Qt.Key_F2)
            tryVerify(() => host.requests("POST", "/api/v1/orders").length === 1, 10000)
            const body = host.bodyOf(host.requests("POST", "/api/v1/orders")[0])
            compare(body.charges.length, 1)
            compare(body.charges[0].unitPrice, 750)
            compare(view.totalSelling, 750)
            host.settle()
        }

        function test_new_order_survives_any_orders_reply() {
            openView()
            view.initNewOrder()
            const no = view.formOrderNo
            view.setField("formPickupLocation", "Đang gõ")
            view.addChargeItem("SELLING")
            apiClient.fetchOrders()
            host.settle()
            compare(view.isNewMode, true)
            compare(view.formOrderNo, no)
            compare(view.formPickupLocation, "Đang gõ")
            compare(view.chargesList.length, 1)
            verify(view.selectedOrder === null)
        }

        function test_status_change_and_form_follows() {
            openView()
            const target = view.ordersList.filter(o => o.status === "PENDING")[0]
            verify(target)
            view.selectOrder(target)
            compare(view.formStatus, "PENDING")
            view.searchText = "zzz-no-match"
            view.applyFilter()
            view.searchText = ""
            view.activeStatusFilter = "PENDING"
            view.applyFilter()
            const idx = indexOfOrder(target.id)
            verify(idx >= 0)
            // The table reports a row by its place in the whole list.
            const at = view.ordersList.findIndex(o => o.id === target.id)

            demoBackend.clearRequestLog()
            const menu = findChild(view, "ordersContextMenu")
            verify(menu)
            menu.selectedRowIndex = at
            menu.selectedRowData = view.tableRows[idx]
            const entry = findChild(view, "menuStatusInTransit")
            if (entry)
                entry.triggered()
            else
                view.changeOrderStatus(at, "IN_TRANSIT")
            tryVerify(() => host.requests("PATCH").length === 1, 10000)
            const r = host.requests("PATCH")[0]
            compare(r.path, "/api/v1/orders/" + target.id)
            compare(host.bodyOf(r), { status: "IN_TRANSIT" })
            tryCompare(view, "formStatus", "IN_TRANSIT", 10000)
            host.settle()
            compare(view.activeStatusFilter, "PENDING", "the chip stays")
            verify(indexOfOrder(target.id) < 0, "the order left the Pending list")

            // A later save keeps the new status.
            demoBackend.clearRequestLog()
            view.requestSave()
            tryVerify(() => host.requests("PATCH").length === 1, 10000)
            compare(host.bodyOf(host.requests("PATCH")[0]).status, "IN_TRANSIT")
            host.settle()
            view.activeStatusFilter = ""
            view.applyFilter()
        }

        function test_status_change_keeps_the_order_being_typed() {
            openView()
            const target = view.ordersList[0]
            view.initNewOrder()
            const no = view.formOrderNo
            view.setField("formPickupLocation", "Đang gõ")
            view.addChargeItem("BUYING")
            demoBackend.clearRequestLog()
            view.changeOrderStatus(indexOfOrder(target.id), "COMPLETED")
            tryVerify(() => host.requests("PATCH").length === 1, 10000)
            tryVerify(() => host.requests("GET", "/api/v1/orders").length === 1, 10000)
            host.settle()
            compare(view.isNewMode, true)
            verify(view.selectedOrder === null)
            compare(view.formOrderNo, no)
            compare(view.formPickupLocation, "Đang gõ")
            compare(view.chargesList.length, 1)
            compare(view.ordersList.filter(o => o.id === target.id)[0].status, "COMPLETED")
        }

        // A status change the backend refuses says why, whatever the form shows.
        function test_refused_status_change_shows_the_reason() {
            openView()
            const target = view.ordersList[1]
            view.selectOrder(view.ordersList[0])
            compare(view.saveError, "")
            demoBackend.failNext("/orders/" + target.id, 409, "Tháng 2026-08 đã khóa sổ")
            view.changeOrderStatus(indexOfOrder(target.id), "COMPLETED")
            tryCompare(view, "saveError", "Đơn " + target.orderNo + ": chưa đổi được trạng thái: Tháng 2026-08 đã khóa sổ", 10000)
            verify(findChild(view, "saveErrorText").visible)
            host.settle()
        }

        function test_update_of_a_stored_order_round_trips() {
            openView()
            const stored = view.ordersList.filter(o => o.id === "ord-001")[0]
            verify(stored)
            view.selectOrder(stored)
            compare(view.formDepotPickup, "Cảng Cát Lái")
            compare(view.formContainerType, "40'HC")
            compare(view.formSealNo, "VN884211")
            demoBackend.clearRequestLog()
            view.saveOrder()
            tryVerify(() => host.requests("PATCH").length === 1, 10000)
            const r = host.requests("PATCH")[0]
            compare(r.path, "/api/v1/orders/ord-001")
            const b = host.bodyOf(r)
            compare(b.pickupLocation, stored.pickupLocation)
            compare(b.deliveryLocation, stored.deliveryLocation)
            compare(b.cargoDescription, stored.cargoDescription)
            compare(b.charges.length, stored.charges.length)
            for (let i = 0; i < b.charges.length; ++i) {
                verify(b.charges[i].localAmount === undefined && b.charges[i].totalAmount === undefined
                       && b.charges[i].id === undefined && b.charges[i].taxType === undefined)
                compare(b.charges[i].chargeSide, stored.charges[i].chargeSide)
                compare(b.charges[i].unitPrice, stored.charges[i].unitPrice)
            }
            verify(b.customerCode === undefined && b.plateNumber === undefined && b.totalSellingAmount === undefined)
            host.settle()
        }

        function test_refused_save_sends_nothing_data() {
            return [
                { tag: "blank number", field: "formOrderNo", value: "   " },
                { tag: "blank loading place", field: "formPickupLocation", value: "  " },
                { tag: "blank unloading place", field: "formDeliveryLocation", value: "" }
            ]
        }
        function test_refused_save_sends_nothing(data) {
            openView()
            view.currentTab = 1
            view.setField(data.field, data.value)
            demoBackend.clearRequestLog()
            view.requestSave()
            compare(view.currentTab, 0)
            host.settle()
            compare(host.requests("POST").length + host.requests("PATCH").length, 0)
        }

        function test_cancel_and_empty_list() {
            openView()
            view.initNewOrder()
            view.cancelEdit()
            compare(view.isNewMode, false)
            compare(view.selectedOrder.id, view.ordersList[0].id)
            // An empty orders reply starts a new order numbered ...001.
            view.formSession.clear()
            apiClient.ordersFetched([])
            compare(view.isNewMode, true)
            verify(/001$/.test(view.formOrderNo), view.formOrderNo)
            compare(view.tableRows.length, 0)
            view.cancelEdit()
            compare(view.isNewMode, false)
        }

        function test_search_and_chips_from_the_toolbar() {
            openView()
            const input = findChild(view, "orderSearchInput")
            verify(input)
            input.text = "phước long"
            verify(view.tableRows.length >= 1)
            verify(view.tableRows.every(r => r.route.indexOf("Trả rỗng") < 0))
            input.text = ""
            const chip = findChild(view, "statusChip_COMPLETED")
            verify(chip)
            mouseClick(chip)
            compare(view.activeStatusFilter, "COMPLETED")
            verify(view.tableRows.length > 0 && view.tableRows.every(r => r.status === "COMPLETED"))
            mouseClick(findChild(view, "statusChip_ALL"))
            compare(view.tableRows.length, view.ordersList.length)
        }

        function test_table_events_and_row_menu() {
            openView()
            const table = findChild(view, "ordersMasterTable")
            verify(table)
            compare(table.totalCount, view.ordersList.length)
            view.currentTab = 1
            table.rowClicked(2, view.tableRows[2])
            compare(view.selectedOrder.id, view.filteredOrders[2].id)
            compare(view.currentTab, 1, "a click keeps the form tab")
            table.rowClicked(99, null)
            compare(view.selectedOrder.id, view.filteredOrders[2].id, "an index outside the list is ignored")
            table.rowDoubleClicked(3, view.tableRows[3])
            compare(view.selectedOrder.id, view.filteredOrders[3].id)
            compare(view.currentTab, 0)

            const menu = findChild(view, "ordersContextMenu")
            verify(table.customContextMenu === menu)
            menu.selectedRowIndex = 1
            menu.selectedRowData = view.tableRows[1]
            view.currentTab = 1
            findChild(view, "menuCopyOrderNo").triggered()
            compare(dataExchangeService.getFromClipboard(), view.tableRows[1].orderNo)
            findChild(view, "menuCopyRoute").triggered()
            compare(dataExchangeService.getFromClipboard(), view.tableRows[1].route)
            compare(view.selectedOrder.id, view.filteredOrders[3].id, "the menu alone leaves the form")
            findChild(view, "menuViewOrder").triggered()
            compare(view.selectedOrder.id, view.filteredOrders[1].id)
            compare(view.currentTab, 0)
        }

        // Only the writes the role grants are offered: [New, Save, Cancel,
        // Export, status change] with an order shown (Save of an order that
        // exists needs "edit"); after F1, Save is a create.
        function test_toolbar_gates_data() {
            return [
                { tag: "admin", user: "admin", pass: "Admin@2026", shown: [true, true, true, true, true], saveNew: true },
                { tag: "staff creates only", user: "nhanvien", pass: "NhanVien@2026",
                  shown: [true, false, false, false, false], saveNew: true },
                { tag: "staff without permissions", user: "noperm", pass: "Demo@2026",
                  shown: [false, false, false, false, false], saveNew: false },
                { tag: "accountant exports only", user: "ketoan", pass: "KeToan@2026",
                  shown: [false, false, false, true, false], saveNew: false }
            ]
        }
        function test_toolbar_gates(data) {
            host.signIn(data.user, data.pass)
            openView()
            compare(view.listLoadError !== "", data.user === "noperm")
            if (view.isNewMode && view.filteredOrders.length > 0)
                view.selectOrder(view.filteredOrders[0])
            const names = ["btnNewOrder", "btnSaveOrder", "btnCancelOrder", "btnExportOrders"]
            for (let i = 0; i < names.length; ++i)
                compare(findChild(view, names[i]).visible, data.shown[i], names[i])
            verify(findChild(view, "btnRefreshOrders").visible)
            const menu = findChild(view, "ordersContextMenu")
            menu.popup()
            tryCompare(menu, "opened", true)
            for (const entry of [["menuStatusInTransit", 4], ["menuStatusCompleted", 4], ["menuStatusCancelled", 4],
                                 ["menuExportOrders", 3], ["menuViewOrder", -1], ["menuRefreshOrders", -1]]) {
                const it = findChild(view, entry[0])
                verify(it, entry[0])
                compare(it.visible, entry[1] < 0 ? true : data.shown[entry[1]], entry[0])
            }
            menu.close()
            // F1 does nothing for a user without the New button.
            const wasNew = view.isNewMode
            keyClick(Qt.Key_F1)
            compare(view.isNewMode, data.shown[0] ? true : wasNew)
            compare(findChild(view, "btnSaveOrder").visible, data.saveNew)
        }

        function test_csv_export() {
            openView()
            findChild(view, "orderSearchInput").text = "SWO2611001"
            compare(view.tableRows.length, 1)
            const result = view.exportToExcel()
            verify(result && result.success, JSON.stringify(result))
            verify(/^Vesk_DonHang_VanDon_\d{8}_\d{6}(_\d+)?\.csv$/.test(result.fileName), result.fileName)
            const xhr = new XMLHttpRequest()
            xhr.open("GET", "file://" + result.filePath, false)
            xhr.responseType = "arraybuffer"
            xhr.send()
            const bytes = new Uint8Array(xhr.response)
            compare([bytes[0], bytes[1], bytes[2]], [0xEF, 0xBB, 0xBF], "UTF-8 byte-order mark")
            let s = ""
            for (let i = 3; i < bytes.length; ++i)
                s += "%" + (bytes[i] < 16 ? "0" : "") + bytes[i].toString(16)
            const content = decodeURIComponent(s)
            const lines = content.split("\r\n")
            compare(lines[0], "Mã vận đơn,Ngày lập,Khách hàng,Lộ trình,Biển số xe,Doanh thu bán,Chi phí mua,Lợi nhuận gộp,Trạng thái")
            const row = view.tableRows[0]
            const q = v => /[",\r\n]/.test(v) ? "\"" + v.replace(/"/g, "\"\"") + "\"" : v
            compare(lines[1], [row.orderNo, row.orderDate, row.customerName, row.route, row.truckPlate,
                               row.sellingText, row.buyingText, row.profitText, row.status].map(q).join(","))
            verify(lines[1].indexOf(" ₫") > 0)
            compare(lines.length, 3, "header, one row, final line end")
            compare(lines[2], "")
        }

        // Choosing another order or New (F1) while typing is not stored
        // asks first: Esc stays (nothing thrown away, nothing sent), Enter
        // saves the typing and then goes on. Nothing typed: no question.
        function test_asks_before_typing_is_thrown_away() {
            openView()
            const table = findChild(view, "ordersMasterTable")
            const ask = findChild(view, "discardAsk")
            verify(table && ask)
            const ids = view.filteredOrders.map(o => o.id)
            table.rowClicked(1, view.tableRows[1])
            verify(!ask.open)
            compare(view.selectedOrder.id, ids[1])

            const notes = findChild(view, "ordNotesInput")
            notes.forceActiveFocus()
            notes.selectAll()
            host.typeText("doi ghi chu")
            demoBackend.clearRequestLog()
            table.rowClicked(2, view.tableRows[2])
            verify(ask.open)
            compare(view.selectedOrder.id, ids[1])
            keyClick(Qt.Key_Escape)
            verify(!ask.open)
            compare(view.selectedOrder.id, ids[1])
            compare(view.formNotes, "doi ghi chu")
            keyClick(Qt.Key_F1)
            verify(ask.open, "New asks too")
            keyClick(Qt.Key_Escape)
            verify(!view.isNewMode)
            compare(view.formNotes, "doi ghi chu")
            compare(host.requests("PATCH").length + host.requests("POST").length, 0)

            table.rowClicked(2, view.tableRows[2])
            verify(ask.open)
            keyClick(Qt.Key_Return)
            tryVerify(() => !ask.open, 10000)
            const patches = host.requests("PATCH", "/api/v1/orders/" + ids[1])
            compare(patches.length, 1)
            compare(host.bodyOf(patches[0]).notes, "doi ghi chu")
            compare(view.selectedOrder.id, ids[2])
            host.settle()

            notes.forceActiveFocus()
            notes.selectAll()
            host.typeText("ghi chu hai")
            demoBackend.clearRequestLog()
            keyClick(Qt.Key_F1)
            verify(ask.open)
            keyClick(Qt.Key_Return)
            tryVerify(() => view.isNewMode, 10000)
            compare(host.requests("PATCH", "/api/v1/orders/" + ids[2]).length, 1)
            compare(host.bodyOf(host.requests("PATCH", "/api/v1/orders/" + ids[2])[0]).notes, "ghi chu hai")
            compare(host.requests("POST").length, 0)
            verify(!ask.open)
            host.settle()

            // Discard throws the typing away and goes on, sending nothing.
            notes.forceActiveFocus()
            host.typeText("bo di")
            demoBackend.clearRequestLog()
            table.rowClicked(3, view.tableRows[3])
            verify(ask.open)
            mouseClick(findChild(ask, "btnAskDiscard"))
            verify(!ask.open)
            verify(!view.isNewMode)
            compare(view.selectedOrder.id, view.filteredOrders[3].id)
            verify(!view.formSession.dirty)
            host.settle()
            compare(host.requests("PATCH").length + host.requests("POST").length, 0)
        }
    }
}
