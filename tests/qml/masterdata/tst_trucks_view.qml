import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views"
import "../common"

// The fleet screen against the demo backend: first load, search, the form's
// transitions, fetches by other views, F2 doing nothing and the CSV export.
Item {
    id: top
    width: 1366
    height: 768

    Component {
        id: viewComponent
        TrucksView {
            width: 1366
            height: 768
        }
    }

    ViewHost { id: host; testCase: tc; component: viewComponent }

    TestCase {
        id: tc
        name: "TrucksView"
        when: windowShown

        property var view: null

        function child(name) {
            return findChild(view, name)
        }

        function init() {
            i18n.language = "vi"
            host.startFresh("nhanvien")
            view = host.open(v => v.trucksList.length > 0)
        }

        function test_first_load_selects_without_highlight() {
            compare(view.tableRows.length, view.trucksList.length)
            verify(view.selectedTruck === view.trucksList[0])
            compare(view.isNew, false)
            compare(child("truckFormTitle").text, "Hồ sơ chi tiết phương tiện")
            compare(child("btnTruckFormSave").text, "Lưu thay đổi (F2)")
            compare(child("trucksTable").selectedIndex, -1)
            compare(child("txtPlate").text, view.trucksList[0].plateNumber)
            compare(child("trucksCount").text, "(" + view.trucksList.length + " phương tiện)")
        }

        function test_search_keeps_form_and_count() {
            const input = child("truckSearchInput")
            input.forceActiveFocus()
            keyClick(Qt.Key_9)
            keyClick(Qt.Key_3)
            keyClick(Qt.Key_8)
            // 0938 221 447 is the phone (under "phone") of the last truck.
            compare(view.filteredTrucks.length, 1)
            compare(view.filteredTrucks[0].id, "trk-007")
            compare(view.tableRows[0].capacity, "15.5 Tấn")
            verify(view.selectedTruck === view.trucksList[0], "the form keeps its truck")
            compare(child("trucksCount").text, "(" + view.trucksList.length + " phương tiện)")
            keyClick(Qt.Key_X)
            compare(view.tableRows.length, 0)
            verify(child("emptyState").visible)
        }

        function test_reset_then_reply_fills_first_match() {
            view.selectTruck(1, view.trucksList[1])
            child("txtDriver").forceActiveFocus()
            keyClick(Qt.Key_A)
            compare(child("txtDriver").text, view.trucksList[1].driverName + "a")
            keyClick(Qt.Key_F1)
            compare(view.isNew, true)
            compare(view.selectedTruck, null)
            compare(view.selectedStatus, "ACTIVE")
            compare(child("txtPlate").text, "")
            compare(child("txtDriver").text, "")
            compare(child("truckModeBadge").children[0].text, "TẠO MỚI")
            compare(child("btnTruckFormSave").text, "Thêm xe (F2)")
            // A truck fetch by any view refills a form holding a new truck.
            apiClient.fetchTrucks()
            tryCompare(view, "isNew", false, 10000)
            verify(view.selectedTruck.id === view.trucksList[0].id)
        }

        function test_status_choice_and_maintenance() {
            const i = view.trucksList.findIndex(t => t.status === "MAINTENANCE")
            verify(i >= 0)
            view.selectTruck(i, view.trucksList[i])
            compare(view.selectedStatus, "MAINTENANCE")
            verify(findChild(child("choiceMaintenance"), "dot").visible)
            verify(!findChild(child("choiceActive"), "dot").visible)
            const c = child("choiceActive")

            mouseClick(c)
            compare(view.selectedStatus, "ACTIVE")
        }

        function test_f2_does_nothing() {
            demoBackend.clearRequestLog()
            const before = JSON.stringify(view.formValues)
            keyClick(Qt.Key_F2)
            host.settle()
            compare(demoBackend.requestLog().length, 0)
            compare(JSON.stringify(view.formValues), before)
        }

        function test_row_click_picks_the_filtered_truck() {
            view.searchText = "51c"
            view.applyFilter()
            const table = child("trucksTable")
            // The table reports a row by its place in the whole list.
            table.rowClicked(view.trucksList.indexOf(view.filteredTrucks[1]), view.tableRows[1])
            verify(view.selectedTruck === view.filteredTrucks[1])
            compare(child("txtPlate").text, view.filteredTrucks[1].plateNumber)
        }

        function test_export_writes_every_truck() {
            view.searchText = "zzz"
            view.applyFilter()
            const r = view.exportToExcel()
            verify(r.success, r.message)
            compare(r.count, view.trucksList.length)
            verify(/Vesk_DoiXe_\d{8}_\d{6}(_\d+)?\.csv$/.test(r.fileName), r.fileName)
            const xhr = new XMLHttpRequest()
            xhr.open("GET", "file://" + r.filePath, false)
            xhr.send()
            const lines = xhr.responseText.split("\r\n")
            compare(lines[0].replace(/^\ufeff/, ""), "Biển số xe,Họ tên tài xế,Số điện thoại,Tải trọng (Tấn),Trạng thái")
            verify(lines.indexOf("51C-987.65,Đặng Quốc Bảo,0938 221 447,15.5,ACTIVE") >= 0, xhr.responseText)
        }

        function test_english_texts() {
            i18n.language = "en"
            compare(child("trucksCount").text, "(" + view.trucksList.length + " trucks)")
            compare(child("truckFormTitle").text, "Hồ sơ chi tiết phương tiện")
            compare(child("btnSaveTruck").text, "Save (F2)")
        }
    }
}
