import QtQuick
import QtTest
import VeskVaroravudERP

// The change-password view against the real REST client and the demo backend:
// entry checks, success only once the backend has accepted, refusals in red.
Item {
    id: root
    width: 1000
    height: 700

    Component {
        id: viewComponent
        ChangePasswordView {
            anchors.fill: parent
        }
    }

    SignalSpy { id: okSpy; target: authService; signalName: "loginSucceeded" }
    SignalSpy { id: replySpy; target: apiClient; signalName: "responseReceived" }

    TestCase {
        id: tc
        name: "ShellChangePassword"
        when: windowShown

        property var view: null

        function initTestCase() {
            okSpy.clear()
            authService.login("noperm", "Demo@2026")
            tryVerify(function () { return okSpy.count === 1 }, 5000)
            tryVerify(function () { return !apiClient.isLoading }, 5000)
        }

        function cleanupTestCase() {
            authService.logout()
            tryVerify(function () { return !authService.isAuthenticated && !apiClient.isLoading }, 5000)
            demoBackend.reset()
        }

        function init() {
            i18n.setLanguage("vi")
            view = createTemporaryObject(viewComponent, root)
            verify(view)
            replySpy.clear()
            demoBackend.clearRequestLog()
        }

        function part(name) {
            const found = findChild(view, name)
            verify(found, name)
            return found
        }

        function fill(current, next, confirm) {
            part("txtCurrentPwd").text = current
            part("txtNewPwd").text = next
            part("txtConfirmPwd").text = confirm
        }

        function sentChanges() {
            return demoBackend.requestLog().filter(function (r) { return r.path.indexOf("change-password") >= 0 })
        }

        function test_entry_checks_data() {
            return [
                { tag: "all empty", cur: "", next: "", conf: "", msg: "Vui lòng nhập mật khẩu hiện tại.", en: "Please enter your current password." },
                { tag: "short before mismatch", cur: "Demo@2026", next: "abcde", conf: "", msg: "Mật khẩu phải có ít nhất 6 ký tự.", en: "Password must be at least 6 characters." },
                { tag: "trailing blank differs", cur: "Demo@2026", next: "abcdef", conf: "abcdef ", msg: "Mật khẩu xác nhận không khớp.", en: "New password confirmation does not match." },
                { tag: "letter case differs", cur: "Demo@2026", next: "abcdef", conf: "ABCDEF", msg: "Mật khẩu xác nhận không khớp.", en: "New password confirmation does not match." }
            ]
        }

        function test_entry_checks(data) {
            fill(data.cur, data.next, data.conf)
            mouseClick(part("btnUpdatePassword"))
            const status = part("statusMsg")
            compare(status.text, data.msg)
            verify(status.visible)
            verify(status.isError)
            compare(status.color, Theme.dangerBright)
            wait(50)
            compare(sentChanges().length, 0, "nothing is sent")
            i18n.setLanguage("en")
            mouseClick(part("btnUpdatePassword"))
            compare(status.text, data.en)
            i18n.setLanguage("vi")
            // Reset empties every field and hides the line.
            mouseClick(part("btnReset"))
            compare(part("txtCurrentPwd").text, "")
            compare(part("txtNewPwd").text, "")
            compare(part("txtConfirmPwd").text, "")
            verify(!status.visible)
        }

        function test_refusal_shows_backend_message() {
            fill("not-my-password", "Moi@2026", "Moi@2026")
            mouseClick(part("btnUpdatePassword"))
            const status = part("statusMsg")
            // Nothing claims success before the backend has answered.
            compare(status.text, "")
            tryVerify(function () { return status.text !== "" }, 5000)
            compare(status.text, "Mật khẩu hiện tại không đúng / The current password is wrong")
            verify(status.isError)
            compare(status.color, Theme.dangerBright)
            compare(sentChanges().length, 1)
            verify(authService.isAuthenticated)
        }

        function test_no_answer_is_not_success() {
            i18n.language = "vi"
            demoBackend.failNext("change-password", 500, "")
            fill("Demo@2026", "Moi@2026", "Moi@2026")
            mouseClick(part("btnUpdatePassword"))
            const status = part("statusMsg")
            tryVerify(function () { return status.text !== "" }, 5000)
            compare(status.text, "Lỗi máy chủ nội bộ (HTTP 500)")
            verify(status.isError)
        }

        function test_success_after_reply_then_back() {
            // Six blanks pass the checks and are sent as typed.
            fill("Demo@2026", "      ", "      ")
            part("txtNewPwd").forceActiveFocus()
            keyClick(Qt.Key_F2)
            const status = part("statusMsg")
            tryVerify(function () { return status.text !== "" }, 5000)
            compare(status.text, "Đã đổi mật khẩu thành công!")
            verify(!status.isError)
            compare(status.color, Theme.successBright)
            const sent = sentChanges()
            compare(sent.length, 1)
            compare(sent[0].method, "PATCH")
            compare(sent[0].body.oldPassword, "Demo@2026")
            compare(sent[0].body.newPassword, "      ")
            // The fields keep their texts; change it back through the view.
            compare(part("txtNewPwd").text, "      ")
            fill("      ", "Demo@2026", "Demo@2026")
            mouseClick(part("btnUpdatePassword"))
            tryVerify(function () { return replySpy.count === 2 }, 5000)
            compare(status.text, "Đã đổi mật khẩu thành công!")
        }

        function test_f2_only_while_shown() {
            fill("", "", "")
            view.visible = false
            keyClick(Qt.Key_F2)
            compare(part("statusMsg").text, "")
            view.visible = true
            keyClick(Qt.Key_F2)
            compare(part("statusMsg").text, "Vui lòng nhập mật khẩu hiện tại.")
        }

        function test_texts_in_both_languages_data() {
            return [
                { tag: "vi", lang: "vi", title: "Đổi mật khẩu", sub: "Cập nhật mật khẩu bảo mật tài khoản cho phần mềm ERP.",
                  cur: "Mật khẩu hiện tại", curPh: "Nhập mật khẩu đang sử dụng...", next: "Mật khẩu mới",
                  nextPh: "Nhập mật khẩu mới...", help: "Mật khẩu phải có tối thiểu 6 ký tự.",
                  conf: "Xác nhận mật khẩu mới", confPh: "Nhập lại mật khẩu mới...", reset: "Làm mới", update: "Cập nhật mật khẩu" },
                { tag: "en", lang: "en", title: "Change Password", sub: "Update your security password for ERP access.",
                  cur: "Current Password", curPh: "Enter current password...", next: "New Password",
                  nextPh: "Enter new password...", help: "Password must be at least 6 characters.",
                  conf: "Confirm New Password", confPh: "Re-enter new password...", reset: "Reset", update: "Update Password" }
            ]
        }

        function test_texts_in_both_languages(data) {
            fill("", "", "")
            view.submit()
            i18n.setLanguage(data.lang)
            compare(part("cpTitle").text, data.title)
            compare(part("cpSubtitle").text, data.sub)
            compare(part("txtCurrentPwd").label, data.cur)
            compare(part("txtCurrentPwd").placeholder, data.curPh)
            compare(part("txtNewPwd").label, data.next)
            compare(part("txtNewPwd").placeholder, data.nextPh)
            compare(part("txtNewPwd").helpText, data.help)
            compare(part("txtConfirmPwd").label, data.conf)
            compare(part("txtConfirmPwd").placeholder, data.confPh)
            compare(part("btnReset").text, data.reset)
            compare(part("btnUpdatePassword").text, data.update)
            compare(part("btnUpdatePassword").shortcut, "F2")
            // A shown message stays as it was written (in Vietnamese).
            compare(part("statusMsg").text, "Vui lòng nhập mật khẩu hiện tại.")
        }
    }
}
