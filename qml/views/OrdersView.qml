import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "orders"
import "../common/formrule.js" as FormRule
import "../common/money.js" as Money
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

    // ---- Form ---------------------------------------------------------
    property string formOrderNo: ""
    property string formOrderDate: ""
    property string formCustomerId: ""
    property string formCustomerCode: ""
    property string formCustomerName: ""
    property string formTruckId: ""
    property string formTruckPlate: ""
    property string formDriverName: ""
    property string formDriverPhone: ""
    property string formStatus: "PENDING"
    property string formCurrency: "VND"
    property real formExchangeRate: 1
    property string formNotes: ""
    property string formDepotPickup: ""
    property string formPickupLocation: ""
    property string formDeliveryLocation: ""
    property string formDepotDrop: ""
    property string formContainerType: ""
    property string formContainerNo: ""
    property string formSealNo: ""
    property string formShippingLine: ""
    property string formWeight: ""
    property string formCargoDescription: ""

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

    // Charge editors listen to this to write back the cell being edited
    // before a save reads the lines.
    signal commitPendingEdits()

    // A create whose reply we wait for: the order number sent, then the id
    // the reply gave, used to put the created order into the form.
    property var pendingCreate: null

    // ---- Number and money text ------------------------------------------
    function formatNum(value, decimals) { return Money.formatNum(value, decimals) }
    function parseNum(text) { return Money.parseNum(text) }
    function parseTaxRate(text) { return Money.parseTaxRate(text) }
    function formatVND(value) { return Money.formatVND(value) }

    // ---- Form operations ------------------------------------------------
    function applyForm(values) {
        for (const key in values) {
            if (key !== "chargesList")
                root[key] = values[key]
        }
        chargesList = values.chargesList
    }

    function selectOrder(ord) {
        selectedOrder = ord
        isNewMode = false
        applyForm(OrderLogic.formFromOrder(ord, OrderLogic.dateText(new Date()), defaultUsdRate))
    }

    function initNewOrder() {
        isNewMode = true
        selectedOrder = null
        applyForm(OrderLogic.newOrderForm(new Date(), ordersList ? ordersList.length : 0))
        currentTab = 0
    }

    function cancelEdit() {
        if (ordersList && ordersList.length > 0)
            selectOrder(ordersList[0])
        else
            isNewMode = false
    }

    function formValues() {
        const f = {}
        for (let i = 0; i < OrderLogic.FORM_FIELDS.length; ++i)
            f[OrderLogic.FORM_FIELDS[i]] = root[OrderLogic.FORM_FIELDS[i]]
        return f
    }

    function saveOrder() {
        const built = OrderLogic.buildOrderPayload(formValues(), chargesList)
        if (!built.ok) {
            currentTab = 0
            return
        }
        const orderId = selectedOrder ? selectedOrder.id : undefined
        if (isNewMode || !selectedOrder || orderId === undefined || orderId === null || orderId === "") {
            pendingCreate = { orderNo: built.payload.orderNo, id: null }
            orderApi.call("post", ["/orders", built.payload, "createOrder"])
        } else {
            orderApi.call("patch", ["/orders/" + orderId, built.payload, "updateOrder"])
        }
    }

    // Save button and F2: the cell being edited is written back first, so
    // the order sent is the one on screen.
    function requestSave() {
        commitPendingEdits()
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
        orderApi.call("patch", ["/orders/" + ord.id, { status: status }, "updateOrder"])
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
                const created = ListLogic.findCreated(list, root.pendingCreate.id, root.pendingCreate.orderNo)
                root.pendingCreate = null
                if (created) {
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

    // This view's own writes: only their replies come here, whichever other
    // view (or other orders tab) saves at the same time.
    ApiScope {
        id: orderApi
        requestIds: ["createOrder", "updateOrder"]
        handlers: ({
            createOrder: r => root.orderWritten("createOrder", r.success, r.data),
            updateOrder: r => root.orderWritten("updateOrder", r.success, r.data)
        })
    }

    function orderWritten(requestId, success, data) {
        if (!success) {
            if (requestId === "createOrder")
                root.pendingCreate = null
            return
        }
        const reply = (data && typeof data === "object") ? (data.data && typeof data.data === "object" && !Array.isArray(data.data) ? data.data : data) : null
        if (requestId === "createOrder") {
            const createdId = reply && reply.id !== undefined && reply.id !== null && reply.id !== "" ? reply.id : null
            if (root.pendingCreate)
                root.pendingCreate = { orderNo: root.pendingCreate.orderNo, id: createdId }
            // Until the list comes back, a second save already updates.
            if (createdId !== null && root.isNewMode)
                root.selectedOrder = reply
        } else if (reply && root.selectedOrder && !root.isNewMode && reply.id !== undefined
                   && String(reply.id) === String(root.selectedOrder.id) && reply.status) {
            root.formStatus = String(reply.status)
        }
        // Only a create ends new-order mode: an update in new-order mode
        // can only be a status change from the list, and the order being
        // typed must survive it.
        if (requestId === "createOrder")
            root.isNewMode = false
        root.loadData()
    }

    Component.onCompleted: loadData()

    // ---- Frame ------------------------------------------------------------
    OrdersToolbar {
        id: subheaderToolbar
        objectName: "subheaderToolbar"
        view: root
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 40
        z: 2
    }

    Item {
        id: workspaceBody
        objectName: "workspaceBody"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: subheaderToolbar.bottom
        anchors.bottom: parent.bottom

        Rectangle {
            id: topFormPanel
            objectName: "topFormPanel"
            x: 0
            y: 0
            width: parent.width
            height: Math.max(260, workspaceBody.height * root.verticalSplitRatio)
            color: "#ffffff"

            OrderHeaderBanner {
                id: headerBanner
                view: root
                x: 0
                y: 0
                width: parent.width
                height: 32
            }

            OrderFormTabBar {
                id: formTabBar
                view: root
                x: 0
                y: 32
                width: parent.width
                height: 32
            }

            Item {
                id: tabContentArea
                objectName: "tabContentArea"
                x: 0
                y: 64
                width: parent.width
                height: Math.max(0, topFormPanel.height - 70)

                OrderGeneralTab {
                    id: generalTab
                    objectName: "generalTab"
                    view: root
                    anchors.fill: parent
                    visible: root.currentTab === 0
                }

                OrderChargesTab {
                    id: chargesTab
                    objectName: "chargesTab"
                    view: root
                    anchors.fill: parent
                    visible: root.currentTab === 1
                }
            }
        }

        Rectangle {
            id: verticalSplitter
            objectName: "verticalSplitter"
            x: 0
            y: topFormPanel.height
            width: parent.width
            height: 5
            color: splitterMouse.containsMouse || splitterMouse.dragActive ? "#2563eb" : "#e2e8f0"
        }

        OrdersListPanel {
            id: bottomTablePanel
            objectName: "bottomTablePanel"
            view: root
            x: 0
            y: verticalSplitter.y + verticalSplitter.height
            width: parent.width
            height: Math.max(0, workspaceBody.height - topFormPanel.height - 5)
        }

        // Grab zone: the bar widened by 2 px on every side, above both panels.
        MouseArea {
            id: splitterMouse
            objectName: "splitterMouse"
            property bool dragActive: false
            property real startMouseY: 0
            x: -2
            y: verticalSplitter.y - 2
            width: verticalSplitter.width + 4
            height: verticalSplitter.height + 4
            z: 10
            hoverEnabled: true
            cursorShape: Qt.SplitVCursor
            onPressed: mouse => {
                dragActive = true
                startMouseY = mouse.y
            }
            onPositionChanged: mouse => {
                if (!dragActive)
                    return
                const bodyHeight = workspaceBody.height
                const proposal = topFormPanel.height + (mouse.y - startMouseY)
                if (proposal >= 240 && proposal <= bodyHeight - 160 && bodyHeight > 0)
                    root.verticalSplitRatio = proposal / bodyHeight
            }
            onReleased: dragActive = false
            onCanceled: dragActive = false
        }
    }
}
