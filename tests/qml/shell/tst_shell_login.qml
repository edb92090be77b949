import QtQuick
import QtTest
import VeskVaroravudERP

// The sign-in screen against the real sign-in service and the demo backend.
Item {
    id: root
    width: 1366
    height: 768

    Component {
        id: loginComponent
        LoginView {
            anchors.fill: parent
        }
    }

    SignalSpy { id: okSpy; target: authService; signalName: "loginSucceeded" }
    SignalSpy { id: failSpy; target: authService; signalName: "loginFailed" }
    SignalSpy { id: successfulSpy; signalName: "loginSuccessful" }

    TestCase {
        id: tc
        name: "ShellLogin"
        when: windowShown

        property var view: null

        function init() {
            if (authService.isAuthenticated)
                authService.logout()
            tryVerify(function () { return !authService.isAuthenticated && !apiClient.isLoading }, 5000)
            i18n.setLanguage("vi")
            okSpy.clear()
            failSpy.clear()
            view = createTemporaryObject(loginComponent, root)
            verify(view)
            successfulSpy.target = view
            successfulSpy.clear()
            demoBackend.clearRequestLog()
        }

        function cleanupTestCase() {
            if (authService.isAuthenticated)
                authService.logout()
            tryVerify(function () { return !authService.isAuthenticated && !apiClient.isLoading }, 5000)
        }

        function part(name) {
            const found = findChild(view, name)
            verify(found, name)
            return found
        }

        function field(name) {
            return findChild(part(name), "inputField")
        }

        function loginRequests() {
            return demoBackend.requestLog().filter(function (r) { return r.path.indexOf("auth/login") >= 0 })
        }

        function test_entry_checks_data() {
            return [
                { tag: "both empty", user: "", pw: "", msg: "Vui lòng nhập tên đăng nhập.", en: "Please enter your username." },
                { tag: "user empty", user: "", pw: "secret", msg: "Vui lòng nhập tên đăng nhập.", en: "Please enter your username." },
                { tag: "password empty", user: "admin", pw: "", msg: "Vui lòng nhập mật khẩu.", en: "Please enter your password." }
            ]
        }

        function test_entry_checks(data) {
            part("txtUsername").text = data.user
            part("txtPassword").text = data.pw
            mouseClick(part("btnSubmit"))
            compare(view.errorBannerText, data.msg)
            verify(part("errorBanner").visible)
            wait(50)
            compare(loginRequests().length, 0, "nothing is sent")
            // The English text in the English interface.
            i18n.setLanguage("en")
            view.doLogin()
            compare(view.errorBannerText, data.en)
        }

        function test_typed_blanks_are_removed() {
            const input = field("txtUsername")
            input.forceActiveFocus()
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Space)
            compare(part("txtUsername").text, "")
            part("txtPassword").text = "x"
            mouseClick(part("btnSubmit"))
            compare(view.errorBannerText, "Vui lòng nhập tên đăng nhập.")
        }

        function test_enter_in_user_name_moves_focus_only() {
            field("txtUsername").forceActiveFocus()
            keyClick(Qt.Key_Return)
            verify(field("txtPassword").activeFocus)
            compare(view.errorBannerText, "")
            verify(!part("errorBanner").visible)
        }

        function test_blank_password_is_sent_as_typed() {
            part("txtUsername").text = "  admin "
            part("txtPassword").text = "   "
            field("txtPassword").forceActiveFocus()
            keyClick(Qt.Key_Enter)
            tryVerify(function () { return failSpy.count === 1 }, 5000)
            const sent = loginRequests()
            compare(sent.length, 1)
            compare(sent[0].body.username, "admin")
            compare(sent[0].body.password, "   ")
            compare(view.errorBannerText, failSpy.signalArguments[0][0])
            verify(view.errorBannerText !== "")
        }

        function test_refusal_shows_backend_message_data() {
            return [
                { tag: "server message", status: 401, message: "Tên đăng nhập hoặc mật khẩu không đúng",
                  shown: "Tên đăng nhập hoặc mật khẩu không đúng" },
                { tag: "no message, 503", status: 503, message: "",
                  shown: "Dịch vụ không khả dụng: không kết nối được máy chủ (HTTP 503)" }
            ]
        }

        function test_refusal_shows_backend_message(data) {
            i18n.language = "vi"
            demoBackend.failNext("auth/login", data.status, data.message)
            part("txtUsername").text = "admin"
            part("txtPassword").text = "Admin@2026"
            mouseClick(part("btnSubmit"))
            tryVerify(function () { return failSpy.count === 1 }, 5000)
            compare(view.errorBannerText, data.shown)
            compare(part("txtUsername").text, "admin")
            compare(part("txtPassword").text, "Admin@2026")
            compare(successfulSpy.count, 0)
            // The shown message stays through a language switch.
            i18n.setLanguage("en")
            compare(view.errorBannerText, data.shown)
        }

        function test_success_clears_password_and_banner() {
            view.errorBannerText = "old message"
            part("txtUsername").text = "admin"
            part("txtPassword").text = "Admin@2026"
            view.doLogin()
            compare(view.errorBannerText, "")
            tryVerify(function () { return successfulSpy.count === 1 }, 5000)
            verify(authService.isAuthenticated)
            compare(view.errorBannerText, "")
            compare(part("txtPassword").text, "")
            compare(part("txtUsername").text, "admin")
        }

        function test_button_busy_while_any_request_runs() {
            const button = part("btnSubmit")
            demoBackend.delayNext("auth/login", 600)
            part("txtUsername").text = "noperm"
            part("txtPassword").text = "wrong-password"
            view.doLogin()
            verify(apiClient.isLoading)
            verify(button.loading)
            // A click while busy sends nothing more.
            mouseClick(button)
            tryVerify(function () { return !apiClient.isLoading }, 5000)
            verify(!button.loading)
            compare(loginRequests().length, 1)
        }

        function test_texts_in_both_languages_data() {
            return [
                { tag: "vi", lang: "vi", title: "Đăng nhập tài khoản điều hành doanh nghiệp", button: "Đăng nhập",
                  user: "Tài khoản (Username)", pw: "Mật khẩu (Password)", userPh: "Nhập tên đăng nhập...",
                  footer: "Phần mềm Quản lý Dữ liệu VESK VARORAVUD", pill: "VI" },
                { tag: "en", lang: "en", title: "Business Management Sign In", button: "Sign In",
                  user: "Username", pw: "Password", userPh: "Enter username...",
                  footer: "VESK VARORAVUD Enterprise Resource Planning System", pill: "EN" }
            ]
        }

        function test_texts_in_both_languages(data) {
            i18n.setLanguage(data.lang)
            compare(part("loginTitle").text, data.title)
            compare(part("btnSubmit").text, data.button)
            compare(part("txtUsername").label, data.user)
            compare(part("txtPassword").label, data.pw)
            compare(part("txtUsername").placeholder, data.userPh)
            compare(part("footerDesc").text, data.footer)
            compare(part("loginLangLabel").text, data.pill)
            compare(part("versionLine").text, "Phiên bản: " + updateService.currentVersion)
        }

        function test_language_pill_click() {
            mouseClick(part("loginLangSwitch"))
            compare(i18n.language, "en")
            compare(part("loginTitle").text, "Business Management Sign In")
            mouseClick(part("loginLangSwitch"))
            compare(i18n.language, "vi")
        }
    }
}
