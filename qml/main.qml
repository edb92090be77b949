import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "components/shell"
import "views"
import "components/shell/updateoverlayrule.js" as OverlayRule

ApplicationWindow {
    id: appWindow
    objectName: "appWindow"
    width: 1366
    height: 768
    minimumWidth: 1024
    minimumHeight: 640
    visible: true
    color: "#f8fafc"
    title: tx("common.appName") + " - " + appVer

    readonly property bool hasAuth: typeof authService !== "undefined" && authService !== null
    readonly property bool hasI18n: typeof i18n !== "undefined" && i18n !== null
    readonly property bool signedIn: hasAuth && authService.isAuthenticated

    // The running version; the fallback only shows when no update service is published.
    property string appVer: (typeof updateService !== "undefined" && updateService !== null)
                            ? updateService.currentVersion : "vk-debug-001"

    // Open tabs in display order ({id, title}); never changed in place, always reassigned.
    property var openTabs: []
    property bool workspaceBuilt: false
    property bool overlayBuilt: false
    property int currentTabIndex: 0
    // The ribbon, once the workspace is built.
    property TopMenuBar topMenuBar: null
    // Ids of the open tabs; a view whose tab has just been closed stops
    // loading at once, before its loader is torn down.
    readonly property var openTabIds: (openTabs || []).map(function (t) { return String(t.id) })

    // View file of each tab id; any id outside this map loads the staff view.
    readonly property var tabViewFiles: ({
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
    })

    function tx(key) {
        if (!hasI18n)
            return key
        var lang = i18n.language // re-evaluate on language change
        return i18n.t(key)
    }

    function viewFileFor(tabId) {
        var file = tabViewFiles.hasOwnProperty(tabId) ? tabViewFiles[tabId] : "views/UsersView.qml"
        return Qt.resolvedUrl(file)
    }

    function isTabAllowed(tabId) {
        if (!hasAuth || !authService.isAuthenticated)
            return false
        if (authService.currentRoleCode === "ADMIN")
            return true
        switch (tabId) {
        case "orders":
        case "customers":
        case "trucks":
            return authService.hasPermission("ORDERS", "view")
        case "cash":
        case "debts":
        case "accounting":
            return authService.hasPermission("CASH", "view")
        case "reports":
            return authService.hasPermission("REPORTS", "view")
        case "users":
        case "roles-matrix":
        case "audit-logs":
            return authService.hasPermission("USERS", "view")
        case "fares":
        case "period-lock":
        case "change-password":
        case "update":
        case "help":
            return true
        default:
            // Unknown ids load the staff view, so they take its gate.
            return authService.hasPermission("USERS", "view")
        }
    }

    function initTabsForUser() {
        const startTabs = new Array()
        if (isTabAllowed("orders"))
            startTabs.push({ id: "orders", title: tx("tabs.orders") })
        if (isTabAllowed("users"))
            startTabs.push({ id: "users", title: tx("tabs.users") })
        if (startTabs.length === 0) {
            if (isTabAllowed("cash"))
                startTabs.push({ id: "cash", title: tx("tabs.cash-entries") })
            else if (isTabAllowed("reports"))
                startTabs.push({ id: "reports", title: tx("tabs.reports") })
            else
                startTabs.push({ id: "help", title: "Trợ giúp" })
        }
        openTabs = startTabs
        currentTabIndex = 0
    }

    function openTab(tabId, title) {
        if (topMenuBar)
            topMenuBar.closeAllMenus()
        var id = String(tabId)
        if (!isTabAllowed(id)) {
            console.log("[Access Denied] User does not have permission to access tab:", id)
            return
        }
        for (var i = 0; i < openTabs.length; ++i) {
            if (openTabs[i].id === id) {
                currentTabIndex = i
                return
            }
        }
        var tabs = openTabs.slice()
        tabs.push({ id: id, title: title === undefined || title === null ? "" : String(title) })
        openTabs = tabs
        currentTabIndex = tabs.length - 1
    }

    function closeTab(index) {
        if (openTabs.length <= 1)
            return
        let tabs = []
        for (var i = 0; i < openTabs.length; ++i) {
            if (i !== index)
                tabs.push(openTabs[i])
        }
        openTabs = tabs
        if (currentTabIndex >= tabs.length)
            currentTabIndex = tabs.length - 1
    }

    function closeOtherTabs(index) {
        if (index < 0 || index >= openTabs.length)
            return
        openTabs = [openTabs[index]]
        currentTabIndex = 0
    }

    function closeTabsToRight(index) {
        if (index < 0 || index >= openTabs.length - 1)
            return
        var tabs = openTabs.slice(0, index + 1)
        openTabs = tabs
        if (currentTabIndex >= tabs.length)
            currentTabIndex = tabs.length - 1
    }

    function closeAllTabs() {
        if (openTabs.length === 0)
            return
        openTabs = [openTabs[0]]
        currentTabIndex = 0
    }

    // The tab area is fed from this model, updated row by row from openTabs, so
    // that tabs which stay open keep their loaded views (and whatever the user
    // typed in them) when other tabs open or close.
    KeyedRowModel {
        id: tabModel
        keyRole: "tabId"
    }

    function syncTabModel() {
        tabModel.replace((openTabs || []).map(t => ({ tabId: String(t.id) })))
    }

    onOpenTabsChanged: syncTabModel()

    Connections {
        target: appWindow.hasAuth ? authService : null
        function onAuthStateChanged(isAuth) {
            if (isAuth) {
                appWindow.initTabsForUser()
            } else {
                appWindow.openTabs = []
                appWindow.currentTabIndex = 0
            }
        }
    }

    Component.onCompleted: {
        // A sign-in restored from the cache at start-up arrives without a signal.
        if (signedIn)
            initTabsForUser()
    }

    Item {
        id: workspace
        objectName: "workspace"
        anchors.fill: parent
        z: 0
        visible: appWindow.signedIn

        // Built at the first sign-in and kept, so the sign-in screen shows
        // without paying for the ribbon, tab bar and status bar first.
        Loader {
            id: workspaceContent
            objectName: "workspaceContent"
            anchors.fill: parent
            active: appWindow.signedIn || appWindow.workspaceBuilt
            onLoaded: appWindow.workspaceBuilt = true
            sourceComponent: workspaceLayoutComponent
        }
    }

    Component {
        id: workspaceLayoutComponent

        ColumnLayout {
            spacing: 0

            TopMenuBar {
                id: topMenu
                objectName: "topMenu"
                Layout.fillWidth: true
                Layout.preferredHeight: 40
                Component.onCompleted: appWindow.topMenuBar = topMenu
                onOpenTabRequested: function (tabId, title) { appWindow.openTab(tabId, title) }
                onChangePasswordRequested: appWindow.openTab("change-password", appWindow.tx("auth.changePassword"))
                onLogoutRequested: {
                    if (appWindow.hasAuth)
                        authService.logout()
                }
            }

            GlobalLoadingBar {
                id: loadingBar
                objectName: "loadingBar"
                Layout.fillWidth: true
                Layout.preferredHeight: loadingBar.barHeight
            }

            MdiTabBar {
                id: mdiTabs
                objectName: "mdiTabs"
                Layout.fillWidth: true
                Layout.preferredHeight: 32
                tabsModel: appWindow.openTabs
                currentIndex: appWindow.currentTabIndex
                onTabSelected: function (index, tabId) { appWindow.currentTabIndex = index }
                onTabClosed: function (index, tabId) { appWindow.closeTab(index) }
                onCloseOtherTabsRequested: function (index) { appWindow.closeOtherTabs(index) }
                onCloseTabsToRightRequested: function (index) { appWindow.closeTabsToRight(index) }
                onCloseAllTabsRequested: appWindow.closeAllTabs()
            }

            Item {
                id: tabArea
                objectName: "tabArea"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true

                Repeater {
                    id: tabViews
                    model: tabModel

                    delegate: Loader {
                        id: tabLoader
                        required property int index
                        required property string tabId
                        readonly property bool isCurrent: index === appWindow.currentTabIndex
                        readonly property bool stillOpen: appWindow.openTabIds.indexOf(tabId) >= 0
                        // Once a view has been built it stays until its tab closes;
                        // an unfinished load is dropped when the user moves on.
                        property bool viewReady: false

                        objectName: "tabView_" + tabId
                        x: 0
                        y: 0
                        width: tabArea.width
                        height: tabArea.height
                        visible: isCurrent
                        asynchronous: true
                        active: stillOpen && (isCurrent || viewReady)
                        source: appWindow.viewFileFor(tabId)
                        onStatusChanged: {
                            if (status === Loader.Ready)
                                viewReady = true
                            else if (status === Loader.Error)
                                console.warn("[Shell] Cannot load the view of tab:", tabId)
                        }
                    }
                }
            }

            StatusBar {
                id: statusBar
                objectName: "statusBar"
                Layout.fillWidth: true
                Layout.preferredHeight: 24
            }
        }
    }

    LoginView {
        id: loginView
        objectName: "loginView"
        anchors.fill: parent
        z: 10
        visible: !appWindow.signedIn
        onLoginSuccessful: appWindow.initTabsForUser()
    }

    // Built the first time it must show and kept from then on. Named by its
    // file, not by its type, so that until then start-up neither builds it
    // nor loads its type and the controls it uses.
    Loader {
        id: overlayLoader
        objectName: "overlayLoader"
        anchors.fill: parent
        z: 9999
        active: appWindow.overlayBuilt
                || OverlayRule.shown(typeof updateService !== "undefined" ? updateService : null, appWindow.appVer)
        source: "components/shell/MandatoryUpdateOverlay.qml"
        onLoaded: {
            item.objectName = "mandatoryUpdateOverlay"
            item.appVer = Qt.binding(function () { return appWindow.appVer })
            appWindow.overlayBuilt = true
        }
    }
}
