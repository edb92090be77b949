import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "orders"
import "../common/formrule.js" as FormRule
import "../common/money.js" as Money
import "../common/value.js" as Value
import "orders/orderchargelogic.js" as Charges
import "orders/orderlogic.js" as OrderLogic
import "orders/orderlistlogic.js" as ListLogic

// Work orders: the order form above the order list, split by a draggable
// bar. The root holds the whole state of the screen; the part files under
// orders/ draw it and call back into the operations here.
Item {
    id: root

    // ---- View state ---------------------------------------------------
    readonly property bool isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"

    property var ordersList: []
    property var selectedOrder: null
    property bool isNewMode: false
    property int currentTab: 0
    property var chargesList: []
    property real defaultUsdRate: 25000

    // ---- Form (the fields live in OrderForm, the parts' typed handle) ----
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

    // ---- Lists --------------------------------------------------------
    property var filteredOrders: []
    property var tableRows: []
    property var customersList: []
    property var customerByCode: ({})
    property var trucksList: []
    property var faresList: []
    property var fareMap: ({})
    property string activeStatusFilter: ""
    property string searchText: ""
    readonly property var orderColumns: ListLogic.tableColumns(isEn)

    // ---- Totals of the charge lines (VAT included) ---------------------
    readonly property var chargeTotals: Charges.totals(chargesList)
    readonly property real totalSelling: chargeTotals.selling
    readonly property real totalBuying: chargeTotals.buying
    readonly property real grossProfit: chargeTotals.profit

    // ---- Frame --------------------------------------------------------
    property real verticalSplitRatio: 0.60

    // Which commands the signed-in user gets. Reading currentUser makes the
    // binding follow sign-in changes, since hasPermission() is a plain call.
    readonly property var gates: {
        if (typeof authService === "undefined" || authService === null)
            return { showNew: false, showSave: false, showExport: false }
        const user = authService.currentUser
        return ListLogic.toolbarGates(authService.currentRoleCode,
                                      action => user !== undefined && authService.hasPermission("ORDERS", action))
    }
    readonly property bool busy: typeof apiClient !== "undefined" && apiClient !== null && apiClient.isLoading

    // The create whose reply the view waits for (see OrderWrites).
    property alias pendingCreate: orderApi.pendingCreate
    // The backend's refusal of the last save of the order on screen.
    property string saveError: ""

    // ---- Number and money text ------------------------------------------
    function formatNum(value, decimals) { return Money.formatNum(value, decimals) }
    function parseNum(text) { return Money.parseNum(text) }
    function parseTaxRate(text) { return Money.parseTaxRate(text) }
    function formatVND(value) { return Money.formatVND(value) }

    // ---- Form operations ------------------------------------------------
    function applyForm(values) {
        orderForm.apply(values)
        chargesList = values.chargesList
    }

    function selectOrder(ord) {
        selectedOrder = ord
        isNewMode = false
        orderApi.newSession()
        saveError = ""
        applyForm(OrderLogic.formFromOrder(ord, OrderLogic.dateText(new Date()), defaultUsdRate))
    }

    function initNewOrder() {
        isNewMode = true
        selectedOrder = null
        orderApi.newSession()
        saveError = ""
        // A number still on its way to the backend is taken too.
        const taken = OrderLogic.orderNumbersOf(ordersList)
        if (pendingCreate)
            taken.push(pendingCreate.orderNo)
        applyForm(OrderLogic.newOrderForm(new Date(), ordersList ? ordersList.length : 0, taken))
        currentTab = 0
    }

    function cancelEdit() {
        if (ordersList && ordersList.length > 0)
            selectOrder(ordersList[0])
        else
            isNewMode = false
    }

    function formValues() {
        return orderForm.values()
    }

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
        topFormPanel.settleEditing()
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

    // Rows and search text are made once per list; a keystroke or a chip
    // only asks the row engine (C++) which records pass, then picks them.
    property var _preparedFor: null
    property var _allRows: []
    property var _searchSet: null

    function applyFilter() {
        const list = ordersList ? ordersList : []
        if (_preparedFor !== list) {
            _allRows = ListLogic.rowsFrom(list)
            _searchSet = { source: ListLogic.searchRows(list), copies: null }
            _preparedFor = list
        }
        const order = listEngine.displayOrder(_searchSet, null, ({}), "", "", {
            searchText: searchText, searchKeys: [ListLogic.SEARCH_KEY],
            chipKey: "status", chipValue: activeStatusFilter
        })
        const rows = _allRows
        filteredOrders = order.map(i => list[i])
        tableRows = order.map(i => rows[i])
    }

    VeskTableEngine {
        id: listEngine
    }

    function lookupCustomerByCode(code) {
        return ListLogic.lookupCustomer(customerByCode, code)
    }

    // The screen shows nothing either way; the result is handed back for
    // callers that want the file.
    function exportToExcel() {
        if (typeof dataExchangeService === "undefined" || dataExchangeService === null)
            return null
        return dataExchangeService.exportToCsv(ListLogic.EXPORT_ENTITY, ListLogic.exportColumns(), tableRows)
    }

    function copyText(text) {
        if (typeof dataExchangeService !== "undefined" && dataExchangeService !== null)
            dataExchangeService.copyToClipboard(text === undefined || text === null ? "" : String(text))
    }

    function orderAt(index) {
        return (index >= 0 && filteredOrders && index < filteredOrders.length) ? filteredOrders[index] : null
    }

    function changeOrderStatus(index, status) {
        const ord = orderAt(index)
        if (!ord)
            return
        orderApi.setStatus(ord.id, status)
    }

    // ---- Charge lines ---------------------------------------------------
    function lookupFareName(code) {
        return ListLogic.lookupFare(fareMap, code)
    }

    function getChargesBySide(side) {
        return Charges.linesOfSide(chargesList, side)
    }

    function chargeContext() {
        return {
            defaultUsdRate: defaultUsdRate,
            lookupCustomer: code => lookupCustomerByCode(code),
            fareName: code => lookupFareName(code),
            formCustomerId: formCustomerId,
            formCustomerCode: formCustomerCode,
            formCustomerName: formCustomerName
        }
    }

    function addChargeItem(side) {
        const next = chargesList.slice()
        next.push(Charges.newLine(side, chargeContext()))
        chargesList = next
    }

    function removeChargeItem(id) {
        chargesList = chargesList.filter(line => line.id !== id)
    }

    function updateChargeFieldById(id, field, value) {
        const ctx = chargeContext()
        chargesList = chargesList.map(line => line.id === id ? Charges.withField(line, field, value, ctx) : line)
    }

    function recalcCharge(line) {
        return Charges.recalcCharge(line, defaultUsdRate)
    }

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
        onWritten: (requestId, success, record, errorMsg, sameOrder) =>
                   root.orderWritten(requestId, success, record, errorMsg, sameOrder)
    }

    function unchangedSince(pending) {
        return pending.session === orderApi.formSession && chargesList === pending.charges
                && !FormRule.isDirty(formValues(), pending.sent)
    }

    function orderWritten(requestId, success, record, errorMsg, sameOrder) {
        if (!success) {
            if (sameOrder)
                root.saveError = errorMsg
            return
        }
        if (requestId === "createOrder") {
            // Until the list comes back, a second save already updates, but
            // only the order this create was sent for.
            if (record && Value.isSet(record.id) && root.isNewMode && sameOrder)
                root.selectedOrder = record
        } else if (record && root.selectedOrder && !root.isNewMode && record.id !== undefined
                   && String(record.id) === String(root.selectedOrder.id) && record.status) {
            root.formStatus = String(record.status)
        }
        // Only a create ends new-order mode: an update in new-order mode
        // can only be a status change from the list, and the order being
        // typed must survive it.
        if (requestId === "createOrder" && sameOrder)
            root.isNewMode = false
        root.loadData()
    }

    Component.onCompleted: loadData()

    // ---- Frame ------------------------------------------------------------
    OrdersToolbar {
        id: subheaderToolbar
        objectName: "subheaderToolbar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 40
        z: 2
        isEn: root.isEn
        gates: root.gates
        newMode: root.isNewMode
        busy: root.busy
        statusFilter: root.activeStatusFilter
        onSearchEdited: text => {
            root.searchText = text
            root.applyFilter()
        }
        onStatusChosen: value => {
            root.activeStatusFilter = value
            root.applyFilter()
        }
        onNewClicked: root.initNewOrder()
        onSaveClicked: root.requestSave()
        onCancelClicked: root.cancelEdit()
        onExportClicked: root.exportToExcel()
        onRefreshClicked: root.loadData()
    }

    Item {
        id: workspaceBody
        objectName: "workspaceBody"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: subheaderToolbar.bottom
        anchors.bottom: parent.bottom

        OrderFormPanel {
            id: topFormPanel
            x: 0
            y: 0
            width: parent.width
            height: Math.max(260, workspaceBody.height * root.verticalSplitRatio)
            isEn: root.isEn
            form: orderForm
            isNewMode: root.isNewMode
            saveError: root.saveError
            currentTab: root.currentTab
            chargesList: root.chargesList
            defaultUsdRate: root.defaultUsdRate
            totalSelling: root.totalSelling
            totalBuying: root.totalBuying
            grossProfit: root.grossProfit
            customers: root.customersList
            customerByCode: root.customerByCode
            trucks: root.trucksList
            fareMap: root.fareMap
            onTabChosen: tabIndex => root.currentTab = tabIndex
            onUsdRateEntered: rate => root.defaultUsdRate = rate
            onChargeAdded: side => root.addChargeItem(side)
            onChargeRemoved: lineId => root.removeChargeItem(lineId)
            onChargeEdited: (lineId, field, value) => root.updateChargeFieldById(lineId, field, value)
        }

        OrdersSplitter {
            x: 0
            y: topFormPanel.height
            width: parent.width
            bodyHeight: workspaceBody.height
            formHeight: topFormPanel.height
            onRatioChosen: ratio => root.verticalSplitRatio = ratio
        }

        OrdersListPanel {
            objectName: "bottomTablePanel"
            x: 0
            y: topFormPanel.height + 5
            width: parent.width
            height: Math.max(0, workspaceBody.height - topFormPanel.height - 5)
            isEn: root.isEn
            gates: root.gates
            columns: root.orderColumns
            rows: root.tableRows
            orderCount: root.filteredOrders ? root.filteredOrders.length : 0
            busy: root.busy
            onOrderPicked: (index, toGeneral) => {
                root.selectOrder(root.filteredOrders[index])
                if (toGeneral)
                    root.currentTab = 0
            }
            onCopyRequested: text => root.copyText(text)
            onStatusRequested: (index, status) => root.changeOrderStatus(index, status)
            onExportClicked: root.exportToExcel()
            onRefreshClicked: root.loadData()
        }
    }
}
