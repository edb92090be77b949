import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views/users/usersexchange.js" as Exchange

// Staff accounts to and from CSV: export columns and rows, the create
// request of an imported row, the import plan and its report.
TestCase {
    name: "UsersExchange"

    function test_export_columns_and_rows() {
        compare(Exchange.exportColumns.map(c => c.title),
                ["Tên đăng nhập", "Họ và tên", "Vai trò chính", "Email công ty", "Số điện thoại", "Trạng thái"])
        const rows = Exchange.exportRows([
            { id: 1, username: "an", fullName: "An", roles: [{ code: "ACCOUNTANT" }, { code: "ADMIN" }],
              email: "a@b", phone: "09", status: "LOCKED", isActive: false, password: "x" },
            { username: "binh" }
        ])
        compare(rows[0], { username: "an", fullName: "An", role: "ACCOUNTANT", email: "a@b", phone: "09", status: "LOCKED" })
        compare(rows[1], { username: "binh", fullName: "", role: "STAFF", email: "", phone: "", status: "ACTIVE" })
    }

    function test_template() {
        compare(Exchange.templateHeaders.map(h => h.key), ["username", "password", "fullName", "role", "email", "phone"])
        compare(Exchange.templateHeaders.map(h => h.title), ["username", "password", "fullName", "role", "email", "phone"])
        compare(Exchange.templateSampleRows.map(r => r.role), ["STAFF", "ACCOUNTANT"])
        for (const r of Exchange.templateSampleRows)
            for (const h of Exchange.templateHeaders)
                verify(r[h.key] !== "", h.key)
    }

    function test_import_payload_data() {
        return [
            { tag: "template headers", row: { username: " an ", password: "Pw 123 ", fullName: " An ", role: "ADMIN",
                                              email: " a@b ", phone: " 09 " }, initial: "",
              expect: { username: "an", fullName: "An", email: "a@b", phone: "09", roleCodes: ["ADMIN"],
                        status: "ACTIVE", password: "Pw 123 " } },
            { tag: "Vietnamese headers", row: { "Tên đăng nhập": "binh", "Họ và tên": "Bình", "Email": "b@c",
                                                "Số điện thoại": "08", "Vai trò": "DISPATCHER", "Mật khẩu": "abc123" }, initial: "",
              expect: { username: "binh", fullName: "Bình", email: "b@c", phone: "08", roleCodes: ["DISPATCHER"],
                        status: "ACTIVE", password: "abc123" } },
            { tag: "export's own titles", row: { "Tên đăng nhập": "chi", "Họ và tên": "Chi", "Vai trò chính": "ACCOUNTANT",
                                                 "Email công ty": "c@d", "Số điện thoại": "07", "Trạng thái": "LOCKED" }, initial: "Init@1",
              expect: { username: "chi", fullName: "Chi", email: "c@d", phone: "07", roleCodes: ["ACCOUNTANT"],
                        status: "LOCKED", password: "Init@1" } },
            { tag: "key beats alias unless empty", row: { username: "a1", "Tên đăng nhập": "a2", fullName: "", "Họ và tên": "Họ" }, initial: "",
              expect: { username: "a1", fullName: "Họ", email: "", phone: "", roleCodes: ["STAFF"], status: "ACTIVE" } },
            { tag: "role unchanged, no setting no password", row: { username: "d", fullName: "D", role: "admin", status: "LOCKED" }, initial: "",
              expect: { username: "d", fullName: "D", email: "", phone: "", roleCodes: ["admin"], status: "LOCKED" } }
        ]
    }
    function test_import_payload(data) {
        const p = Exchange.importPayload(data.row, data.initial)
        compare(p, data.expect)
        verify(!("isActive" in p))
    }

    function test_import_plan() {
        const plan = Exchange.importPlan([
            { username: "a", fullName: "A" },
            { username: "   ", fullName: "Blank name" },
            { username: "c", fullName: "" },
            { username: "d", fullName: "D" }
        ], "")
        compare(plan.payloads.map(p => p.username), ["a", "d"])
        compare(plan.skipped, 2)
        compare(Exchange.importPlan([], "x"), { payloads: [], skipped: 0 })
    }

    function test_import_report() {
        compare(Exchange.importReport(1, 2, "Tên đăng nhập 'b' đã tồn tại", false, 3, 0),
                "Nhập CSV: đã tạo 1 tài khoản, bị từ chối 2, bỏ qua 3 (lỗi đầu tiên: Tên đăng nhập 'b' đã tồn tại).")
        compare(Exchange.importReport(4, 0, "", true, 0, 0), "CSV import: 4 account(s) created, 0 refused.")
        compare(Exchange.importReport(4, 0, "", true, 0, 6), "CSV import: 4 account(s) created, 0 refused, 6 not sent (stopped).")
    }

    function test_import_row_plan() {
        compare(Exchange.importRowPlan({ username: " an ", fullName: "An" }, "", false).label, "an")
        compare(Exchange.importRowPlan({ username: "binh", fullName: " " }, "", false),
                { skip: "thiếu tên đăng nhập hoặc họ và tên", label: "binh" })
        compare(Exchange.importRowPlan("not a row", "", true), { skip: "no user name or no full name", label: "" })
    }

    // An imported account the staff form would refuse is refused by row,
    // before anything is sent: a user name the form would have normalised
    // (it could never sign in), a password under the form's minimum, or none.
    function test_import_applies_the_form_rules_data() {
        return [
            { tag: "user name with capitals, a blank and a mark",
              row: { username: "Imp Upper Ý", fullName: "X", password: "Abc@2026" }, initial: "",
              refuse: "Tên đăng nhập \"Imp Upper Ý\" không hợp lệ: chỉ dùng chữ thường không dấu (a-z), số (0-9) và . _ - "
                      + "(ví dụ: impuppery)" },
            { tag: "user name of marks only", row: { username: "Đ#", fullName: "X", password: "Abc@2026" }, initial: "",
              refuse: "Tên đăng nhập \"Đ#\" không hợp lệ: chỉ dùng chữ thường không dấu (a-z), số (0-9) và . _ - (ví dụ: d)" },
            { tag: "three-character password", row: { username: "ba", fullName: "X", password: "abc" }, initial: "Init@2026",
              refuse: "Mật khẩu phải có ít nhất 6 ký tự." },
            { tag: "short initial password", row: { username: "ba", fullName: "X" }, initial: "12345",
              refuse: "Mật khẩu phải có ít nhất 6 ký tự." },
            { tag: "no password at all", row: { username: "ba", fullName: "X" }, initial: "",
              refuse: "Thiếu mật khẩu: ô mật khẩu trống và chưa đặt mật khẩu ban đầu cho tài khoản nhập." },
            { tag: "six characters with a blank", row: { username: "an.nguyen_2-b", fullName: "X", password: "12 456" },
              initial: "", refuse: "" },
            { tag: "initial password fills in", row: { username: "ba", fullName: "X" }, initial: "Init@2026", refuse: "" }
        ]
    }
    function test_import_applies_the_form_rules(data) {
        const clean = t => authService.sanitizeUsername(t)
        const plan = Exchange.importRowPlan(data.row, data.initial, false, clean)
        if (data.refuse === "") {
            verify(plan.payload, JSON.stringify(plan))
            return
        }
        compare(plan, { refuse: data.refuse, label: data.row.username })
        verify(Exchange.importRowPlan(data.row, data.initial, true, clean).refuse.indexOf("ví dụ") < 0)
    }

    // Roles that can manage accounts: ADMIN always, and any role with a right
    // on the users module, whatever the case of the codes.
    function test_grants() {
        const roles = [
            { code: "ADMIN", permissions: [] },
            { code: "HR", permissions: [{ module: "users", canView: false, canEdit: true }] },
            { code: "STAFF", permissions: [{ module: "USERS", canView: false, canCreate: false, canEdit: false,
                                             canDelete: false, canExport: false }, { module: "ORDERS", canView: true }] }
        ]
        const privileged = Exchange.privilegedRoles(roles)
        compare(Exchange.grantOf({ roleCodes: ["admin"] }, privileged), { group: "admin", flagged: true })
        compare(Exchange.grantOf({ roleCodes: ["Hr"] }, privileged), { group: "Hr", flagged: true })
        compare(Exchange.grantOf({ roleCodes: ["STAFF"] }, privileged), { group: "STAFF", flagged: false })
        compare(Exchange.grantOf({ roleCodes: ["ADMIN"] }, null).flagged, true, "without a roles list ADMIN still counts")
    }

    function test_preview_hides_passwords() {
        compare(Exchange.secretHeaders, ["password", "Mật khẩu"])
    }
}
