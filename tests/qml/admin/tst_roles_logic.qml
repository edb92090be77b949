import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views/roles/roleslogic.js" as Roles

// Roles matrix: defaults per role, the grid built from a role, toggles, the
// save body and which roles may be saved.
TestCase {
    name: "RolesLogic"

    function flagsOf(p) {
        return Roles.flags.filter(f => p[f]).map(f => f.replace("can", "").toLowerCase())
    }

    function test_defaults_data() {
        return [
            { tag: "admin", code: "ADMIN", expect: { ORDERS: 5, CASH: 5, REPORTS: 5, USERS: 5 } },
            { tag: "dispatcher", code: "DISPATCHER", expect: { ORDERS: ["view", "create", "edit", "export"], CASH: [], REPORTS: ["view"], USERS: [] } },
            { tag: "accountant", code: "ACCOUNTANT", expect: { ORDERS: ["view", "export"], CASH: ["view", "create", "edit", "export"], REPORTS: ["view", "export"], USERS: [] } },
            { tag: "staff", code: "STAFF", expect: { ORDERS: ["view", "create"], CASH: [], REPORTS: [], USERS: [] } },
            { tag: "lower-case admin is any other", code: "admin", expect: { ORDERS: ["view", "create"], CASH: [], REPORTS: [], USERS: [] } },
            { tag: "empty code", code: "", expect: { ORDERS: ["view", "create"], CASH: [], REPORTS: [], USERS: [] } }
        ]
    }
    function test_defaults(data) {
        for (const m of Roles.modules) {
            const got = flagsOf(Roles.defaultPermForRole(data.code, m))
            const want = data.expect[m] === 5 ? ["view", "create", "edit", "delete", "export"] : data.expect[m]
            compare(got, want, m)
        }
    }

    function rowFlags(matrix) {
        const out = {}
        for (const r of matrix)
            out[r.module] = flagsOf(r)
        return out
    }

    function test_matrix_data() {
        return [
            // Only what the backend sent is ticked: a built-in role (shown
            // before the list comes) and a module without an entry have none.
            { tag: "built-in admin: nothing sent, nothing ticked", role: Roles.builtInRoles()[0],
              expect: { ORDERS: [], CASH: [], REPORTS: [], USERS: [] } },
            { tag: "own entry, nothing elsewhere", role: { code: "DISPATCHER", permissions: [{ module: "CASH", canView: true }] },
              expect: { ORDERS: [], CASH: ["view"], REPORTS: [], USERS: [] } },
            { tag: "module case ignored", role: { code: "STAFF", permissions: [{ module: "orders", canExport: 1 }] },
              expect: { ORDERS: ["export"], CASH: [], REPORTS: [], USERS: [] } },
            { tag: "last entry of a module wins", role: { code: "STAFF", permissions: [{ module: "USERS", canView: true }, { module: "USERS", canEdit: "yes" }] },
              expect: { ORDERS: [], CASH: [], REPORTS: [], USERS: ["edit"] } },
            { tag: "fifth module and blanks ignored", role: { code: "ACCOUNTANT", permissions: [{ module: "FLEET", canView: true }, null, { canView: true }, { module: "" }] },
              expect: { ORDERS: [], CASH: [], REPORTS: [], USERS: [] } }
        ]
    }
    function test_matrix(data) {
        const m = Roles.matrixFor(data.role, false)
        compare(m.map(r => r.module), ["ORDERS", "CASH", "REPORTS", "USERS"])
        compare(rowFlags(m), data.expect)
        compare(m[0].name, "1. Quản lý Đơn vận chuyển & Đội xe (ORDERS)")
        compare(Roles.matrixFor(data.role, true)[3].name, "4. Staff & Role Permissions (USERS)")
    }

    function test_toggle_and_save_body() {
        const m = Roles.matrixFor({ code: "STAFF" }, false)
        compare(Roles.toggled(m, -1, "canView"), null)
        compare(Roles.toggled(m, 4, "canView"), null)
        const t = Roles.toggled(m, 2, "canDelete")
        verify(t !== m)
        verify(!m[2].canDelete, "the old grid is untouched")
        verify(t[2].canDelete)
        const body = Roles.saveBody(t)
        compare(body.length, 4)
        compare(body[2], { module: "REPORTS", canView: false, canCreate: false, canEdit: false, canDelete: true, canExport: false })
        verify(!("name" in body[0]))
    }

    function test_which_roles_are_saved() {
        verify(!Roles.canSave(Roles.builtInRoles()[1]))
        verify(Roles.canSave({ id: "role-staff", code: "STAFF" }))
        verify(!Roles.canSave({ id: "", code: "STAFF" }))
        verify(!Roles.canSave(null))
    }

    function test_after_fetch() {
        compare(Roles.afterFetch("STAFF", []), null)
        const list = [{ id: "a", code: "ADMIN" }, { id: "s1", code: "STAFF" }, { id: "s2", code: "STAFF" }]
        compare(Roles.afterFetch("STAFF", list).selected.id, "s1")
        compare(Roles.afterFetch("GONE", list).selected.id, "a")
    }

    function test_saved_permissions_stored() {
        const roles = [{ id: "a", code: "ADMIN" }, { id: "s", code: "STAFF", permissions: [] }]
        const perms = [{ module: "ORDERS", canView: true }]
        const next = Roles.withSavedPermissions(roles, "s", perms)
        compare(next[1].permissions, perms)
        verify(next[0] === roles[0])
        compare(roles[1].permissions, [])
    }

    function test_description() {
        compare(Roles.roleDescription({ description: "", desc: "d" }), "d")
        compare(Roles.roleDescription({ description: "x", desc: "d" }), "x")
        compare(Roles.roleDescription({}), "")
    }
}
