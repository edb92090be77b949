import QtQuick
import QtTest
import VeskVaroravudERP

// The view toolbar: its commands narrow before they reach the search field,
// which keeps its minimum width; clicks reach each command's function.
Item {
    id: top
    width: 1366
    height: 200

    property int saves: 0

    VeskViewToolbar {
        id: bar
        width: 1366
        height: 40
        isEn: false
        searchHint: ["Tìm mã, tên khách hàng, mã số thuế...", "Search code, customer name, tax ID..."]
        commands: [
            { name: "btnImport", vi: "Nhập Excel (F3)", en: "Import Excel (F3)", key: "F3" },
            { name: "btnExport", vi: "Xuất Excel (F4)", en: "Export Excel (F4)", key: "F4" },
            { name: "btnNew", vi: "Thêm mới (F1)", en: "New (F1)", key: "F1", variant: "outline" },
            { name: "btnSave", vi: "Lưu (F2)", en: "Save (F2)", key: "F2", variant: "primary", run: () => top.saves += 1 },
            { name: "btnToggle", vi: "Ngưng dùng (Inactive)", en: "Deactivate (Inactive)", variant: "danger" },
            { name: "btnRefresh", vi: "Tải lại", en: "Refresh", key: "F5" }
        ]
    }

    // A view's own pieces on both sides of the search take their room too.
    VeskViewToolbar {
        id: withParts
        y: 60
        width: 1024
        height: 40
        isEn: true
        commands: bar.commands
        leading: Rectangle { objectName: "leadingPart"; width: 300; height: 28 }
        trailing: Rectangle { objectName: "trailingPart"; width: 200; height: 26 }
    }

    TestCase {
        name: "VeskViewToolbar"
        when: windowShown

        function searchRight() {
            const search = findChild(bar, "searchBox")
            return search.mapToItem(bar, search.width, 0).x
        }

        function commandsLeft() {
            const first = findChild(bar, "btnImport")
            return first.mapToItem(bar, 0, 0).x
        }

        function test_narrows_before_the_search_data() {
            return [
                { tag: "wide", width: 1366, least: 0 },
                { tag: "1024", width: 1024, least: 0 },
                { tag: "narrower", width: 860, least: 1 },
                { tag: "narrow", width: 560, least: 2 }
            ]
        }
        function test_narrows_before_the_search(data) {
            bar.width = data.width
            tryVerify(() => bar.level >= data.least, 10000)
            // Once the labels have settled, the commands stay clear of the search.
            tryVerify(() => commandsLeft() >= searchRight(), 10000, commandsLeft() + " < " + searchRight())
            verify(findChild(bar, "searchBox").width >= bar.searchMinWidth)
            if (bar.level === 1)
                compare(findChild(bar, "btnSave").text, "Lưu")
            if (bar.level === 2) {
                compare(findChild(bar, "btnSave").text, "")
                compare(findChild(bar, "btnToggle").text, "Ngưng dùng", "a command without a key keeps its label")
            }
            bar.width = 1366
            tryCompare(bar, "level", 0, 10000)
            compare(findChild(bar, "btnSave").text, "Lưu (F2)")
        }

        function test_own_pieces_keep_their_room_data() {
            return [{ tag: "1024", width: 1024 }, { tag: "1366", width: 1366 }]
        }
        function test_own_pieces_keep_their_room(data) {
            withParts.width = data.width
            const right = name => { const i = findChild(withParts, name); return i.mapToItem(withParts, i.width, 0).x }
            const left = name => findChild(withParts, name).mapToItem(withParts, 0, 0).x
            tryVerify(() => left("btnImport") >= right("trailingPart"), 10000,
                      left("btnImport") + " < " + right("trailingPart"))
            verify(right("leadingPart") <= left("searchBox"))
            verify(right("searchBox") <= left("trailingPart"))
            verify(findChild(withParts, "searchBox").width >= withParts.searchMinWidth)
        }

        // A language switch while narrowed does not keep the bar narrow once
        // there is room again.
        function test_widens_after_a_language_switch() {
            bar.width = 560
            tryCompare(bar, "level", 2, 10000)
            bar.isEn = true
            wait(50)
            bar.width = 1366
            tryCompare(bar, "level", 0, 10000)
            compare(findChild(bar, "btnSave").text, "Save (F2)")
            bar.isEn = false
            tryCompare(findChild(bar, "btnSave"), "text", "Lưu (F2)", 10000)
        }

        function test_click_runs_the_command() {
            top.saves = 0
            mouseClick(findChild(bar, "btnSave"))
            compare(top.saves, 1)
        }
    }
}
