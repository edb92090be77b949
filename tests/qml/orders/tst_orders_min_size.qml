import QtQuick
import QtTest

// The window at its minimum size with the orders view open: every command of
// the ribbon and of the orders toolbar lies inside the window and nothing
// covers anything.
Item {
    id: root
    width: 200
    height: 100

    property var win: null

    SignalSpy { id: okSpy; target: authService; signalName: "loginSucceeded" }

    TestCase {
        id: tc
        name: "OrdersMinimumSize"
        when: windowShown

        function initTestCase() {
            const c = Qt.createComponent("qrc:/VeskVaroravudERP/qml/main.qml")
            compare(c.status, Component.Ready, c.errorString())
            root.win = c.createObject(null)
            verify(root.win)
            root.win.width = root.win.minimumWidth
            root.win.height = root.win.minimumHeight
            root.win.visible = true
        }

        function cleanupTestCase() {
            tryVerify(() => !apiClient.isLoading, 20000)
            if (authService.isAuthenticated)
                authService.logout()
            tryVerify(() => !authService.isAuthenticated && !apiClient.isLoading, 20000)
            if (root.win)
                root.win.destroy()
        }

        function child(from, name) {
            const found = findChild(from, name)
            verify(found, "object " + name)
            return found
        }

        function box(item) {
            const p = item.mapToItem(root.win.contentItem, 0, 0)
            return { x: p.x, y: p.y, right: p.x + item.width, bottom: p.y + item.height }
        }

        function inside(item, name) {
            const b = box(item)
            verify(item.visible && item.width > 0, name + " shown " + item.visible + " " + item.width + " " + item.parent)
            verify(b.x >= 0 && b.right <= root.win.width, name + " within the window: " + JSON.stringify(b))
        }

        function test_ribbon_and_toolbar_at_minimum_size_data() {
            return [{ tag: "vi", language: "vi" }, { tag: "en", language: "en" }]
        }

        function test_ribbon_and_toolbar_at_minimum_size(data) {
            i18n.setLanguage(data.language)
            if (!authService.isAuthenticated) {
                authService.login("admin", "Admin@2026")
                okSpy.wait(20000)
            }
            tryVerify(() => !apiClient.isLoading, 20000)
            compare(root.win.width, 1024)
            compare(root.win.height, 640)
            const top = root.win.contentItem
            for (const name of ["btnGrpUsers", "btnHelp", "langPill", "userNameLabel",
                                "btnChangePassword", "btnUpdate", "btnLogout"])
                inside(child(top, name), name)
            // The ribbon's two halves do not meet.
            verify(box(child(top, "btnHelp")).right <= box(child(top, "langPill")).x, "help before the right-hand group")

            // The orders tab is built in the background.
            tryVerify(() => findChild(top, "subheaderToolbar") !== null, 20000)
            const toolbar = child(top, "subheaderToolbar")
            tryVerify(() => child(toolbar, "btnNewOrder").visible, 10000)
            const commands = child(toolbar, "commandRow")
            tryVerify(() => commands.width > 0, 10000)
            waitForRendering(toolbar)
            inside(commands, "commandRow")
            for (const name of ["btnNewOrder", "btnSaveOrder", "btnCancelOrder", "btnExportOrders", "btnRefreshOrders"])
                inside(child(toolbar, name), name)
            const chips = child(toolbar, "chipScroller")
            verify(box(chips).right <= box(commands).x, "chips end before the commands")
            verify(box(child(toolbar, "orderSearchInput")).right <= box(chips).x, "search before the chips")
            // The last chip can be scrolled into view.
            const last = child(toolbar, "statusChip_COMPLETED")
            chips.contentX = Math.max(0, chips.contentWidth - chips.width)
            verify(box(last).right <= box(chips).right + 0.5, "last chip reachable")
            chips.contentX = 0
        }

        // The column filter of the orders list has the screen's height at
        // the minimum size (the list takes the form's place while it is
        // open): its conditions and the values' heading show without
        // scrolling, and the commands stand above the status bar;
        // the form comes back when the filter closes.
        function test_filter_panel_at_minimum_size_data() {
            return [{ tag: "customer", key: "customerName" }, { tag: "status", key: "status" }]
        }

        function test_filter_panel_at_minimum_size(data) {
            i18n.setLanguage("vi")
            if (!authService.isAuthenticated) {
                authService.login("admin", "Admin@2026")
                okSpy.wait(20000)
            }
            tryVerify(() => !apiClient.isLoading, 20000)
            const top = root.win.contentItem
            tryVerify(() => findChild(top, "ordersMasterTable") !== null, 20000)
            const table = child(top, "ordersMasterTable")
            tryVerify(() => table.visibleCount > 0, 20000)
            const column = table.columns.find(c => c.key === data.key)
            table.openFilterForColumn(column.key, column.title, true)
            const panel = child(table, "dockedFilterPanel")
            tryVerify(() => panel.visible, 5000)
            const body = child(panel, "panelBody")
            body.contentY = 0
            const values = child(panel, "valueList")
            tryVerify(() => values.count > 1, 5000)
            waitForRendering(panel)
            const shown = box(body)
            verify(box(panel).y <= box(child(top, "subheaderToolbar")).bottom + 40,
                   "the panel from under the toolbar " + JSON.stringify(box(panel)))
            const heading = box(child(panel, "valuesTitle"))
            verify(heading.y >= shown.y && heading.bottom <= shown.bottom + 0.5,
                   "the values' heading " + JSON.stringify(heading) + " in view of " + JSON.stringify(shown))
            // The values are reached by scrolling the panel's body.
            tryVerify(() => {
                body.contentY = Math.max(0, body.contentHeight - body.height)
                return box(values).bottom <= box(body).bottom + 0.5
            }, 5000, "the last values in reach")
            body.contentY = 0
            const statusTop = box(child(top, "statusBar")).y
            for (const name of ["applyButton", "clearColButton", "clearAllButton", "closeButton"]) {
                const button = child(panel, name)
                inside(button, name)
                verify(box(button).bottom <= statusTop, name + " above the status bar " + JSON.stringify(box(button)))
            }
            table.filterOpen = false
            tryVerify(() => child(top, "generalTab").visible, 5000, "the form is back")
        }
    }
}
