import QtQuick
import QtTest
import VeskVaroravudERP
import "qrc:/VeskVaroravudERP/qml/views"
import "../common"

// A CSV import outlives the view of its tab (customers and staff), against
// the demo backend slowed by its latency hook: the view goes mid-run, as its
// tab closes, after stopImport() or with the run left going; the view built
// again opens its drawer on the run's report, and the request log tells
// what went out.
Item {
    id: top
    width: 1366
    height: 768

    Component {
        id: customersView
        CustomersView {
            width: 1366
            height: 768
        }
    }

    Component {
        id: usersView
        UsersView {
            width: 1366
            height: 768
        }
    }

    ViewHost { id: host; testCase: tc }

    TestCase {
        id: tc
        name: "ImportTabClosed"
        when: windowShown

        readonly property int rows: 300
        property var view: null

        function posts(data) {
            return demoBackend.requestLog().filter(r => r.method === "POST" && r.path === data.path)
        }

        function keysSent(data) {
            return posts(data).map(p => p.body[data.key])
        }

        // The view of the tab, built and its list in.
        function build(data) {
            view = data.component.createObject(top)
            verify(view !== null)
            tryVerify(() => data.listOf(view).length > 0, 10000)
            return findChild(view, "importDrawer")
        }

        // The tab closes: its view goes.
        function close() {
            view.destroy()
            view = null
            wait(0)
        }

        function headline(drawer) {
            return findChild(drawer, "importProgress").text.split(" — ")[0]
        }

        function init() {
            i18n.language = "vi"
            host.startFresh("admin")
        }

        function cleanup() {
            if (view !== null)
                close()
            demoBackend.setLatency(0)
            // The next case starts without this one's report.
            for (const kind of [["customers", "createCustomer"], ["users", "createUser"]]) {
                const run = ImportRuns.runner(kind[0], kind[1])
                run.stop()
                tryVerify(() => !run.running, 10000)
                run.clearReport()
            }
        }

        readonly property var customers: ({
            component: customersView, kind: "customers", operation: "createCustomer", path: "/api/v1/customers",
            key: "customerCode", listOf: v => v.customersList, header: "code,englishName",
            line: i => "TAB" + i + ",Tab Customer " + i, keyOf: i => "TAB" + i
        })
        readonly property var staff: ({
            component: usersView, kind: "users", operation: "createUser", path: "/api/v1/users",
            key: "username", listOf: v => v.allUsers, header: "username,password,fullName,role",
            line: i => "nvtab" + i + ",Matkhau@" + i + ",Nhân viên " + i + ",STAFF", keyOf: i => "nvtab" + i
        })

        function test_view_goes_mid_run_data() {
            return [
                Object.assign({ tag: "customers, stopped", keep: false }, customers),
                Object.assign({ tag: "customers, kept running", keep: true }, customers),
                Object.assign({ tag: "staff, stopped", keep: false }, staff),
                Object.assign({ tag: "staff, kept running", keep: true }, staff)
            ]
        }

        // The view built, the file read and confirmed, the backend slowed
        // down, and some rows gone out.
        function startImport(data) {
            const lines = [data.header]
            for (let i = 0; i < rows; ++i)
                lines.push(data.line(i))
            const path = testSupport.tempPath("tab_closed.csv")
            verify(testSupport.writeFile(path, lines.join("\r\n") + "\r\n"))

            const drawer = build(data)
            verify(!drawer.isOpen, "no run: the drawer starts closed")
            keyClick(Qt.Key_F3)
            tryCompare(drawer, "height", 260)
            host.settle()
            findChild(drawer, "txtCsvPath").text = path
            mouseClick(findChild(drawer, "readButton"))
            compare(drawer.problem, "")
            compare(drawer.plan.importable, rows)
            demoBackend.clearRequestLog()
            demoBackend.setLatency(15)
            mouseClick(findChild(drawer, "confirmButton"))
            verify(view.importRunning)
            tryVerify(() => posts(data).length >= 40, 20000)
        }

        // What the stop of `run` left: the rows before it sent once each,
        // the creates out at the stop answered to the run, none sent after.
        function checkStopped(data, run) {
            tryVerify(() => !run.running, 10000)
            // The creates out at the stop answered: nothing more arrives.
            host.settle()
            const sent = keysSent(data)
            verify(sent.length >= 40 && sent.length < rows, sent.length)
            compare(sent, Array.from({ length: sent.length }, (_, i) => data.keyOf(i)))
            // Those out at a sign-out are refused (401): answered all the same.
            compare(run.created + run.refused, sent.length)
            compare(run.notSent, rows - sent.length)
            return sent.length
        }

        function checkStoppedReport(drawer, sent) {
            verify(drawer.isOpen, "the rebuilt view opens on the report")
            verify(!view.importRunning)
            compare(headline(drawer), "Đã dừng nhập: đã gửi " + sent + " / " + rows + " dòng, chưa gửi " + (rows - sent))
            verify(findChild(drawer, "importProgress").text.indexOf("chưa gửi " + (rows - sent) + " (đã dừng)") > 0)
            // Every row not created is listed: those not sent, those refused.
            compare(findChild(drawer, "reportList").count, rows - drawer.runner.created)
            verify(findChild(drawer, "closeReportButton").visible)
        }

        function test_view_goes_mid_run(data) {
            const before = demoBackend.snapshot()[data.kind].length
            startImport(data)
            let drawer = null

            if (!data.keep) {
                view.stopImport()
                close()
                const sent = checkStopped(data, ImportRuns.runner(data.kind, data.operation))
                drawer = build(data)
                checkStoppedReport(drawer, sent)
                compare(keysSent(data).length, sent, "rebuilding sends nothing")
                return
            }

            // Left running: the rows go on with no view at all.
            close()
            tryVerify(() => posts(data).length >= 150, 20000)
            verify(posts(data).length < rows, "the run is still on its way")
            drawer = build(data)
            verify(drawer.isOpen, "the rebuilt view opens on the progress")
            verify(view.importRunning)
            verify(headline(drawer).startsWith("Đang nhập: "), headline(drawer))
            close()

            tryVerify(() => posts(data).length === rows, 30000)
            host.settle()
            const sent = keysSent(data)
            compare(sent.length, rows, "no row sent twice")
            compare(demoBackend.snapshot()[data.kind].length, before + rows)
            compare(sent.slice().sort(), Array.from({ length: rows }, (_, i) => data.keyOf(i)).sort())
            drawer = build(data)
            verify(drawer.isOpen)
            verify(!view.importRunning)
            compare(headline(drawer), "Đã nhập xong: " + rows + " / " + rows)
            verify(findChild(drawer, "importProgress").text.indexOf("Đã tạo " + rows + ", bị từ chối 0") > 0)
        }

        // A run left going ends with the session that started it: no row
        // goes out after the sign-out, and only its own user finds its report.
        function test_sign_out_stops_the_run() {
            startImport(customers)
            const run = ImportRuns.runner("customers", "createCustomer")
            close()
            authService.logout()
            tryCompare(authService, "isAuthenticated", false, 10000)
            const sent = checkStopped(customers, run)

            host.login("nhanvien")
            let drawer = build(customers)
            verify(!drawer.isOpen, "another user finds no report")
            verify(!drawer.runner.hasReport)
            close()
            authService.logout()
            tryCompare(authService, "isAuthenticated", false, 10000)

            host.login("admin")
            drawer = build(customers)
            checkStoppedReport(drawer, sent)
            compare(keysSent(customers).length, sent)
        }
    }
}
