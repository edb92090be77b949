import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "../common/formrule.js" as FormRule
import "../common/money.js" as Money
import "orders/orderchargelogic.js" as Charges
import "orders/orderlogic.js" as OrderLogic
import "orders/orderlistlogic.js" as ListLogic

// Work orders. The root holds the screen's state and operations under the
// names its parts share; OrderForm, OrderWrites and OrdersFrame hold the rest.
Item {
    id: root

    // ---- View state ---------------------------------------------------
    readonly property bool isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"

    property var ordersList: []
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
    property var filteredOrders: []
    property var tableRows: []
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
    }

    function initNewOrder() {
        orderApi.newSession()
        // A number still on its way to the backend is taken too.
        const taken = OrderLogic.orderNumbersOf(ordersList)
        if (pendingCreate)
            taken.push(pendingCreate.orderNo)
        orderForm.startNew(OrderLogic.newOrderForm(new Date(), ordersList ? ordersList.length : 0, taken))
        currentTab = 0
    }

    function cancelEdit() {
        if (ordersList && ordersList.length > 0)
            selectOrder(ordersList[0])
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
        apiClient.fetchOrders()
        apiClient.fetchCustomers()
        apiClient.fetchTrucks()
        apiClient.fetchFares()
    }

    // Rows and search text are made once per list (in C++, one pass); a
    // keystroke or a chip only asks the row engine which records pass, then
    // picks them.
    property var _preparedFor: null
    property var _allRows: []
    property var _searchSet: null

    function applyFilter() {
        const list = ordersList ? ordersList : []
        if (_preparedFor !== list) {
            const made = orderRows.fromRecords(list)
            _allRows = made.rows
            _searchSet = { source: made.search, copies: null }
            _preparedFor = list
        }
        listEngine.select(_searchSet, null, ({}), "", "", {
            searchText: searchText, searchKeys: [ListLogic.SEARCH_KEY],
            chipKey: "status", chipValue: activeStatusFilter
        })
        filteredOrders = listEngine.pick(list)
        tableRows = listEngine.pick(_allRows)
    }

    VeskTableEngine {
        id: listEngine
    }

    OrderRows {
        id: orderRows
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
        const ord = (index >= 0 && filteredOrders && index < filteredOrders.length) ? filteredOrders[index] : null
        if (ord)
            orderApi.setStatus(ord.id, status)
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

        function onOrdersFetched(orders) {
            root.ordersList = Array.isArray(orders) ? orders : (orders ? Array.from(orders) : [])
            root.applyFilter()
            // An order being typed stays as it is, whoever fetched.
            if (FormRule.holdsForm(root.isNewMode, false))
                return
            const list = root.ordersList
            if (list.length === 0) {
                root.pendingCreate = null
                root.initNewOrder()
                return
            }
            if (root.pendingCreate) {
                const pending = root.pendingCreate
                const created = ListLogic.findCreated(list, pending.id, pending.orderNo)
                root.pendingCreate = null
                // The stored order is shown only while the form still holds
                // exactly what was sent; anything typed since stays.
                if (created && root.unchangedSince(pending)) {
                    root.selectOrder(created)
                    return
                }
            }
            if (!root.selectedOrder) {
                root.selectOrder(list[0])
                return
            }
            // The status is not edited in the form; follow the stored one so a
            // later save never sends an outdated status back.
            const current = ListLogic.findById(list, root.selectedOrder.id)
            if (current)
                root.formStatus = current.status ? String(current.status) : "PENDING"
        }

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
        onWritten: (requestId, success, record, errorMsg, sameOrder) => {
            orderForm.written(requestId, success, record, errorMsg, sameOrder)
            if (success)
                root.loadData()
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
        rows: root.tableRows
        orderCount: root.filteredOrders ? root.filteredOrders.length : 0
        onFilterChanged: root.applyFilter()
        onNewClicked: root.initNewOrder()
        onSaveClicked: root.requestSave()
        onCancelClicked: root.cancelEdit()
        onExportClicked: root.exportToExcel()
        onRefreshClicked: root.loadData()
        onChargeAdded: side => root.addChargeItem(side)
        onChargeRemoved: lineId => root.removeChargeItem(lineId)
        onChargeEdited: (lineId, field, value) => root.updateChargeFieldById(lineId, field, value)
        onOrderPicked: index => root.selectOrder(root.filteredOrders[index])
        onStatusRequested: (index, status) => root.changeOrderStatus(index, status)
    }
}
