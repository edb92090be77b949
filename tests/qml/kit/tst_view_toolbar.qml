pragma ComponentBehavior: Bound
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

    readonly property var barHint: ["Tìm mã, tên khách hàng, mã số thuế...", "Search code, customer name, tax ID..."]
    readonly property var barCommands: [
        { name: "btnImport", vi: "Nhập Excel (F3)", en: "Import Excel (F3)", key: "F3" },
        { name: "btnExport", vi: "Xuất Excel (F4)", en: "Export Excel (F4)", key: "F4" },
        { name: "btnNew", vi: "Thêm mới (F1)", en: "New (F1)", key: "F1", variant: "outline" },
        { name: "btnSave", vi: "Lưu (F2)", en: "Save (F2)", key: "F2", variant: "primary", run: () => top.saves += 1 },
        { name: "btnToggle", vi: "Ngưng dùng (Inactive)", en: "Deactivate (Inactive)", variant: "danger" },
        { name: "btnRefresh", vi: "Tải lại", en: "Refresh", key: "F5" }
    ]

    VeskViewToolbar {
        id: bar
        width: 1366
        height: 40
        isEn: false
        searchHint: top.barHint
        commands: top.barCommands
    }

    Component {
        id: freshBar
        VeskViewToolbar {
            y: 120
            height: 40
            isEn: false
            searchHint: bar.searchHint
            commands: bar.commands
        }
    }

    property int refreshes: 0
    property int chosenTab: 0

    // Sub-tabs and a title on the left, a field before the commands, no search.
    VeskViewToolbar {
        id: tabBar
        y: 60
        width: 1024
        height: 40
        isEn: false
        hasSearch: false
        currentTab: top.chosenTab
        tabs: [
            { name: "tabA", vi: "1. Báo cáo Kết quả Kinh doanh", en: "1. Income Statement (P&L)" },
            { name: "tabB", vi: "2. Sổ quỹ tiền mặt", en: "2. Cash & Ledger" }
        ]
        commands: [
            { name: "btnAll", vi: "Tất cả kỳ", en: "All Months", visible: top.chosenTab === 0 },
            { name: "btnExportA", vi: "Xuất Excel (F4)", en: "Export Excel (F4)", key: "F4",
              visible: top.chosenTab === 0 },
            { name: "btnRefreshA", vi: "Tải lại (F6)", en: "Refresh (F6)", key: "F6", visible: top.chosenTab === 0,
              run: () => top.refreshes += 1 }
        ]
        onTabChosen: index => top.chosenTab = index
        leading: Text {
            objectName: "titleText"
            text: "Kỳ báo cáo"
        }
        trailing: Rectangle {
            objectName: "monthField"
            width: 150
            height: 26
        }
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
                { tag: "narrow", width: 660, least: 2 },
                { tag: "narrowest", width: 560, least: 3 }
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
                compare(findChild(bar, "btnSave").text, "Lưu")
                verify(!findChild(bar, "btnSave").showsBadge, "words before badges")
                compare(findChild(bar, "btnSave").hint, "Lưu (F2)")
            }
            if (bar.level === 3) {
                compare(findChild(bar, "btnSave").text, "")
                verify(findChild(bar, "btnSave").showsBadge)
                compare(findChild(bar, "btnSave").hint, "Lưu (F2)", "a badge alone names its command on hover")
                compare(findChild(bar, "btnToggle").text, "Ngưng dùng", "a command without a key keeps its label")
            }
            bar.width = 1366
            tryCompare(bar, "level", 0, 10000)
            compare(findChild(bar, "btnSave").text, "Lưu (F2)")
            compare(findChild(bar, "btnSave").hint, "")
        }

        // Shrunk in one step from the widest, the bar keeps as many words as
        // a bar opened at that width.
        function test_shrinks_as_it_opens_data() {
            return [
                { tag: "860", width: 860 },
                { tag: "760", width: 760 },
                { tag: "660", width: 660 },
                { tag: "600", width: 600 }
            ]
        }
        function test_shrinks_as_it_opens(data) {
            bar.width = 1366
            tryCompare(bar, "level", 0, 10000)
            bar.width = data.width
            wait(300)
            const fresh = createTemporaryObject(freshBar, top, { width: data.width })
            wait(300)
            compare(bar.level, fresh.level, "shrunk " + bar.level + " vs opened " + fresh.level)
            bar.width = 1366
            tryCompare(bar, "level", 0, 10000)
        }

        // A language switch while narrowed does not keep the bar narrow once
        // there is room again.
        function test_widens_after_a_language_switch() {
            bar.width = 560
            tryCompare(bar, "level", 3, 10000)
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

        function leftOf(name) {
            const it = findChild(tabBar, name)
            return it.mapToItem(tabBar, 0, 0).x
        }
        function rightOf(name) {
            const it = findChild(tabBar, name)
            return it.mapToItem(tabBar, it.width, 0).x
        }

        // The commands narrow before they reach the tabs and the title; the
        // field before them keeps its width.
        function test_tabs_and_items_on_both_sides_data() {
            return [
                { tag: "1024", width: 1024, least: 0 },
                { tag: "narrow", width: 820, least: 1 }
            ]
        }
        function test_tabs_and_items_on_both_sides(data) {
            top.chosenTab = 0
            tabBar.width = data.width
            tryVerify(() => tabBar.level >= data.least, 10000)
            tryVerify(() => leftOf("monthField") >= rightOf("titleText"), 10000,
                      leftOf("monthField") + " < " + rightOf("titleText"))
            verify(leftOf("titleText") > rightOf("tabB"))
            verify(leftOf("btnAll") >= rightOf("monthField"), leftOf("btnAll") + " < " + rightOf("monthField"))
            compare(findChild(tabBar, "monthField").width, 150)
            tabBar.width = 1024
            tryCompare(tabBar, "level", 0, 10000)
        }

        // A click on a tab is reported; a hidden command takes no key.
        function test_tabs_and_hidden_commands() {
            top.chosenTab = 0
            top.refreshes = 0
            compare(findChild(tabBar, "tabA").active, true)
            compare(findChild(tabBar, "tabA").label, "1. Báo cáo Kết quả Kinh doanh")
            keyClick(Qt.Key_F6)
            compare(top.refreshes, 1)
            mouseClick(findChild(tabBar, "tabB"))
            compare(top.chosenTab, 1)
            compare(findChild(tabBar, "tabB").active, true)
            verify(!findChild(tabBar, "btnRefreshA").visible)
            keyClick(Qt.Key_F6)
            compare(top.refreshes, 1)
            tabBar.isEn = true
            compare(findChild(tabBar, "tabB").label, "2. Cash & Ledger")
            tabBar.isEn = false
            top.chosenTab = 0
        }
    }
}
