import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views"
import "../common"

// The fare catalogue against the demo backend: its own list (with inactive
// fares), the admin gates and the read-only form, save and delete with one
// request per press, re-selection after a reload, and refusals.
Item {
    id: top
    width: 1366
    height: 768

    Component {
        id: viewComponent
        FareManagementView {
            width: 1366
            height: 768
        }
    }

    ViewHost { id: host; testCase: tc; component: viewComponent }

    TestCase {
        id: tc
        name: "FareManagementView"
        when: windowShown

        property var view: null

        function child(name) {
            return findChild(view, name)
        }

        function requests(method) {
            return demoBackend.requestLog().filter(r => r.method === method && r.path.indexOf("/api/v1/orders/fares") === 0)
        }

        function open(user, password) {
            host.startFresh(user, password)
            demoBackend.clearRequestLog()
            view = host.open(v => v.allFares.length > 0)
        }

        function init() {
            i18n.language = "en"
        }

        function test_admin_load_and_other_views_lists() {
            open("admin", "Admin@2026")
            compare(requests("GET")[0].queryItems.includeInactive, "true")
            verify(view.isAdmin)
            verify(!child("viewOnlyBadge").visible)
            verify(child("btnNewFare").visible && child("btnSaveFare").visible && child("btnDeleteFare").visible)
            verify(view.allFares.some(f => f.isActive === false))
            verify(view.filteredFares.every(r => r.activityLabel === "Active"))
            compare(view.selectedFare.code, view.filteredFares[0].code)
            compare(child("fareCount").text, "Fare Information (" + view.filteredFares.length + ")")
            // Another view's fetch (without inactive fares) leaves the catalogue's list.
            const n = view.allFares.length
            apiClient.fetchFares()
            host.settle()
            compare(view.allFares.length, n)
        }

        function test_non_admin_reads_only() {
            open("nhanvien", "NhanVien@2026")
            verify(!view.isAdmin)
            verify(child("viewOnlyBadge").visible)
            verify(!child("btnNewFare").visible && !child("btnSaveFare").visible && !child("btnDeleteFare").visible)
            verify(child("txtFareCode").readOnly)
            verify(child("txtRemark").readOnly)
            verify(!child("chkActive").enabled)
            demoBackend.clearRequestLog()
            keyClick(Qt.Key_F1)
            keyClick(Qt.Key_F2)
            compare(view.isNew, false)
            view.saveFare()
            compare(view.statusMsg, "Only ADMIN can add or edit Fare codes.")
            compare(view.statusIsError, true)
            keyClick(Qt.Key_F5)
            tryVerify(() => requests("GET").length === 1, 10000)
            compare(requests("POST").length + requests("PATCH").length, 0)
            // A row click still shows the fare.
            child("fareTable").rowClicked(1, view.filteredFares[1])
            compare(child("txtFareCode").text, view.filteredFares[1].code)
        }

        function test_create_once_then_reselect() {
            open("admin", "Admin@2026")
            keyClick(Qt.Key_F1)
            compare(view.isNew, true)
            verify(!child("btnDeleteFare").visible)
            compare(child("fareFormTitle").text, "Create New Fare Code")
            compare(child("txtGroup").text, "Local Charge")
            keyClick(Qt.Key_X)   // focus is in the code field
            keyClick(Qt.Key_Y)
            child("txtFareName").forceActiveFocus()
            keyClick(Qt.Key_N)
            child("txtDefaultCurr").text = ""
            view.formSession.setField("txtDefaultCurr", "")
            demoBackend.clearRequestLog()
            demoBackend.delayNext("/api/v1/orders/fares", 300)
            keyClick(Qt.Key_F2)
            keyClick(Qt.Key_F2)
            tryCompare(view, "statusMsg", "Fare saved successfully.", 10000)
            host.settle()
            compare(requests("POST").length, 1)
            const body = host.bodyOf(requests("POST")[0])
            compare(Object.keys(body).length, 12)
            compare(body.code, "XY")
            compare(body.defaultCurrency, "VND")
            compare(body.fareGroup, "Local Charge")
            compare(view.isNew, false)
            compare(view.selectedFare.code, "XY")
            compare(child("txtFareCode").text, "XY")
            // The table speaks in places in the whole list; the row stands
            // where the filter put it.
            const i = view.filteredFares.findIndex(r => r.code === "XY")
            const table = child("fareTable")
            compare(table.selectedIndex, view.allFares.findIndex(f => f.code === "XY"))
            compare(table.proxy.positionOf(table.selectedIndex), i)
        }

        function test_delete_and_refusal() {
            open("admin", "Admin@2026")
            child("fareTable").rowClicked(2, view.filteredFares[2])
            const id = view.selectedFare.id
            demoBackend.failNext("/api/v1/orders/fares/", 409, "Mã phí đang được dùng")
            mouseClick(child("btnDeleteFare"))
            tryCompare(view, "statusMsg", "Mã phí đang được dùng", 10000)
            compare(view.statusIsError, true)
            compare(view.selectedFare.id, id)
            demoBackend.clearRequestLog()
            demoBackend.delayNext("/api/v1/orders/fares/", 300)
            mouseClick(child("btnDeleteFare"))
            mouseClick(child("btnDeleteFare"))
            tryCompare(view, "statusMsg", "Fare deleted.", 10000)
            host.settle()
            compare(requests("DELETE").length, 1)
            compare(requests("DELETE")[0].path, "/api/v1/orders/fares/" + id)
            verify(!view.allFares.some(f => f.id === id))
            compare(view.selectedFare.code, view.filteredFares[0].code)
            compare(view.statusMsg, "Fare deleted.")
        }

        function test_filters_and_badge() {
            open("admin", "Admin@2026")
            mouseClick(child("activity_INACTIVE"))
            compare(view.activityFilter, "INACTIVE")
            verify(view.filteredFares.length > 0)
            verify(view.filteredFares.every(r => r.activityLabel === "Inactive"))
            mouseClick(child("activity_ALL"))
            compare(view.filteredFares.length, view.allFares.length)
            child("txtSearchCode").text = "rg"
            compare(view.filteredFares.map(r => r.code), ["TRG"])
            compare(view.filteredFares[0].no, "1")
            child("txtSearchCode").text = ""
            child("txtSearchName").text = "local"
            verify(view.filteredFares.every(r => r.fareGroup === "Local Charge"))
            const chk = child("chkActive")
            compare(child("activityBadge").children[0].text, "ACTIVE")
            mouseClick(chk)
            compare(child("activityBadge").children[0].text, "INACTIVE")
            compare(view.formValues.chkActive, false)
        }

        // The table's own column filter and sort change what it shows, not
        // the list, its count or the rows' numbers.
        function test_table_filter_leaves_the_list() {
            open("admin", "Admin@2026")
            const table = child("fareTable")
            const listed = view.filteredFares.map(r => r.no + " " + r.code)
            const count = child("fareCount").text
            table.columnFilters = { code: { text: "T" } }
            table.sortKey = "code"
            table.sortDir = "desc"
            verify(table.visibleCount > 0 && table.visibleCount < listed.length)
            compare(view.filteredFares.map(r => r.no + " " + r.code), listed)
            compare(child("fareCount").text, count)
            const shown = table.displayModel.map(r => r.no + " " + r.code)
            verify(shown.every(r => listed.indexOf(r) >= 0), JSON.stringify(shown))
            compare(shown.map(r => r.split(" ")[1]), shown.map(r => r.split(" ")[1]).slice().sort().reverse())
        }

        function test_split_minimums() {
            open("admin", "Admin@2026")
            const split = child("fareSplit")
            const list = child("fareListPane")
            const form = child("fareForm")
            fuzzyCompare(list.width, Math.round(view.width * 0.56), 1)
            mousePress(split, list.width + 2, 200)
            mouseMove(split, 10, 200)
            mouseRelease(split, 10, 200)
            compare(list.width, 420)
            mousePress(split, list.width + 2, 200)
            mouseMove(split, split.width - 5, 200)
            mouseRelease(split, split.width - 5, 200)
            compare(form.width, 360)
        }
    }
}
