import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views"
import "../common"

// A whole new order typed through the form (general tab and both charge
// grids), saved to the demo backend and read back from it.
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

    property var readBack: null

    Connections {
        target: apiClient
        function onResponseReceived(requestId, success, data, statusCode, errorMsg) {
            if (requestId === "tstReadBack")
                top.readBack = { success: success, data: data }
        }
    }

    ViewHost { id: host; testCase: tc; component: viewComponent }

    TestCase {
        id: tc
        name: "OrdersFormSave"
        when: windowShown

        function init() {
            i18n.language = "vi"
            host.startFresh("admin")
        }

        function typeAndTab(text) {
            host.typeText(text)
            keyClick(Qt.Key_Tab)
        }

        function editCell(cell, text) {
            cell.forceActiveFocus()
            cell.selectAll()
            host.typeText(text)
            keyClick(Qt.Key_Return)
        }

        function test_type_save_and_read_back() {
            const view = host.open(v => v.ordersList.length > 0 && v.customersList.length > 0
                                   && Object.keys(v.fareMap).length > 0)
            verify(view.selectedOrder !== null)

            mouseClick(findChild(view, "btnNewOrder"))
            verify(view.isNewMode)
            compare(view.chargesList.length, 0)

            // General tab, field after field along the keyboard chain.
            // New leaves the caret in the date: the order number is the
            // program's own and takes no typing.
            const orderNo = view.formOrderNo
            verify(orderNo !== "")
            verify(findChild(view, "ordDateInput").activeFocus)
            keyClick(Qt.Key_Tab)
            typeAndTab("vinamilk")
            compare(view.formCustomerId, "cus-001")
            verify(view.formCustomerName !== "")
            keyClick(Qt.Key_Tab)
            typeAndTab(" Cat Lai ")
            typeAndTab("Kho A")
            typeAndTab("Cang B")
            typeAndTab("Depot C")
            typeAndTab("40'HC")
            typeAndTab("tclu1")
            typeAndTab("s1")
            typeAndTab("Maersk")
            typeAndTab("20 t")
            typeAndTab("51C-999")
            typeAndTab("Binh")
            typeAndTab("0909")
            host.typeText("giao gap")
            compare(view.formNotes, "giao gap")

            // Charges tab: a USD selling line and a VND buying line.
            mouseClick(findChild(view, "formTabButton1"))
            compare(view.currentTab, 1)
            const selling = findChild(view, "sellingGrid")
            const buying = findChild(view, "buyingGrid")
            mouseClick(findChild(selling, "addChargeButton"))
            mouseClick(findChild(buying, "addChargeButton"))
            host.polished(view)
            const s = selling.rowAt(0)
            const b = buying.rowAt(0)
            compare(s.custCodeCell.text, "VINAMILK")
            mouseClick(s.currencyBadge)
            editCell(s.qtyCell, "2")
            editCell(s.rateCell, "150.5")
            editCell(s.taxTypeCell, "10%")
            editCell(b.custCodeCell, "hoaphat")
            editCell(b.rateCell, "1,234,567")
            // The last cell is left while still typing: the save commits it.
            b.taxTypeCell.forceActiveFocus()
            b.taxTypeCell.selectAll()
            host.typeText("8%")
            compare(findChild(view, "profitTotalText").text, "7,042,933 ₫")

            mouseClick(findChild(view, "btnSaveOrder"))
            tryVerify(() => !view.isNewMode && view.selectedOrder !== null
                      && view.selectedOrder.orderNo === orderNo && !apiClient.isLoading, 10000)
            const id = view.selectedOrder.id
            verify(id !== undefined && id !== "")

            // The form shows the stored order again.
            compare(view.formDepotPickup, "Cat Lai")
            compare(view.formPickupLocation, "Kho A")
            compare(view.formContainerNo, "TCLU1")
            compare(view.chargesList.length, 2)
            compare(findChild(view, "sellingTotalText").text, "8,277,500 ₫")
            compare(findChild(view, "buyingTotalText").text, "1,333,332 ₫")
            compare(findChild(view, "profitTotalText").text, "6,944,168 ₫")

            top.readBack = null
            apiClient.get("orders/" + id, {}, "tstReadBack")
            tryVerify(() => top.readBack !== null, 10000)
            verify(top.readBack.success)
            const reply = top.readBack.data
            const ord = reply.data && reply.data.orderNo !== undefined ? reply.data : reply
            compare(ord.orderNo, orderNo)
            compare(ord.customerId, "cus-001")
            compare(ord.status, "PENDING")
            compare(ord.pickupLocation, "[Lấy rỗng: Cat Lai] Kho A")
            compare(ord.deliveryLocation, "Cang B [Trả rỗng: Depot C]")
            compare(ord.cargoDescription, "40'HC | Cont: TCLU1 | Seal: S1 | Hãng tàu: Maersk | TL: 20 t")
            compare(ord.notes, "giao gap")
            compare(ord.charges.length, 2)
            const sc = ord.charges.filter(c => c.chargeSide === "SELLING")[0]
            const bc = ord.charges.filter(c => c.chargeSide === "BUYING")[0]
            compare(sc.currencyCode, "USD")
            compare(sc.exchangeRate, 25000)
            compare(sc.quantity, 2)
            compare(sc.unitPrice, 150.5)
            compare(sc.foreignAmount, 301)
            compare(sc.vatPercent, 10)
            compare(sc.customerId, "cus-001")
            compare(bc.currencyCode, "VND")
            compare(bc.unitPrice, 1234567)
            compare(bc.vatPercent, 8)
            compare(bc.customerId, view.lookupCustomerByCode("HOAPHAT").id)
            compare(bc.fareCode, "LON")
        }
    }
}
