import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views"
import "../common"

// The form session is the order form's only store: its fields, put back
// into a new view's session over the same order (or over a new one), bring
// back the whole form as typed: the fields, the charge lines and the text of
// a charge cell typed but not committed. A save then sends what was typed.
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
        name: "OrdersFormRestore"
        when: windowShown

        property var view: null

        function init() {
            i18n.language = "vi"
            host.startFresh("admin")
        }

        function openView() {
            view = host.open(v => v.ordersList.length > 0 && v.trucksList.length > 0)
        }

        // Types into a form box by keys, as a user does (the text replaces
        // what the box held).
        function typeInto(name, text) {
            const input = findChild(view, name)
            verify(input, name)
            input.forceActiveFocus()
            input.selectAll()
            host.typeText(text)
        }

        function grid(side) {
            return findChild(view, side === "BUYING" ? "buyingGrid" : "sellingGrid")
        }

        function requests(method) {
            return demoBackend.requestLog().filter(r => r.method === method && r.path.indexOf("/api/v1/orders") === 0)
        }

        // The user's work: fields by keys, a charge line added and a cell of
        // it committed, another cell left typed but not committed (the caret
        // still in it).
        function typeWork() {
            typeInto("ordLoadingInput", "Kho Go Tay")
            typeInto("ordUnloadingInput", "Cang Go Tay")
            typeInto("ordContNoInput", "TCLU9988776")
            typeInto("ordNotesInput", "ghi chu chua luu")
            view.currentTab = 1
            waitForRendering(view)
            const before = view.getChargesBySide("SELLING").length
            mouseClick(findChild(grid("SELLING"), "addChargeButton"))
            tryCompare(view.getChargesBySide("SELLING"), "length", before + 1)
            host.polished(view)
            const row = grid("SELLING").rowAt(before)
            row.qtyCell.forceActiveFocus()
            row.qtyCell.selectAll()
            host.typeText("3")
            keyClick(Qt.Key_Return)
            compare(view.getChargesBySide("SELLING")[before].quantity, 3)
            row.rateCell.forceActiveFocus()
            row.rateCell.selectAll()
            host.typeText("450000")
            verify(row.rateCell.activeFocus, "the typed rate is not committed yet")
            return before
        }

        // What the restored view shows, box by box and cell by cell.
        function checkShown(at) {
            compare(findChild(view, "ordLoadingInput").text, "Kho Go Tay")
            compare(findChild(view, "ordUnloadingInput").text, "Cang Go Tay")
            compare(findChild(view, "ordContNoInput").text, "TCLU9988776")
            compare(findChild(view, "ordNotesInput").text, "ghi chu chua luu")
            compare(view.formNotes, "ghi chu chua luu")
            view.currentTab = 1
            host.polished(view)
            compare(view.getChargesBySide("SELLING").length, at + 1)
            const row = grid("SELLING").rowAt(at)
            verify(row)
            compare(row.qtyCell.text, "3")
            compare(row.rateCell.text, "450000", "the uncommitted cell shows as typed")
            verify(view.formSession.dirty)
        }

        // The restored form saves what was typed, the uncommitted cell
        // taken as committed.
        function checkSaved(method, at) {
            demoBackend.clearRequestLog()
            view.currentTab = 0
            view.requestSave()
            tryVerify(() => requests(method).length === 1, 10000)
            const body = host.bodyOf(requests(method)[0])
            compare(body.pickupLocation.indexOf("Kho Go Tay") >= 0, true, body.pickupLocation)
            compare(body.notes, "ghi chu chua luu")
            verify(body.cargoDescription.indexOf("TCLU9988776") >= 0, body.cargoDescription)
            const sold = body.charges.filter(c => c.chargeSide === "SELLING")
            compare(sold.length, at + 1)
            compare([sold[at].quantity, sold[at].unitPrice], [3, 450000])
            tryCompare(apiClient, "isLoading", false, 10000)
        }

        function test_a_stored_order_comes_back_as_typed() {
            openView()
            const record = view.ordersList[1]
            view.selectOrder(record)
            const at = typeWork()
            const taken = view.formSession.fields
            verify(view.formSession.dirty)
            host.close(view)

            openView()
            const again = view.ordersList.find(o => String(o.id) === String(record.id))
            verify(again)
            view.selectOrder(again)
            view.formSession.setFields(taken)
            compare(view.formSession.recordId, String(record.id))
            verify(!view.isNewMode)
            checkShown(at)
            checkSaved("PATCH", at)
        }

        function test_a_new_order_comes_back_as_typed() {
            openView()
            view.initNewOrder()
            const number = view.formOrderNo
            const at = typeWork()
            const taken = view.formSession.fields
            host.close(view)

            openView()
            view.initNewOrder()
            view.formSession.setFields(taken)
            verify(view.isNewMode)
            compare(view.formOrderNo, number)
            compare(findChild(view, "ordNoInput").text, number)
            checkShown(at)
            checkSaved("POST", at)
        }
    }
}
