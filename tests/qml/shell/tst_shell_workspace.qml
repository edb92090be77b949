import QtQuick
import QtTest
import "../common"

// The application window against the real services and the demo backend:
// start tabs and ribbon groups per permission set, the tab gate, the close
// rules, the tab bar and its context menu, titles in both languages, sign-out
// and forced sign-out, views living as long as their tab, the status bar.
Item {
    id: root
    width: 200
    height: 100

    property var win: null

    SignalSpy { id: ribbonSpy; signalName: "openTabRequested" }

    readonly property var allTabIds: ["orders", "customers", "fares", "trucks", "cash", "accounting",
        "period-lock", "debts", "reports", "users", "roles-matrix", "audit-logs",
        "change-password", "update", "help", "no-such-tab"]

    ViewHost { id: host; testCase: tc }

    TestCase {
        id: tc
        name: "ShellWorkspace"
        when: windowShown

        function initTestCase() {
            const c = Qt.createComponent("qrc:/VeskVaroravudERP/qml/main.qml")
            compare(c.status, Component.Ready, c.errorString())
            root.win = c.createObject(null)
            verify(root.win)
        }

        function cleanupTestCase() {
            signOut()
            if (root.win)
                root.win.destroy()
        }

        function init() {
            signOut()
            i18n.setLanguage("vi")
        }

        function child(name) {
            const found = findChild(root.win.contentItem, name)
            verify(found, "object " + name)
            return found
        }

        function viewsSettled() {
            const area = findChild(root.win.contentItem, "tabArea")
            // The workspace is built at the first sign-in.
            if (!area)
                return !apiClient.isLoading
            for (let i = 0; i < area.children.length; ++i) {
                if (area.children[i].status === Loader.Loading)
                    return false
            }
            return !apiClient.isLoading
        }

        function signOut() {
            // Let views that are still being built finish their first fetches,
            // so that no reply of this session lands in the next one.
            // Generous bounds: the sanitizer build runs several times slower.
            tryVerify(viewsSettled, 20000)
            if (authService.isAuthenticated)
                authService.logout()
            tryVerify(function () { return !authService.isAuthenticated && !apiClient.isLoading }, 20000)
        }

        function tabIds() {
            return root.win.openTabs.map(function (t) { return t.id })
        }

        function setTabs(ids, current) {
            root.win.openTabs = ids.map(function (id) { return { id: id, title: "stored " + id } })
            root.win.currentTabIndex = current
        }

        function tabItem(id) {
            return findChild(child("mdiTabs"), "tab_" + id)
        }

        function shownTitle(id) {
            const item = tabItem(id)
            verify(item, "tab " + id + " shown in the tab bar")
            return findChild(item, "tabTitle").text
        }

        // ---- permission sets ----------------------------------------------

        function test_start_tabs_and_groups_data() {
            return [
                { tag: "ADMIN", user: "admin", tabs: ["orders", "users"],
                  titles: ["Quản lý Đơn hàng", "Hồ sơ & Tài khoản Nhân viên"], groups: [true, true, true, true] },
                { tag: "DISPATCHER (orders+reports)", user: "dieuvan", tabs: ["orders"],
                  titles: ["Quản lý Đơn hàng"], groups: [true, false, true, false] },
                { tag: "only CASH", user: "cashonly", tabs: ["cash"],
                  titles: ["Sổ Quỹ & Phiếu Thu Chi"], groups: [false, true, false, false] },
                { tag: "only REPORTS", user: "reportsonly", tabs: ["reports"],
                  titles: ["Báo cáo & Phân tích Doanh thu"], groups: [false, false, true, false] },
                { tag: "only USERS", user: "usersonly", tabs: ["users"],
                  titles: ["Hồ sơ & Tài khoản Nhân viên"], groups: [false, false, false, true] },
                { tag: "none", user: "noperm", tabs: ["help"],
                  titles: ["Trợ giúp"], groups: [false, false, false, false] }
            ]
        }

        function test_start_tabs_and_groups(data) {
            host.login(data.user)
            compare(tabIds(), data.tabs)
            compare(root.win.openTabs.map(function (t) { return t.title }), data.titles)
            compare(root.win.currentTabIndex, 0)
            verify(child("workspace").visible)
            verify(!child("loginView").visible)
            const names = ["btnGrpOrders", "btnGrpCash", "btnGrpReports", "btnGrpUsers"]
            for (let i = 0; i < names.length; ++i)
                compare(child(names[i]).visible, data.groups[i], names[i])
            verify(child("btnHelp").visible)
            verify(child("btnLogout").visible)
        }

        function test_gate_data() {
            const T = true, F = false
            // Expected per id, in the order of root.allTabIds.
            return [
                { tag: "signed out", user: "", allowed: [F, F, F, F, F, F, F, F, F, F, F, F, F, F, F, F] },
                { tag: "ADMIN", user: "admin", allowed: [T, T, T, T, T, T, T, T, T, T, T, T, T, T, T, T] },
                { tag: "only CASH", user: "cashonly", allowed: [F, F, T, F, T, T, T, T, F, F, F, F, T, T, T, F] },
                { tag: "only REPORTS", user: "reportsonly", allowed: [F, F, T, F, F, F, T, F, T, F, F, F, T, T, T, F] },
                { tag: "only USERS", user: "usersonly", allowed: [F, F, T, F, F, F, T, F, F, T, T, T, T, T, T, T] },
                { tag: "none", user: "noperm", allowed: [F, F, T, F, F, F, T, F, F, F, F, F, T, T, T, F] }
            ]
        }

        function test_gate(data) {
            if (data.user !== "")
                host.login(data.user)
            for (let i = 0; i < root.allTabIds.length; ++i) {
                const id = root.allTabIds[i]
                compare(root.win.isTabAllowed(id), data.allowed[i], id)
            }
            // openTab follows the gate: refused ids leave the tabs as they were.
            for (let j = 0; j < root.allTabIds.length; ++j) {
                const tabId = root.allTabIds[j]
                const before = JSON.stringify(root.win.openTabs)
                const beforeIndex = root.win.currentTabIndex
                root.win.openTab(tabId, "T " + tabId)
                const opened = tabIds().indexOf(tabId) >= 0
                compare(opened, data.allowed[j], "openTab " + tabId)
                if (!data.allowed[j]) {
                    compare(JSON.stringify(root.win.openTabs), before, "refused " + tabId + " changes no tab")
                    compare(root.win.currentTabIndex, beforeIndex)
                } else {
                    compare(root.win.openTabs[root.win.currentTabIndex].id, tabId)
                }
            }
        }

        function test_refused_tab_closes_ribbon_menus() {
            host.login("cashonly")
            const btn = child("btnGrpCash")
            btn.openMenu()
            const menu = btn.menuComponent
            tryVerify(function () { return menu.visible })
            root.win.openTab("reports", "Báo cáo")
            tryVerify(function () { return !menu.visible })
            compare(tabIds(), ["cash"])
        }

        function test_open_existing_tab_keeps_title() {
            host.login("admin")
            root.win.openTab("help", "Hướng dẫn & Trợ giúp")
            compare(root.win.currentTabIndex, 2)
            root.win.openTab("orders", "Another title")
            compare(tabIds(), ["orders", "users", "help"])
            compare(root.win.currentTabIndex, 0)
            compare(root.win.openTabs[0].title, "Quản lý Đơn hàng")
        }

        // ---- close rules -----------------------------------------------------

        function test_close_rules_data() {
            // Three tabs A, B, C = help, fares, period-lock (every user may open them).
            return [
                { tag: "closeTab(0), B current", op: "closeTab", arg: 0, cur: 1, ids: ["fares", "period-lock"], after: 1 },
                { tag: "closeTab(2), C current", op: "closeTab", arg: 2, cur: 2, ids: ["help", "fares"], after: 1 },
                { tag: "closeTab(1), A current", op: "closeTab", arg: 1, cur: 0, ids: ["help", "period-lock"], after: 0 },
                { tag: "closeTab(1), B current", op: "closeTab", arg: 1, cur: 1, ids: ["help", "period-lock"], after: 1 },
                { tag: "closeTab(0), A current", op: "closeTab", arg: 0, cur: 0, ids: ["fares", "period-lock"], after: 0 },
                { tag: "closeOtherTabs(1), A current", op: "closeOtherTabs", arg: 1, cur: 0, ids: ["fares"], after: 0 },
                { tag: "closeOtherTabs(3)", op: "closeOtherTabs", arg: 3, cur: 2, ids: ["help", "fares", "period-lock"], after: 2 },
                { tag: "closeOtherTabs(-1)", op: "closeOtherTabs", arg: -1, cur: 1, ids: ["help", "fares", "period-lock"], after: 1 },
                { tag: "closeTabsToRight(0), C current", op: "closeTabsToRight", arg: 0, cur: 2, ids: ["help"], after: 0 },
                { tag: "closeTabsToRight(1), A current", op: "closeTabsToRight", arg: 1, cur: 0, ids: ["help", "fares"], after: 0 },
                { tag: "closeTabsToRight(2)", op: "closeTabsToRight", arg: 2, cur: 2, ids: ["help", "fares", "period-lock"], after: 2 },
                { tag: "closeTabsToRight(-1)", op: "closeTabsToRight", arg: -1, cur: 0, ids: ["help", "fares", "period-lock"], after: 0 },
                { tag: "closeAllTabs, C current", op: "closeAllTabs", arg: 0, cur: 2, ids: ["help"], after: 0 },
                { tag: "closeAllTabs, A current", op: "closeAllTabs", arg: 0, cur: 0, ids: ["help"], after: 0 }
            ]
        }

        function test_close_rules(data) {
            host.login("noperm")
            setTabs(["help", "fares", "period-lock"], data.cur)
            root.win[data.op](data.arg)
            compare(tabIds(), data.ids)
            compare(root.win.currentTabIndex, data.after)
        }

        function test_last_tab_never_closes() {
            host.login("noperm")
            compare(tabIds(), ["help"])
            root.win.closeTab(0)
            root.win.closeAllTabs()
            root.win.closeOtherTabs(0)
            root.win.closeTabsToRight(0)
            compare(tabIds(), ["help"])
            compare(root.win.currentTabIndex, 0)
        }

        // ---- tab bar -----------------------------------------------------------

        function test_tab_bar_clicks() {
            host.login("noperm")
            setTabs(["help", "fares", "period-lock"], 0)
            waitForRendering(child("mdiTabs"))
            // A click selects; the highlight follows the window.
            mouseClick(tabItem("period-lock"), 10, 10)
            compare(root.win.currentTabIndex, 2)
            // The close button of a tab that is not current closes it without showing it.
            const closeBtn = findChild(tabItem("help"), "tabCloseButton")
            verify(closeBtn.visible)
            mouseClick(closeBtn)
            compare(tabIds(), ["fares", "period-lock"])
            compare(root.win.currentTabIndex, 1)
            // One tab left: no close button.
            root.win.closeTab(0)
            waitForRendering(child("mdiTabs"))
            verify(!findChild(tabItem("period-lock"), "tabCloseButton").visible)
        }

        function test_context_menu_data() {
            return [
                { tag: "one tab", tabs: ["help"], target: 0, enabled: [false, false, false, false] },
                { tag: "last of three", tabs: ["help", "fares", "period-lock"], target: 2, enabled: [true, true, false, true] },
                { tag: "first of three", tabs: ["help", "fares", "period-lock"], target: 0, enabled: [true, true, true, true] },
                { tag: "middle of three", tabs: ["help", "fares", "period-lock"], target: 1, enabled: [true, true, true, true] }
            ]
        }

        function test_context_menu(data) {
            host.login("noperm")
            const current = data.tabs.length - 1 === data.target ? 0 : data.tabs.length - 1
            setTabs(data.tabs, current)
            waitForRendering(child("mdiTabs"))
            const menu = findChild(child("mdiTabs"), "tabContextMenu")
            mouseClick(tabItem(data.tabs[data.target]), 10, 10, Qt.RightButton)
            tryVerify(function () { return menu.visible })
            // A right-click also makes the tab current.
            compare(root.win.currentTabIndex, data.target)
            compare(menu.targetIndex, data.target)
            compare(menu.targetId, data.tabs[data.target])
            const names = ["ctxCloseThis", "ctxCloseOthers", "ctxCloseRight", "ctxCloseAll"]
            for (let i = 0; i < names.length; ++i)
                compare(findChild(menu, names[i]).enabled, data.enabled[i], names[i])
            menu.close()
            tryVerify(function () { return !menu.visible })
        }

        function test_context_menu_actions() {
            host.login("noperm")
            setTabs(["help", "fares", "period-lock"], 0)
            waitForRendering(child("mdiTabs"))
            const menu = findChild(child("mdiTabs"), "tabContextMenu")
            mouseClick(tabItem("fares"), 10, 10, Qt.RightButton)
            tryVerify(function () { return menu.visible })
            findChild(menu, "ctxCloseRight").triggered()
            compare(tabIds(), ["help", "fares"])
            mouseClick(tabItem("help"), 10, 10, Qt.RightButton)
            tryVerify(function () { return menu.visible })
            findChild(menu, "ctxCloseThis").triggered()
            compare(tabIds(), ["fares"])
            compare(root.win.currentTabIndex, 0)
        }

        // ---- languages ---------------------------------------------------------

        function test_titles_in_both_languages_data() {
            return [
                { tag: "vi", lang: "vi", titles: ["Hướng dẫn & Trợ giúp", "Sổ Quỹ & Phiếu Thu Chi",
                                                  "Quản lý Cập nhật & Phiên bản", "Đổi Mật khẩu", "Trợ giúp"],
                  groups: ["Đơn hàng & Vận tải", "Sổ quỹ & Tiền mặt", "Báo cáo & Phân tích", "Nhân sự & Phân quyền"],
                  pill: "VI", help: "Trợ giúp", closeThis: "Đóng tab này" },
                { tag: "en", lang: "en", titles: ["User Guide & Troubleshooting", "Cash & Ledger Management",
                                                  "System Update & Versioning", "Change Password", "Trợ giúp"],
                  groups: ["Orders & Fleet", "Cash & Ledger", "Reports & Analytics", "Staff & Permissions"],
                  pill: "EN", help: "Help", closeThis: "Close this tab" }
            ]
        }

        function test_titles_in_both_languages(data) {
            host.login("admin")
            // Stored titles as opened in Vietnamese; the cash tab's dictionary title is "cash-entries".
            root.win.openTabs = [
                { id: "help", title: "Trợ giúp" },
                { id: "cash", title: "Sổ Quỹ & Phiếu Thu Chi" },
                { id: "update", title: "Quản lý Cập nhật" },
                { id: "change-password", title: "Đổi mật khẩu" },
                { id: "stray-id", title: "Trợ giúp" }
            ]
            root.win.currentTabIndex = 0
            i18n.setLanguage(data.lang)
            waitForRendering(child("mdiTabs"))
            const ids = ["help", "cash", "update", "change-password", "stray-id"]
            for (let i = 0; i < ids.length; ++i)
                compare(shownTitle(ids[i]), data.titles[i], ids[i])
            // Stored titles never change.
            compare(root.win.openTabs[0].title, "Trợ giúp")
            const groups = ["btnGrpOrders", "btnGrpCash", "btnGrpReports", "btnGrpUsers"]
            for (let g = 0; g < groups.length; ++g)
                compare(child(groups[g]).title, data.groups[g])
            compare(child("langLabel").text, data.pill)
            compare(child("helpLabel").text, data.help)
            compare(findChild(findChild(child("mdiTabs"), "tabContextMenu"), "ctxCloseThis").text, data.closeThis)
            compare(root.win.title, "Vesk Varoravud ERP - " + updateService.currentVersion)
        }

        function test_language_pill_toggles() {
            host.login("admin")
            const pill = child("langPill")
            mouseClick(pill)
            compare(i18n.language, "en")
            compare(child("langLabel").text, "EN")
            compare(child("btnGrpOrders").title, "Orders & Fleet")
            mouseClick(pill)
            compare(i18n.language, "vi")
            compare(child("btnGrpOrders").title, "Đơn hàng & Vận tải")
        }

        // ---- ribbon --------------------------------------------------------------

        function test_ribbon_requests_data() {
            return [
                { tag: "orders entry in en", lang: "en", group: "btnGrpOrders", entry: 0, id: "orders", title: "Work Order Management" },
                { tag: "orders entry in vi", lang: "vi", group: "btnGrpOrders", entry: 0, id: "orders", title: "Quản lý Đơn hàng" },
                { tag: "period lock in en", lang: "en", group: "btnGrpCash", entry: 3, id: "period-lock", title: "Month-End Period Lock" },
                { tag: "audit logs in vi", lang: "vi", group: "btnGrpUsers", entry: 2, id: "audit-logs", title: "Nhật ký Hoạt động Hệ thống" },
                { tag: "help in en", lang: "en", button: "btnHelp", id: "help", title: "Hướng dẫn & Trợ giúp" },
                { tag: "update in en", lang: "en", button: "btnUpdate", id: "update", title: "Quản lý Cập nhật" }
            ]
        }

        function test_ribbon_requests(data) {
            host.login("admin")
            i18n.setLanguage(data.lang)
            ribbonSpy.target = child("topMenu")
            ribbonSpy.clear()
            if (data.group) {
                const btn = child(data.group)
                btn.openMenu()
                tryVerify(function () { return btn.menuComponent.visible })
                // Separators are items too; skip them when counting entries.
                let n = -1
                let picked = null
                for (let i = 0; i < btn.menuComponent.count; ++i) {
                    const it = btn.menuComponent.itemAt(i)
                    if (it.highlighted !== undefined) {
                        n++
                        if (n === data.entry) {
                            picked = it
                            break
                        }
                    }
                }
                verify(picked, "menu entry")
                mouseClick(picked)
                tryVerify(function () { return !btn.menuComponent.visible })
            } else {
                mouseClick(child(data.button))
            }
            compare(ribbonSpy.count, 1)
            compare(ribbonSpy.signalArguments[0][0], data.id)
            compare(ribbonSpy.signalArguments[0][1], data.title)
            compare(root.win.openTabs[root.win.currentTabIndex].id, data.id)
        }

        function test_open_menu_rules() {
            host.login("cashonly")
            const orders = child("btnGrpOrders")
            const cash = child("btnGrpCash")
            cash.openMenu()
            tryVerify(function () { return cash.menuComponent.visible })
            // A hidden group's menu still opens, and only one menu stays open.
            verify(!orders.visible)
            orders.openMenu()
            tryVerify(function () { return orders.menuComponent.visible })
            verify(!cash.menuComponent.visible)
            child("topMenu").closeAllMenus()
            tryVerify(function () { return !orders.menuComponent.visible })
        }

        function test_change_password_button_opens_tab() {
            host.login("noperm")
            i18n.setLanguage("en")
            mouseClick(child("btnChangePassword"))
            compare(tabIds(), ["help", "change-password"])
            compare(root.win.openTabs[1].title, "Change Password")
        }

        // ---- sign-out ------------------------------------------------------------

        function test_sign_out_returns_to_sign_in_screen() {
            host.login("admin")
            root.win.openTab("help", "Hướng dẫn & Trợ giúp")
            mouseClick(child("btnLogout"))
            // The workspace stays until the backend's sign-out request has finished.
            tryVerify(function () { return !authService.isAuthenticated }, 5000)
            compare(root.win.openTabs.length, 0)
            compare(root.win.currentTabIndex, 0)
            verify(child("loginView").visible)
            verify(!child("workspace").visible)
            compare(findChild(child("tabArea"), "tabView_help"), null)
            // The next user starts from their own start tabs.
            host.login("cashonly")
            compare(tabIds(), ["cash"])
        }

        function test_unauthorized_reply_signs_out() {
            host.login("admin")
            tryVerify(function () { return !apiClient.isLoading }, 5000)
            demoBackend.failNext("/customers", 401, "Phiên đăng nhập đã hết hạn")
            apiClient.fetchCustomers()
            tryVerify(function () { return !authService.isAuthenticated }, 5000)
            compare(root.win.openTabs.length, 0)
            verify(child("loginView").visible)
            verify(!child("workspace").visible)
        }

        // ---- views live as long as their tab -----------------------------------

        function test_view_survives_other_tabs() {
            host.login("noperm")
            root.win.openTab("change-password", "Đổi mật khẩu")
            const loader = findChild(child("tabArea"), "tabView_change-password")
            verify(loader)
            tryVerify(function () { return loader.status === Loader.Ready }, 5000)
            const view = loader.item
            const field = findChild(view, "txtCurrentPwd")
            field.text = "half typed"
            root.win.openTab("fares", "Fares")
            root.win.openTab("update", "Update")
            root.win.closeTab(0)                     // help, before it
            root.win.openTab("period-lock", "Lock")
            root.win.closeTab(root.win.openTabs.length - 1)
            root.win.openTab("change-password", "ignored")
            compare(tabIds(), ["change-password", "fares", "update"])
            const sameLoader = findChild(child("tabArea"), "tabView_change-password")
            compare(sameLoader, loader)
            compare(sameLoader.item, view)
            compare(findChild(view, "txtCurrentPwd").text, "half typed")
            verify(view.visible)
            // Closing the tab destroys its view.
            root.win.closeTab(0)
            compare(findChild(child("tabArea"), "tabView_change-password"), null)
        }

        function test_views_load_lazily() {
            host.login("admin")
            // Only the shown start tab builds its view; the other waits until shown.
            const usersLoader = findChild(child("tabArea"), "tabView_users")
            verify(usersLoader)
            compare(usersLoader.active, false)
            root.win.currentTabIndex = 1
            tryVerify(function () { return usersLoader.status === Loader.Ready }, 5000)
            root.win.currentTabIndex = 0
            verify(usersLoader.active, "a built view stays while its tab is open")
        }

        // ---- status bar and loading strip ---------------------------------------

        function test_status_bar_data() {
            return [
                { tag: "ADMIN", user: "admin", text: "admin (ADMIN)" },
                { tag: "no roles", user: "noperm", text: "noperm (STAFF)" }
            ]
        }

        function test_status_bar(data) {
            host.login(data.user)
            compare(child("userLabel").text, data.text)
            compare(child("versionText").text, updateService.currentVersion)
            compare(child("creditText").text, "Powered by Pelar Labs")
            i18n.setLanguage("en")
            compare(child("userLabel").text, data.text)
            compare(child("creditText").text, "Powered by Pelar Labs")
        }

        function test_clock() {
            const clock = child("clockText")
            const pattern = /^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$/
            verify(pattern.test(clock.text), clock.text)
            const first = clock.text
            tryVerify(function () { return clock.text !== first }, 2500, "clock advances")
            verify(pattern.test(clock.text), clock.text)
        }

        function test_loading_strip() {
            host.login("admin")
            const bar = child("loadingBar")
            const indicator = findChild(bar, "indicator")
            // The strip lies over the tab bar: nothing below it moves.
            const tabs = child("mdiTabs")
            const tabsY = tabs.mapToItem(null, 0, 0).y
            demoBackend.delayNext("/trucks", 700)
            apiClient.fetchTrucks()
            verify(apiClient.isLoading)
            verify(bar.visible)
            tryCompare(indicator, "height", 3, 1000)
            compare(indicator.width, bar.width * 0.35)
            compare(tabs.mapToItem(null, 0, 0).y, tabsY)
            tryVerify(function () { return !apiClient.isLoading }, 5000)
            verify(!bar.visible)
        }
    }
}
