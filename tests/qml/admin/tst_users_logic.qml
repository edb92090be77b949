import QtQuick
import QtTest
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "qrc:/VeskVaroravudERP/qml/views/users/userslogic.js" as Users

// Staff accounts: record readings, search and counts, the form's checks and
// payloads, lock/activate bodies and the workspace split.
TestCase {
    name: "UsersLogic"

    function test_primary_role_data() {
        return [
            { tag: "first of two roles", u: { roles: [{ code: "ACCOUNTANT" }, { code: "ADMIN" }] }, role: "ACCOUNTANT" },
            { tag: "empty roles, plain role", u: { roles: [], role: "ADMIN" }, role: "ADMIN" },
            { tag: "neither", u: { username: "x" }, role: "STAFF" },
            { tag: "empty plain role", u: { role: "" }, role: "STAFF" },
            { tag: "unknown code held", u: { roles: [{ code: "driver" }] }, role: "driver" }
        ]
    }
    // The list's rows are the C++ rule "users"; the CSV reads the same role.
    RecordListModel { id: userRows; rule: "users" }
    function test_primary_role(data) {
        compare(Users.primaryRole(data.u), data.role)
        userRows.setRecords([data.u])
        compare(userRows.rowAt(0).role, data.role)
    }

    function test_row_defaults() {
        userRows.setRecords([{ id: 7, username: "an", fullName: null }, { status: "SUSPENDED" }])
        compare(userRows.rowAt(0), { id: 7, status: "ACTIVE", active: true, username: "an", fullName: "", email: "", phone: "",
                                     role: "STAFF" })
        compare(userRows.rowAt(1).status, "SUSPENDED")
    }

    readonly property var sample: [
        { id: 1, username: "nguyen.an", fullName: "Nguyễn Văn An", email: "AN@x.vn", phone: "0901", status: "ACTIVE" },
        { id: 2, username: "tran.binh", fullName: "Trần Bình", email: "", phone: "0902", status: "LOCKED" },
        { id: 3, username: "le.chi", fullName: "Lê Chi", phone: "0903 555" }
    ]

    function test_search_data() {
        return [
            { tag: "empty", q: "", ids: [1, 2, 3] },
            { tag: "trimmed and lower-cased", q: "  TRAN ", ids: [2] },
            { tag: "record capitals match", q: "an@x", ids: [1] },
            { tag: "accents ignored", q: "nguyen van", ids: [1] },
            { tag: "accented matches", q: "nguyễn", ids: [1] },
            { tag: "inner blank counts", q: "03 5", ids: [3] },
            { tag: "phone", q: "0902", ids: [2] }
        ]
    }
    // The search as the view runs it: its proxy over the accounts' model.
    RecordListModel { id: userRecords; rule: "users" }
    RecordFilterProxy { id: userSearch; source: userRecords; searchKeys: Users.SEARCH_KEYS }
    function filterUsers(all, q) {
        userRecords.setRecords(all)
        userSearch.searchText = q
        const at = Array.from(userSearch.sourceRows)
        return { users: at.map(i => all[i]), rows: at.map(i => userRecords.rowAt(i)) }
    }

    function test_search(data) {
        const r = filterUsers(sample, data.q)
        compare(r.users.map(u => u.id), data.ids)
        compare(r.rows.map(u => u.id), data.ids, "rows parallel to the accounts")
    }

    function test_counts() {
        const filtered = filterUsers(sample, "tran").users
        compare(Users.countParams(sample, filtered), { count: 3, active: 2, showing: 1, total: 3 })
        compare(Users.countParams([], []), { count: 0, active: 0, showing: 0, total: 0 })
        // The view's count, with no script copy of the list: it follows a new list.
        userRecords.setRecords(sample)
        const before = userRecords.revision
        compare(userRecords.countOf("active", "true"), 2)
        userRecords.setRecords(sample.slice(1))
        verify(userRecords.revision > before)
        compare(userRecords.countOf("active", "true"), 1)
    }

    function form(extra) {
        return Object.assign({ username: "an", password: "secret1", fullName: "An", email: "", phone: "",
                               role: "STAFF", status: "ACTIVE" }, extra)
    }

    function test_checks_data() {
        return [
            { tag: "ok create", f: {}, creating: true, ok: true,
              errors: [["username", ""], ["password", ""], ["fullName", ""]] },
            { tag: "no username stops first", f: { username: "  ", fullName: "" }, creating: true, ok: false,
              errors: [["username", "Please enter username."]] },
            { tag: "5-char password", f: { password: "12345" }, creating: true, ok: false,
              errors: [["username", ""], ["password", "Password must be at least 6 characters."]] },
            { tag: "6 chars with blanks", f: { password: " 1234 " }, creating: true, ok: true,
              errors: [["username", ""], ["password", ""], ["fullName", ""]] },
            { tag: "edit with no password", f: { password: "" }, creating: false, ok: true,
              errors: [["username", ""], ["password", ""], ["fullName", ""]] },
            { tag: "short reissued password", f: { password: "abc" }, creating: false, ok: false,
              errors: [["username", ""], ["password", "Password must be at least 6 characters."]] },
            { tag: "reissued password of 6", f: { password: "abc123" }, creating: false, ok: true,
              errors: [["username", ""], ["password", ""], ["fullName", ""]] },
            { tag: "no full name", f: { fullName: " " }, creating: false, ok: false,
              errors: [["username", ""], ["password", ""], ["fullName", "Please enter full name."]] }
        ]
    }
    function test_checks(data) {
        const r = Users.checkForm(form(data.f), data.creating, true)
        compare(r.ok, data.ok)
        compare(r.errors, data.errors)
        // The same check in Vietnamese: the same fields, other words.
        const vi = Users.checkForm(form(data.f), data.creating, false)
        compare(vi.ok, data.ok)
        compare(vi.errors.map(e => e[0]), data.errors.map(e => e[0]))
        compare(vi.errors.map(e => e[1] === ""), data.errors.map(e => e[1] === ""))
        verify(vi.errors.every((e, i) => e[1] === "" || e[1] !== data.errors[i][1]))
    }

    function test_payload_data() {
        return [
            { tag: "trimmed, password as typed", f: { username: " an ", fullName: " An ", email: " a@b ", password: " pw 123" },
              expect: { username: "an", fullName: "An", email: "a@b", phone: "", roleCodes: ["STAFF"],
                        isActive: true, status: "ACTIVE", password: " pw 123" } },
            { tag: "empty password left out", f: { password: "", role: "ADMIN", status: "LOCKED" },
              expect: { username: "an", fullName: "An", email: "", phone: "", roleCodes: ["ADMIN"],
                        isActive: false, status: "LOCKED" } },
            { tag: "odd status sent as is", f: { password: "abc", status: "SUSPENDED", role: "driver" },
              expect: { username: "an", fullName: "An", email: "", phone: "", roleCodes: ["driver"],
                        isActive: false, status: "SUSPENDED", password: "abc" } }
        ]
    }
    function test_payload(data) {
        compare(Users.userPayload(form(data.f)), data.expect)
    }

    // One rule: active only when the status is ACTIVE (missing counts) and
    // isActive is not false. The row offers the change the body makes.
    function test_lock_activate_data() {
        return [
            { tag: "active locks", u: { status: "ACTIVE" }, active: true },
            { tag: "active and isActive true locks", u: { status: "ACTIVE", isActive: true }, active: true },
            { tag: "no status, isActive missing locks", u: {}, active: true },
            { tag: "locked activates", u: { status: "LOCKED", isActive: false }, active: false },
            { tag: "locked with isActive true activates", u: { status: "LOCKED", isActive: true }, active: false },
            { tag: "suspended with isActive true activates", u: { status: "SUSPENDED", isActive: true }, active: false },
            { tag: "no status, isActive false activates", u: { isActive: false }, active: false },
            { tag: "active with isActive false activates", u: { status: "ACTIVE", isActive: false }, active: false }
        ]
    }
    function test_lock_activate(data) {
        compare(Users.isActiveNow(data.u), data.active)
        // The view counts the active accounts from the row rule's column.
        userRecords.setRecords([data.u])
        compare(userRecords.countOf("active", "true"), data.active ? 1 : 0)
        compare(userRecords.rowAt(0).active, data.active)
        compare(Users.toggleBody(data.u), data.active ? { isActive: false, status: "LOCKED" }
                                                      : { isActive: true, status: "ACTIVE" })
    }

    function test_status_applied_to_list() {
        const body = Users.statusBody(false)
        const list = Users.replaceById(sample, Users.withStatus(Users.findById(sample, "1"), body))
        compare(list[0].status, "LOCKED")
        compare(list[0].isActive, false)
        compare(list[0].username, "nguyen.an")
        compare(sample[0].status, "ACTIVE", "the fetched record itself is untouched")
        verify(list[1] === sample[1])
    }

    function test_split_data() {
        return [
            { tag: "ratio", w: 1000, ratio: 0.58, collapsed: false, left: 580 },
            { tag: "form keeps 360", w: 1000, ratio: 0.9, collapsed: false, left: 640 },
            { tag: "narrow workspace gives the table 350", w: 700, ratio: 0.2, collapsed: false, left: 350 },
            { tag: "collapsed", w: 900, ratio: 0.58, collapsed: true, left: 900 },
            { tag: "whole pixels", w: 1024, ratio: 0.58, collapsed: false, left: 594 }
        ]
    }
    function test_split(data) {
        compare(Users.leftPanelWidth(data.w, data.ratio, data.collapsed), data.left)
    }

    // Only a change of the signed-in user's own role or status asks first.
    function test_self_access_warning_data() {
        const me = { id: "usr-001", username: "admin" }
        const admin = { id: "usr-001", username: "admin", roles: [{ code: "ADMIN" }], status: "ACTIVE" }
        return [
            { tag: "own role", me: me, account: admin, values: { role: "STAFF", status: "ACTIVE" },
              has: ["ADMIN", "STAFF"] },
            { tag: "own lock", me: me, account: admin, values: { role: "ADMIN", status: "LOCKED" }, has: ["lock it"] },
            { tag: "own phone only", me: me, account: admin, values: { role: "ADMIN", status: "ACTIVE" }, has: [] },
            { tag: "another account", me: me, account: Object.assign({}, admin, { id: "usr-002" }),
              values: { role: "STAFF", status: "LOCKED" }, has: [] },
            { tag: "same user name, no id", me: me, account: Object.assign({}, admin, { id: "" }),
              values: { role: "STAFF" }, has: [] },
            { tag: "sign-in without id: by user name", me: { username: "admin" }, account: admin,
              values: { role: "STAFF" }, has: ["STAFF"] },
            { tag: "nobody signed in", me: null, account: admin, values: { role: "STAFF" }, has: [] }
        ]
    }
    function test_self_access_warning(data) {
        const text = Users.selfAccessWarning(data.me, data.account, data.values, true)
        compare(text !== "", data.has.length > 0, text)
        for (const part of data.has)
            verify(text.indexOf(part) >= 0, text)
    }
}
