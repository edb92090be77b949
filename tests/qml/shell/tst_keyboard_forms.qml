import QtQuick
import QtTest
import "../common"

// A working session at the keyboard, through the program's own window: F1
// leaves the caret in the form's first field, Tab and Enter move on, F2 with
// required fields blank marks them, says which, sends nothing and leaves the
// keys in the form; the search box reaches the rows (Down, Enter), Esc
// clears it, the Menu key and Shift+F10 open the row menu.
Item {
    id: root
    width: 200
    height: 100

    property var win: null

    ViewHost { id: host; testCase: tc }

    TestCase {
        id: tc
        name: "KeyboardForms"
        when: windowShown

        function initTestCase() {
            const c = Qt.createComponent("qrc:/VeskVaroravudERP/qml/main.qml")
            compare(c.status, Component.Ready, c.errorString())
            root.win = c.createObject(null)
            verify(root.win)
            root.win.width = 1366
            root.win.height = 768
            root.win.visible = true
            host.startFresh("admin")
        }

        function cleanupTestCase() {
            host.signOut()
            if (root.win)
                root.win.destroy()
        }

        function init() {
            i18n.setLanguage("vi")
            root.win.requestActivate()
            tryVerify(() => Qt.application.state === Qt.ApplicationActive || root.win.active, 2000)
        }

        function viewOf(tab) {
            const loader = findChild(root.win.contentItem, "tabView_" + tab)
            return loader && loader.status === Loader.Ready ? loader.item : null
        }

        function openView(tab) {
            root.win.openTab(tab, "")
            tryVerify(() => viewOf(tab) !== null, 20000, "view " + tab + " loaded")
            const view = viewOf(tab)
            tryVerify(() => view.visible && view.width > 0, 5000)
            host.settle()
            host.polished(view)
            return view
        }

        // The objectNames from the focused item up to the window.
        function focusPath() {
            const names = []
            for (let it = root.win.activeFocusItem; it; it = it.parent) {
                if (it.objectName)
                    names.push(it.objectName)
            }
            return names
        }

        function focusIn(name) {
            return focusPath().indexOf(name) >= 0
        }

        function press(key, modifiers) {
            keyClick(key, modifiers === undefined ? Qt.NoModifier : modifiers)
            wait(20)
        }

        function type(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function writes(part) {
            return demoBackend.requestLog().filter(r => r.method !== "GET" && r.path.indexOf(part) >= 0)
        }

        // F1 puts the caret in the first field that takes typing; Tab (and
        // Enter where the field is one line) goes on to the second.
        function test_new_leaves_the_caret_in_the_first_field_data() {
            return [
                { tag: "orders", tab: "orders", first: "ordDateInput", second: "ordCustCodeInput", enter: true },
                { tag: "customers", tab: "customers", first: "txtCode", second: "txtShortName", enter: true },
                { tag: "trucks", tab: "trucks", first: "txtPlate", second: "txtCapacity", enter: true },
                { tag: "fares", tab: "fares", first: "txtFareCode", second: "txtSort", enter: true },
                { tag: "staff", tab: "users", first: "txtUsername", second: "txtPassword", enter: true },
                { tag: "cash", tab: "cash", first: "voucherTypeMarks", second: "txtPartnerCode", enter: true }
            ]
        }

        function test_new_leaves_the_caret_in_the_first_field(data) {
            openView(data.tab)
            press(Qt.Key_F1)
            tryVerify(() => focusIn(data.first), 2000, data.first + " has the caret: " + focusPath().join("<"))
            press(data.enter ? Qt.Key_Return : Qt.Key_Tab)
            tryVerify(() => focusIn(data.second), 2000, data.second + " next: " + focusPath().join("<"))
        }

        // F2 on a new empty form: the blank required fields are marked, the
        // message names them, nothing goes to the backend and the caret
        // stays in the form.
        function test_save_with_required_fields_blank_data() {
            return [
                { tag: "orders", tab: "orders", writes: "/orders", form: "topFormPanel",
                  marked: ["ordLoadingInput", "ordUnloadingInput"],
                  message: "saveErrorText", says: "Chưa nhập: Điểm đóng hàng, Điểm hạ hàng" },
                { tag: "customers", tab: "customers", writes: "/customers", form: "detailForm",
                  inputs: ["txtCode", "txtEnglishName"], message: "missingLine",
                  says: "Chưa nhập: Mã khách hàng:, Tên tiếng Anh (English Name):" }
            ]
        }

        function test_save_with_required_fields_blank(data) {
            const view = openView(data.tab)
            press(Qt.Key_F1)
            tryVerify(() => root.win.activeFocusItem !== null && focusIn(data.form), 2000)
            demoBackend.clearRequestLog()
            press(Qt.Key_F2)
            host.settle()
            compare(writes(data.writes).length, 0, "nothing sent")
            const message = findChild(view, data.message)
            verify(message && message.visible, data.message + " shown")
            compare(message.text, data.says)
            for (const name of (data.marked || []))
                verify(findChild(view, name).parent.marked, name + " marked")
            for (const name of (data.inputs || []))
                compare(findChild(view, name).errorText, "Bắt buộc nhập")
            verify(focusIn(data.form), "the caret stays in the form: " + focusPath().join("<"))
            press(Qt.Key_F1)
        }

        // After F2 the keys stay where they were.
        function test_save_keeps_the_caret() {
            const view = openView("orders")
            press(Qt.Key_F1)
            tryVerify(() => focusIn("ordDateInput"), 2000)
            press(Qt.Key_F2)
            tryVerify(() => !apiClient.isLoading, 10000)
            verify(focusIn("ordDateInput"), focusPath().join("<"))
            type("1")
            compare(findChild(view, "ordDateInput").text.slice(-1), "1")
            // The typed digit would be thrown away: New asks first.
            press(Qt.Key_F1)
            const ask = findChild(view, "discardAsk")
            verify(ask.open)
            mouseClick(findChild(ask, "btnAskDiscard"))
            verify(!ask.open)
        }

        // Ctrl+Tab switches the order form's own tabs, both ways.
        function test_ctrl_tab_switches_the_form_tabs() {
            const view = openView("orders")
            press(Qt.Key_F1)
            tryVerify(() => focusIn("ordDateInput"), 2000)
            compare(view.currentTab, 0)
            press(Qt.Key_Tab, Qt.ControlModifier)
            compare(view.currentTab, 1)
            verify(focusIn("topFormPanel"), focusPath().join("<"))
            press(Qt.Key_Tab, Qt.ControlModifier)
            compare(view.currentTab, 0)
            press(Qt.Key_Backtab, Qt.ControlModifier | Qt.ShiftModifier)
            compare(view.currentTab, 1)
            view.currentTab = 0
        }

        // From the search box Down or Enter reach the rows; Esc clears the
        // search; the Menu key and Shift+F10 open the row menu.
        function test_search_to_rows_and_row_menu_data() {
            return [
                { tag: "orders", tab: "orders", input: "orderSearchInput", table: "ordersMasterTable",
                  key: Qt.Key_Down },
                { tag: "customers", tab: "customers", input: "customerSearchInput", table: "custTable",
                  key: Qt.Key_Return },
                { tag: "staff", tab: "users", input: "searchInput", table: "usersTable", key: Qt.Key_Down }
            ]
        }

        function tableIn(view, name) {
            const t = findChild(view, name)
            verify(t, "table " + name)
            return t
        }

        function openMenuOf(table) {
            const menu = table.customContextMenu
            return menu && menu.opened ? menu : null
        }

        function test_search_to_rows_and_row_menu(data) {
            const view = openView(data.tab)
            const input = findChild(view, data.input)
            verify(input, data.input)
            const table = tableIn(view, data.table)
            tryVerify(() => table.visibleCount > 0, 10000)
            table.selectedIndex = -1
            input.forceActiveFocus()
            type("zzqq")
            tryVerify(() => table.visibleCount === 0, 2000)
            press(Qt.Key_Escape)
            compare(input.text, "")
            tryVerify(() => table.visibleCount > 0, 2000, "Esc cleared the search")
            verify(input.activeFocus)

            press(data.key)
            verify(focusIn("rowsArea"), "the rows have the keys: " + focusPath().join("<"))
            verify(table.selectedIndex >= 0, "the first row is selected")
            const first = table.selectedIndex
            press(Qt.Key_Down)
            verify(table.visibleCount < 2 || table.selectedIndex !== first)

            press(Qt.Key_Menu)
            tryVerify(() => openMenuOf(table) !== null, 2000, "Menu key opens the row menu")
            const menu = openMenuOf(table)
            compare(menu.selectedRowIndex, table.selectedIndex)
            press(Qt.Key_Escape)
            tryVerify(() => openMenuOf(table) === null, 2000, "Esc closes the menu")
            root.win.contentItem.forceActiveFocus()
            table.focusRows()
            press(Qt.Key_F10, Qt.ShiftModifier)
            tryVerify(() => openMenuOf(table) !== null, 2000, "Shift+F10 opens the row menu")
            press(Qt.Key_Escape)
            tryVerify(() => openMenuOf(table) === null, 2000)
        }

        // New in cash starts the type chosen for new vouchers, never the type
        // of the voucher last looked at; the keys switch it before typing.
        function test_cash_new_starts_a_plain_type() {
            const view = openView("cash")
            view.activeSubTab = 0
            const records = findChild(view, "cashTable").proxy.source
            tryVerify(() => records.count > 0, 10000)
            function firstOf(type) {
                for (let i = 0; i < records.count; ++i) {
                    if (records.recordAt(i).type === type)
                        return records.recordAt(i)
                }
                return null
            }
            // The backend names a payment EXPENSE, a receipt INCOME.
            const payment = firstOf("EXPENSE")
            verify(payment, "a payment in the demo data")
            view.selectEntry(payment)
            verify(view.voucherType !== "RECEIPT")
            press(Qt.Key_F1)
            compare(view.voucherType, "RECEIPT")
            compare(findChild(view, "formTitle").text, "Lập Phiếu Thu mới")
            tryVerify(() => focusIn("voucherTypeMarks"), 2000)
            press(Qt.Key_Right)
            compare(view.voucherType, "PAYMENT")
            compare(findChild(view, "formTitle").text, "Lập Phiếu Chi mới")
            press(Qt.Key_Return)
            verify(focusIn("txtPartnerCode"), focusPath().join("<"))
            // The next New keeps the type chosen for a new voucher.
            const receipt = firstOf("INCOME")
            view.selectEntry(receipt)
            press(Qt.Key_F1)
            compare(view.voucherType, "PAYMENT")
            tryVerify(() => focusIn("voucherTypeMarks"), 2000)
            press(Qt.Key_Space)
            compare(view.voucherType, "RECEIPT")
            // The switched type is a change of the form: leaving it would ask
            // first. The tab is left with nothing changed for the tests after.
            view.resetNew()
            verify(!view.session.dirty)
        }
    }
}
