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
        // Tabs that hold the user's drafts open again, to offer them back.
        const kept = typeof draftStore !== "undefined" && draftStore !== null ? draftStore.views() : []
        for (const id of kept) {
            if (isTabAllowed(id) && !startTabs.some(t => t.id === id))
                startTabs.push({ id: id, title: Texts.translate(i18n, "tabs." + TabRules.titleKeyOf(id)) })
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

    // Every way of closing tabs asks first (unsaved typing, a running
    // import): `keep` are the tabs left open, `indexAfter` the tab shown
    // then (-1: the one shown stays shown, or the last when it closed).
    function closeTabsLeaving(keep, indexAfter) {
        const going = openTabs.filter(t => keep.indexOf(t) < 0).map(t => String(t.id))
        if (going.length === 0)
            return
        closeGuard.closeTabs(going, () => {
            const now = appWindow.openTabs.filter(t => going.indexOf(String(t.id)) < 0)
            appWindow.openTabs = now
            if (indexAfter >= 0)
                appWindow.currentTabIndex = indexAfter
            else if (appWindow.currentTabIndex >= now.length)
                appWindow.currentTabIndex = now.length - 1
        })
    }

    function closeTab(index) {
        if (openTabs.length <= 1)
            return
        closeTabsLeaving(openTabs.filter((t, i) => i !== index), -1)
    }

    function closeOtherTabs(index) {
        if (index < 0 || index >= openTabs.length)
            return
        closeTabsLeaving([openTabs[index]], 0)
    }

    function closeTabsToRight(index) {
        if (index < 0 || index >= openTabs.length - 1)
            return
        closeTabsLeaving(openTabs.slice(0, index + 1), -1)
    }

    function closeAllTabs() {
        if (openTabs.length === 0)
            return
        closeTabsLeaving([openTabs[0]], 0)
    }

    // A sign-out the user chose: unsaved typing is saved, kept as drafts
    // or discarded, as the user answers.
    function signOut() {
        closeGuard.signOut(openTabs.map(t => String(t.id)), () => {
            if (appWindow.hasAuth)
                authService.logout()
        })
    }

    Connections {
        target: appWindow.hasAuth ? authService : null
        function onAuthStateChanged(isAuth) {
            if (isAuth) {
                appWindow.initTabsForUser()
            } else {
                // The forms still hold their typing: it stays as drafts.
                loginView.draftsKept = typeof draftStore !== "undefined" && draftStore !== null
                        && draftStore.unsaved("").length > 0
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
                ws.logoutRequested.connect(() => appWindow.signOut())
                ws.tabSelected.connect(index => appWindow.currentTabIndex = index)
                ws.tabCloseRequested.connect(index => appWindow.closeTab(index))
                ws.closeOtherTabsRequested.connect(index => appWindow.closeOtherTabs(index))
                ws.closeTabsToRightRequested.connect(index => appWindow.closeTabsToRight(index))
                ws.closeAllTabsRequested.connect(() => appWindow.closeAllTabs())
                appWindow.workspaceBuilt = true
            }
        }
    }

    // What is asked before tabs close or the user signs out: above the
    // workspace, below the sign-in screen and the update overlay; built
    // with the workspace, by file.
    Loader {
        id: closeGuard
        objectName: "closeGuard"
        anchors.fill: parent
        z: 5
        visible: appWindow.signedIn
        active: appWindow.workspaceBuilt
        source: "components/shell/CloseGuard.qml"
        onLoaded: {
            item.isEn = Qt.binding(() => appWindow.hasI18n && i18n.language === "en")
            item.viewOf = id => workspaceContent.item ? workspaceContent.item.viewOf(id) : null
        }

        // The guard, untyped: its type is loaded with the workspace.
        readonly property var guard: item

        function closeTabs(tabIds, go) {
            if (guard)
                guard.closeTabs(tabIds, go)
            else
                go()
        }

        function signOut(tabIds, go) {
            if (guard)
                guard.signOut(tabIds, go)
            else
                go()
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
