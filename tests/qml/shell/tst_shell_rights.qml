import QtQuick
import QtTest
import "../common"

// Rights follow the backend: an administrator elsewhere reduces a signed-in
// user's role or locks the account, and the user's next request signs them
// out once, the sign-in screen saying why; signing in again shows the
// reduced ribbon (or is refused).
Item {
    id: root
    width: 200
    height: 100

    property var win: null

    SignalSpy { id: stateSpy; target: authService; signalName: "authStateChanged" }

    ViewHost { id: host; testCase: tc }

    TestCase {
        id: tc
        name: "ShellRights"
        when: windowShown

        function initTestCase() {
            const c = Qt.createComponent("qrc:/VeskVaroravudERP/qml/main.qml")
            compare(c.status, Component.Ready, c.errorString())
            root.win = c.createObject(null)
            verify(root.win)
        }

        function cleanupTestCase() {
            host.signOut()
            if (root.win)
                root.win.destroy()
        }

        function init() {
            // The start tabs of the last sign-in load their lists a frame
            // later: let them finish before the backend forgets its tokens.
            wait(300)
            host.signOut()
            wait(300)
            tryVerify(() => !apiClient.isLoading, 20000)
            demoBackend.reset()
            i18n.setLanguage("en")
        }

        function child(name) {
            const found = findChild(root.win.contentItem, name)
            verify(found, "object " + name)
            return found
        }

        function groups() {
            return Array.from(["btnGrpOrders", "btnGrpCash", "btnGrpReports", "btnGrpUsers"], n => child(n).visible)
        }

        function signOutsLogged() {
            return demoBackend.requestLog().filter(r => r.path === "/api/v1/auth/logout").length
        }

        function test_rights_changed_while_signed_in_data() {
            return [
                { tag: "role reduced", change: { roleCodes: ["STAFF"] }, says: "rights were changed",
                  again: true, groups: [true, false, false, false], tabs: ["orders"] },
                { tag: "account locked", change: { status: "LOCKED", isActive: false }, says: "locked",
                  again: false }
            ]
        }

        function test_rights_changed_while_signed_in(data) {
            host.login("ketoan")
            compare(groups(), [true, true, true, false])
            compare(demoBackend.actAs("admin", "PATCH", "/users/usr-003", data.change).status, 200)

            // Nothing changes on screen until the next request ...
            verify(authService.isAuthenticated)
            demoBackend.clearRequestLog()
            stateSpy.clear()
            ignoreWarning(new RegExp("Unauthorized session"))
            // ... which the user sends: two lists at once, one sign-out.
            root.win.openTab("cash", "Cash")
            apiClient.fetchOrders()
            tryVerify(() => !authService.isAuthenticated, 10000)
            tryVerify(() => !apiClient.isLoading, 10000)
            wait(100)
            // Signed out once at the backend, never back in on its own; the
            // lists the closing tabs still ask for do not sign out again.
            verify(stateSpy.count >= 1 && stateSpy.signalArguments.every(a => a[0] === false))
            compare(signOutsLogged(), 1)
            compare(root.win.openTabs.length, 0)
            verify(child("loginView").visible)
            const banner = child("errorBanner")
            verify(banner.visible)
            verify(banner.item.message.indexOf(data.says) >= 0, banner.item.message)

            const refusal = host.attempt("ketoan", "KeToan@2026")
            if (!data.again) {
                verify(refusal.indexOf("locked") >= 0, refusal)
                verify(!authService.isAuthenticated)
                return
            }
            compare(refusal, "")
            compare(authService.currentRoleCode, "STAFF")
            compare(groups(), data.groups)
            compare(root.win.openTabs.map(t => t.id), data.tabs)
            verify(!root.win.isTabAllowed("cash"))
            verify(!child("errorBanner").visible || child("errorBanner").item.message === "")
        }

        // A role's matrix changed by an administrator ends the sessions of
        // that role's users; others keep theirs.
        function test_role_matrix_change_ends_sessions_of_that_role() {
            host.login("dieuvan")
            const perms = [{ module: "ORDERS", canView: true, canCreate: false, canEdit: false, canDelete: false,
                             canExport: false }]
            compare(demoBackend.actAs("admin", "PUT", "/roles/role-accountant/permissions",
                                      { permissions: perms }).status, 200)
            apiClient.fetchOrders()
            tryVerify(() => !apiClient.isLoading, 10000)
            verify(authService.isAuthenticated)
            compare(demoBackend.actAs("admin", "PUT", "/roles/role-dispatcher/permissions",
                                      { permissions: perms }).status, 200)
            ignoreWarning(new RegExp("Unauthorized session"))
            apiClient.fetchOrders()
            tryVerify(() => !authService.isAuthenticated, 10000)
            host.login("dieuvan")
            compare(groups(), [true, false, false, false])
        }
    }
}
