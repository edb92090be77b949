.pragma library

// The tab ids of the workspace: which view file (relative to the window's
// folder) each one loads and which module's view permission it needs.

var viewFiles = {
    "orders": "views/OrdersView.qml",
    "customers": "views/CustomersView.qml",
    "fares": "views/FareManagementView.qml",
    "trucks": "views/TrucksView.qml",
    "cash": "views/CashEntriesView.qml",
    "accounting": "views/AccountingView.qml",
    "period-lock": "views/PeriodLockView.qml",
    "debts": "views/DebtsView.qml",
    "reports": "views/ReportsView.qml",
    "users": "views/UsersView.qml",
    "roles-matrix": "views/RolesMatrixView.qml",
    "audit-logs": "views/AuditLogsView.qml",
    "change-password": "views/ChangePasswordView.qml",
    "update": "views/UpdateView.qml",
    "help": "views/HelpView.qml"
}

// The dictionary key of a tab's title ("tabs." + key) where it is not the
// tab's id.
var titleKeys = {
    "cash": "cash-entries"
}

function titleKeyOf(tabId) {
    return titleKeys.hasOwnProperty(tabId) ? titleKeys[tabId] : tabId
}

// Any id outside the table loads the staff view.
var fallbackViewFile = "views/UsersView.qml"

// The module whose view permission the tab needs; "" when every signed-in
// user may open it.
function gateOf(tabId) {
    switch (tabId) {
    case "orders":
    case "customers":
    case "trucks":
        return "ORDERS"
    case "cash":
    case "debts":
    case "accounting":
        return "CASH"
    case "reports":
        return "REPORTS"
    case "users":
    case "roles-matrix":
    case "audit-logs":
        return "USERS"
    case "fares":
    case "period-lock":
    case "change-password":
    case "update":
    case "help":
        return ""
    default:
        // Unknown ids load the staff view, so they take its gate.
        return "USERS"
    }
}
