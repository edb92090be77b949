import QtQuick
import QtQuick.Controls
import QtTest
import VeskVaroravudERP

Item {
    id: root
    width: 600
    height: 400

    property var triggeredWith: null

    VeskMenu {
        id: menu
        Action {
            text: "Sửa"
            onTriggered: root.triggeredWith = { row: menu.selectedRowData, index: menu.selectedRowIndex }
        }
        Action { text: "Xoá"; enabled: false }
        MenuItem { text: "Declared item" }
    }

    VeskMenu {
        id: wideMenu
        Action { text: "An entry whose text is far wider than the menu's minimum width of the kit" }
    }

    VeskMenu { id: untouched }

    VeskMenu {
        id: ampersandMenu
        Action { text: "Copy & Paste" }
        VeskMenuItem { text: "View & Edit Order" }
    }

    TestCase {
        name: "VeskMenu"
        when: windowShown

        function cleanup() {
            menu.close()
            wideMenu.close()
            tryCompare(menu, "visible", false)
            tryCompare(wideMenu, "visible", false)
        }

        function contentText(entry) {
            return entry.contentItem
        }

        function test_untouched_row_properties() {
            compare(untouched.selectedRowData, null)
            compare(untouched.selectedRowIndex, -1)
            untouched.popup(root, 10, 10)
            tryCompare(untouched, "opened", true)
            untouched.close()
            tryCompare(untouched, "visible", false)
            compare(untouched.selectedRowData, null)
            compare(untouched.selectedRowIndex, -1)
        }

        function test_palette() {
            const expected = {
                window: Theme.surface, windowText: Theme.textDark, text: Theme.textDark, base: Theme.surface,
                button: Theme.surface, buttonText: Theme.textDark, highlight: Theme.surfaceMuted, highlightedText: Theme.textStrong
            }
            for (const role in expected)
                verify(Qt.colorEqual(menu.palette[role], expected[role]), role + " " + menu.palette[role])
            // entries inherit it
            const declared = menu.itemAt(2)
            verify(Qt.colorEqual(declared.palette.highlightedText, Theme.textStrong))
        }

        function test_background() {
            const bg = menu.background as Rectangle
            compare(bg.implicitWidth, 230)
            verify(Qt.colorEqual(bg.color, Theme.surface))
            compare(bg.border.width, 1)
            verify(Qt.colorEqual(bg.border.color, Theme.border))
            compare(bg.radius, 4)
        }

        function test_width_minimum_and_growth() {
            menu.popup(root, 10, 10)
            wideMenu.popup(root, 10, 200)
            tryCompare(menu, "opened", true)
            tryCompare(wideMenu, "opened", true)
            compare(menu.width, 230)
            verify(wideMenu.width > 230, "grows with its widest entry: " + wideMenu.width)
        }

        function test_action_entries() {
            menu.popup(root, 10, 10)
            tryCompare(menu, "opened", true)
            const edit = menu.itemAt(0) as MenuItem
            const remove = menu.itemAt(1)
            compare(edit.implicitHeight, 28)
            compare(edit.height, 28)
            compare(contentText(edit).font.pixelSize, 11)
            compare(contentText(edit).leftPadding, 8)
            compare(contentText(edit).text, "Sửa")
            verify(Qt.colorEqual(contentText(edit).color, Theme.textDark))
            verify(Qt.colorEqual((edit.background as Rectangle).color, "transparent"))

            compare(remove.enabled, false)
            verify(Qt.colorEqual(contentText(remove).color, Theme.textFaint))

            // keyboard highlight
            keyClick(Qt.Key_Down)
            tryCompare(edit, "highlighted", true)
            verify(Qt.colorEqual(contentText(edit).color, Theme.textStrong))
            verify(Qt.colorEqual((edit.background as Rectangle).color, Theme.surfaceMuted))
        }

        function test_declared_item_keeps_style_item() {
            menu.popup(root, 10, 10)
            tryCompare(menu, "opened", true)
            const declared = menu.itemAt(2) as MenuItem
            compare(declared.text, "Declared item")
            verify(declared.implicitHeight !== 28, "not built by the kit delegate")
        }

        // A table writes row then index before popup(); entries read them,
        // and they survive closing until the next opening writes them again.
        function test_row_properties_survive_close() {
            root.triggeredWith = null
            menu.selectedRowData = { id: 7, name: "Row seven" }
            menu.selectedRowIndex = 3
            menu.popup(root, 20, 20)
            tryCompare(menu, "opened", true)
            mouseClick(menu.itemAt(0))
            tryCompare(menu, "visible", false)
            verify(root.triggeredWith !== null, "entry triggered")
            compare(root.triggeredWith.row.id, 7)
            compare(root.triggeredWith.index, 3)
            compare(menu.selectedRowData.name, "Row seven")
            compare(menu.selectedRowIndex, 3)

            menu.popup(root, 20, 20)
            tryCompare(menu, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(menu, "visible", false)
            compare(menu.selectedRowIndex, 3)
        }

        // "&" is text, not a keyboard mnemonic, in the kit's own entries
        // and in entries a caller declares.
        function test_ampersand_shown_as_written() {
            ampersandMenu.popup(root, 10, 10)
            tryCompare(ampersandMenu, "opened", true)
            for (let i = 0; i < 2; ++i) {
                const label = ampersandMenu.itemAt(i).contentItem
                compare(label.textFormat, Text.PlainText)
                compare(label.text, i === 0 ? "Copy & Paste" : "View & Edit Order")
            }
            ampersandMenu.close()
            tryCompare(ampersandMenu, "visible", false)
        }

        function test_closes_on_outside_press() {
            menu.popup(root, 10, 10)
            tryCompare(menu, "opened", true)
            mouseClick(root, 550, 350)
            tryCompare(menu, "visible", false)
        }
    }
}
