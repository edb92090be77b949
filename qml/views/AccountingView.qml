import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "accounting"
import "../common/month.js" as Month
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
            return
        dataExchangeService.exportToCsv(Statement.EXPORT_ENTITY, Statement.exportColumns(),
                                        Statement.exportRows(incomeRows))
    }

    // The statement follows the latest lists the backend returned, whichever
    // view asked (the cash sub-tab fetches its vouchers too).
    ApiScope {
        id: api
        follows: ["fetchOrders", "fetchCashEntries"]
        handlers: ({
            fetchOrders: r => { if (r.success) root.ordersList = r.data ? r.data : [] },
            fetchCashEntries: r => { if (r.success) root.cashList = r.data ? r.data : [] }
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
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        visible: root.activeTab === 1
    }

    Component.onCompleted: loadData()
}
