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
    // the reply gave, the form it was sent from (formSession) and what the
    // form held then, so the reply lands on that order only and never over
    // what was typed since.
    property var pendingCreate: null
    // Counts the orders the form has shown: a new order or a selected one
    // starts a new session.
    property int formSession: 0
    // The backend's refusal of the last save of the order on screen.
    property string saveError: ""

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
        formSession += 1
        saveError = ""
        applyForm(OrderLogic.formFromOrder(ord, OrderLogic.dateText(new Date()), defaultUsdRate))
    }

    function initNewOrder() {
        isNewMode = true
        selectedOrder = null
        formSession += 1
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
        saveError = ""
        const orderId = selectedOrder ? selectedOrder.id : undefined
        if (isNewMode || !selectedOrder || orderId === undefined || orderId === null || orderId === "") {
            pendingCreate = { orderNo: built.payload.orderNo, id: null, session: formSession,
                              sent: formValues(), charges: chargesList }
            orderApi.call("post", ["/orders", built.payload, "createOrder"], { session: formSession })
        } else {
            orderApi.call("patch", ["/orders/" + orderId, built.payload, "updateOrder"], { session: formSession })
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

    OrderRows {
        id: orderRows
    }

    // A typed plate picks the fleet truck it names (its driver and phone
    // shown); a plate that names none leaves the order without a truck, as
    // an unmatched customer code leaves it without a customer.
    function setTruckPlate(text) {
        formTruckPlate = text
        const truck = OrderLogic.truckForPlate(trucksList, text)
        formTruckId = truck ? String(truck.id) : ""
        if (truck) {
            formDriverName = truck.driverName ? String(truck.driverName) : ""
            formDriverPhone = truck.driverPhone ? String(truck.driverPhone) : ""
        }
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

    // This view's own writes: only their replies come here, whichever other
    // view (or other orders tab) saves at the same time.
    ApiScope {
        id: orderApi
        requestIds: ["createOrder", "updateOrder"]
        handlers: ({
            createOrder: r => root.orderWritten("createOrder", r.success, r.data, r.errorMsg, r.tag ? r.tag.session : -1),
            updateOrder: r => root.orderWritten("updateOrder", r.success, r.data, r.errorMsg, r.tag ? r.tag.session : -1)
        })
    }

    function unchangedSince(pending) {
        return pending.session === formSession && chargesList === pending.charges
                && !FormRule.isDirty(formValues(), pending.sent)
    }

    function orderWritten(requestId, success, data, errorMsg, session) {
        const sameOrder = session === formSession
        if (!success) {
            if (requestId === "createOrder")
                root.pendingCreate = null
            if (sameOrder)
                root.saveError = errorMsg ? String(errorMsg) : ""
            return
        }
        const reply = (data && typeof data === "object") ? (data.data && typeof data.data === "object" && !Array.isArray(data.data) ? data.data : data) : null
        if (requestId === "createOrder") {
            const createdId = reply && reply.id !== undefined && reply.id !== null && reply.id !== "" ? reply.id : null
            const p = root.pendingCreate
            if (p)
                root.pendingCreate = { orderNo: p.orderNo, id: createdId, session: p.session,
                                       sent: p.sent, charges: p.charges }
            // Until the list comes back, a second save already updates, but
            // only the order this create was sent for.
            if (createdId !== null && root.isNewMode && sameOrder)
                root.selectedOrder = reply
        } else if (reply && root.selectedOrder && !root.isNewMode && reply.id !== undefined
                   && String(reply.id) === String(root.selectedOrder.id) && reply.status) {
            root.formStatus = String(reply.status)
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
