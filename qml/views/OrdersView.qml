import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "../common/money.js" as Money
import "../common/text.js" as Texts
import "../common/listlimit.js" as ListLimit
import "../common/savestate.js" as SaveState
import "orders/orderchargelogic.js" as Charges
import "orders/orderlogic.js" as OrderLogic
import "orders/orderlistlogic.js" as ListLogic

// Work orders. The root holds the screen's state and operations under the
// names its parts share; OrderForm, OrderWrites and OrdersFrame hold the rest.
Item {
    id: root

    // ---- View state ---------------------------------------------------
    readonly property bool isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"

    // The orders as the last list brought them (records held in C++; the
    // script list is made when read).
    property alias ordersList: ordersModel.records
    // Why the order list could not be loaded; empty once a list arrives.
    readonly property alias listLoadError: ordersFeed.loadError
    // How many orders the server holds, when its last list told.
    readonly property var serverTotal: ordersFeed.serverTotal
    property alias selectedOrder: orderForm.selectedOrder
    property alias isNewMode: orderForm.isNewMode
    property alias currentTab: frame.currentTab
    property alias chargesList: orderForm.chargesList
    property alias defaultUsdRate: frame.defaultUsdRate

    // ---- Form -----------------------------------------------------------
    OrderForm {
        id: orderForm
        readOnly: orderSession.readOnly
        saveNote: root.saveNote
    }
    property alias formOrderNo: orderForm.formOrderNo
    property alias formOrderDate: orderForm.formOrderDate
    property alias formCustomerId: orderForm.formCustomerId
    property alias formCustomerCode: orderForm.formCustomerCode
    property alias formCustomerName: orderForm.formCustomerName
    property alias formTruckId: orderForm.formTruckId
    property alias formTruckPlate: orderForm.formTruckPlate
    property alias formDriverName: orderForm.formDriverName
    property alias formDriverPhone: orderForm.formDriverPhone
    property alias formStatus: orderForm.formStatus
    property alias formCurrency: orderForm.formCurrency
    property alias formExchangeRate: orderForm.formExchangeRate
    property alias formNotes: orderForm.formNotes
    property alias formDepotPickup: orderForm.formDepotPickup
    property alias formPickupLocation: orderForm.formPickupLocation
    property alias formDeliveryLocation: orderForm.formDeliveryLocation
    property alias formDepotDrop: orderForm.formDepotDrop
    property alias formContainerType: orderForm.formContainerType
    property alias formContainerNo: orderForm.formContainerNo
    property alias formSealNo: orderForm.formSealNo
    property alias formShippingLine: orderForm.formShippingLine
    property alias formWeight: orderForm.formWeight
    property alias formCargoDescription: orderForm.formCargoDescription
    property alias saveError: orderForm.saveError

    // ---- Lists --------------------------------------------------------
    // The orders that pass the search, the chip and the table's filters, and
    // their rows, in list order: made when read.
    property alias filteredOrders: ordersProxy.records
    property alias tableRows: ordersProxy.rows
    property alias customersList: lookups.customers
    property alias customerByCode: lookups.customerByCode
    property alias trucksList: lookups.trucks
    property alias faresList: lookups.fares
    property alias fareMap: lookups.fareMap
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
    // The form's session: what OrderForm holds (fields, charge lines, cells
    // typed but not committed), the order it belongs to, and the saves of it
    // on their way.
    FormSession {
        id: orderSession
        scope: orderApi
        createOperation: "post"
        updateOperation: "patch"
        payload: (fields, id) => root.orderRequest(fields, id)
        recordOf: data => orderApi.recordOf(data)
        nameOf: fields => Texts.trimmed(fields.formOrderNo)
        onStored: (record, shown, created) => root.orderStored(record, shown, created)
        onRefused: (errorMsg, shown) => root.orderRefused(errorMsg, shown)
    }
    // What the form says of its saves: pending, stored, or an earlier
    // order's outcome by its number (a refusal shows as saveError).
    readonly property string saveNote: SaveState.isError(orderSession) ? "" : SaveState.text(orderSession, isEn)
    Connections {
        target: orderForm
        function onEdited() { orderSession.setFields(orderForm.sessionFields()) }
    }

    function selectOrder(ord) {
        orderForm.load(ord, OrderLogic.formFromOrder(ord, OrderLogic.dateText(new Date()), defaultUsdRate))
        orderSession.show(ord, orderForm.sessionFields())
        if (orderSession.readOnly)
            saveError = Texts.translate(i18n, "common.noUsableId")
    }

    // The form shows a stored order with nothing of the user's in it.
    function showsStoredOrderUntouched() {
        return !isNewMode && !!selectedOrder && !orderSession.holdsInput
    }

    function initNewOrder() {
        // A number still on its way to the backend is taken too.
        const taken = OrderLogic.orderNumbersOf(ordersList)
        for (const sent of orderSession.inFlight()) {
            if (sent.id === "")
                taken.push(Texts.trimmed(sent.fields.formOrderNo).toUpperCase())
        }
        orderForm.startNew(OrderLogic.newOrderForm(new Date(), ordersModel.count, taken))
        orderSession.startNew(orderForm.sessionFields())
        currentTab = 0
    }

    function cancelEdit() {
        if (ordersModel.count > 0)
            selectOrder(ordersModel.recordAt(0))
        else
            isNewMode = false
    }

    function formValues() { return orderForm.values() }

    // A save of this order on its way makes this one wait for its answer
    // and go then with what the form holds; pressing again with nothing
    // changed adds nothing (the form says it is already saving).
    // An order without a usable id is refused by the session, which says why.
    function saveOrder() {
        // Checked as it will be sent: cells typed but not committed count.
        const fields = orderForm.sessionFields()
        const built = OrderLogic.buildOrderPayload(fields, OrderLogic.chargesWithDrafts(fields, chargeContext()), isEn)
        if (!built.ok && !orderSession.readOnly) {
            if (built.message) {
                // A date that is no day, or a refused amount, says why.
                saveError = built.message
                currentTab = built.field === "charges" ? currentTab : 0
            } else {
                currentTab = 0
                orderForm.markMissing(isEn)
            }
            return
        }
        saveError = ""
        orderSession.save()
    }

    // The request of one save: its fields with the charge cells typed but
    // not committed taken as committed.
    function orderRequest(fields, id) {
        const charges = OrderLogic.chargesWithDrafts(fields, chargeContext())
        const built = OrderLogic.buildOrderPayload(fields, charges)
        if (!built.ok)
            return null
        return id === "" ? ["/orders", built.payload, "createOrder"]
                         : [["orders", id], built.payload, "updateOrder"]
    }

    // Stored. The form, when it still shows that order, leaves new-order
    // mode and takes the created order (a later save updates it); what was
    // typed since stays. The lists come again.
    function orderStored(record, shown, created) {
        if (shown) {
            isNewMode = false
            if (created && record && record.id !== undefined && record.id !== null && record.id !== "")
                orderForm.selectedOrder = record
        }
        loadData()
    }

    // Refused: the form keeps what it holds; a refusal of an order no
    // longer shown names it.
    function orderRefused(errorMsg, shown) {
        const reason = errorMsg !== "" ? errorMsg : Texts.tr(isEn, "Thao tác thất bại.", "Operation failed.")
        const earlier = shown ? "" : SaveState.earlierName(orderSession)
        if (shown || !orderSession.saving)
            saveError = earlier === "" ? reason : earlier + ": " + reason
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
        ordersFeed.load()
        lookups.load()
    }

    // The proxy filters as its criteria change; nothing is left to do here.
    function applyFilter() {
    }

    // The orders list: records and rows in C++, made once per reply; the
    // search and the chip are criteria of the proxy the table shows.
    RecordListModel {
        id: ordersModel
        rule: "orders"
    }

    RecordFilterProxy {
        id: ordersProxy
        source: ordersModel
        searchText: root.searchText
        searchKeys: [ListLogic.SEARCH_KEY]
        chipKey: "_status"
        chipValue: root.activeStatusFilter
    }

    // Every orders list, whoever asked for it, goes into the model first.
    VeskListFeed {
        id: ordersFeed
        operation: "fetchOrders"
        model: ordersModel
        isEn: root.isEn
        session: orderSession
        onArrived: root.ordersArrived()
        // Typed or on its way: nothing but the stored status of the order
        // shown is taken, so a later save never sends an outdated one.
        onArrivedWhileHeld: root.followStatus(root.storedOf(root.selectedOrder), true)
        // Nothing of the refused list stays on screen; typing does.
        onDropped: {
            if (root.showsStoredOrderUntouched())
                root.initNewOrder()
        }
    }

    OrderLookups {
        id: lookups
        isEn: root.isEn
    }

    function lookupCustomerByCode(code) { return ListLogic.lookupCustomer(customerByCode, code) }

    // The screen shows nothing either way; the result is handed back for
    // callers that want the file.
    function exportToExcel() {
        if (typeof dataExchangeService === "undefined" || dataExchangeService === null)
            return null
        return dataExchangeService.exportToCsv(ListLogic.EXPORT_ENTITY, ListLogic.exportColumns(), tableRows,
                                               ListLimit.fileNotice(ordersModel.count, serverTotal))
    }

    function changeOrderStatus(index, status) {
        const ord = ordersModel.recordAt(index)
        if (!ord)
            return
        const id = orderSession.idOf(ord)
        if (id === "")
            saveError = Texts.translate(i18n, "common.noUsableId")
        else
            orderApi.setStatus(id, status, ord.orderNo !== undefined && ord.orderNo !== null ? String(ord.orderNo) : "")
    }

    // ---- Charge lines (each change assigns a new list, see OrderForm) ----
    function lookupFareName(code) { return ListLogic.lookupFare(fareMap, code) }
    function getChargesBySide(side) { return Charges.linesOfSide(chargesList, side) }
    function chargeContext() { return orderForm.lineContext(defaultUsdRate, customerByCode, fareMap) }
    function addChargeItem(side) { orderForm.addLine(side, chargeContext()) }
    function removeChargeItem(id) { orderForm.removeLine(id) }
    function updateChargeFieldById(id, field, value) { orderForm.setLineField(id, field, value, chargeContext()) }
    function recalcCharge(line) { return Charges.recalcCharge(line, defaultUsdRate) }

    // ---- Backend replies --------------------------------------------------
    // A list reply (already in the model) while the form holds nothing of
    // the user's: the form shows the order shown as now listed.
    function ordersArrived() {
        if (ordersModel.count === 0) {
            initNewOrder()
            return
        }
        // The order shown, as now stored (a created one as listed); the
        // first order when the form shows none.
        const shownId = orderSession.recordId
        const at = shownId !== "" ? ordersModel.indexOfId(shownId) : -1
        if (at >= 0)
            selectOrder(ordersModel.recordAt(at))
        else if (!selectedOrder)
            selectOrder(ordersModel.recordAt(0))
    }

    // The listed copy of an order, or null.
    function storedOf(ord) {
        if (!ord || ord.id === undefined || ord.id === null)
            return null
        const at = ordersModel.indexOfId(String(ord.id))
        return at >= 0 ? ordersModel.recordAt(at) : null
    }

    // The status is not edited in the form: it follows the stored one.
    function followStatus(current, typed) {
        if (isNewMode || !selectedOrder || !current)
            return
        const status = current.status ? String(current.status) : "PENDING"
        if (status === formStatus)
            return
        if (typed) {
            formStatus = status
        } else {
            orderForm.filling = true
            formStatus = status
            orderForm.filling = false
            orderSession.show(orderSession.record, orderForm.sessionFields())
        }
    }

    OrderWrites {
        id: orderApi
        onStatusAnswered: (success, record, orderNo, errorMsg) => {
            if (!success) {
                root.saveError = ListLogic.statusRefusedText(orderNo, errorMsg, root.isEn)
                return
            }
            if (record && record.status && root.selectedOrder && !root.isNewMode
                    && String(record.id) === String(root.selectedOrder.id))
                root.followStatus(record, orderSession.holdsInput)
            root.loadData()
        }
    }

    Component.onCompleted: loadData()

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
        rows: ordersProxy
        orderCount: ordersProxy.count
        loadError: root.listLoadError
        limitNotice: root.listLoadError !== "" ? "" : ListLimit.notice(ordersModel.count, root.serverTotal, root.isEn)
        onNewClicked: root.initNewOrder()
        onSaveClicked: root.requestSave()
        onCancelClicked: root.cancelEdit()
        onExportClicked: root.exportToExcel()
        onRefreshClicked: root.loadData()
        onChargeAdded: side => root.addChargeItem(side)
        onChargeRemoved: lineId => root.removeChargeItem(lineId)
        onChargeEdited: (lineId, field, value) => root.updateChargeFieldById(lineId, field, value)
        onChargeTyped: (lineId, field, key, text) => orderForm.setDraft(lineId, field, key, text)
        onOrderPicked: index => {
            const ord = ordersModel.recordAt(index)
            if (ord)
                root.selectOrder(ord)
        }
        onStatusRequested: (index, status) => root.changeOrderStatus(index, status)
    }
}
