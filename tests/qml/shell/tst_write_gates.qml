import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/components/shell/tabrules.js" as TabRules

// The window offers a write only where the signed-in user's role grants it:
// each of the nine demo accounts opens every view its tab gate lets it open,
// and each write command (create, edit, delete, export, status change,
// import) shows exactly when the seed's rights grant its action on its
// module. A hidden command's key does nothing.
Item {
    id: top
    width: 1366
    height: 768

    SignalSpy { id: okSpy; target: authService; signalName: "loginSucceeded" }
    SignalSpy { id: failSpy; target: authService; signalName: "loginFailed" }

    TestCase {
        name: "WriteGates"
        when: windowShown

        // What the seed grants each account, per module: v view, c create,
        // e edit, d delete, x export. The administrator holds everything.
        readonly property var grants: ({
            admin: { ORDERS: "vcedx", CASH: "vcedx", REPORTS: "vcedx", USERS: "vcedx" },
            dieuvan: { ORDERS: "vcex", REPORTS: "v" },
            ketoan: { ORDERS: "vx", CASH: "vcex", REPORTS: "vx" },
            nhanvien: { ORDERS: "vc" },
            cashonly: { CASH: "vcex" },
            reportsonly: { REPORTS: "vx" },
            usersonly: { USERS: "vcex" },
            noperm: {}
        })
        readonly property var letters: ({ view: "v", create: "c", edit: "e", "delete": "d", "export": "x" })

        // Each view's write commands: [objectName, module, action]; the
        // action "save" is "create" while the form holds a new record and
        // "edit" otherwise (`isNew` reads the view's mode).
        readonly property var views: [
            { tab: "cash", file: "CashEntriesView.qml", isNew: v => v.isNew, commands: [
                ["btnCashNew", "CASH", "create"], ["btnCashSave", "CASH", "save"], ["btnCashDelete", "CASH", "delete"],
                ["btnCashExport", "CASH", "export"], ["btnCashPrint", "CASH", "export"]] },
            { tab: "debts", file: "DebtsView.qml", commands: [
                ["btnExportDebts", "CASH", "export"], ["btnConfirmPayment", "CASH", "create"]] },
            { tab: "accounting", file: "AccountingView.qml", commands: [["exportButton", "CASH", "export"]] },
            { tab: "customers", file: "CustomersView.qml", isNew: v => v.isNew, commands: [
                ["btnImport", "ORDERS", "create"], ["btnExport", "ORDERS", "export"], ["btnNew", "ORDERS", "create"],
                ["btnSave", "ORDERS", "save"], ["btnFormSave", "ORDERS", "save"], ["btnToggle", "ORDERS", "edit"],
                ["menuTogglePartner", "ORDERS", "edit"]] },
            { tab: "trucks", file: "TrucksView.qml", isNew: v => v.isNew, commands: [
                ["btnExportTrucks", "ORDERS", "export"], ["btnNewTruck", "ORDERS", "create"],
                ["btnSaveTruck", "ORDERS", "save"], ["btnTruckFormSave", "ORDERS", "save"]] },
            { tab: "orders", file: "OrdersView.qml", isNew: v => v.isNewMode, commands: [
                ["btnNewOrder", "ORDERS", "create"], ["btnSaveOrder", "ORDERS", "save"],
                ["btnExportOrders", "ORDERS", "export"], ["menuStatusInTransit", "ORDERS", "edit"],
                ["menuStatusCancelled", "ORDERS", "edit"], ["menuExportOrders", "ORDERS", "export"]] },
            { tab: "reports", file: "ReportsView.qml", commands: [
                ["btnPrintReport", "REPORTS", "export"], ["btnExportReport", "REPORTS", "export"]] },
            { tab: "users", file: "UsersView.qml", isNew: v => v.isCreatingNew, commands: [
                ["btnImport", "USERS", "create"], ["btnExport", "USERS", "export"], ["btnNew", "USERS", "create"],
                ["btnSaveToolbar", "USERS", "save"], ["btnSaveForm", "USERS", "save"],
                ["menuToggleStatus", "USERS", "edit"]] },
            { tab: "roles-matrix", file: "RolesMatrixView.qml", commands: [["btnSavePermissions", "USERS", "edit"]] },
            { tab: "audit-logs", file: "AuditLogsView.qml", commands: [["btnExportLogs", "USERS", "export"]] }
        ]

        function settle() {
            tryVerify(() => !apiClient.isLoading, 20000)
            wait(50)
            tryVerify(() => !apiClient.isLoading, 20000)
        }

        function signIn(user, password) {
            okSpy.clear()
            failSpy.clear()
            authService.login(user, password)
            tryVerify(() => okSpy.count + failSpy.count > 0, 20000, "sign-in answered")
            settle()
        }

        function signOut() {
            settle()
            if (authService.isAuthenticated)
                authService.logout()
            tryVerify(() => !authService.isAuthenticated && !apiClient.isLoading, 20000)
        }

        function grants_(user, module, action) {
            return (grants[user][module] || "").indexOf(letters[action]) >= 0
        }

        function init() {
            signOut()
            demoBackend.reset()
            i18n.language = "vi"
        }

        function cleanupTestCase() {
            signOut()
        }

        function test_commands_follow_rights_data() {
            return [
                { tag: "admin", user: "admin", password: "Admin@2026" },
                { tag: "dieuvan", user: "dieuvan", password: "DieuVan@2026" },
                { tag: "ketoan", user: "ketoan", password: "KeToan@2026" },
                { tag: "nhanvien", user: "nhanvien", password: "NhanVien@2026" },
                { tag: "cashonly", user: "cashonly", password: "Demo@2026" },
                { tag: "reportsonly", user: "reportsonly", password: "Demo@2026" },
                { tag: "usersonly", user: "usersonly", password: "Demo@2026" },
                { tag: "noperm", user: "noperm", password: "Demo@2026" }
            ]
        }

        function test_commands_follow_rights(data) {
            signIn(data.user, data.password)
            compare(failSpy.count, 0)
            let opened = 0
            for (const entry of views) {
                const module = TabRules.gateOf(entry.tab)
                if (!grants_(data.user, module, "view"))
                    continue
                const c = Qt.createComponent("qrc:/VeskVaroravudERP/qml/views/" + entry.file)
                compare(c.status, Component.Ready, c.errorString())
                // One view at a time: each goes before the next one opens.
                const view = c.createObject(top, { width: 1366, height: 768 })
                verify(view, entry.file)
                settle()
                opened += 1
                for (const [name, mod, action] of entry.commands) {
                    const item = findChild(view, name)
                    verify(item, entry.file + ": " + name)
                    const needed = action !== "save" ? action : entry.isNew(view) ? "create" : "edit"
                    // A closed menu's entries are not shown: an entry not
                    // offered also takes no room.
                    const shown = name.startsWith("menu") ? item.height > 0 : item.visible
                    compare(shown, grants_(data.user, mod, needed),
                            data.user + " " + entry.file + " " + name + " (" + mod + " " + needed + ")")
                }
                view.destroy()
                wait(50)
            }
            verify(opened > 0 || data.user === "noperm", "views opened: " + opened)
        }

        // The ninth account is locked: it never reaches a view.
        function test_locked_account_signs_in_to_nothing() {
            signIn("khoatk", "Demo@2026")
            compare(okSpy.count, 0)
            verify(!authService.isAuthenticated)
        }

        // A hidden command's key sends nothing: the accountant's F1 and F2 in
        // the orders view (the role only reads and exports orders).
        function test_hidden_keys_send_nothing() {
            signIn("ketoan", "KeToan@2026")
            const c = Qt.createComponent("qrc:/VeskVaroravudERP/qml/views/OrdersView.qml")
            const view = createTemporaryObject(c, top, { width: 1366, height: 768 })
            settle()
            demoBackend.clearRequestLog()
            const before = view.isNewMode
            keyClick(Qt.Key_F1)
            keyClick(Qt.Key_F2)
            settle()
            compare(view.isNewMode, before)
            compare(demoBackend.requestLog().filter(r => r.method !== "GET").length, 0)
        }
    }
}
