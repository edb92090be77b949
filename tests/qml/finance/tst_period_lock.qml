import QtQuick
import QtTest
import VeskVaroravudERP
import "qrc:/VeskVaroravudERP/qml/views"
import "qrc:/VeskVaroravudERP/qml/views/periodlock/periodlocklogic.js" as Logic
import "../common"

// The month-end lock against the demo backend: the month check and the
// request bodies, the success and failure banners, the list and its state
// badge, and what a user who is not an administrator sees and can do.
Item {
    id: top
    width: 1200
    height: 800

    Component {
        id: viewComponent
        PeriodLockView {
            width: 1200
            height: 800
        }
    }

    ViewHost { id: host; testCase: tc; component: viewComponent }

    TestCase {
        id: tc
        name: "PeriodLockView"
        when: windowShown

        property var view: null

        SignalSpy {
            id: responseSpy
            target: apiClient
            signalName: "responseReceived"
        }

        function openView() {
            view = host.open(v => v.periodsList.length > 0)
        }

        function item(name) {
            const it = findChild(view, name)
            verify(it, name)
            return it
        }

        function posts() {
            return demoBackend.requestLog().filter(r => r.method === "POST" && r.path.indexOf("/api/v1/periods/") === 0)
                .map(r => r.path.substring(16) + " " + (typeof r.body === "string" ? r.body : JSON.stringify(r.body)))
        }

        function init() {
            i18n.language = "vi"
            host.startFresh("admin")
        }

        function test_rows_data() {
            return [
                { tag: "locked", p: { period: "2026-08", isClosed: true, closedAt: "2026-11-30T10:15:00.000Z", closerName: "Lê Thị Kế Toán" },
                  row: { period: "2026-08", isClosed: true, statusLabel: "LOCKED", closedAtStr: "2026-11-30 10:15:00", closerName: "Lê Thị Kế Toán" } },
                { tag: "open, nothing else", p: { period: "2026-10", isClosed: false, closedAt: null },
                  row: { period: "2026-10", isClosed: false, statusLabel: "OPEN", closedAtStr: "-", closerName: "-" } },
                { tag: "no period, truthy flag", p: { isClosed: 1, closedAt: "", closerName: "" },
                  row: { period: "", isClosed: true, statusLabel: "LOCKED", closedAtStr: "-", closerName: "-" } },
                { tag: "not a record", p: 7,
                  row: { period: "", isClosed: false, statusLabel: "OPEN", closedAtStr: "-", closerName: "-" } }
            ]
        }

        function test_rows(data) {
            compare(Logic.rowsFrom([data.p])[0], data.row)
        }

        function test_messages() {
            compare(Logic.successMessage({ period: "2026-10", isClosed: true }, "x", true), "Month 2026-10 has been LOCKED.")
            compare(Logic.successMessage({ period: "2026-10", isClosed: true }, "x", false), "Đã KHÓA SỔ tháng 2026-10 thành công.")
            compare(Logic.successMessage({ period: "2026-10" }, "x", true), "Month 2026-10 has been UNLOCKED.")
            compare(Logic.successMessage({}, "2026-07", false), "Đã MỞ KHÓA tháng 2026-07.")
            compare(Logic.failureMessage("", true), "Action failed.")
            compare(Logic.failureMessage(undefined, false), "Thao tác thất bại.")
            compare(Logic.rowsFrom(undefined), [])
        }

        function test_month_check_data() {
            return [
                { tag: "plain", text: "2026-05", sent: "2026-05" },
                { tag: "blanks around", text: "  2026-05 ", sent: "2026-05" },
                { tag: "month 13", text: "2026-13", sent: "" },
                { tag: "month 00", text: "0000-00", sent: "" },
                { tag: "one digit month", text: "2026-5", sent: "" },
                { tag: "no hyphen", text: "202605", sent: "" },
                { tag: "slash", text: "2026/05", sent: "" },
                { tag: "empty", text: "", sent: "" },
                { tag: "trailing text", text: "2026-05x", sent: "" },
                { tag: "inner blank", text: "2026 -05", sent: "" }
            ]
        }

        function test_month_check(data) {
            openView()
            view.statusMsg = ""
            view.txtPeriod.text = data.text
            demoBackend.clearRequestLog()
            mouseClick(item("lockButton"))
            host.settle()
            if (data.sent === "") {
                compare(posts(), [])
                compare(view.statusIsError, true)
                compare(view.statusMsg, "Vui lòng nhập đúng định dạng tháng YYYY-MM (VD: 2026-12).")
                compare(item("statusBanner").visible, true)
            } else {
                compare(posts(), ["close {\"period\":\"" + data.sent + "\"}"])
                // Put the month back as it was for the next row.
                view.unlockSelectedPeriod()
                host.settle()
            }
        }

        function test_lock_then_unlock() {
            openView()
            compare(item("statusBanner").visible, false)
            view.txtPeriod.text = "2026-10"
            compare(findChild(view, "stateBadgeText").text, "OPEN")
            demoBackend.clearRequestLog()
            mouseClick(item("lockButton"))
            tryCompare(view, "statusMsg", "Đã KHÓA SỔ tháng 2026-10 thành công.", 10000)
            compare(view.statusIsError, false)
            compare(String(findChild(view, "statusBannerText").color), String(Theme.successText))
            tryCompare(findChild(view, "stateBadgeText"), "text", "LOCKED", 10000)
            host.settle()
            compare(demoBackend.requestLog().filter(r => r.method === "GET" && r.path === "/api/v1/periods").length, 1)
            const row = view.periodsList.filter(r => r.period === "2026-10")[0]
            compare(row.statusLabel, "LOCKED")
            compare(row.closerName, demoBackend.snapshot().users.filter(u => u.username === "admin")[0].fullName)
            verify(/^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$/.test(row.closedAtStr), row.closedAtStr)

            i18n.language = "en"
            compare(view.statusMsg, "Đã KHÓA SỔ tháng 2026-10 thành công.", "a shown message keeps its language")
            mouseClick(item("unlockButton"))
            tryCompare(view, "statusMsg", "Month 2026-10 has been UNLOCKED.", 10000)
            tryCompare(findChild(view, "stateBadgeText"), "text", "OPEN", 10000)
            compare(item("listHeaderText").text, "Fiscal Periods History (" + view.periodsList.length + ")")
        }

        // Quick clicks while the lock waits for its answer send one request,
        // and the answer it gets is the one shown.
        function test_one_click_one_request() {
            openView()
            view.txtPeriod.text = "2026-10"
            demoBackend.clearRequestLog()
            demoBackend.delayNext("/api/v1/periods/close", 300)
            mouseClick(item("lockButton"))
            mouseClick(item("lockButton"))
            mouseClick(item("lockButton"))
            view.lockSelectedPeriod()
            view.unlockSelectedPeriod()
            tryCompare(view, "statusMsg", "Đã KHÓA SỔ tháng 2026-10 thành công.", 10000)
            host.settle()
            compare(posts().length, 1)
            compare(view.statusIsError, false)
            // Once answered, the month can be opened again.
            view.unlockSelectedPeriod()
            tryCompare(view, "statusMsg", "Đã MỞ KHÓA tháng 2026-10.", 10000)
            host.settle()
        }

        function test_refusals() {
            openView()
            view.txtPeriod.text = "2026-08"
            compare(findChild(view, "stateBadgeText").text, "LOCKED")
            demoBackend.clearRequestLog()
            mouseClick(item("lockButton"))
            tryCompare(view, "statusIsError", true, 10000)
            compare(view.statusMsg, "Tháng 2026-08 đã được khóa sổ / Month 2026-08 is already locked")
            compare(String(findChild(view, "statusBannerText").color), String(Theme.dangerText))
            host.settle()
            compare(demoBackend.requestLog().filter(r => r.method === "GET").length, 0, "no reload after a failure")

            demoBackend.failNext("/api/v1/periods/reopen", 500)
            view.unlockSelectedPeriod()
            tryCompare(view, "statusMsg", "Lỗi máy chủ nội bộ (HTTP 500)", 10000)
            // The client's own failure texts follow the interface language.
            i18n.language = "en"
            demoBackend.failNext("/api/v1/periods/reopen", 500)
            view.unlockSelectedPeriod()
            tryCompare(view, "statusMsg", "Internal Server Error (HTTP 500)", 10000)
            i18n.language = "vi"

            view.txtPeriod.text = "2026-10"
            view.unlockSelectedPeriod()
            tryCompare(view, "statusMsg", "Tháng 2026-10 chưa khóa sổ / Month 2026-10 is not locked", 10000)

            // A reply that does not say the month is closed is announced as unlocked.
            demoBackend.replyNext("/api/v1/periods/close", 200, "{}")
            view.txtPeriod.text = "2026-07"
            view.lockSelectedPeriod()
            tryCompare(view, "statusMsg", "Đã MỞ KHÓA tháng 2026-07.", 10000)
            compare(view.statusIsError, false)
        }

        function test_row_click_fills_month() {
            demoBackend.replyNext("/api/v1/periods", 200, JSON.stringify([
                { period: "2026-09", isClosed: true }, { isClosed: false }, { period: "2026-09", isClosed: false }]))
            openView()
            compare(item("listHeaderText").text, "Danh sách các tháng đã thiết lập khóa sổ (3)")
            const table = item("periodsTable")
            table.rowClicked(0, view.periodsList[0])
            compare(view.txtPeriod.text, "2026-09")
            compare(findChild(view, "stateBadgeText").text, "LOCKED", "the first of two equal months counts")
            table.rowClicked(1, view.periodsList[1])
            compare(view.txtPeriod.text, "2026-09")
            view.txtPeriod.text = " 2026-09 "
            compare(findChild(view, "stateBadgeText").text, "LOCKED")
            compare(view.isPeriodLocked(" 2026-09 "), false)
        }

        function test_not_admin() {
            host.signIn("ketoan")
            openView()
            compare(view.isAdmin, false)
            compare(item("viewOnlyBadge").visible, true)
            compare(item("lockButton").visible, false)
            compare(item("unlockButton").visible, false)
            view.txtPeriod.text = "2026-10"
            demoBackend.clearRequestLog()
            view.lockSelectedPeriod()
            view.unlockSelectedPeriod()
            keyClick(Qt.Key_F5)
            host.settle()
            compare(posts(), [])
            compare(view.statusMsg, "")
            compare(demoBackend.requestLog().filter(r => r.method === "GET" && r.path === "/api/v1/periods").length, 1)
            // The backend refuses too; another view's request is not
            // announced here.
            responseSpy.clear()
            apiClient.closePeriod("2026-10")
            tryCompare(responseSpy, "count", 1, 10000)
            compare(responseSpy.signalArguments[0][0], "closePeriod")
            compare(responseSpy.signalArguments[0][3], 403)
            compare(responseSpy.signalArguments[0][4],
                    "Chỉ ADMIN được khóa hoặc mở khóa sổ kế toán / Only an ADMIN locks or unlocks an accounting month")
            compare(view.statusMsg, "")
            compare(demoBackend.snapshot().periods.filter(p => p.period === "2026-10")[0].isClosed, false)
        }

        // The card says what a lock does, in the language of the moment.
        function test_lock_meaning_in_both_languages() {
            openView()
            compare(item("lockMeaning").text,
                    "Khi một tháng (YYYY-MM) bị KHÓA SỔ, toàn bộ Đơn hàng, Phiếu Thu/Chi và Thanh toán công nợ"
                    + " thuộc tháng đó sẽ bị khóa cứng — không một ai có thể thêm, sửa hoặc xóa cho đến khi Admin mở khóa lại.")
            i18n.language = "en"
            compare(item("lockMeaning").text,
                    "When a month (YYYY-MM) is LOCKED, all Work Orders, Cash Vouchers (Income/Expense), and Debt Payments"
                    + " in that month are strictly frozen — no one can create, edit, or delete them until an Admin unlocks the month.")
        }

        function test_admin_badge_hidden() {
            openView()
            compare(view.isAdmin, true)
            compare(item("viewOnlyBadge").visible, false)
            compare(item("lockButton").visible, true)
        }
    }
}
