import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "accounting"
import "../common/month.js" as Month
import "../common/rights.js" as Rights
import "../common/loadfailure.js" as LoadFailure
import "accounting/statementlogic.js" as Statement

// Accounting: the statement of business results computed here from the
// loaded orders and cash vouchers (sub-tab 0), and the cash-voucher screen
// itself (sub-tab 1). Both panes stay alive while the other is shown.
Item {
    id: root

    readonly property bool isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"
    property int activeTab: 0
    // Taken from the clock once: it does not follow a month change later.
    property string filterMonth: Month.monthOf(new Date())
    property var ordersList: []
    property var cashList: []
    // Why each list could not be loaded; while one is set the statement
    // shows that in place of its figures.
    property string ordersError: ""
    property string cashError: ""
    // How many records the server holds, when the last reply told.
    property var ordersTotal: undefined
    property var cashTotal: undefined
    readonly property string loadError: Statement.loadProblem(ordersError, cashError, isEn)
    readonly property var listSizes: ({ orders: { count: ordersList.length, total: ordersTotal },
                                        cash: { count: cashList.length, total: cashTotal } })
    readonly property var incomeRows: Statement.computeStatement(ordersList, cashList, filterMonth)

    function loadData() {
        api.call("fetchOrders")
        api.call("fetchCashEntries")
    }

    function formatNum(val) {
        return Statement.formatNum(val)
    }

    function exportIncomeStatement() {
        if (typeof dataExchangeService === "undefined" || dataExchangeService === null)
            return null
        if (loadError !== "")
            return dataExchangeService.refuseExport(Statement.exportRefusal(isEn))
        return dataExchangeService.exportToCsv(Statement.EXPORT_ENTITY, Statement.exportColumns(),
                                               Statement.exportRows(incomeRows),
                                               Statement.limitNotice(listSizes.orders, listSizes.cash, 2))
    }

    function listAnswered(r, isOrders) {
        const error = r.success ? "" : LoadFailure.reason(r.errorMsg, isEn)
        if (isOrders)
            ordersError = error
        else
            cashError = error
        if (!r.success)
            return
        if (isOrders) {
            ordersList = r.data ? r.data : []
            ordersTotal = r.total
        } else {
            cashList = r.data ? r.data : []
            cashTotal = r.total
        }
    }

    // The statement follows the latest lists the backend returned, whichever
    // view asked (the cash sub-tab fetches its vouchers too).
    ApiScope {
        id: api
        follows: ["fetchOrders", "fetchCashEntries"]
        handlers: ({
            fetchOrders: r => root.listAnswered(r, true),
            fetchCashEntries: r => root.listAnswered(r, false)
        })
    }

    AccountingTopBar {
        id: topBar
        objectName: "accountingToolbar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        isEn: root.isEn
        currentTab: root.activeTab
        month: root.filterMonth
        mayExport: Rights.on(typeof authService !== "undefined" ? authService : null, "CASH").export
        onTabChosen: index => root.activeTab = index
        onMonthEdited: text => root.filterMonth = text
        onAllMonthsRequested: root.filterMonth = ""
        onExportRequested: root.exportIncomeStatement()
        onRefreshRequested: root.loadData()
    }

    StatementPane {
        objectName: "statementPane"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        visible: root.activeTab === 0
        isEn: root.isEn
        rows: root.incomeRows
        month: root.filterMonth
        loadError: root.loadError
        limitNotice: Statement.limitNotice(root.listSizes.orders, root.listSizes.cash, Number(root.isEn))
        onRetryRequested: root.loadData()
    }

    // A press anywhere under the bar while the month field has the focus
    // leaves the field (applying its month) and goes on to what is there.
    MouseArea {
        objectName: "monthLeaveArea"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        z: 1
        enabled: topBar.editingMonth
        onPressed: mouse => {
            topBar.leaveMonth()
            mouse.accepted = false
        }
    }

    CashEntriesView {
        objectName: "embeddedCashView"
        // The same form in the accounting tab keeps drafts of its own.
        draftKey: "accounting/voucher"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        visible: root.activeTab === 1
    }

    Component.onCompleted: loadData()
}
