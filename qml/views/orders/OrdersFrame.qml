import QtQuick
import VeskVaroravudERP
import "orderlistlogic.js" as ListLogic

// The orders screen: the toolbar, then the order form above the order list,
// split by a draggable bar. It draws what the orders view holds and hands
// every request back through its signals.
Item {
    id: frame

    required property bool isEn
    required property OrderForm form
    required property real totalSelling
    required property real totalBuying
    required property real grossProfit
    required property var customers
    required property var customerByCode
    required property var trucks
    required property var fareMap
    required property var columns
    required property var rows
    required property int orderCount
    property string loadError: ""
    // That the list stopped at the backend's limit; "" when it did not.
    property string limitNotice: ""

    // The screen's own settings, shown by the orders view under its names;
    // they live as long as the view and are never stored.
    property int currentTab: 0
    property real defaultUsdRate: 25000
    property real splitRatio: 0.60
    property string searchText: ""
    property string statusFilter: ""

    // Which commands the signed-in user gets. Reading currentUser makes the
    // binding follow sign-in changes, since hasPermission() is a plain call.
    readonly property var gates: {
        if (typeof authService === "undefined" || authService === null)
            return { showNew: false, showSave: false, showStatus: false, showExport: false }
        const user = authService.currentUser
        return ListLogic.toolbarGates(authService.currentRoleCode,
                                      action => user !== undefined && authService.hasPermission("ORDERS", action),
                                      frame.form.isNewMode)
    }
    readonly property bool busy: typeof apiClient !== "undefined" && apiClient !== null && apiClient.isLoading
    // While a column filter is open the list takes the form's place, as the
    // filter takes the form's place beside other lists: the filter docked
    // beside the table then has the screen's whole height, its values and
    // its buttons in view at 1024 × 640. The form comes back when it closes.
    readonly property bool filtering: ordersList.table.filterOpen

    // The search text or the status chip changed: the list is filtered anew.
    signal filterChanged()
    signal newClicked()
    signal saveClicked()
    signal cancelClicked()
    signal exportClicked()
    signal refreshClicked()
    signal chargeAdded(string side)
    signal chargeRemoved(var lineId)
    signal chargeEdited(var lineId, string field, var value)
    signal chargeTyped(var lineId, string field, string key, string text)
    // The order at a position of the list goes into the form.
    signal orderPicked(int index)
    signal statusRequested(int index, string status)

    // A cell of a charge grid being typed in commits before a save reads
    // the lines.
    function settleEditing() {
        topFormPanel.settleEditing()
    }

    OrdersToolbar {
        id: subheaderToolbar
        objectName: "subheaderToolbar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 40
        z: 2
        isEn: frame.isEn
        gates: frame.gates
        newMode: frame.form.isNewMode
        statusFilter: frame.statusFilter
        onSearchEdited: text => {
            frame.searchText = text
            frame.filterChanged()
        }
        onStatusChosen: value => {
            frame.statusFilter = value
            frame.filterChanged()
        }
        onRowsWanted: ordersList.table.focusRows()
        onNewClicked: {
            ordersList.table.filterOpen = false
            frame.newClicked()
            topFormPanel.focusFirst()
        }
        onSaveClicked: frame.saveClicked()
        onCancelClicked: frame.cancelClicked()
        onExportClicked: frame.exportClicked()
        onRefreshClicked: frame.refreshClicked()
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
            height: Math.max(260, workspaceBody.height * frame.splitRatio)
            visible: !frame.filtering
            isEn: frame.isEn
            form: frame.form
            currentTab: frame.currentTab
            defaultUsdRate: frame.defaultUsdRate
            totalSelling: frame.totalSelling
            totalBuying: frame.totalBuying
            grossProfit: frame.grossProfit
            customers: frame.customers
            customerByCode: frame.customerByCode
            trucks: frame.trucks
            fareMap: frame.fareMap
            onTabChosen: tabIndex => frame.currentTab = tabIndex
            onUsdRateEntered: rate => frame.defaultUsdRate = rate
            onChargeAdded: side => frame.chargeAdded(side)
            onChargeRemoved: lineId => frame.chargeRemoved(lineId)
            onChargeEdited: (lineId, field, value) => frame.chargeEdited(lineId, field, value)
            onChargeTyped: (lineId, field, key, text) => frame.chargeTyped(lineId, field, key, text)
        }

        // The form keeps 240 px and the list 160 px.
        VeskSplitter {
            objectName: "verticalSplitter"
            vertical: true
            x: 0
            y: topFormPanel.height
            z: 10
            visible: !frame.filtering
            width: parent.width
            firstSize: topFormPanel.height
            totalSize: workspaceBody.height
            firstMinimum: 240
            secondMinimum: 160
            onRatioProposed: ratio => frame.splitRatio = ratio
        }

        OrdersListPanel {
            id: ordersList
            objectName: "bottomTablePanel"
            x: 0
            y: frame.filtering ? 0 : topFormPanel.height + 5
            width: parent.width
            height: frame.filtering ? workspaceBody.height : Math.max(0, workspaceBody.height - topFormPanel.height - 5)
            isEn: frame.isEn
            gates: frame.gates
            columns: frame.columns
            rows: frame.rows
            loadError: frame.loadError
            orderCount: frame.orderCount
            limitNotice: frame.limitNotice
            busy: frame.busy
            onOrderPicked: (index, toGeneral) => {
                frame.orderPicked(index)
                // Opened to be seen: the form comes back in place of a filter.
                if (toGeneral) {
                    ordersList.table.filterOpen = false
                    frame.currentTab = 0
                }
            }
            onStatusRequested: (index, status) => frame.statusRequested(index, status)
            onExportClicked: frame.exportClicked()
            onRefreshClicked: frame.refreshClicked()
        }
    }
}
