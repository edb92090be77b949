import QtQuick
import QtTest
import VeskVaroravudERP

// Markup in data is shown as the text it is: an <img> in a customer name, a
// table cell or the sign-in error makes no request to the host it names (the
// demo backend stands in for that outside host and logs every request).
Item {
    id: root
    width: 1200
    height: 700

    readonly property string origin: apiClient.baseUrl.replace(/\/api\/v1\/?$/, "")
    function img(name) { return "<img src=\"" + origin + "/" + name + ".png\" width=20 height=20>" }

    Component {
        id: tableComponent
        VeskTable {
            width: 900
            height: 300
        }
    }

    Component {
        id: loginComponent
        LoginView {
            anchors.fill: parent
        }
    }

    Component {
        id: richComponent
        Text {
            textFormat: Text.RichText
        }
    }

    SignalSpy { id: failSpy; target: authService; signalName: "loginFailed" }

    TestCase {
        name: "PlainText"
        when: windowShown

        function imageRequests(name) {
            return demoBackend.requestLog().filter(function (r) { return r.path.indexOf("/" + name + ".png") >= 0 }).length
        }

        function init() {
            demoBackend.clearRequestLog()
            failSpy.clear()
        }

        // The probe itself works: text shown as rich text does fetch the image.
        function test_rich_text_would_fetch() {
            const t = createTemporaryObject(richComponent, root, { text: root.img("control") })
            verify(t)
            tryVerify(function () { return imageRequests("control") > 0 }, 5000)
        }

        function test_table_cells_and_titles() {
            const t = createTemporaryObject(tableComponent, root)
            verify(t)
            t.columns = [{ key: "name", title: root.img("title"), width: 300 }, { key: "status", title: "Trạng thái", width: 120 }]
            t.model = [{ id: 1, name: root.img("cell") + " Công ty A", status: root.img("status") }]
            waitForRendering(t)
            wait(300)
            compare(imageRequests("cell"), 0)
            compare(imageRequests("title"), 0)
            compare(imageRequests("status"), 0)
        }

        function test_sign_in_error_banner() {
            const view = createTemporaryObject(loginComponent, root)
            verify(view)
            const message = root.img("banner") + " Sai mật khẩu"
            demoBackend.failNext("auth/login", 400, message)
            findChild(view, "txtUsername").text = "admin"
            findChild(view, "txtPassword").text = "x"
            mouseClick(findChild(view, "btnSubmit"))
            tryVerify(function () { return failSpy.count === 1 }, 5000)
            compare(view.errorBannerText, message)
            const label = findChild(view, "errorBannerLabel")
            compare(label.text, message)
            compare(label.textFormat, Text.PlainText)
            waitForRendering(view)
            wait(300)
            compare(imageRequests("banner"), 0)
        }
    }
}
