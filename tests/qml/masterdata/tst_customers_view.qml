import QtQuick
import QtTest
import VeskVaroravudERP
import "qrc:/VeskVaroravudERP/qml/views"
import "../common"

// The customers screen against the demo backend: load and selection, save
// (the exact body, one request per F2 press, none while one is in flight),
// the new customer that no reply replaces, the toggle, failures, the CSV
// import, the filter panel in the form's place and the splitter.
Item {
    id: top
    width: 1366
    height: 768

    Component {
        id: viewComponent
        CustomersView {
            width: 1366
            height: 768
        }
    }

    ViewHost { id: host; testCase: tc; component: viewComponent }

    TestCase {
        id: tc
        name: "CustomersView"
        when: windowShown

        property var view: null

        function child(name) {
            return findChild(view, name)
        }

        function requests(method) {
            return demoBackend.requestLog().filter(r => r.method === method && r.path.indexOf("/api/v1/customers") === 0)
        }

        function init() {
            i18n.language = "vi"
            // An import's report is kept for the session: each case starts without an earlier one's.
            const run = ImportRuns.runner("customers", "createCustomer")
            tryVerify(() => !run.running, 30000)
            run.clearReport()
            host.startFresh("admin")
            // No typing of an earlier test is offered back.
            draftStore.removeAll()
            demoBackend.clearRequestLog()
            view = host.open(v => v.customersList.length > 0)
        }

        function test_first_load_asks_for_the_whole_list_and_shows_the_first() {
            const get = demoBackend.requestLog().filter(r => r.method === "GET" && r.path === "/api/v1/customers")[0]
            compare(get.queryItems.limit, "2000")
            verify(get.queryItems.search === undefined)
            compare(view.isNew, false)
            verify(view.currentCustomer === view.customersList[0])
            compare(view.tableRows.length, view.customersList.length)
            compare(child("customersCount").text, "(" + view.customersList.length + " đối tác)")
            compare(child("txtCode").text, "VINAMILK")
            compare(child("formTitle").text, "Hồ sơ chi tiết khách hàng")
            verify(child("statusBox").visible)
            const last = view.tableRows[view.tableRows.length - 1]
            compare(last.code, "QUANGHUY")
            compare(last.status, "INACTIVE")
        }

        function test_new_customer_saved_once_per_f2() {
            keyClick(Qt.Key_F1)
            compare(view.isNew, true)
            compare(child("btnFormSave").text, "Tạo đối tác (F2)")
            verify(!child("statusBox").visible)
            host.typeInto("txtCode", "KH777")
            host.typeInto("txtEnglishName", "Tan Phu Co")
            host.typeInto("txtTaxCode", " 0312 ")
            demoBackend.clearRequestLog()
            keyClick(Qt.Key_F2)
            tryVerify(() => requests("POST").length === 1, 10000)
            compare(host.bodyOf(requests("POST")[0]), {
                customerCode: "KH777", name: "Tan Phu Co", address: "", taxId: "0312", phone: "", email: "",
                customerType: "CUSTOMER", country: "VN", currencyCode: "VND", isActive: true })
            tryCompare(view, "statusNotice", "Đã lưu khách hàng mới thành công!", 10000)
            // The notice follows a language switch.
            i18n.setLanguage("en")
            compare(view.statusNotice, "The new customer has been saved!")
            i18n.setLanguage("vi")
            host.settle()
            compare(requests("POST").length, 1)
            compare(view.isNew, false)
            compare(view.currentCustomer.customerCode, "KH777")
            compare(child("txtTaxCode").text, " 0312 ", "the form keeps the typed text")
            // The next save updates the created record.
            demoBackend.clearRequestLog()
            view.saveCustomer()
            tryVerify(() => requests("PATCH").length === 1, 10000)
            compare(requests("PATCH")[0].path, "/api/v1/customers/" + view.currentCustomer.id)
        }

        // A Save pressed again with nothing changed while the create is on
        // its way sends nothing and says so; one after a change waits for
        // the create and goes once, as an update of the customer created.
        function test_saves_during_flight_wait_for_it() {
            keyClick(Qt.Key_F1)
            host.typeInto("txtCode", "KH888")
            host.typeInto("txtLocalName", "Cong ty Tam")
            demoBackend.clearRequestLog()
            demoBackend.delayNext("/api/v1/customers", 400)
            keyClick(Qt.Key_F2)
            keyClick(Qt.Key_F2)
            compare(view.statusNotice, "Đang lưu KH888: chưa có thay đổi nào mới để lưu thêm.")
            host.typeInto("txtLocalName", " Hai")
            keyClick(Qt.Key_F2)
            compare(view.statusNotice, "Đang lưu: lần lưu này sẽ gửi ngay khi lần trước xong.")
            mouseClick(child("btnFormSave"))
            host.settle()
            compare(requests("POST").length, 1)
            compare(requests("PATCH").length, 1)
            compare(requests("PATCH")[0].path, "/api/v1/customers/" + view.currentCustomer.id)
            compare(requests("PATCH")[0].body.name, "Cong ty Tam Hai")
            // One success, told once both are stored: the customer was created.
            compare(view.statusNotice, "Đã lưu khách hàng mới thành công!")
        }

        function test_duplicate_and_missing() {
            keyClick(Qt.Key_F1)
            demoBackend.clearRequestLog()
            keyClick(Qt.Key_F2)
            compare(view.statusNotice, "Vui lòng nhập đầy đủ Mã KH và Tên khách hàng.")
            host.typeInto("txtCode", "vinamilk")
            host.typeInto("txtEnglishName", "X")
            keyClick(Qt.Key_F2)
            compare(view.statusNotice, "Mã khách hàng 'vinamilk' đã tồn tại!")
            host.settle()
            compare(requests("POST").length, 0)
            compare(view.isNew, true)
        }

        function test_new_customer_survives_any_reply() {
            keyClick(Qt.Key_F1)
            host.typeInto("txtCode", "KH9")
            apiClient.fetchCustomers()
            host.settle()
            view.searchText = "vina"
            view.applyFilter()
            compare(view.isNew, true)
            compare(view.currentCustomer, null)
            compare(child("txtCode").text, "KH9")
            // So does an empty one: New is the user's choice.
            keyClick(Qt.Key_F1)
            apiClient.fetchCustomers()
            host.settle()
            compare(view.isNew, true)
            compare(view.currentCustomer, null)
        }

        function test_update_reply_after_new_keeps_new_customer() {
            demoBackend.delayNext("/api/v1/customers/", 300)
            view.toggleCustomerActive()
            keyClick(Qt.Key_F1)
            host.typeInto("txtCode", "KH10")
            tryCompare(view, "statusNotice", "Đã cập nhật thông tin khách hàng!", 10000)
            host.settle()
            compare(view.isNew, true)
            compare(view.currentCustomer, null)
            compare(child("txtCode").text, "KH10")
        }

        function test_toggle_and_failure() {
            demoBackend.clearRequestLog()
            const id = view.currentCustomer.id
            compare(child("btnToggle").text, "Ngưng dùng (Inactive)")
            mouseClick(child("btnToggle"))
            compare(view.statusNotice, "Đang chuyển khách hàng sang Inactive...")
            tryCompare(view, "statusNotice", "Đã cập nhật thông tin khách hàng!", 10000)
            compare(host.bodyOf(requests("PATCH")[0]), { isActive: false })
            compare(requests("PATCH")[0].path, "/api/v1/customers/" + id)
            tryCompare(child("statusBoxText"), "text", "Trạng thái: Đã ngưng dùng (INACTIVE)", 10000)
            compare(child("btnToggle").text, "Kích hoạt (Active)")
            demoBackend.failNext("/api/v1/customers/", 500, "Máy chủ bận")
            mouseClick(child("statusBoxButton"))
            tryCompare(view, "statusNotice", "Lỗi lưu khách hàng: Máy chủ bận", 10000)
            compare(view.currentCustomer.isActive, false)
        }

        function test_status_only_inactive_toggles_to_active() {
            const i = view.customersList.findIndex(c => c.customerCode === undefined && c.code === "QUANGHUY")
            view.selectCustomer(i, view.customersList[i])
            compare(child("txtTaxCode").text, "0314567890")
            compare(child("txtAddress").text, view.customersList[i].officeAddress)
            demoBackend.clearRequestLog()
            view.toggleCustomerActive()
            compare(view.statusNotice, "Đang kích hoạt lại khách hàng...")
            tryVerify(() => requests("PATCH").length === 1, 10000)
            compare(host.bodyOf(requests("PATCH")[0]), { isActive: true })
        }

        function test_import_creates_valid_rows() {
            const drawer = child("importDrawer")
            demoBackend.clearRequestLog()
            keyClick(Qt.Key_F3)
            compare(drawer.isOpen, true)
            drawer.importedRows = [
                { code: "IMP1", englishName: "Import One", taxCode: "01", phone: "09", email: "a@b" },
                { code: "", englishName: "No code" },
                { code: "IMP2", englishName: "Import Two" },
                { code: "VINAMILK", englishName: "Dup" }
            ]
            compare(findChild(drawer, "readyCount").text, "Đã sẵn sàng nạp: 2 bản ghi")
            drawer.confirmImport()
            tryCompare(view, "statusNotice", "Nhập Excel: đã tạo 2 khách hàng, lỗi 1. Bỏ qua 1 dòng thiếu Mã KH hoặc Tên.", 10000)
            compare(requests("POST").length, 2)
            compare(Object.keys(host.bodyOf(requests("POST")[0])).length, 10)
            compare(drawer.isOpen, true, "the drawer stays open on the report")
            compare(drawer.runner.problems().map(e => [e.row, e.outcome]), [[2, "skipped"], [4, "refused"]])
            tryVerify(() => view.customersList.some(c => c.customerCode === "IMP2"), 10000)
        }

        function test_import_of_nothing_cannot_be_confirmed() {
            const drawer = child("importDrawer")
            drawer.isOpen = true
            drawer.importedRows = [{ code: "", englishName: "x" }]
            demoBackend.clearRequestLog()
            verify(!findChild(drawer, "confirmButton").enabled)
            drawer.confirmImport()
            compare(drawer.importedRows.length, 1)
            compare(drawer.isOpen, true)
            compare(requests("POST").length, 0)
            keyClick(Qt.Key_Escape)
            tryCompare(drawer, "isOpen", false, 2000)
        }

        function test_filter_panel_in_place_and_collapse() {
            const table = child("custTable")
            mouseClick(child("collapseButton"))
            compare(view.formCollapsed, true)
            verify(!child("rightPanel").visible)
            compare(child("listPanel").width, child("customersContent").width)
            verify(child("btnExpandForm").visible)
            // F2 still saves the hidden form's texts.
            demoBackend.clearRequestLog()
            keyClick(Qt.Key_F2)
            tryVerify(() => requests("PATCH").length === 1, 10000)
            table.openFilterForColumn("code", "MÃ ĐỐI TÁC", false)
            compare(view.formCollapsed, false)
            verify(child("customerFilterPanel").visible)
            verify(!child("detailForm").visible)
            table.filterOpen = false
            verify(child("detailForm").visible)
        }

        function test_splitter_limits() {
            const area = child("splitterDragArea")
            const content = child("customersContent")
            const list = child("listPanel")
            const w0 = list.width
            mousePress(area, 4, 100)
            mouseMove(area, 4 + 100, 100)
            mouseRelease(area, 4 + 100, 100)
            fuzzyCompare(list.width, w0 + 100, 1)
            const before = view.splitRatio
            mousePress(area, 4, 100)
            mouseMove(area, 4 + 2000, 100)
            mouseRelease(area, 4 + 2000, 100)
            compare(view.splitRatio, before)
            view.splitRatio = 0.1
            compare(list.width, 350)
            view.splitRatio = 0.99
            compare(list.width, content.width - 340)
        }

        function test_export_ignores_search() {
            view.searchText = "zzz"
            view.applyFilter()
            const r = view.exportToExcel()
            verify(r.success, r.message)
            compare(r.count, view.customersList.length)
            verify(/Vesk_KhachHang_\d{8}_\d{6}(_\d+)?\.csv$/.test(r.fileName), r.fileName)
        }
    }
}
