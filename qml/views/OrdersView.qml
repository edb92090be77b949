import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "../common/money.js" as Money
import "../common/loadfailure.js" as LoadFailure
import "../common/text.js" as Texts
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
    property string listLoadError: ""
    property alias selectedOrder: orderForm.selectedOrder
    property alias isNewMode: orderForm.isNewMode
    property alias currentTab: frame.currentTab
    property alias chargesList: orderForm.chargesList
    property alias defaultUsdRate: frame.defaultUsdRate

    // ---- Form -----------------------------------------------------------
    OrderForm {
        id: orderForm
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
    property var customersList: []
    property var customerByCode: ({})
    property var trucksList: []
    property var faresList: []
    property var fareMap: ({})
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
        sender: (ticket, id, fields) => root.sendOrder(ticket, id, fields)
        onStored: (record, shown, created) => root.orderStored(record, shown, created)
        onRefused: (errorMsg, shown) => root.orderRefused(errorMsg, shown)
    }
    Connections {
        target: orderForm
        function onEdited() { orderSession.setFields(orderForm.sessionFields()) }
    }

    function selectOrder(ord) {
        orderForm.load(ord, OrderLogic.formFromOrder(ord, OrderLogic.dateText(new Date()), defaultUsdRate))
        orderSession.show(ord, orderForm.sessionFields())
    }

    // The form shows a stored order with nothing of the user's in it.
    function showsStoredOrderUntouched() {
        return !isNewMode && !!selectedOrder && !orderSession.holdsInput
    }

    function initNewOrder() {
        // A number still on its way to the backend is taken too.
        const taken = OrderLogic.orderNumbersOf(ordersList)
        for (const ticket in savesInFlight) {
            if (savesInFlight[ticket].id === "")
                taken.push(savesInFlight[ticket].orderNo)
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
    // changed adds nothing.
    function saveOrder() {
        // Checked as it will be sent: cells typed but not committed count.
        const fields = orderForm.sessionFields()
        const built = OrderLogic.buildOrderPayload(fields, OrderLogic.chargesWithDrafts(fields, chargeContext()), isEn)
        if (!built.ok) {
            // A date that is no day, or a refused amount, says why.
            if (built.message)
                saveError = built.message
            currentTab = built.field === "charges" ? currentTab : 0
            return
        }
        saveError = ""
        if (showsSaveInFlight)
            return
        orderSession.save()
    }

    // Saves on their way: ticket -> { id, generation, orderNo, fields } (a
    // create is told apart by the generation it was sent from).
    property var savesInFlight: ({})
    readonly property bool showsSaveInFlight: {
        const fields = orderSession.fields
        for (const ticket in savesInFlight) {
            const sent = savesInFlight[ticket]
            const same = sent.id !== "" ? sent.id === orderSession.recordId
                                        : sent.generation === orderSession.generation
            if (same && OrderLogic.sameSessionFields(sent.fields, fields))
                return true
        }
        return false
    }

    // Sends what a save holds: its fields with the charge cells typed but
    // not committed taken as committed.
    function sendOrder(ticket, id, fields) {
        const charges = OrderLogic.chargesWithDrafts(fields, chargeContext())
        const built = OrderLogic.buildOrderPayload(fields, charges)
        if (!built.ok)
            return false
        const sent = id === "" ? orderApi.create(built.payload, ticket) : orderApi.update(id, built.payload, ticket)
        if (!sent)
            return false
        const next = Object.assign({}, savesInFlight)
        next[ticket] = { id: id, generation: orderSession.generation, orderNo: built.payload.orderNo, fields: fields }
        savesInFlight = next
        return true
    }

    function saveAnswered(ticket, success, record, errorMsg) {
        const sent = savesInFlight[ticket]
        const next = Object.assign({}, savesInFlight)
        delete next[ticket]
        savesInFlight = next
        answeredOrderNo = sent ? sent.orderNo : ""
        orderSession.answer(ticket, success, record, errorMsg)
    }
    // The order number of the save whose answer is being handled.
    property string answeredOrderNo: ""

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
        saveError = shown || answeredOrderNo === "" ? reason : answeredOrderNo + ": " + reason
    }

    // Save button and F2: the cell being edited is written back first, so
    // the order sent is the one on screen.
    function requestSave() {
        frame.settleEditing()
        root.forceActiveFocus()
        saveOrder()
    }

    // ---- Lists ----------------------------------------------------------
    function loadData() {
        listApi.call("fetchOrders")
        orderApi.loadAll()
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
    ApiScope {
        id: listApi
        models: ({ fetchOrders: ordersModel })
        handlers: ({
            fetchOrders: r => {
                if (r.own)
                    root.listLoadError = r.success ? "" : LoadFailure.reason(r.errorMsg, root.isEn)
                if (r.success) {
                    root.ordersArrived()
                } else if (LoadFailure.dropsRows(r.statusCode)) {
                    ordersModel.setRecords([])
                    root.applyFilter()
                    // Nothing of the refused list stays on screen; typing does.
                    if (root.showsStoredOrderUntouched())
                        root.initNewOrder()
                }
            }
        })
    }

    function lookupCustomerByCode(code) { return ListLogic.lookupCustomer(customerByCode, code) }

    // The screen shows nothing either way; the result is handed back for
    // callers that want the file.
    function exportToExcel() {
        if (typeof dataExchangeService === "undefined" || dataExchangeService === null)
            return null
        return dataExchangeService.exportToCsv(ListLogic.EXPORT_ENTITY, ListLogic.exportColumns(), tableRows)
    }

    function changeOrderStatus(index, status) {
        const ord = ordersModel.recordAt(index)
        if (ord)
            orderApi.setStatus(ord.id, status, ord.orderNo !== undefined && ord.orderNo !== null ? String(ord.orderNo) : "")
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
    // A list reply (already in the model) refreshes the list; the form is
    // re-filled only when it holds nothing of the user's.
    function ordersArrived() {
        if (orderSession.holdsInput) {
            // Typed or on its way: nothing but the stored status of the order
            // shown is taken, so a later save never sends an outdated one.
            followStatus(storedOf(selectedOrder), true)
            return
        }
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
        onCustomersArrived: custs => {
            root.customersList = custs
            root.customerByCode = ListLogic.buildCustomerMap(root.customersList)
        }
        onTrucksArrived: trks => root.trucksList = trks
        onFaresArrived: fares => {
            root.faresList = fares
            root.fareMap = ListLogic.buildFareMap(root.faresList)
        }
        onSaveAnswered: (ticket, success, record, errorMsg) => root.saveAnswered(ticket, success, record, errorMsg)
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
