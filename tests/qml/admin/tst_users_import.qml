import QtQuick
import QtTest
import VeskVaroravudERP
import "qrc:/VeskVaroravudERP/qml/views"
import "../common"

// The staff CSV import end to end against the demo backend, through the
// drawer: a large file all created with at most four creates out, what a
// file grants shown and confirmed twice, wrong columns, and the program's
// own export read back.
Item {
    id: top
    width: 1366
    height: 768

    Component {
        id: viewComponent
        UsersView {
            width: 1366
            height: 768
        }
    }

    ViewHost { id: host; testCase: tc; component: viewComponent }

    TestCase {
        id: tc
        name: "UsersImport"
        when: windowShown

        property var view: null
        property var drawer: null

        function posts() {
            return demoBackend.requestLog().filter(r => r.method === "POST" && r.path === "/api/v1/users")
        }

        function staffFile(name, count, roleOf) {
            const lines = ["username,password,fullName,role,email,phone"]
            for (let i = 0; i < count; ++i)
                lines.push("nv" + name.replace(/\W/g, "") + i + ",Matkhau@" + i + ",Nhân viên " + i + "," + roleOf(i) + ",,09")
            const path = testSupport.tempPath(name)
            verify(testSupport.writeFile(path, lines.join("\r\n") + "\r\n"))
            return path
        }

        function readInDrawer(path) {
            if (!drawer.isOpen)
                keyClick(Qt.Key_F3)
            tryCompare(drawer, "height", 260)
            host.settle() // the roles list the drawer asks for when it opens
            findChild(drawer, "txtCsvPath").text = path
            mouseClick(findChild(drawer, "readButton"))
        }

        function init() {
            i18n.language = "vi"
            // An import's report is kept for the session: each case starts without an earlier one's.
            const run = ImportRuns.runner("users", "createUser")
            tryVerify(() => !run.running, 30000)
            run.clearReport()
            host.startFresh("admin")
            view = host.open(v => v.allUsers.length > 0)
            drawer = view.importDrawer
            demoBackend.clearRequestLog()
            demoBackend.clearMaxInFlight()
        }

        function test_five_thousand_accounts_four_at_a_time() {
            const before = demoBackend.snapshot().users.length
            readInDrawer(staffFile("5k.csv", 5000, i => i % 2 ? "STAFF" : "ACCOUNTANT"))
            compare(drawer.problem, "")
            verify(findChild(drawer, "drawerInfo").text.indexOf("ACCOUNTANT: 2500, STAFF: 2500") >= 0,
                   findChild(drawer, "drawerInfo").text)
            demoBackend.setLatency(1)
            mouseClick(findChild(drawer, "confirmButton"))
            tryVerify(() => !drawer.runner.running, 120000)
            compare(drawer.runner.created, 5000)
            compare(demoBackend.snapshot().users.length, before + 5000)
            verify(demoBackend.maxInFlight() <= 4, "at most four creates out: " + demoBackend.maxInFlight())
            host.settle()
            compare(view.formErrorBannerText, "Nhập CSV: đã tạo 5000 tài khoản, bị từ chối 0.")
            compare(demoBackend.requestLog().filter(r => r.method === "GET" && r.path === "/api/v1/users").length, 1,
                    "one reload after the import")
        }

        // One ADMIN among a thousand STAFF rows: counted per role, listed, and
        // sent only after a second, explicit confirmation.
        function test_rights_a_file_grants_are_confirmed_twice() {
            readInDrawer(staffFile("admin.csv", 1000, i => i === 500 ? "ADMIN" : "STAFF"))
            const info = findChild(drawer, "drawerInfo")
            verify(info.text.indexOf("STAFF: 999") >= 0 && info.text.indexOf("ADMIN: 1") >= 0, info.text)
            compare(drawer.plan.flagged.map(f => f.row), [501])
            const confirm = findChild(drawer, "confirmButton")
            mouseClick(confirm)
            verify(drawer.grantArmed)
            compare(posts().length, 0, "the first confirmation sends nothing")
            verify(info.text.indexOf("#501 nvadmincsv500 (ADMIN)") > 0, info.text)
            compare(confirm.text, "Xác nhận lần 2: cấp các quyền này")
            mouseClick(confirm)
            tryVerify(() => posts().length > 0, 5000)
            tryVerify(() => !drawer.runner.running, 60000)
            compare(drawer.runner.created, 1000)
        }

        // A role the roles list gives rights on the users module counts too.
        function test_role_with_the_users_module_is_flagged() {
            const roles = demoBackend.snapshot().roles
            const withUsers = roles.filter(r => r.code !== "ADMIN" && r.permissions.some(p => p.module === "USERS" && p.canView))
            const plain = roles.filter(r => r.code === "STAFF")[0]
            verify(withUsers.length === 0, "the seed grants the users module to ADMIN only")
            verify(!plain.permissions.some(p => p.module === "USERS" && (p.canView || p.canEdit)))
            apiClient.updateRolePermissions(plain.id, plain.permissions.map(
                p => p.module === "USERS" ? Object.assign({}, p, { canView: true }) : p))
            host.settle()
            readInDrawer(staffFile("staffusers.csv", 3, i => "STAFF"))
            compare(drawer.plan.flagged.length, 3)
        }

        function test_wrong_columns_say_so() {
            const path = testSupport.tempPath("wrong.csv")
            verify(testSupport.writeFile(path, "ten,ho\r\nan,nguyen\r\nbinh,tran\r\n"))
            readInDrawer(path)
            compare(drawer.problem, "Không có cột nào khớp với ten, ho; cần có: username, fullName")
            verify(!findChild(drawer, "readyCount").visible)
            verify(!findChild(drawer, "confirmButton").enabled)
            grabImage(top).save(testSupport.tempPath("drawer_wrong.png"))
            compare(findChild(drawer, "previewHeader").text, "Dữ liệu xem trước (2 bản ghi):")
            verify(findChild(drawer, "previewHeader").visible)
            mouseClick(findChild(drawer, "confirmButton"))
            compare(posts().length, 0)
        }

        function test_own_export_reads_back() {
            view.searchInput.text = "khoatk"
            view.applyFilter()
            const exported = view.exportToExcel()
            verify(exported.success)
            compare(view.formErrorBannerText, "Đã xuất 1 tài khoản vào " + exported.filePath)
            readInDrawer(exported.filePath)
            compare(drawer.problem, "")
            // The export holds no password, and no initial one is set: the
            // staff form would refuse the account, so the row is refused here.
            compare(drawer.plan.importable, 0)
            compare(drawer.plan.refused, 1)
            const info = findChild(drawer, "drawerInfo").text
            verify(info.indexOf("#1 khoatk: Thiếu mật khẩu") >= 0, info)
        }

        // Rows the staff form would refuse are named with their reason
        // before anything is sent, and never sent.
        function test_rows_the_form_refuses_are_listed_first() {
            const path = testSupport.tempPath("rules.csv")
            verify(testSupport.writeFile(path, "username,password,fullName,role\r\n"
                                         + "nv.dung,Dung@2026,Nhân viên Đúng,STAFF\r\n"
                                         + "Imp Upper Ý,Abc@2026,Nhập Hoa,STAFF\r\n"
                                         + "ngan,abc,Mật khẩu ngắn,STAFF\r\n"))
            readInDrawer(path)
            compare(drawer.problem, "")
            compare([drawer.plan.importable, drawer.plan.refused], [1, 2])
            const info = findChild(drawer, "drawerInfo").text
            verify(info.indexOf("#2 Imp Upper Ý: Tên đăng nhập \"Imp Upper Ý\" không hợp lệ") >= 0, info)
            verify(info.indexOf("#3 ngan: Mật khẩu phải có ít nhất 6 ký tự.") >= 0, info)
            compare(posts().length, 0)
            mouseClick(findChild(drawer, "confirmButton"))
            tryVerify(() => !drawer.runner.running, 10000)
            host.settle()
            compare(posts().map(p => p.body.username), ["nv.dung"])
            compare(drawer.runner.problems().map(e => [e.row, e.outcome, e.label]),
                    [[2, "refused", "Imp Upper Ý"], [3, "refused", "ngan"]])
        }
    }
}
