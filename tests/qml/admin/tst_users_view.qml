import QtQuick
import QtTest
import VeskVaroravudERP
import "qrc:/VeskVaroravudERP/qml/views"
import "csvfile.js" as CsvFile
import "../common"

// The staff screen against the demo backend: loading, the form's modes,
// create / update / lock bodies, replies in the banner, the import report,
// the export and the F2 key.
Item {
    id: top
    width: 1366
    height: 768

    Component {
        id: viewComponent
        UsersView { width: 1366; height: 768 }
    }

    ViewHost { id: host; testCase: tc; component: viewComponent }

    TestCase {
        id: tc
        name: "UsersView"
        when: windowShown
        property var view: null

        function init() {
            i18n.language = "vi"
            // An import's report is kept for the session: each case starts without an earlier one's.
            const run = ImportRuns.runner("users", "createUser")
            tryVerify(() => !run.running, 30000)
            run.clearReport()
            host.startFresh("admin")
            view = host.open(v => v.allUsers.length > 0)
            demoBackend.clearRequestLog()
        }

        function fill(v) {
            view.txtUsername.text = v.username || ""
            view.txtPassword.text = v.password || ""
            view.txtFullName.text = v.fullName || ""
            view.txtEmail.text = v.email || ""
            view.txtPhone.text = v.phone || ""
        }

        function indexOfUser(name) {
            return view.filteredUsers.findIndex(u => u.username === name)
        }

        function test_first_load_shows_the_first_account_and_the_counts() {
            compare(view.isCreatingNew, false)
            verify(view.currentEditingUser === view.allUsers[0])
            compare(view.txtUsername.text, view.allUsers[0].username)
            compare(view.tableRows.length, view.filteredUsers.length)
            compare(findChild(view, "userCountText").text, "(Tổng: 9 tài khoản (8 hoạt động))")
            view.searchInput.text = "  KHOA "
            view.applyFilter()
            compare(findChild(view, "userFooterText").text, "Hiển thị 1 trên tổng số 9 tài khoản")
        }

        function test_create_keeps_created_account() {
            view.resetToNew()
            compare(view.usersTable.selectedIndex, -1)
            fill({ username: "pham.quoc.viet", password: "Viet@2026", fullName: " Phạm Quốc Việt ", email: "viet@veskvaroravud.example" })
            view.selectedRole = "DISPATCHER"
            view.saveUser()
            host.settle()
            const post = host.requests("POST")
            compare(post.length, 1)
            compare(post[0].path, "/api/v1/users")
            compare(post[0].body, { username: "pham.quoc.viet", fullName: "Phạm Quốc Việt", email: "viet@veskvaroravud.example",
                                    phone: "", roleCodes: ["DISPATCHER"], isActive: true, status: "ACTIVE", password: "Viet@2026" })
            compare(view.isCreatingNew, false)
            compare(view.currentEditingUser.username, "pham.quoc.viet")
            compare(view.txtPassword.text, "", "the created account is loaded, its password not kept")
            compare(view.selectedRole, "DISPATCHER")
            verify(indexOfUser("pham.quoc.viet") >= 0, "list fetched again")
            compare(view.formErrorBannerText, "Đã lưu pham.quoc.viet", "stored, naming the account")
        }

        function test_checks_stop_the_save() {
            view.resetToNew()
            fill({ username: "", fullName: "" })
            view.txtFullName.errorText = "old"
            view.saveUser()
            compare(view.txtUsername.errorText, "Vui lòng nhập tên đăng nhập.")
            compare(view.txtFullName.errorText, "old", "later fields keep their text")
            fill({ username: "abc", password: "12345", fullName: "A" })
            view.saveUser()
            compare(view.txtUsername.errorText, "")
            compare(view.txtPassword.errorText, "Mật khẩu phải có ít nhất 6 ký tự.")
            i18n.language = "en"
            view.saveUser()
            compare(view.txtPassword.errorText, "Password must be at least 6 characters.")
            host.settle()
            compare(host.requests("POST").length, 0)
        }

        function test_update_and_refusal_in_banner() {
            view.chooseRow(indexOfUser("nhanvien"), false)
            view.txtPhone.text = " 0909 000 111 "
            // A reissued password meets the sign-in minimum.
            view.txtPassword.text = "abc"
            view.saveUser()
            compare(view.txtPassword.errorText, "Mật khẩu phải có ít nhất 6 ký tự.")
            host.settle()
            compare(host.requests("PATCH").length, 0)
            view.txtPassword.text = "abc123"
            view.saveUser()
            host.settle()
            const patch = host.requests("PATCH")
            compare(patch[0].path, "/api/v1/users/usr-004")
            compare(patch[0].body, { username: "nhanvien", fullName: "Phạm Minh Tác", email: "nhanvien@veskvaroravud.example",
                                     phone: "0909 000 111", roleCodes: ["STAFF"], isActive: true, status: "ACTIVE", password: "abc123" })
            // Sent once: the field is cleared, so a second F2 sends no password.
            compare(view.txtPassword.text, "")
            keyClick(Qt.Key_F2)
            host.settle()
            compare(host.requests("PATCH").length, 2)
            verify(!("password" in host.requests("PATCH")[1].body))
            demoBackend.failNext("/users/usr-004", 409, "Tên đăng nhập đã tồn tại")
            view.txtPassword.text = "Moi@2026"
            view.saveUser()
            host.settle()
            compare(view.formErrorBannerText, "Tên đăng nhập đã tồn tại")
            verify(findChild(view, "formErrorBanner").visible)
            compare(view.isCreatingNew, false)
            compare(view.txtPassword.text, "Moi@2026", "a refused save keeps the typed password")
        }

        function test_lock_shows_at_once_and_save_keeps_it() {
            const i = indexOfUser("dieuvan")
            view.chooseRow(i, false)
            view.toggleUserStatus(i)
            host.settle()
            compare(host.requests("PATCH")[0].body, { isActive: false, status: "LOCKED" })
            compare(host.requests("GET").length, 0, "no reload needed")
            compare(view.tableRows[indexOfUser("dieuvan")].status, "LOCKED")
            compare(view.selectedStatus, "LOCKED")
            view.saveUser()
            host.settle()
            compare(host.requests("PATCH")[1].body.status, "LOCKED", "a later save does not undo the lock")
            view.toggleUserStatus(indexOfUser("dieuvan"))
            host.settle()
            compare(host.requests("PATCH")[2].body, { isActive: true, status: "ACTIVE" })
            compare(view.selectedStatus, "ACTIVE")
        }

        function test_reload_in_create_mode_keeps_typing() {
            view.resetToNew()
            view.loadData()
            host.settle()
            compare(view.isCreatingNew, true, "New is the user's choice: a reload does not take it back")
            view.resetToNew()
            fill({ username: "dang.typing", fullName: "Đang gõ" })
            view.loadData()
            host.settle()
            compare(view.isCreatingNew, true)
            compare(view.txtUsername.text, "dang.typing")
        }

        function test_import_reports_created_and_refused() {
            view.handleImportConfirmed([
                { "Tên đăng nhập": "ho.thi.mai", "Họ và tên": "Hồ Thị Mai", "Vai trò chính": "ACCOUNTANT",
                  "Email công ty": "mai@veskvaroravud.example", "Trạng thái": "LOCKED", "Mật khẩu": "Mai@2026" },
                { username: "admin", fullName: "Trùng tên", password: "Abc@2026" },
                { username: "  ", fullName: "Không tên" },
                { username: "khong.mat.khau", fullName: "Không Mật Khẩu" },
                { username: "Imp Upper Ý", fullName: "Nhập Hoa", password: "Abc@2026" },
                { username: "ngan", fullName: "Mật khẩu ngắn", password: "abc" }
            ])
            host.settle()
            const posts = host.requests("POST")
            compare(posts.map(p => p.body.username), ["ho.thi.mai", "admin"],
                    "skipped: no user name; refused before sending: what the staff form refuses")
            compare(posts[0].body, { username: "ho.thi.mai", fullName: "Hồ Thị Mai", email: "mai@veskvaroravud.example", phone: "",
                                     roleCodes: ["ACCOUNTANT"], status: "LOCKED", password: "Mai@2026" })
            compare(view.formErrorBannerText,
                    "Nhập CSV: đã tạo 1 tài khoản, bị từ chối 4, bỏ qua 1 (lỗi đầu tiên: Tên đăng nhập 'admin' đã tồn tại"
                    + " / User name 'admin' already exists).")
            // The report names each refused row and why.
            const refused = view.importDrawer.runner.problems().filter(e => e.outcome === "refused")
            compare(refused.map(e => e.row), [2, 4, 5, 6])
            verify(refused[1].message.indexOf("Thiếu mật khẩu") === 0, refused[1].message)
            verify(refused[2].message.indexOf("Tên đăng nhập \"Imp Upper Ý\" không hợp lệ") === 0, refused[2].message)
            compare(refused[3].message, "Mật khẩu phải có ít nhất 6 ký tự.")
            compare(host.requests("GET").filter(r => r.path === "/api/v1/users").length, 1, "one reload after the import")
            verify(view.importDrawer.isOpen, "the drawer opens on the report")
            const mai = view.allUsers.find(u => u.username === "ho.thi.mai")
            compare(mai.status, "LOCKED")
        }

        function test_import_preview_masks_passwords() {
            const text = view.importDrawer.previewText({ username: "a", password: "Bi@Mat", "Mật khẩu": "Khac@1" })
            verify(text.indexOf("Bi@Mat") < 0 && text.indexOf("Khac@1") < 0, text)
            verify(text.indexOf("\"username\":\"a\"") >= 0, text)
        }

        function test_export_imports_back() {
            view.searchInput.text = "khoatk"
            view.applyFilter()
            const result = view.exportToExcel()
            verify(result.success, JSON.stringify(result))
            verify(/^Vesk_NhanVien_\d{8}_\d{6}(_\d+)?\.csv$/.test(result.fileName), result.fileName)
            const csv = CsvFile.read(result.filePath)
            compare(csv.lines[0], "Tên đăng nhập,Họ và tên,Vai trò chính,Email công ty,Số điện thoại,Trạng thái")
            compare(csv.lines[1], "khoatk,Đỗ Văn Khóa,STAFF,khoa@veskvaroravud.example,0903 111 009,LOCKED")
            const read = dataExchangeService.importCsv(result.filePath)
            verify(read.success)
            compare(read.rows.length, 1)
            read.rows[0]["Tên đăng nhập"] = "khoatk2"
            // The export holds no password: without one the row is refused before sending.
            view.handleImportConfirmed(read.rows)
            host.settle()
            compare(host.requests("POST").length, 0)
            read.rows[0]["Mật khẩu"] = "Khoa@2026"
            view.handleImportConfirmed(read.rows)
            host.settle()
            const body = host.requests("POST")[0].body
            compare([body.email, body.roleCodes[0], body.status], ["khoa@veskvaroravud.example", "STAFF", "LOCKED"])
        }

        function test_f2_saves_once() {
            verify(findChild(view, "btnSaveForm").visible)
            view.chooseRow(0, false)
            keyClick(Qt.Key_F2)
            host.settle()
            compare(host.requests("PATCH").length, 1)
            view.formCollapsed = true
            keyClick(Qt.Key_F2)
            host.settle()
            compare(host.requests("PATCH").length, 2, "F2 still saves with the form collapsed")
        }

        // Two staff screens saving at once: each banner shows its own reply.
        function test_two_screens_get_their_own_replies() {
            const other = host.make(viewComponent)
            host.waitUntil(() => other.allUsers.length > 0, "the second screen loaded")
            host.settle()
            view.chooseRow(indexOfUser("nhanvien"), false)
            other.chooseRow(other.filteredUsers.findIndex(u => u.username === "dieuvan"), false)
            demoBackend.failNext("/users/usr-004", 409, "Tên đăng nhập đã tồn tại")
            view.txtPassword.text = "Moi@2026"
            view.saveUser()
            other.saveUser()
            host.settle()
            compare(host.requests("PATCH").length, 2)
            compare(view.formErrorBannerText, "Tên đăng nhập đã tồn tại")
            compare(other.formErrorBannerText, "Đã lưu dieuvan", "the other screen hears only of its own save")
        }

        function test_row_menu_offer_data() {
            return [
                { tag: "suspended but isActive", patch: { status: "SUSPENDED", isActive: true },
                  offer: "Kích hoạt tài khoản (Activate)", sent: { isActive: true, status: "ACTIVE" } },
                { tag: "locked but isActive", patch: { status: "LOCKED", isActive: true },
                  offer: "Kích hoạt tài khoản (Activate)", sent: { isActive: true, status: "ACTIVE" } },
                { tag: "no status, isActive false", patch: { status: null, isActive: false },
                  offer: "Kích hoạt tài khoản (Activate)", sent: { isActive: true, status: "ACTIVE" } },
                { tag: "active", patch: { status: "ACTIVE", isActive: true },
                  offer: "Khóa tài khoản này (Lock)", sent: { isActive: false, status: "LOCKED" } }
            ]
        }
        // Records whose status and isActive disagree are offered the change
        // the body makes, and the body says what the label says.
        function test_row_menu_offer(data) {
            // The demo backend keeps the two fields in step; a record that
            // disagrees comes from a scripted list reply.
            const list = view.allUsers.map(u => u.id === "usr-003" ? Object.assign({}, u, data.patch) : u)
            demoBackend.replyNext("/users", 200, JSON.stringify({ data: list, total: list.length }))
            view.loadData()
            host.settle()
            demoBackend.clearRequestLog()
            const i = indexOfUser("ketoan")
            const menu = view.userContextMenu
            menu.selectedRowData = view.tableRows[i]
            menu.selectedRowIndex = i
            const item = findChild(menu, "menuToggleStatus")
            compare(item.text, data.offer)
            item.triggered()
            host.settle()
            const patch = host.requests("PATCH")
            compare(patch.length, 1)
            compare(patch[0].path, "/api/v1/users/usr-003")
            compare(patch[0].body, data.sent)
        }

        function test_f5_reloads_as_the_menu_says() {
            verify(findChild(view.userContextMenu, "menuRefresh").text.indexOf("(F5)") > 0)
            view.forceActiveFocus()
            keyClick(Qt.Key_F5)
            host.settle()
            compare(host.requests("GET").filter(r => r.path === "/api/v1/users").length, 1)
        }

        // A change of the signed-in administrator's own role or status asks
        // first, in the view; once confirmed it goes, and the backend's
        // refusal (the last administrator stays) is shown.
        function test_own_access_change_asks_first() {
            const confirm = findChild(view, "selfChangeConfirm")
            view.chooseRow(indexOfUser("admin"), false)
            view.selectedRole = "STAFF"
            view.saveUser()
            host.settle()
            compare(host.requests("PATCH").length, 0, "nothing goes before the confirmation")
            verify(confirm.visible)
            const message = findChild(confirm, "selfChangeMessage").text
            verify(message.indexOf("ADMIN") > 0 && message.indexOf("STAFF") > 0, message)
            mouseClick(findChild(confirm, "btnSelfChangeCancel"))
            verify(!confirm.visible)
            host.settle()
            compare(host.requests("PATCH").length, 0, "cancelled: nothing sent")

            view.saveUser()
            verify(confirm.visible)
            mouseClick(findChild(confirm, "btnSelfChangeConfirm"))
            host.settle()
            compare(host.requests("PATCH").length, 1)
            compare(host.requests("PATCH")[0].body.roleCodes, ["STAFF"])
            verify(view.formErrorBannerText.indexOf("cuối cùng") > 0
                   && view.formErrorBannerText.indexOf("last active administrator") > 0, view.formErrorBannerText)

            // The row menu's lock of one's own account asks too.
            view.toggleUserStatus(indexOfUser("admin"))
            verify(confirm.visible)
            verify(findChild(confirm, "selfChangeMessage").text.indexOf("khóa") >= 0)
            mouseClick(findChild(confirm, "btnSelfChangeConfirm"))
            host.settle()
            compare(host.requests("PATCH").length, 2)
            compare(host.requests("PATCH")[1].body, { isActive: false, status: "LOCKED" })
            verify(view.formErrorBannerText.indexOf("last active administrator") > 0, view.formErrorBannerText)
            verify(authService.isAuthenticated)

            // One's own phone number goes at once.
            view.chooseRow(indexOfUser("admin"), false)
            view.txtPhone.text = "0903 111 000"
            view.saveUser()
            host.settle()
            verify(!confirm.visible)
            compare(host.requests("PATCH").length, 3)
        }
    }
}
