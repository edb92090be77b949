import QtQuick
import QtTest
import VeskVaroravudERP

Rectangle {
    id: root
    width: 500
    height: 400
    color: "#ffffff"

    Component {
        id: inputComponent
        VeskInput { x: 20; y: 20; width: 300 }
    }

    // Reads and writes the clipboard through ordinary text editing.
    TextInput {
        id: clipboardProbe
        visible: false
        function read() { text = ""; paste(); return text }
        function write(value) { text = value; selectAll(); copy(); text = "" }
    }

    Rectangle {
        id: elsewhere
        x: 20; y: 300; width: 100; height: 30
        activeFocusOnTab: true
    }

    TextInput {
        id: otherField
        x: 200; y: 300; width: 100; height: 30
        text: "other"
    }

    SignalSpy { id: editedSpy; signalName: "textEdited" }
    SignalSpy { id: acceptedSpy; signalName: "accepted" }

    TestCase {
        id: tc
        name: "VeskInput"
        when: windowShown

        function make(props) {
            const input = createTemporaryObject(inputComponent, root, props || {})
            verify(input)
            editedSpy.clear()
            editedSpy.target = input
            acceptedSpy.clear()
            acceptedSpy.target = input
            return input
        }

        function field(input) { return findChild(input, "inputField") }
        function menuOf(input) { return findChild(input, "inputContextMenu") }
        function border(input) { return field(input).background.border }

        function init() {
            elsewhere.forceActiveFocus()
        }

        function cleanup() {
            if (typeof i18n !== "undefined" && i18n.language !== "vi")
                i18n.language = "vi"
        }

        function hasUsernameCleanUp() {
            return typeof authService !== "undefined" && authService !== null
                    && typeof authService.sanitizeUsername === "function"
        }

        // Border: error first, then focus, then hover (not read-only), then rest.
        function test_border_data() {
            return [
                { tag: "rest", props: {}, colour: Theme.textFaint, width: 1 },
                { tag: "hovered", props: {}, hover: true, colour: Theme.textSubtle, width: 1 },
                { tag: "focused", props: {}, focus: true, colour: Theme.primary, width: 2 },
                { tag: "focused and hovered", props: {}, focus: true, hover: true, colour: Theme.primary, width: 2 },
                { tag: "error", props: { errorText: "Sai" }, colour: Theme.dangerBright, width: 1 },
                { tag: "error hovered", props: { errorText: "Sai" }, hover: true, colour: Theme.dangerBright, width: 1 },
                { tag: "error focused", props: { errorText: "Sai" }, focus: true, colour: Theme.dangerBright, width: 2 },
                { tag: "read-only hovered", props: { readOnly: true }, hover: true, colour: Theme.textFaint, width: 1 },
                { tag: "read-only focused", props: { readOnly: true }, focus: true, colour: Theme.primary, width: 2 },
            ]
        }

        function test_border(data) {
            const input = make(data.props)
            const f = field(input)
            if (data.focus)
                input.forceActiveFocus()
            if (data.hover)
                mouseMove(f, 50, 10)
            else
                mouseMove(root, 480, 380)
            tryVerify(() => Qt.colorEqual(border(input).color, data.colour), 1000, "border " + border(input).color)
            compare(border(input).width, data.width)
            compare(f.activeFocus, !!data.focus)
            mouseMove(root, 480, 380)
        }

        function test_look_data() {
            return [
                { tag: "plain", props: {}, family: "Segoe UI", bold: false, text: Theme.textStrong, fill: Theme.surface, right: 10 },
                { tag: "user name", props: { isUsername: true }, family: "Consolas", bold: true,
                  text: Theme.textStrong, fill: Theme.surface, right: 10 },
                { tag: "read-only", props: { readOnly: true }, family: "Segoe UI", bold: false,
                  text: Theme.textSubtle, fill: Theme.surfaceMuted, right: 10 },
                { tag: "password", props: { isPassword: true }, family: "Segoe UI", bold: false,
                  text: Theme.textStrong, fill: Theme.surface, right: 36 },
            ]
        }

        function test_look(data) {
            const input = make(data.props)
            const f = field(input)
            compare(f.height, 34)
            compare(f.width, input.width)
            compare(f.font.pixelSize, 13)
            compare(f.font.family, data.family)
            compare(f.font.bold, data.bold)
            verify(Qt.colorEqual(f.color, data.text))
            verify(Qt.colorEqual(f.placeholderTextColor, Theme.textFaint))
            verify(Qt.colorEqual(f.background.color, data.fill))
            compare(f.background.radius, 4)
            compare(f.leftPadding, 10)
            compare(f.rightPadding, data.right)
            compare(findChild(input, "eye").visible, !!data.props.isPassword)
        }

        function test_caption_and_required_mark_data() {
            return [
                { tag: "label only", props: { label: "Họ tên" }, caption: true, star: false },
                { tag: "label required", props: { label: "Họ tên", required: true }, caption: true, star: true },
                { tag: "required without label", props: { required: true }, caption: false, star: false },
                { tag: "nothing", props: {}, caption: false, star: false },
            ]
        }

        function test_caption_and_required_mark(data) {
            const input = make(data.props)
            const caption = findChild(input, "labelContainer")
            const star = findChild(input, "requiredMark")
            compare(caption.visible, data.caption)
            compare(star.visible && caption.visible, data.star)
            if (data.star) {
                verify(Qt.colorEqual(star.color, Theme.dangerBright))
                compare(star.text, "*")
                const cap = findChild(input, "caption")
                compare(star.x - (cap.x + cap.width), 3)
            }
            // height follows the visible rows: caption row + 5 + 34
            const expected = data.caption ? caption.height + 5 + 34 : 34
            compare(input.height, expected)
            compare(input.implicitHeight, expected)
        }

        function test_error_and_help_lines_data() {
            return [
                { tag: "none", error: "", help: "", showError: false, showHelp: false },
                { tag: "help", error: "", help: "Tối thiểu 6 ký tự", showError: false, showHelp: true },
                { tag: "error", error: "Bắt buộc", help: "", showError: true, showHelp: false },
                { tag: "both", error: "Bắt buộc", help: "Tối thiểu 6 ký tự", showError: true, showHelp: false },
            ]
        }

        function test_error_and_help_lines(data) {
            const input = make({ errorText: data.error, helpText: data.help })
            const errorLine = findChild(input, "errorLine")
            const helpLine = findChild(input, "helpLine")
            compare(errorLine.visible, data.showError)
            compare(helpLine.visible, data.showHelp)
            verify(Qt.colorEqual(errorLine.color, Theme.dangerBright))
            verify(Qt.colorEqual(helpLine.color, Theme.textSubtle))
            compare(errorLine.font.pixelSize, 11)
            compare(helpLine.font.pixelSize, 11)
            compare(errorLine.wrapMode, Text.WordWrap)
            if (data.showError || data.showHelp)
                verify(input.height > 34 + 5, "line adds to the height")
            // clearing the error brings the help line back
            input.errorText = ""
            compare(helpLine.visible, data.help !== "")
            compare(errorLine.visible, false)
        }

        function test_width_zero_lays_out_320() {
            const input = make({ width: 0, label: "A" })
            compare(input.implicitWidth, 320)
            compare(field(input).width, 320)
        }

        function test_password_eye() {
            const input = make({ isPassword: true, text: "bí mật" })
            const f = field(input)
            const eyeArea = findChild(input, "eyeMouseArea")
            compare(f.echoMode, TextInput.Password)
            compare(input.echoMode, TextInput.Password)
            compare(input.showPassword, false)
            const eye = findChild(input, "eye")
            compare(eye.width, 24)
            compare(eye.height, 24)
            compare(f.width - (eye.x + eye.width), 6)
            compare(findChild(input, "eyeCanvas").width, 20)

            mouseClick(eyeArea)
            compare(input.showPassword, true)
            compare(f.echoMode, TextInput.Normal)
            compare(input.text, "bí mật", "the eye does not touch the text")
            // focus and text changes keep the choice
            input.forceActiveFocus()
            elsewhere.forceActiveFocus()
            input.text = "khác"
            compare(input.showPassword, true)

            mouseClick(eyeArea)
            compare(input.showPassword, false)
            compare(f.echoMode, TextInput.Password)

            // the owner may take over the echo mode
            input.echoMode = TextInput.Normal
            input.showPassword = false
            compare(f.echoMode, TextInput.Normal)
        }

        // grabImage() crops the window at the item's x/y within its parent,
        // so nested items are sampled from a grab of the root.
        function grabOf(item) {
            const whole = grabImage(root)
            const o = item.mapToItem(root, 0, 0)
            return { pixel: (x, y) => whole.pixel(Math.round(o.x) + x, Math.round(o.y) + y) }
        }

        // The pupil is filled while the password shows, hollow while hidden;
        // the slash shows only while hidden; the pointer darkens the eye.
        function test_eye_pixels() {
            const input = make({ isPassword: true })
            const canvas = findChild(input, "eyeCanvas")
            const eyeArea = findChild(input, "eyeMouseArea")
            const darkness = (p) => 1 - (p.r + p.g + p.b) / 3
            mouseMove(root, 480, 380)
            tryVerify(() => darkness(grabOf(canvas).pixel(4, 4)) > 0.3, 2000, "slash drawn")
            input.showPassword = true
            tryVerify(() => darkness(grabOf(canvas).pixel(10, 10)) > 0.4, 2000, "filled pupil")
            verify(darkness(grabOf(canvas).pixel(4, 4)) < 0.05, "no slash while shown")
            const rest = grabOf(canvas).pixel(10, 10)
            verify(Math.abs(rest.r - Theme.textSubtle.r) < 0.1, "grey at rest " + rest)
            mouseMove(eyeArea, 12, 12)
            tryVerify(() => Math.abs(grabOf(canvas).pixel(10, 10).r - Theme.textStrong.r) < 0.1,
                      2000, "dark under the pointer")
            mouseMove(root, 480, 380)
        }

        function test_typing_reports_edits() {
            const input = make({})
            input.forceActiveFocus()
            keyClick("a")
            keyClick("B")
            keyClick(Qt.Key_Space)
            compare(input.text, "aB ")
            compare(editedSpy.count, 3)
            compare(editedSpy.signalArguments[2][0], "aB ")
            keyClick(Qt.Key_Backspace)
            compare(editedSpy.count, 4)
            compare(editedSpy.signalArguments[3][0], "aB")
        }

        function test_assigning_text_is_silent() {
            const input = make({ isUsername: true })
            input.text = "Đặng Văn A"
            compare(input.text, "Đặng Văn A", "not cleaned")
            compare(editedSpy.count, 0, "not reported")
        }

        // Each keystroke is cleaned at once; the cursor is clamped, never
        // moved back for characters dropped before it.
        function test_username_typing_data() {
            return [
                { tag: "blank in the middle", start: "abcd", cursor: 2, key: Qt.Key_Space, text: "abcd", at: 3 },
                { tag: "capital at the end", start: "abcd", cursor: 4, key: "X", text: "abcdx", at: 5 },
                { tag: "capital at the start", start: "abcd", cursor: 0, key: "Q", text: "qabcd", at: 1 },
                { tag: "punctuation dropped", start: "ab", cursor: 2, key: "!", text: "ab", at: 2 },
                { tag: "dot kept", start: "ab", cursor: 1, key: ".", text: "a.b", at: 2 },
                { tag: "plain letter", start: "ab", cursor: 2, key: "c", text: "abc", at: 3 },
            ]
        }

        function test_username_typing(data) {
            if (!hasUsernameCleanUp())
                skip("authService.sanitizeUsername is not available yet")
            const input = make({ isUsername: true, text: data.start })
            const f = field(input)
            input.forceActiveFocus()
            f.cursorPosition = data.cursor
            keyClick(data.key)
            compare(input.text, data.text)
            compare(f.cursorPosition, data.at)
            compare(editedSpy.count, 1)
            compare(editedSpy.signalArguments[0][0], data.text)
        }

        function test_username_paste_vietnamese() {
            if (!hasUsernameCleanUp())
                skip("authService.sanitizeUsername is not available yet")
            const input = make({ isUsername: true })
            clipboardProbe.write("Đặng Văn Đức")
            input.forceActiveFocus()
            keyClick(Qt.Key_V, Qt.ControlModifier)
            compare(input.text, "dangvanduc")
            compare(field(input).cursorPosition, 10)
            compare(editedSpy.count, 1)
            compare(editedSpy.signalArguments[0][0], "dangvanduc")
        }

        function test_non_username_is_not_cleaned() {
            const input = make({})
            clipboardProbe.write("Đặng Văn")
            input.forceActiveFocus()
            keyClick(Qt.Key_V, Qt.ControlModifier)
            compare(input.text, "Đặng Văn")
            compare(editedSpy.signalArguments[0][0], "Đặng Văn")
        }

        // Where Enter accepts (the sign-in's password), Return and Enter
        // accept; Tab moves on.
        function test_return_and_tab() {
            const input = make({ enterMovesOn: false })
            input.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(acceptedSpy.count, 1)
            keyClick(Qt.Key_Enter)
            compare(acceptedSpy.count, 2)
            keyClick(Qt.Key_Tab)
            compare(acceptedSpy.count, 2)
            compare(field(input).activeFocus, false)
        }

        // A form's field: Return and Enter move on to the next field, as
        // Tab does, and accept nothing; a read-only field is passed by.
        function test_enter_moves_on() {
            const input = make({})
            const second = make({ y: 120 })
            const shown = make({ y: 220, readOnly: true })
            acceptedSpy.target = input
            acceptedSpy.clear()
            input.forceActiveFocus()
            keyClick(Qt.Key_Return)
            verify(field(second).activeFocus, "Return moves on")
            keyClick(Qt.Key_Enter)
            verify(!field(shown).activeFocus, "a read-only field is passed by")
            verify(!field(second).activeFocus)
            compare(acceptedSpy.count, 0)
            field(shown).forceActiveFocus()
            keyClick(Qt.Key_X)
            compare(field(shown).text, "", "and takes no typing")
        }

        function test_tab_moves_into_field() {
            const input = make({})
            elsewhere.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            tryVerify(() => field(input).activeFocus || elsewhere.activeFocus === false)
            verify(field(input).activeFocus, "Tab reaches the field")
        }

        function test_force_active_focus_targets_field() {
            const input = make({ label: "A" })
            input.forceActiveFocus()
            verify(field(input).activeFocus)
        }

        function test_caption_click_data() {
            return [
                { tag: "editable", readOnly: false, focus: true, cursor: Qt.IBeamCursor },
                { tag: "read-only", readOnly: true, focus: false, cursor: Qt.ArrowCursor },
            ]
        }

        function test_caption_click(data) {
            const input = make({ label: "Tên đăng nhập", required: true, readOnly: data.readOnly })
            const area = findChild(input, "captionMouseArea")
            compare(area.cursorShape, data.cursor)
            mouseClick(area)
            compare(field(input).activeFocus, data.focus)
        }

        function openMenu(input, x) {
            mouseClick(field(input), x === undefined ? 40 : x, 17, Qt.RightButton)
            const menu = menuOf(input) // built at the first right-click
            tryCompare(menu, "opened", true)
            return menu
        }

        function closeMenu(menu) {
            menu.close()
            tryCompare(menu, "visible", false)
        }

        function menuTexts(menu) {
            return [menu.itemAt(0).text, menu.itemAt(1).text, menu.itemAt(2).text, menu.itemAt(4).text]
        }

        function test_menu_texts_follow_language() {
            const input = make({ text: "abc" })
            const menu = openMenu(input)
            compare(menuTexts(menu), ["Cắt (Ctrl+X)", "Sao chép (Ctrl+C)", "Dán (Ctrl+V)", "Chọn tất cả (Ctrl+A)"])
            i18n.language = "en"
            compare(menuTexts(menu), ["Cut (Ctrl+X)", "Copy (Ctrl+C)", "Paste (Ctrl+V)", "Select All (Ctrl+A)"])
            i18n.language = "vi"
            compare(menu.itemAt(0).text, "Cắt (Ctrl+X)")
            closeMenu(menu)
        }

        // [cut, copy, paste, selectAll] enabled, by field state
        function test_menu_enabled_data() {
            return [
                { tag: "empty", props: {}, select: false, clip: "x", enabled: [false, false, true, false] },
                { tag: "text without selection", props: { text: "abc" }, select: false, clip: "x", enabled: [false, false, true, true] },
                { tag: "text selected", props: { text: "abc" }, select: true, clip: "x", enabled: [true, true, true, true] },
                { tag: "read-only selected", props: { text: "abc", readOnly: true }, select: true, clip: "x", enabled: [false, true, false, true] },
                { tag: "read-only empty", props: { readOnly: true }, select: false, clip: "x", enabled: [false, false, false, false] },
            ]
        }

        function test_menu_enabled(data) {
            clipboardProbe.write(data.clip)
            const input = make(data.props)
            if (data.select)
                field(input).selectAll()
            const menu = openMenu(input)
            const got = [menu.itemAt(0).enabled, menu.itemAt(1).enabled, menu.itemAt(2).enabled, menu.itemAt(4).enabled]
            compare(got, data.enabled)
            closeMenu(menu)
        }

        function test_menu_cut_paste_copy_select_all() {
            const input = make({ text: "hello world" })
            const f = field(input)
            f.select(0, 6)

            // Cut: the field's own edit report, then the menu's, same text
            let menu = openMenu(input)
            mouseClick(menu.itemAt(0))
            tryCompare(menu, "visible", false)
            verify(f.activeFocus, "focus back in the field")
            compare(input.text, "world")
            compare(clipboardProbe.read(), "hello ")
            compare(editedSpy.count, 2)
            compare(editedSpy.signalArguments[0][0], "world")
            compare(editedSpy.signalArguments[1][0], "world")

            // Paste at the start
            editedSpy.clear()
            f.cursorPosition = 0
            menu = openMenu(input, 2)
            f.cursorPosition = 0
            mouseClick(menu.itemAt(2))
            tryCompare(menu, "visible", false)
            compare(input.text, "hello world")
            compare(editedSpy.count, 2)
            compare(editedSpy.signalArguments[1][0], "hello world")

            // Select All, then Copy
            editedSpy.clear()
            menu = openMenu(input)
            mouseClick(menu.itemAt(4))
            tryCompare(menu, "visible", false)
            compare(f.selectedText, "hello world")
            clipboardProbe.write("-")
            menu = openMenu(input)
            mouseClick(menu.itemAt(1))
            tryCompare(menu, "visible", false)
            compare(clipboardProbe.read(), "hello world")
            compare(editedSpy.count, 0, "copy and select all edit nothing")
        }

        // Right-click focuses the field: once the menu closes, the keyboard
        // is back in it (read-only too), unless the user went elsewhere.
        function test_right_click_focus_data() {
            return [
                { tag: "editable, escape", props: { text: "abc" }, close: "escape", focus: true },
                { tag: "read-only, escape", props: { text: "abc", readOnly: true }, close: "escape", focus: true },
                { tag: "click elsewhere", props: { text: "abc" }, close: "elsewhere", focus: false },
            ]
        }

        function test_right_click_focus(data) {
            const input = make(data.props)
            const menu = openMenu(input)
            if (data.close === "escape")
                keyClick(Qt.Key_Escape)
            else
                mouseClick(otherField)
            tryCompare(menu, "visible", false)
            compare(field(input).activeFocus, data.focus)
            if (data.close === "elsewhere")
                verify(otherField.activeFocus, "the field clicked keeps the keyboard")
            if (data.focus) {
                verify(Qt.colorEqual(border(input).color, Theme.primary))
                compare(border(input).width, 2)
            }
        }

        function test_read_only_right_click() {
            const input = make({ text: "ADMIN", readOnly: true })
            const area = findChild(input, "contextMouseArea")
            compare(area.cursorShape, Qt.ArrowCursor)
            const menu = openMenu(input)
            mouseClick(menu.itemAt(4))
            tryCompare(menu, "visible", false)
            compare(field(input).selectedText, "ADMIN")
            clipboardProbe.write("-")
            const again = openMenu(input)
            mouseClick(again.itemAt(1))
            tryCompare(again, "visible", false)
            compare(clipboardProbe.read(), "ADMIN")
            compare(input.text, "ADMIN")
            verify(Qt.colorEqual(border(input).color, Theme.primary), "focus still shows")
        }

        // A masked password never reaches the clipboard; pasting works masked.
        function test_hidden_password_not_copied() {
            const input = make({ isPassword: true, text: "s3cret" })
            const f = field(input)
            clipboardProbe.write("before")
            f.selectAll()
            let menu = openMenu(input)
            mouseClick(menu.itemAt(1))
            tryCompare(menu, "visible", false)
            compare(clipboardProbe.read(), "before")

            f.selectAll()
            menu = openMenu(input)
            mouseClick(menu.itemAt(0))
            tryCompare(menu, "visible", false)
            compare(clipboardProbe.read(), "before")
            compare(input.text, "s3cret", "cut refused while masked")

            f.selectAll()
            keyClick(Qt.Key_C, Qt.ControlModifier)
            compare(clipboardProbe.read(), "before")

            // shown in clear: copy works
            input.showPassword = true
            f.selectAll()
            menu = openMenu(input)
            mouseClick(menu.itemAt(1))
            tryCompare(menu, "visible", false)
            compare(clipboardProbe.read(), "s3cret")

            // masked paste
            input.showPassword = false
            clipboardProbe.write("xyz")
            f.selectAll()
            menu = openMenu(input)
            mouseClick(menu.itemAt(2))
            tryCompare(menu, "visible", false)
            compare(input.text, "xyz")
        }

        function test_left_click_still_places_cursor() {
            const input = make({ text: "abcdef" })
            const f = field(input)
            mouseClick(f, f.width - 20, 17)
            verify(f.activeFocus)
            compare(f.cursorPosition, 6)
            const menu = menuOf(input) // built only when first asked for
            compare(menu ? menu.visible : false, false)
        }
    }
}
