import QtQuick
import QtQuick.Controls
import VeskVaroravudERP
import "components/shell/updateoverlayrule.js" as OverlayRule
import "components/shell/tabrules.js" as TabRules
import "common/text.js" as Texts

ApplicationWindow {
    id: appWindow
    objectName: "appWindow"
    width: 1366
    height: 768
    minimumWidth: 1024
    minimumHeight: 640
    visible: true
    color: Theme.surfaceAlt
    title: Texts.translate(i18n, "common.appName") + " - " + appVer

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

    // Every tab request closes the ribbon's menus first, also when refused.
    signal menusCloseRequested()

    function viewFileFor(tabId) {
        const file = TabRules.viewFiles.hasOwnProperty(tabId) ? TabRules.viewFiles[tabId] : TabRules.fallbackViewFile
        return Qt.resolvedUrl(file)
    }

    // The view files resolved against this file, for the tab area; asked
    // for once, when the workspace is built.
    function tabViewUrls() {
        const urls = {}
        for (const id in TabRules.viewFiles)
            urls[id] = Qt.resolvedUrl(TabRules.viewFiles[id])
        return urls
    }

    function isTabAllowed(tabId) {
        if (!hasAuth || !authService.isAuthenticated)
            return false
        if (authService.currentRoleCode === "ADMIN")
            return true
        const module = TabRules.gateOf(String(tabId))
        return module === "" || authService.hasPermission(module, "view")
    }

    function initTabsForUser() {
        const startTabs = new Array()
        if (isTabAllowed("orders"))
            startTabs.push({ id: "orders", title: Texts.translate(i18n, "tabs.orders") })
        if (isTabAllowed("users"))
            startTabs.push({ id: "users", title: Texts.translate(i18n, "tabs.users") })
        if (startTabs.length === 0) {
            if (isTabAllowed("cash"))
                startTabs.push({ id: "cash", title: Texts.translate(i18n, "tabs.cash-entries") })
            else if (isTabAllowed("reports"))
                startTabs.push({ id: "reports", title: Texts.translate(i18n, "tabs.reports") })
            else
                startTabs.push({ id: "help", title: "Trợ giúp" })
        }
        openTabs = startTabs
        currentTabIndex = 0
    }

    function openTab(tabId, title) {
        menusCloseRequested()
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

        // Built at the first sign-in and kept. Named by its file, so the
        // sign-in screen shows without loading the ribbon, tab bar, status
        // bar and layouts first.
        Loader {
            id: workspaceContent
            objectName: "workspaceContent"
            anchors.fill: parent
            active: appWindow.signedIn || appWindow.workspaceBuilt
            source: "components/shell/TabWorkspace.qml"
            onLoaded: {
                const ws = item
                ws.viewUrls = appWindow.tabViewUrls()
                ws.fallbackViewUrl = appWindow.viewFileFor("")
                ws.openTabs = Qt.binding(() => appWindow.openTabs)
                ws.currentTabIndex = Qt.binding(() => appWindow.currentTabIndex)
                appWindow.menusCloseRequested.connect(ws.closeAllMenus)
                ws.openTabRequested.connect((tabId, title) => appWindow.openTab(tabId, title))
                ws.changePasswordRequested.connect(() => appWindow.openTab("change-password",
                                                                           Texts.translate(i18n, "auth.changePassword")))
                ws.logoutRequested.connect(() => {
                    if (appWindow.hasAuth)
                        authService.logout()
                })
                ws.tabSelected.connect(index => appWindow.currentTabIndex = index)
                ws.tabCloseRequested.connect(index => appWindow.closeTab(index))
                ws.closeOtherTabsRequested.connect(index => appWindow.closeOtherTabs(index))
                ws.closeTabsToRightRequested.connect(index => appWindow.closeTabsToRight(index))
                ws.closeAllTabsRequested.connect(() => appWindow.closeAllTabs())
                appWindow.workspaceBuilt = true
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
