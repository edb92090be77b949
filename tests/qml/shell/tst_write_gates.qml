import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/components/shell/tabrules.js" as TabRules
import "qrc:/VeskVaroravudERP/qml/common/rights.js" as Rights
import "../common"

// The window offers a write only where the signed-in user's role grants it:
// each of the nine demo accounts opens every view its tab gate lets it open,
// and each write command (create, edit, delete, export, status change,
// import) shows exactly when the seed's rights grant its action on its
// module. A hidden command's key does nothing.
Item {
    id: top
    width: 1366
    height: 768


    ViewHost { id: host; testCase: tc }

    TestCase {
        id: tc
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
            // The users view shows the user's own account, one within their rights.
            { tab: "users", file: "UsersView.qml", isNew: v => v.isCreatingNew,
              prepare: v => v.chooseRow(v.allUsers.findIndex(u => u.username === authService.currentUsername), false),
              commands: [
                ["btnImport", "USERS", "create"], ["btnExport", "USERS", "export"], ["btnNew", "USERS", "create"],
                ["btnSaveToolbar", "USERS", "save"], ["btnSaveForm", "USERS", "save"],
                ["menuToggleStatus", "USERS", "edit"]] },
            { tab: "roles-matrix", file: "RolesMatrixView.qml", commands: [["btnSavePermissions", "USERS", "edit"]] },
            { tab: "audit-logs", file: "AuditLogsView.qml", commands: [["btnExportLogs", "USERS", "export"]] }
        ]

        function grants_(user, module, action) {
            return (grants[user][module] || "").indexOf(letters[action]) >= 0
        }

        function init() {
            host.signOut()
            demoBackend.reset()
            i18n.language = "vi"
        }

        function cleanupTestCase() {
            host.signOut()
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
            compare(host.attempt(data.user, data.password), "")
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
                host.settle()
                if (entry.prepare)
                    entry.prepare(view)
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
                host.close(view)
            }
            verify(opened > 0 || data.user === "noperm", "views opened: " + opened)
        }

        // The ninth account is locked: it never reaches a view.
        function test_locked_account_signs_in_to_nothing() {
            verify(host.attempt("khoatk", "Demo@2026") !== "", "refused")
            verify(!authService.isAuthenticated)
        }

        // The staff view offers the commands that change an account only
        // where the signed-in user's rights reach every right the account
        // holds, says why elsewhere, and agrees with the backend on each pair.
        // Targets: + offered, - withheld. DISPATCHER is given the users module.
        function test_account_commands_follow_target_rights_data() {
            const targets = ["admin", "dieuvan", "ketoan", "nhanvien", "cashonly", "reportsonly", "usersonly", "noperm"]
            return [
                { tag: "admin", user: "admin", password: "Admin@2026", targets: targets, offered: "++++++++" },
                { tag: "usersonly", user: "usersonly", password: "Demo@2026", targets: targets, offered: "------++" },
                { tag: "dieuvan", user: "dieuvan", password: "DieuVan@2026", targets: targets, offered: "-+-+--++" }
            ]
        }

        function test_account_commands_follow_target_rights(data) {
            const everything = { canView: true, canCreate: true, canEdit: true, canDelete: true, canExport: true }
            const dispatcher = demoBackend.snapshot().roles.find(r => r.code === "DISPATCHER").permissions
            compare(demoBackend.actAs("admin", "PUT", "/roles/role-dispatcher/permissions",
                                      { permissions: dispatcher.concat([Object.assign({ module: "USERS" }, everything)]) }).status, 200)
            host.login(data.user, data.password)
            const c = Qt.createComponent("qrc:/VeskVaroravudERP/qml/views/UsersView.qml")
            const view = host.open(c)
            const menu = findChild(view, "userContextMenu")
            for (let t = 0; t < data.targets.length; ++t) {
                const target = data.targets[t]
                const offered = data.offered[t] === "+"
                const what = data.user + " -> " + target
                const index = view.allUsers.findIndex(u => u.username === target)
                const account = view.allUsers[index]
                view.chooseRow(index, false)
                compare(findChild(view, "btnSaveForm").visible, offered, what + ": form save")
                compare(findChild(view, "btnSaveToolbar").visible, offered, what + ": toolbar save")
                compare(findChild(view, "roleCard_STAFF").enabled, offered, what + ": role")
                compare(findChild(view, "statusChoice_LOCKED").enabled, offered, what + ": status")
                compare(view.txtPassword.readOnly || view.txtFullName.readOnly || view.txtEmail.readOnly, !offered, what)
                const notice = findChild(view, "accountWithheldNotice")
                compare(notice.visible, !offered, what + ": reason")
                verify(offered || notice.text.startsWith("Tài khoản này có quyền vượt quá quyền của bạn ("), notice.text)
                menu.selectedRowIndex = index
                compare(findChild(view, "menuToggleStatus").enabled, offered, what + ": lock")
                compare(findChild(view, "menuWithheldReason").height > 0, !offered, what + ": lock reason")
                // The backend says the same of the account.
                const answer = demoBackend.actAs(data.user, "PATCH", "/users/" + account.id, { fullName: account.fullName })
                compare(answer.status, offered ? 200 : 403, what + ": backend")
                menu.selectedRowIndex = -1
            }
            // An offered save goes through; the reason follows the language.
            view.chooseRow(view.allUsers.findIndex(u => u.username === "noperm"), false)
            view.txtPhone.text = "0903 222 333"
            view.saveUser()
            host.settle()
            compare(view.formErrorBannerText, "Đã lưu noperm")
            i18n.language = "en"
            view.chooseRow(view.allUsers.findIndex(u => u.username === "admin"), false)
            compare(findChild(view, "accountWithheldNotice").text.indexOf("This account holds rights beyond your own (ADMIN)"),
                    data.user === "admin" ? -1 : 0)
        }

        // The rule apart from the seed: a user holding `mine` ({module:
        // actions}, or "ADMIN") against an account as the backend lists it.
        function test_rights_beyond_data() {
            const cash = { module: "cash", canView: true, canExport: true }
            return [
                { tag: "administrator reaches all", mine: "ADMIN", roles: ["ADMIN"], perms: [cash], beyond: [] },
                { tag: "ADMIN anywhere among the roles", mine: { USERS: "vce", CASH: "vx" }, roles: ["STAFF", "ADMIN"],
                  perms: [], beyond: ["ADMIN"] },
                { tag: "one flag more", mine: { CASH: "v" }, roles: ["STAFF"], perms: [cash], beyond: ["CASH"] },
                { tag: "a flag not granted is nothing", mine: {}, roles: ["STAFF"],
                  perms: [{ module: "ORDERS", canView: false }], beyond: [] },
                { tag: "listed without rights: the backend decides", mine: {}, roles: ["STAFF"], perms: undefined,
                  beyond: [] }
            ]
        }

        function test_rights_beyond(data) {
            const letter = { view: "v", create: "c", edit: "e", "delete": "d", "export": "x" }
            const admin = data.mine === "ADMIN"
            const auth = {
                isAuthenticated: true, currentUser: {}, currentRoleCode: admin ? "ADMIN" : "STAFF",
                hasPermission: (m, action) => admin || (data.mine[m.toUpperCase()] || "").indexOf(letter[action]) >= 0
            }
            const account = { roles: data.roles.map(code => ({ code: code })), permissions: data.perms }
            compare(Rights.beyond(auth, account), data.beyond)
            compare(Rights.withheldReason(auth, account, true, true) === "", data.beyond.length === 0)
            compare(Rights.beyond(Object.assign({}, auth, { isAuthenticated: false }), account), [])
        }

        // A hidden command's key sends nothing: the accountant's F1 and F2 in
        // the orders view (the role only reads and exports orders).
        function test_hidden_keys_send_nothing() {
            host.login("ketoan")
            const c = Qt.createComponent("qrc:/VeskVaroravudERP/qml/views/OrdersView.qml")
            const view = host.open(c)
            demoBackend.clearRequestLog()
            const before = view.isNewMode
            keyClick(Qt.Key_F1)
            keyClick(Qt.Key_F2)
            host.settle()
            compare(view.isNewMode, before)
            compare(demoBackend.requestLog().filter(r => r.method !== "GET").length, 0)
        }
    }
}
