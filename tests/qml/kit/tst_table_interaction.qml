import QtQuick
import QtQuick.Controls
import QtTest
import VeskVaroravudERP

// Mouse, keys, row menus, copy actions and what the rows show.
Item {
    id: root
    width: 900
    height: 420

    property var rows: [
        { id: 11, code: "KH-03", name: "Trần Thị Bình", status: "ACTIVE", role: "ADMIN" },
        { id: 12, code: "KH-01", name: "Nguyễn Văn An", status: "LOCKED", role: "" },
        { id: 13, code: "KH-02", name: "Lê Văn Cường", status: "PENDING", role: "STAFF" },
        { id: 14, code: "KH-04", status: "active" }
    ]
    property var cols: [
        { key: "code", title: "Mã", width: 100 },
        { key: "name", title: "Tên", width: 200, fillWidth: true },
        { key: "status", title: "Trạng thái", width: 110 },
        { key: "role", title: "", width: 90 }
    ]

    Component {
        id: tableComponent
        VeskTable {
            width: 900
            height: 420
        }
    }

    Component {
        id: menuComponent
        VeskMenu {
            MenuItem { text: "Own action" }
        }
    }

    SignalSpy { id: clickSpy; signalName: "rowClicked" }
    SignalSpy { id: doubleSpy; signalName: "rowDoubleClicked" }
    SignalSpy { id: rightSpy; signalName: "rowRightClicked" }
    SignalSpy { id: refreshSpy; signalName: "refreshRequested" }

    TestCase {
        id: tc
        name: "TableInteraction"
        when: windowShown

        function make(props) {
            const t = createTemporaryObject(tableComponent, root, props || {})
            verify(t, "table created")
            t.columns = root.cols
            t.model = root.rows
            for (const spy of [clickSpy, doubleSpy, rightSpy, refreshSpy]) {
                spy.target = t
                spy.clear()
            }
            waitForRendering(t)
            return t
        }

        // Centre of the row at display position `pos`.
        function rowY(pos) {
            return 28 + pos * 32 + 16
        }

        function defaultMenu(t) {
            const m = findChild(t, "defaultRowContextMenu")
            verify(m, "default row menu")
            return m
        }

        function triggerMenuItem(menu, index) {
            tryVerify(() => menu.opened)
            const item = menu.itemAt(index)
            verify(item, "menu item " + index)
            item.triggered()
            menu.close()
            tryVerify(() => !menu.visible)
        }

        function test_clicksReportModelIndex() {
            const t = make()
            t.sortKey = "code"
            t.sortDir = "asc"     // display: KH-01 (1), KH-02 (2), KH-03 (0), KH-04 (3)
            waitForRendering(t)
            mouseClick(t, 300, rowY(0))
            compare(t.selectedIndex, 1)
            compare(clickSpy.count, 1)
            compare(clickSpy.signalArguments[0][0], 1)
            compare(clickSpy.signalArguments[0][1].code, "KH-01")
            compare(clickSpy.signalArguments[0][1]._sourceIndex, 1)

            mouseDoubleClickSequence(t, 300, rowY(2))
            compare(t.selectedIndex, 0)
            compare(doubleSpy.count, 1)
            compare(doubleSpy.signalArguments[0][0], 0)
            compare(clickSpy.signalArguments[clickSpy.count - 1][0], 0, "the first click of a double click is a click")
        }

        function test_keys() {
            const t = make()
            const area = findChild(t, "rowsArea")
            area.forceActiveFocus()
            // Nothing selected: Down and Up both go to the first shown row.
            keyClick(Qt.Key_Down)
            compare(t.selectedIndex, 0)
            t.selectedIndex = -1
            keyClick(Qt.Key_Up)
            compare(t.selectedIndex, 0)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            compare(t.selectedIndex, 3)
            const before = clickSpy.count
            keyClick(Qt.Key_Down)
            compare(t.selectedIndex, 3, "the last row stays selected")
            compare(clickSpy.count, before + 1, "and is reported again")
            keyClick(Qt.Key_Return)
            compare(doubleSpy.count, 1)
            compare(doubleSpy.signalArguments[0][0], 3)
            keyClick(Qt.Key_Enter, Qt.KeypadModifier)
            compare(doubleSpy.count, 2)
            // A selected row that a filter hides: Return does nothing.
            t.columnFilters = { code: { text: "KH-01" } }
            keyClick(Qt.Key_Return)
            compare(doubleSpy.count, 2)
            // Down from a hidden selection goes to the first shown row.
            keyClick(Qt.Key_Down)
            compare(t.selectedIndex, 1)
            // No rows: keys do nothing.
            t.columnFilters = { code: { selectedValues: [] } }
            const clicks = clickSpy.count
            keyClick(Qt.Key_Down)
            compare(clickSpy.count, clicks)
        }

        // A chip over interleaved statuses changes the rows shown in many
        // places at once (one change of the whole list): the selection stays
        // on its record, the row at the top of the view stays there, and the
        // keys go on from the selection, also when the chip is taken off.
        function test_scatteredChipKeepsSelectionAndKeys() {
            const many = []
            for (let i = 0; i < 400; ++i)
                many.push({ id: 1000 + i, code: "KH-" + (1000 + i), name: "Khách " + i,
                            status: i % 4 === 2 ? "COMPLETED" : "PENDING", role: "" })
            const t = make()
            t.model = many
            t.chipKey = "status"
            waitForRendering(t)
            const area = findChild(t, "rowsArea")
            area.positionViewAtIndex(200, ListView.Beginning)
            t.selectedIndex = 202
            area.forceActiveFocus()

            t.chipValue = "COMPLETED"
            waitForRendering(t)
            compare(t.visibleCount, 100)
            compare(t.selectedIndex, 202)
            compare(t.visibleSourceIndexes.indexOf(202), 50)
            compare(area.indexAt(10, area.contentY + 1), 50, "the row at the top stays there")
            keyClick(Qt.Key_Down)
            compare(t.selectedIndex, 206)
            verify(area.itemAtIndex(51) && area.itemAtIndex(51).visible, "the selection is scrolled into view")

            t.chipValue = ""
            waitForRendering(t)
            compare(t.visibleCount, 400)
            compare(t.selectedIndex, 206)
            compare(area.indexAt(10, area.contentY + 1), 202, "the row at the top stays there")
            keyClick(Qt.Key_Up)
            compare(t.selectedIndex, 205)
            compare(clickSpy.signalArguments[clickSpy.count - 1][1].code, "KH-1205")
        }

        function test_keysAfterAClick() {
            const t = make()
            // Something else holds the keys until a row is clicked.
            const other = findChild(t, "rowsArea")
            root.forceActiveFocus()
            verify(!other.activeFocus)
            mouseClick(t, 300, rowY(1))
            compare(t.selectedIndex, 1)
            keyClick(Qt.Key_Down)
            compare(t.selectedIndex, 2)
            compare(clickSpy.signalArguments[clickSpy.count - 1][0], 2)
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Up)
            compare(t.selectedIndex, 0)
            compare(clickSpy.signalArguments[clickSpy.count - 1][0], 0)
        }

        function test_rightClickDefaultMenuAndCopies() {
            const t = make()
            t.sortKey = "code"
            t.sortDir = "desc"    // display: KH-04 (3), KH-03 (0), KH-02 (2), KH-01 (1)
            waitForRendering(t)
            const menu = defaultMenu(t)
            mouseClick(t, 300, rowY(2), Qt.RightButton)
            compare(t.selectedIndex, 2)
            compare(clickSpy.count, 0, "a right click is not a click")
            compare(rightSpy.count, 1)
            compare(rightSpy.signalArguments[0][0], 2)
            compare(menu.selectedRowIndex, 2)
            compare(menu.selectedRowData.code, "KH-02")

            triggerMenuItem(menu, 1)   // Copy Row Data
            compare(dataExchangeService.getFromClipboard(),
                    "Mã: KH-02 | Tên: Lê Văn Cường | Trạng thái: PENDING | role: STAFF")

            mouseClick(t, 300, rowY(0), Qt.RightButton)
            triggerMenuItem(menu, 1)
            compare(dataExchangeService.getFromClipboard(),
                    "Mã: KH-04 | Tên:  | Trạng thái: active | role: ", "missing members copy as nothing")

            mouseClick(t, 300, rowY(0), Qt.RightButton)
            triggerMenuItem(menu, 2)   // Copy Row JSON
            const json = dataExchangeService.getFromClipboard()
            compare(json, JSON.stringify({ id: 14, code: "KH-04", status: "active", _sourceIndex: 3 }, null, 2))

            mouseClick(t, 300, rowY(1), Qt.RightButton)
            triggerMenuItem(menu, 0)   // View / Edit
            compare(doubleSpy.count, 1)
            compare(doubleSpy.signalArguments[0][0], 0)

            mouseClick(t, 300, rowY(1), Qt.RightButton)
            triggerMenuItem(menu, 4)   // Refresh (after the separator)
            compare(refreshSpy.count, 1)
        }

        function test_menuFollowsLanguage() {
            const t = make()
            const menu = defaultMenu(t)
            const before = i18n.language
            i18n.setLanguage("en")
            compare(menu.itemAt(0).text, "View / Edit Row")
            compare(menu.itemAt(4).text, "Refresh List (F5)")
            i18n.setLanguage("vi")
            compare(menu.itemAt(0).text, "Chi tiết / Chỉnh sửa dòng này")
            compare(menu.itemAt(2).text, "Sao chép toàn bộ JSON dòng")
            i18n.setLanguage(before)
        }

        function test_customMenuAndDisabledMenu() {
            const t = make()
            const own = createTemporaryObject(menuComponent, root)
            t.customContextMenu = own
            t.sortKey = "code"
            t.sortDir = "asc"
            waitForRendering(t)
            mouseClick(t, 300, rowY(3), Qt.RightButton)
            tryVerify(() => own.opened)
            compare(own.selectedRowIndex, 3, "index into model, not screen position")
            compare(own.selectedRowData.code, "KH-04")
            verify(!defaultMenu(t).visible)
            own.close()

            t.enableContextMenu = false
            mouseClick(t, 300, rowY(0), Qt.RightButton)
            compare(t.selectedIndex, 1, "the right click still selects")
            compare(rightSpy.count, 1, "but reports nothing more")
            wait(50)
            verify(!own.opened)
        }

        function test_badges() {
            const t = make()
            const img = grabImage(t)
            // status cell of each row: badge colours at its left part
            const statusX = t.calculatedWidths[0] + t.calculatedWidths[1] + 8 + 3
            compare(img.pixel(statusX, rowY(0)), Theme.successSoft, "ACTIVE: green")
            compare(img.pixel(statusX, rowY(1)), Theme.dangerSoft, "LOCKED: red")
            compare(img.pixel(statusX, rowY(2)), Theme.surfaceMuted, "other status: neutral slate")
            compare(img.pixel(statusX, rowY(3)), Theme.successSoft, "active in lower case: green")
        }

        function test_statusBadgeTexts_data() {
            return [
                { tag: "ACTIVE", v: "ACTIVE", text: "ACTIVE" },
                { tag: "active", v: "active", text: "ACTIVE" },
                { tag: "Active", v: "Active", text: "ACTIVE" },
                { tag: "INACTIVE", v: "INACTIVE", text: "LOCKED" },
                { tag: "locked", v: "locked", text: "LOCKED" },
                { tag: "PENDING", v: "PENDING", text: "PENDING" },
                { tag: "IN_TRANSIT", v: "IN_TRANSIT", text: "IN_TRANSIT" },
                { tag: "empty", v: "", text: "" }
            ]
        }

        function test_statusBadgeTexts(data) {
            const t = createTemporaryObject(tableComponent, root)
            t.columns = [{ key: "status", title: "S" }]
            t.model = [{ status: data.v }]
            waitForRendering(t)
            const area = findChild(t, "rowsArea")
            let found = false
            const stack = [area.contentItem]
            while (stack.length) {
                const it = stack.pop()
                if (it.font !== undefined && it.font.pixelSize === 9 && it.visible) {
                    compare(it.text, data.text)
                    found = true
                }
                for (let i = 0; i < it.children.length; ++i)
                    stack.push(it.children[i])
            }
            verify(found, "badge text found")
        }

        function test_emptyAndLoading() {
            const t = make()
            const empty = findChild(t, "emptyState")
            const skeleton = findChild(t, "loadingSkeleton")
            verify(!empty.visible)
            t.columnFilters = { code: { text: "zzz" } }
            verify(empty.visible, "every row filtered out")
            t.loading = true
            verify(!empty.visible, "never while loading")
            verify(skeleton.visible)
            verify(!findChild(t, "rowsArea").visible)
            // The header funnels keep working while loading.
            mouseClick(findChild(t, "funnel_code"))
            verify(t.filterOpen)
            t.loading = false
            t.model = []
            t.columnFilters = {}
            verify(empty.visible)
        }

        function test_funnels() {
            const t = make()
            const funnel = findChild(t, "funnel_name")
            mouseClick(funnel)
            verify(t.filterOpen)
            compare(t.activeFilterColKey, "name")
            compare(t.activeFilterColTitle, "Tên")
            mouseClick(findChild(t, "funnel_code"))
            verify(t.filterOpen, "another funnel moves the panel")
            compare(t.activeFilterColKey, "code")
            waitForRendering(t)
            mouseClick(findChild(t, "funnel_code"))
            verify(!t.filterOpen, "the same funnel closes it")
        }
    }
}
