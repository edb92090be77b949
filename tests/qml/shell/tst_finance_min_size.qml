import QtQuick
import QtTest

// The accounting, period lock, reports and audit log views in the window at
// its minimum size, in both languages: every command and input of their bars
// lies inside the window, none covers another, and the statement's scroll
// bar leaves the amounts' last digits visible.
Item {
    id: root
    width: 200
    height: 100

    property var win: null

    SignalSpy { id: okSpy; target: authService; signalName: "loginSucceeded" }

    TestCase {
        name: "FinanceMinimumSize"
        when: windowShown

        function initTestCase() {
            const c = Qt.createComponent("qrc:/VeskVaroravudERP/qml/main.qml")
            compare(c.status, Component.Ready, c.errorString())
            root.win = c.createObject(null)
            verify(root.win)
            root.win.width = root.win.minimumWidth
            root.win.height = root.win.minimumHeight
            root.win.visible = true
            if (authService.isAuthenticated) {
                authService.logout()
                tryVerify(() => !authService.isAuthenticated, 10000)
            }
            authService.login("admin", "Admin@2026")
            okSpy.wait(20000)
            tryVerify(() => !apiClient.isLoading, 20000)
        }

        function cleanupTestCase() {
            i18n.setLanguage("vi")
            tryVerify(() => !apiClient.isLoading, 20000)
            if (authService.isAuthenticated)
                authService.logout()
            tryVerify(() => !authService.isAuthenticated && !apiClient.isLoading, 20000)
            if (root.win)
                root.win.destroy()
        }

        function box(item) {
            const p = item.mapToItem(root.win.contentItem, 0, 0)
            return { x: p.x, y: p.y, right: p.x + item.width, bottom: p.y + item.height }
        }

        function openView(tabId) {
            root.win.openTab(tabId, "")
            let view = null
            tryVerify(() => {
                const loader = findChild(root.win.contentItem, "tabView_" + tabId)
                view = loader ? loader.item : null
                return view !== null && view.visible
            }, 20000)
            tryVerify(() => !apiClient.isLoading, 20000)
            return view
        }

        function test_bars_data() {
            const views = [
                { view: "accounting", bar: "accountingToolbar",
                  parts: ["subTab0", "subTab1", "monthInput", "allMonthsButton", "exportButton", "refreshButton"] },
                { view: "period-lock", bar: "periodLockToolbar", parts: ["refreshButton"] },
                { view: "reports", bar: "reportsToolbar",
                  parts: ["reportPeriodLabel", "btnPrintReport", "btnExportReport", "btnRefreshReport"] },
                { view: "audit-logs", bar: "logsToolbar", parts: ["logSearchBox", "btnExportLogs", "btnRefreshLogs"] }
            ]
            const rows = []
            for (const language of ["vi", "en"])
                for (const v of views)
                    rows.push({ tag: v.view + " " + language, language: language, view: v.view, bar: v.bar,
                                parts: v.parts })
            return rows
        }

        function test_bars(data) {
            i18n.setLanguage(data.language)
            const view = openView(data.view)
            const bar = findChild(view, data.bar)
            verify(bar, data.bar)
            // The commands settle on their narrowest needed labels.
            wait(50)
            waitForRendering(bar)
            const boxes = data.parts.map(name => {
                const it = findChild(bar, name)
                verify(it && it.visible && it.width > 0, name + " shown")
                return { name: name, b: box(it) }
            })
            for (const p of boxes)
                verify(p.b.x >= 0 && p.b.right <= root.win.width && p.b.y >= 0 && p.b.bottom <= root.win.height,
                       p.name + " inside the window: " + JSON.stringify(p.b))
            for (let i = 0; i < boxes.length; ++i)
                for (let j = i + 1; j < boxes.length; ++j) {
                    const a = boxes[i].b, b = boxes[j].b
                    const apart = a.right <= b.x || b.right <= a.x || a.bottom <= b.y || b.bottom <= a.y
                    verify(apart, boxes[i].name + " and " + boxes[j].name + " overlap: "
                           + JSON.stringify(a) + " " + JSON.stringify(b))
                }
        }

        function test_statement_amounts_beside_the_scroll_bar() {
            i18n.setLanguage("vi")
            const view = openView("accounting")
            const list = findChild(view, "statementList")
            const bar = findChild(view, "statementScrollBar")
            verify(bar.size < 1, "45 lines do not fit at this size")
            const line = list.itemAtIndex(0)
            verify(line)
            const amount = findChild(line, "amountCell")
            verify(box(amount).right <= box(list).right - bar.width,
                   JSON.stringify(box(amount)) + " under the bar at " + (box(list).right - bar.width))
        }
    }
}
