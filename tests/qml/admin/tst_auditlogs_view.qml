import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views"
import "csvfile.js" as CsvFile

// The audit-log view: built-in records, search, the detail pane, the row
// choice under a sort, the count and the CSV export.
Item {
    id: top
    width: 1200
    height: 700

    Component {
        id: viewComponent
        AuditLogsView { width: 1200; height: 700 }
    }

    TestCase {
        name: "AuditLogsView"
        when: windowShown
        property var view: null

        function init() {
            i18n.language = "vi"
            view = createTemporaryObject(viewComponent, top)
            verify(view)
        }

        function search(text) {
            view.logSearchInput.text = text
            view.applyFilter()
        }

        function test_start() {
            compare(view.filteredLogs.map(l => l.id), ["1", "2", "3", "4"])
            compare(view.selectedLog.id, "1")
            compare(view.logsTable.selectedIndex, -1)
            compare(findChild(view, "detailAction").text, "[LOGIN]")
            compare(findChild(view, "logCountText").text, "(4 bản ghi kiểm toán bảo mật)")
            compare(findChild(view, "sampleDataLabel").text, "DỮ LIỆU MẪU: bản ghi minh họa, không phải nhật ký từ máy chủ")
        }

        function test_search_data() {
            return [
                { tag: "blanks only", q: "   ", ids: ["1", "2", "3", "4"] },
                { tag: "admin", q: "admin", ids: ["1", "2", "3"] },
                { tag: "LOGIN", q: "LOGIN", ids: ["1"] },
                { tag: "cash", q: "cash", ids: ["4"] },
                { tag: "order number", q: "ORD-1002", ids: ["3"] },
                { tag: "time is not searched", q: "2026-11-18", ids: [] },
                { tag: "accents ignored", q: "dang", ids: ["1"] }
            ]
        }
        function test_search(data) {
            search(data.q)
            compare(view.filteredLogs.map(l => l.id), data.ids)
            compare(findChild(view, "logCountText").text, "(4 bản ghi kiểm toán bảo mật)")
        }

        function test_detail_follows_click_not_search() {
            search("cash")
            // The table reports a row by its place in the whole list.
            view.logsTable.rowClicked(view.logsList.findIndex(l => l.id === view.filteredLogs[0].id), view.filteredLogs[0])
            compare(view.selectedLog.id, "4")
            search("admin")
            compare(view.selectedLog.id, "4", "a search keeps the pane's record")
            view.logsTable.rowClicked(7, null)
            compare(view.selectedLog.id, "4", "index out of range ignored")
        }

        function test_click_under_sort_picks_that_record() {
            view.logsTable.sortKey = "user"
            view.logsTable.sortDir = "desc"
            const first = view.logsTable.displayModel[0]
            compare(first.user, "admin")
            view.logsTable.sortDir = "asc"
            const shown = view.logsTable.displayModel[0]
            compare(shown.user, "accountant")
            view.logsTable.rowClicked(shown._sourceIndex, shown)
            compare(view.selectedLog.id, "4")
        }

        function test_export_writes_all_records() {
            search("cash")
            const result = view.exportToExcel()
            verify(result.success, JSON.stringify(result))
            verify(/^Vesk_NhatKy_HeThong_\d{8}_\d{6}(_\d+)?\.csv$/.test(result.fileName), result.fileName)
            const csv = CsvFile.read(result.filePath)
            verify(csv.bom)
            compare(csv.lines[0], "Thời gian,Tài khoản,Hành động,Phân hệ,Địa chỉ IP,Chi tiết")
            compare(csv.lines.length, 7)
            compare(csv.lines[4], "2026-11-17 19:05:43,accountant,CREATE_SLIP,CASH,192.168.1.42,\"Lập phiếu thu PT-202611-001 số tiền 15,000,000 VND\"")
            // The built-in records say they are examples, in both languages.
            compare(csv.lines[5], "\"DỮ LIỆU MẪU: bản ghi minh họa, không phải nhật ký từ máy chủ"
                                  + " / SAMPLE DATA: built-in example records, not the server's log\"")
            compare(result.count, 4)
        }

        // At the window's minimum size an open column filter takes the
        // detail pane's room, so its sections are not squeezed.
        function test_filter_panel_room() {
            view.height = 544
            view.width = 1024
            const panel = findChild(view, "dockedFilterPanel")
            view.logsTable.openFilterForColumn("user", "USER", true)
            verify(panel.visible)
            verify(!findChild(view, "logDetailPane").visible)
            verify(findChild(panel, "panelBody").height >= 180, findChild(panel, "panelBody").height)
            const bottom = panel.mapToItem(view, 0, panel.height).y
            verify(bottom <= view.height, bottom)
            view.logsTable.filterOpen = false
            verify(findChild(view, "logDetailPane").visible)
        }

        function test_language_switch() {
            i18n.language = "en"
            compare(findChild(view, "logCountText").text, "(4 security audit logs)")
            compare(findChild(view, "sampleDataLabel").text, "SAMPLE DATA: built-in example records, not the server's log")
            compare(view.logsTable.columns[5].title, "DETAILS")
            compare(findChild(view, "logDetailTitle").text, "Log entry details:")
            i18n.language = "vi"
        }
    }
}
