import QtQuick
import QtTest
import VeskVaroravudERP
import "../common"

// The window keeps typing not yet stored: whichever way the form goes (a
// sign-out, a 401 that ends the session, a tab closed, the window closed),
// the same user finds the tab open again with the form as typed and nothing
// sent on their behalf; another user finds nothing; closing a tab or signing
// out asks first, by keyboard too.
Item {
    id: root
    width: 200
    height: 100

    property var win: null
    // What the last test typed: new each time, never what a record holds.
    property string typed: ""
    property int typings: 0

    ViewHost { id: host; testCase: tc }

    TestCase {
        id: tc
        name: "ShellDrafts"
        when: windowShown

        function makeWindow() {
            const c = Qt.createComponent("qrc:/VeskVaroravudERP/qml/main.qml")
            compare(c.status, Component.Ready, c.errorString())
            root.win = c.createObject(null)
            verify(root.win)
        }

        function initTestCase() {
            makeWindow()
        }

        function cleanupTestCase() {
            host.signOut()
            if (root.win)
                root.win.destroy()
        }

        function init() {
            host.signOut()
            host.login("admin")
            draftStore.removeAll()
            host.signOut()
        }

        function tabIds() {
            return root.win.openTabs.map(t => t.id)
        }

        function tabView(tab) {
            let loader = null
            tryVerify(() => {
                loader = findChild(root.win.contentItem, "tabView_" + tab)
                return loader !== null && loader.status === Loader.Ready
            }, 20000, tab + " view built")
            host.settle()
            return loader.item
        }

        function ask(name) {
            let found = null
            tryVerify(() => {
                found = findChild(root.win.contentItem, name)
                return found !== null && found.visible
            }, 5000, name + " shown")
            return found
        }

        // The forms of the table: the tab, the field typed into, the path
        // of their writes.
        readonly property var forms: [
            { tab: "customers", field: "txtPhone", path: "/customers" },
            { tab: "orders", field: "formNotes", path: "/orders" },
            // The cash tab opens on a new voucher: the test picks the first.
            { tab: "cash", field: "desc", path: "/cash-entries", pick: true }
        ]

        function sessionOf(view) {
            return view.formSession ?? view.session
        }

        function writes(path) {
            return demoBackend.requestLog().filter(r => r.method !== "GET" && r.path.indexOf(path) >= 0)
        }

        // Types over the first record of the form's list and waits until
        // the draft is kept.
        function typeDraft(form) {
            root.win.openTab(form.tab, form.tab)
            root.win.currentTabIndex = tabIds().indexOf(form.tab)
            const view = tabView(form.tab)
            if (form.pick)
                view.chooseRow(0)
            const s = sessionOf(view)
            tryVerify(() => s.recordId !== "", 10000, "a record shown")
            root.typed = "0938 221 447 — nháp " + (++root.typings) + " " + Date.now()
            s.setField(form.field, root.typed)
            tryVerify(() => draftStore.views().indexOf(form.tab) >= 0, 5000, "draft kept")
            demoBackend.clearRequestLog()
            return s
        }

        // Every way × every form.
        function table(ways) {
            const rows = []
            for (const f of tc.forms) {
                for (const w of ways)
                    rows.push(Object.assign({}, w, { tag: f.tab + ": " + w.tag, form: f }))
            }
            return rows
        }

        function test_draft_survives_data() {
            return table([
                { tag: "signed out, drafts kept", way: "signOut" },
                { tag: "session ended by a 401 on Save", way: "401" },
                { tag: "tab closed, drafts kept", way: "tab" },
                { tag: "window closed", way: "window" }
            ])
        }

        function test_draft_survives(data) {
            host.login("admin")
            const tab = data.form.tab
            const s = typeDraft(data.form)
            const id = s.recordId
            let refused = 0
            if (data.way === "signOut") {
                root.win.signOut()
                mouseClick(findChild(ask("closeAsk"), "btnAskKeep"))
                tryVerify(() => !authService.isAuthenticated, 5000)
            } else if (data.way === "401") {
                demoBackend.failNext(data.form.path, 401, "Phiên đăng nhập đã hết hạn")
                s.save()
                tryVerify(() => !authService.isAuthenticated, 10000)
                refused = 1
                compare(findChild(root.win.contentItem, "loginView").visible, true)
                // The sign-in screen says why, and that the typing was kept.
                const banner = findChild(root.win.contentItem, "errorBanner")
                tryVerify(() => banner.item !== null && banner.item.message.indexOf("bản nháp") > 0, 5000)
            } else if (data.way === "tab") {
                root.win.closeTab(tabIds().indexOf(tab))
                mouseClick(findChild(ask("closeAsk"), "btnAskKeep"))
                tryVerify(() => tabIds().indexOf(tab) < 0, 5000)
                host.signOut()
            } else {
                const windows = testSupport.windowCount()
                root.win.destroy()
                host.waitUntil(() => testSupport.windowCount() < windows, "the window went")
                makeWindow()
                host.signOut()
            }
            compare(writes(data.form.path).length, refused, "nothing sent but what the user pressed")

            // Another user of the machine sees nothing of it.
            host.login("dieuvan")
            compare(draftStore.views(), [])
            compare(tabIds(), ["orders"])
            host.signOut()

            host.login("admin")
            verify(tabIds().indexOf(tab) >= 0, "the tab with the draft opens again")
            root.win.currentTabIndex = tabIds().indexOf(tab)
            const view = tabView(tab)
            const again = sessionOf(view)
            compare(again.recordId, id)
            compare(again.value(data.form.field), root.typed)
            verify(again.draftAt !== "")
            verify(findChild(view, "draftLine").visible)
            compare(writes(data.form.path).length, refused, "nothing sent by itself after signing in")

            // Discarded, it is gone and the record shows as stored.
            mouseClick(findChild(view, "draftDiscard"))
            verify(!again.dirty)
            tryVerify(() => draftStore.views().length === 0, 5000)
        }

        // Closing the tab asks; Esc stays with the typing, Enter saves and
        // then closes, Discard closes without a write.
        function test_closing_a_tab_asks_data() {
            return table([
                { tag: "Esc stays", key: Qt.Key_Escape, open: true, puts: 0 },
                { tag: "Enter saves", key: Qt.Key_Return, open: false, puts: 1 },
                { tag: "Discard", button: "btnAskDiscard", open: false, puts: 0 }
            ])
        }

        function test_closing_a_tab_asks(data) {
            host.login("admin")
            const tab = data.form.tab
            const s = typeDraft(data.form)
            // The tab closed is not the last one.
            root.win.openTab("help", "help")
            root.win.closeTab(tabIds().indexOf(tab))
            const dialog = ask("closeAsk")
            if (data.button)
                mouseClick(findChild(dialog, data.button))
            else
                keyClick(data.key)
            tryVerify(() => (tabIds().indexOf(tab) >= 0) === data.open, 10000)
            host.settle()
            compare(writes(data.form.path).filter(r => r.method === "PUT" || r.method === "PATCH").length, data.puts)
            if (data.open) {
                compare(s.value(data.form.field), root.typed)
                verify(!dialog.visible)
            } else {
                tryVerify(() => draftStore.views().length === 0, 5000, "no draft left")
            }
        }

        // Closing a tab while its import runs asks first: Esc stays (the tab
        // and the run go on); Keep running closes the tab and the run goes
        // on to the end, its report shown when the tab opens again.
        function test_closing_a_tab_during_an_import_asks() {
            demoBackend.reset()
            host.login("admin")
            const lines = ["code,englishName"]
            for (let i = 0; i < 300; ++i)
                lines.push("ASK" + i + ",Ask Customer " + i)
            const path = testSupport.tempPath("close_ask.csv")
            verify(testSupport.writeFile(path, lines.join("\r\n") + "\r\n"))
            root.win.openTab("help", "help")
            root.win.openTab("customers", "customers")
            let view = tabView("customers")
            const drawer = findChild(view, "importDrawer")
            drawer.isOpen = true
            tryCompare(drawer, "height", 260)
            host.settle()
            findChild(drawer, "txtCsvPath").text = path
            mouseClick(findChild(drawer, "readButton"))
            compare(drawer.plan.importable, 300)
            demoBackend.setLatency(60)
            mouseClick(findChild(drawer, "confirmButton"))
            verify(view.importRunning)
            const run = ImportRuns.runner("customers", "createCustomer")

            root.win.closeTab(tabIds().indexOf("customers"))
            ask("importCloseAsk")
            keyClick(Qt.Key_Escape)
            verify(tabIds().indexOf("customers") >= 0, "Esc stays")
            verify(run.running)

            root.win.closeTab(tabIds().indexOf("customers"))
            mouseClick(findChild(ask("importCloseAsk"), "btnImportKeep"))
            tryVerify(() => tabIds().indexOf("customers") < 0, 5000)
            verify(run.running, "kept running without its tab")

            // The tab opened again shows the run, or its report once done.
            root.win.openTab("customers", "customers")
            view = tabView("customers")
            tryVerify(() => !run.running, 30000)
            verify(findChild(view, "importDrawer").isOpen, "the report shows")
            compare(run.created, 300)
            run.clearReport()
            demoBackend.setLatency(0)
        }
    }
}
