import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "../common/money.js" as Money
import "../common/text.js" as Texts
import "../common/listlimit.js" as ListLimit
import "orders/orderchargelogic.js" as Charges
import "orders/orderlogic.js" as OrderLogic
import "orders/orderlistlogic.js" as ListLogic

// Work orders. The root shows the screen's state and operations under the
// names its parts share: OrderForm reads the form session (the form's only
// store), OrderSaves holds that session and the writes, OrdersLists the
// lists, OrdersFrame draws it all.
Item {
    id: root

    // ---- View state ---------------------------------------------------
    readonly property bool isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"

    // The orders as the last list brought them (records held in C++; the
    // script list is made when read).
    readonly property alias ordersList: lists.records
    // Why the order list could not be loaded; empty once a list arrives.
    readonly property string listLoadError: lists.feed.loadError
    // How many orders the server holds, when its last list told.
    readonly property var serverTotal: lists.feed.serverTotal
    readonly property alias selectedOrder: orderForm.selectedOrder
    readonly property alias isNewMode: orderForm.isNewMode
    property alias currentTab: frame.currentTab
    readonly property alias chargesList: orderForm.chargesList
    property alias defaultUsdRate: frame.defaultUsdRate

    // ---- Form -----------------------------------------------------------
    // Read-only: a change goes through setField (or the form's operations)
    // into the session.
    readonly property FormSession formSession: saves.session
    OrderForm {
        id: orderForm
        session: saves.session
        saveNote: saves.saveNote
    }
    readonly property alias formOrderNo: orderForm.formOrderNo
    readonly property alias formOrderDate: orderForm.formOrderDate
    readonly property alias formCustomerId: orderForm.formCustomerId
    readonly property alias formCustomerCode: orderForm.formCustomerCode
    readonly property alias formCustomerName: orderForm.formCustomerName
    readonly property alias formTruckId: orderForm.formTruckId
    readonly property alias formTruckPlate: orderForm.formTruckPlate
    readonly property alias formDriverName: orderForm.formDriverName
    readonly property alias formDriverPhone: orderForm.formDriverPhone
    readonly property alias formStatus: orderForm.formStatus
    readonly property alias formCurrency: orderForm.formCurrency
    readonly property alias formExchangeRate: orderForm.formExchangeRate
    readonly property alias formNotes: orderForm.formNotes
    readonly property alias formDepotPickup: orderForm.formDepotPickup
    readonly property alias formPickupLocation: orderForm.formPickupLocation
    readonly property alias formDeliveryLocation: orderForm.formDeliveryLocation
    readonly property alias formDepotDrop: orderForm.formDepotDrop
    readonly property alias formContainerType: orderForm.formContainerType
    readonly property alias formContainerNo: orderForm.formContainerNo
    readonly property alias formSealNo: orderForm.formSealNo
    readonly property alias formShippingLine: orderForm.formShippingLine
    readonly property alias formWeight: orderForm.formWeight
    readonly property alias formCargoDescription: orderForm.formCargoDescription
    property alias saveError: orderForm.saveError

    function setField(name, value) { orderForm.set(name, value) }

    // ---- Lists --------------------------------------------------------
    // The orders that pass the search, the chip and the table's filters, and
    // their rows, in list order: made when read.
    readonly property alias filteredOrders: lists.shownRecords
    readonly property alias tableRows: lists.shownRows
    readonly property var customersList: lists.lookups.customers
    readonly property var customerByCode: lists.lookups.customerByCode
    readonly property var trucksList: lists.lookups.trucks
    readonly property var faresList: lists.lookups.fares
    readonly property var fareMap: lists.lookups.fareMap
    property alias activeStatusFilter: frame.statusFilter
    property alias searchText: frame.searchText
    readonly property var orderColumns: ListLogic.tableColumns(isEn)

    // ---- Totals of the charge lines (VAT included) ---------------------
    readonly property var chargeTotals: Charges.totals(chargesList)
    readonly property real totalSelling: chargeTotals.selling
    readonly property real totalBuying: chargeTotals.buying
    readonly property real grossProfit: chargeTotals.profit

    property alias verticalSplitRatio: frame.splitRatio

    // ---- Number and money text ------------------------------------------
    function formatNum(value, decimals) { return Money.formatNum(value, decimals) }
    function parseNum(text) { return Money.parseNum(text) }
    function parseTaxRate(text) { return Money.parseTaxRate(text) }
    function formatVND(value) { return Money.formatVND(value) }

    // ---- Form operations ------------------------------------------------
    OrderSaves {
        id: saves
        isEn: root.isEn
        form: orderForm
        lists: lists
        defaultUsdRate: root.defaultUsdRate
        onListsWanted: root.loadData()
        onTabWanted: tab => root.currentTab = tab
    }

    function selectOrder(ord) {
        orderForm.load(ord, OrderLogic.formFromOrder(ord, OrderLogic.dateText(new Date()), defaultUsdRate))
        if (formSession.readOnly)
            saveError = Texts.translate(i18n, "common.noUsableId")
    }

    // The form shows a stored order with nothing of the user's in it.
    function showsStoredOrderUntouched() {
        return !isNewMode && !!selectedOrder && !formSession.holdsInput
    }

    function initNewOrder() {
        // A number still on its way to the backend is taken too.
        const taken = OrderLogic.orderNumbersOf(ordersList)
        for (const sent of formSession.inFlight()) {
            if (sent.id === "")
                taken.push(Texts.trimmed(sent.fields.formOrderNo).toUpperCase())
        }
        orderForm.startNew(OrderLogic.newOrderForm(new Date(), lists.orders.count, taken))
        currentTab = 0
    }

    // Back to the first order listed; with none, the form shows nothing.
    function cancelEdit() {
        if (lists.orders.count > 0)
            selectOrder(lists.orders.recordAt(0))
        else
            formSession.clear()
    }

    function formValues() { return orderForm.values() }

    function saveOrder() {
        return saves.save()
    }

    // Another order chosen, or New, while the form holds typing not yet
    // stored: asks first (Save, Discard or Stay), then goes on. Typing a
    // save on its way carries, or one waiting for it will, is not lost.
    function askBefore(go) {
        if (formSession.sendingShown || formSession.queued)
            go()
        else
            discardAsk.before(formSession, go, () => root.saveOrder())
    }

    // Save button and F2: the cell being edited is written back first, so
    // the order sent is the one on screen.
    function requestSave() {
        // The keys come back to where they were: F2 never loses the caret.
        const holder = root.Window.activeFocusItem
        frame.settleEditing()
        root.forceActiveFocus()
        orderForm.closePopups()
        saveOrder()
        if (holder && holder.visible)
            holder.forceActiveFocus()
    }

    // ---- Lists ----------------------------------------------------------
    function loadData() {
        lists.load()
    }

    // The proxy filters as its criteria change; nothing is left to do here.
    function applyFilter() {
    }

    OrdersLists {
        id: lists
        isEn: root.isEn
        searchText: root.searchText
        statusFilter: root.activeStatusFilter
        session: saves.session
        onArrived: root.ordersArrived()
        onArrivedWhileHeld: saves.listArrivedWhileHeld()
        // Nothing of the refused list stays on screen; typing does.
        onDropped: {
            if (root.showsStoredOrderUntouched())
                root.initNewOrder()
        }
    }

    function lookupCustomerByCode(code) { return ListLogic.lookupCustomer(customerByCode, code) }

    // The screen shows nothing either way; the result is handed back for
    // callers that want the file.
    function exportToExcel() {
        return lists.exportCsv()
    }

    function changeOrderStatus(index, status) {
        const ord = lists.orders.recordAt(index)
        if (ord)
            saves.changeStatus(ord, status)
    }

    // ---- Charge lines (each change writes a new list, see OrderForm) ----
    function lookupFareName(code) { return ListLogic.lookupFare(fareMap, code) }
    function getChargesBySide(side) { return Charges.linesOfSide(chargesList, side) }
    function chargeContext() { return saves.lineContext() }
    function addChargeItem(side) { orderForm.addLine(side, chargeContext()) }
    function removeChargeItem(id) { orderForm.removeLine(id) }
    function updateChargeFieldById(id, field, value) { orderForm.setLineField(id, field, value, chargeContext()) }
    function recalcCharge(line) { return Charges.recalcCharge(line, defaultUsdRate) }

    // ---- Backend replies --------------------------------------------------
    // A list reply (already in the model) while the form holds nothing of
    // the user's: the form shows the order shown as now listed (a created
    // one as listed); the first order when the form shows none.
    function ordersArrived() {
        if (lists.orders.count === 0) {
            initNewOrder()
            return
        }
        const listed = lists.storedOf(formSession.recordId)
        if (listed)
            selectOrder(listed)
        else if (!selectedOrder)
            selectOrder(lists.orders.recordAt(0))
    }

    Component.onCompleted: {
        loadData()
        // Typing kept from an earlier sign-in or run is shown, not sent.
        formSession.restoreDraft()
    }

    // ---- Frame ------------------------------------------------------------
    OrdersFrame {
        id: frame
        anchors.fill: parent
        isEn: root.isEn
        form: orderForm
        totalSelling: root.totalSelling
        totalBuying: root.totalBuying
        grossProfit: root.grossProfit
        customers: root.customersList
        customerByCode: root.customerByCode
        trucks: root.trucksList
        fareMap: root.fareMap
        columns: root.orderColumns
        rows: lists.shown
        orderCount: lists.shown.count
        loadError: root.listLoadError
        limitNotice: root.listLoadError !== "" ? "" : ListLimit.notice(lists.orders.count, root.serverTotal, root.isEn)
        onNewClicked: root.askBefore(() => {
            root.initNewOrder()
            frame.focusFirst()
        })
        onSaveClicked: root.requestSave()
        onCancelClicked: root.cancelEdit()
        onExportClicked: root.exportToExcel()
        onRefreshClicked: root.loadData()
        onChargeAdded: side => root.addChargeItem(side)
        onChargeRemoved: lineId => root.removeChargeItem(lineId)
        onChargeEdited: (lineId, field, value) => root.updateChargeFieldById(lineId, field, value)
        onChargeTyped: (lineId, field, key, text) => orderForm.setDraft(lineId, field, key, text)
        onOrderPicked: index => {
            const ord = lists.orders.recordAt(index)
            if (ord)
                root.askBefore(() => root.selectOrder(ord))
        }
        onStatusRequested: (index, status) => root.changeOrderStatus(index, status)
    }

    VeskDiscardAsk {
        id: discardAsk
        objectName: "discardAsk"
        anchors.fill: parent
        isEn: root.isEn
    }
}
