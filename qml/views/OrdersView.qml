import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "../common/formrule.js" as FormRule
import "../common/money.js" as Money
import "../common/loadfailure.js" as LoadFailure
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
    property alias pendingCreate: orderApi.pendingCreate

    // ---- Number and money text ------------------------------------------
    function formatNum(value, decimals) { return Money.formatNum(value, decimals) }
    function parseNum(text) { return Money.parseNum(text) }
    function parseTaxRate(text) { return Money.parseTaxRate(text) }
    function formatVND(value) { return Money.formatVND(value) }

    // ---- Form operations ------------------------------------------------
    function selectOrder(ord) {
        orderApi.newSession()
        orderForm.load(ord, OrderLogic.formFromOrder(ord, OrderLogic.dateText(new Date()), defaultUsdRate))
        _loadedCharges = chargesList
    }

    // The lines a stored order was shown with: a form still holding them and
    // its stored fields shows the list's record, not the user's typing.
    property var _loadedCharges: null
    function showsStoredOrderUntouched() {
        if (isNewMode || !selectedOrder || chargesList !== _loadedCharges)
            return false
        const stored = OrderLogic.formFromOrder(selectedOrder, OrderLogic.dateText(new Date()), defaultUsdRate)
        delete stored.chargesList
        return !FormRule.isDirty(formValues(), stored)
    }

    function initNewOrder() {
        orderApi.newSession()
        // A number still on its way to the backend is taken too.
        const taken = OrderLogic.orderNumbersOf(ordersList)
        if (pendingCreate)
            taken.push(pendingCreate.orderNo)
        orderForm.startNew(OrderLogic.newOrderForm(new Date(), ordersModel.count, taken))
        currentTab = 0
    }

    function cancelEdit() {
        if (ordersModel.count > 0)
            selectOrder(ordersModel.recordAt(0))
        else
            isNewMode = false
    }

    function formValues() { return orderForm.values() }

    function saveOrder() {
        const built = OrderLogic.buildOrderPayload(formValues(), chargesList)
        if (!built.ok) {
            currentTab = 0
            return
        }
        saveError = ""
        const orderId = selectedOrder ? selectedOrder.id : undefined
        if (isNewMode || !selectedOrder || orderId === undefined || orderId === null || orderId === "")
            orderApi.create(built.payload, formValues(), chargesList)
        else
            orderApi.update(orderId, built.payload)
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
        if (typeof apiClient === "undefined" || apiClient === null)
            return
        listApi.call("fetchOrders")
        apiClient.fetchCustomers()
        apiClient.fetchTrucks()
        apiClient.fetchFares()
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
    Connections {
        target: typeof apiClient !== "undefined" ? apiClient : null
        ignoreUnknownSignals: true

        function onCustomersFetched(custs) {
            root.customersList = custs ? custs : []
            root.customerByCode = ListLogic.buildCustomerMap(root.customersList)
        }

        function onTrucksFetched(trks) {
            root.trucksList = trks ? trks : []
        }

        function onFaresFetched(fares) {
            root.faresList = fares ? fares : []
            root.fareMap = ListLogic.buildFareMap(root.faresList)
        }

        function onFareCreated(fare) {
            if (typeof apiClient !== "undefined" && apiClient !== null)
                apiClient.fetchFares()
        }
    }

    OrderWrites {
        id: orderApi
        onStatusRefused: (orderNo, errorMsg) => root.saveError = ListLogic.statusRefusedText(orderNo, errorMsg, root.isEn)
        onWritten: (requestId, success, record, errorMsg, sameOrder) => {
            orderForm.written(requestId, success, record, errorMsg, sameOrder)
            if (success)
                root.loadData()
        }
    }

    function ordersArrived() {
        // An order being typed stays as it is, whoever fetched.
        if (FormRule.holdsForm(root.isNewMode, false))
            return
        if (ordersModel.count === 0) {
            root.pendingCreate = null
            root.initNewOrder()
            return
        }
        if (root.pendingCreate) {
            const pending = root.pendingCreate
            let at = ordersModel.indexOfId(pending.id)
            if (at < 0)
                at = ordersModel.indexOfText(["orderNo", "orderCode"], pending.orderNo)
            root.pendingCreate = null
            // The stored order is shown only while the form still holds
            // exactly what was sent; anything typed since stays.
            if (at >= 0 && root.unchangedSince(pending)) {
                root.selectOrder(ordersModel.recordAt(at))
                return
            }
        }
        if (!root.selectedOrder) {
            root.selectOrder(ordersModel.recordAt(0))
            return
        }
        // The status is not edited in the form; follow the stored one so a
        // later save never sends an outdated status back.
        const at = ordersModel.indexOfId(root.selectedOrder.id)
        if (at >= 0) {
            const current = ordersModel.recordAt(at)
            root.formStatus = current.status ? String(current.status) : "PENDING"
        }
    }

    function unchangedSince(pending) {
        return pending.session === orderApi.formSession && chargesList === pending.charges
                && !FormRule.isDirty(formValues(), pending.sent)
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
        onOrderPicked: index => {
            const ord = ordersModel.recordAt(index)
            if (ord)
                root.selectOrder(ord)
        }
        onStatusRequested: (index, status) => root.changeOrderStatus(index, status)
    }
}
