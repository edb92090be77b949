import QtQuick
import QtTest
import VeskVaroravudERP

Item {
    id: root
    width: 640
    height: 240

    Component {
        id: buttonComponent
        VeskButton {}
    }

    Item {
        id: host
        anchors.fill: parent
    }

    SignalSpy { id: spyA; signalName: "clicked" }
    SignalSpy { id: spyB; signalName: "clicked" }

    function child(item, name) {
        return tc.findChild(item, name)
    }

    function make(props, parentItem) {
        const b = tc.createTemporaryObject(buttonComponent, parentItem || host, props || {})
        tc.verify(b, "button created")
        return b
    }

    // A shortcut that does repeat: proves the played-back key really
    // auto-repeats, so the button's single click is its own doing.
    property int repeatingHits: 0
    Shortcut {
        sequence: "F9"
        onActivated: root.repeatingHits++
    }

    TestCase {
        id: tc
        name: "VeskButton"
        when: windowShown

        function init() {
            spyA.clear()
            spyB.clear()
            root.forceActiveFocus()
        }

        function test_defaults() {
            const b = root.make()
            compare(b.variant, "primary")
            compare(b.implicitWidth, 24)
            compare(b.implicitHeight, 32)
            compare(b.width, 24)
            verify(Qt.colorEqual(root.child(b, "background").color, Theme.primaryDeep))
            compare(root.child(b, "label").visible, false)
            compare(root.child(b, "badge").visible, false)
            compare(root.child(b, "spinner").visible, false)
            spyA.target = b
            mouseClick(b)
            compare(spyA.count, 1)
        }

        function test_colours_data() {
            return [
                { tag: "primary", variant: "primary", rest: Theme.primaryDeep, hover: Theme.primary, press: Theme.primaryHover,
                  label: Theme.surface, hoverLabel: Theme.surface, border: 0 },
                { tag: "dark", variant: "dark", rest: Theme.textStrong, hover: Theme.textDark, press: Theme.textStrongPressed,
                  label: Theme.surface, hoverLabel: Theme.surface, border: 0 },
                { tag: "danger", variant: "danger", rest: Theme.dangerBright, hover: Theme.danger, press: Theme.dangerDeep,
                  label: Theme.surface, hoverLabel: Theme.surface, border: 0 },
                { tag: "outline", variant: "outline", rest: Theme.surface, hover: Theme.surfaceAlt, press: Theme.selection,
                  label: Theme.text, hoverLabel: Theme.primary, border: 1 },
                { tag: "secondary", variant: "secondary", rest: Theme.surfaceMuted, hover: Theme.borderLight, press: Theme.border,
                  label: Theme.text, hoverLabel: Theme.text, border: 0 },
            ]
        }

        function test_colours(data) {
            const b = root.make({ variant: data.variant, text: "Lưu", shortcut: "F2", width: 120 })
            const bg = root.child(b, "background")
            const label = root.child(b, "label")
            compare(bg.border.width, data.border)
            verify(Qt.colorEqual(bg.color, data.rest), "rest " + bg.color)
            verify(Qt.colorEqual(label.color, data.label))
            if (data.border)
                verify(Qt.colorEqual(bg.border.color, Theme.border))

            mouseMove(b, 10, 10)
            tryVerify(() => Qt.colorEqual(bg.color, data.hover), 1000, "hover " + bg.color)
            verify(Qt.colorEqual(label.color, data.hoverLabel))
            if (data.border)
                verify(Qt.colorEqual(bg.border.color, Theme.primary))

            mousePress(b, 10, 10)
            verify(Qt.colorEqual(bg.color, data.press), "pressed " + bg.color)
            verify(Qt.colorEqual(label.color, data.hoverLabel), "press leaves the label as hovered")
            mouseRelease(b, 10, 10)
            verify(Qt.colorEqual(bg.color, data.hover))

            // disabled greys fill and label only, whatever the pointer does
            b.disabled = true
            mouseMove(b, 12, 12)
            verify(Qt.colorEqual(bg.color, Theme.borderLight))
            verify(Qt.colorEqual(label.color, Theme.textFaint))
            compare(bg.border.width, data.border)
            compare(root.child(b, "badge").visible, true)
            mouseMove(root, 600, 200)
        }

        function test_badge_colours_data() {
            return [
                { tag: "primary", variant: "primary", fill: Theme.glass, text: Theme.surface, spin: Theme.surface },
                { tag: "secondary", variant: "secondary", fill: Theme.borderLight, text: Theme.textMuted },
                { tag: "outline", variant: "outline", fill: Theme.borderLight, text: Theme.textMuted },
            ]
        }

        function test_badge_colours(data) {
            const b = root.make({ variant: data.variant, shortcut: "F4" })
            const badge = root.child(b, "badge")
            verify(Qt.colorEqual(badge.color, data.fill), "badge " + badge.color)
            verify(Qt.colorEqual(root.child(b, "badgeText").color, data.text))
            compare(badge.height, 16)
            compare(badge.width, root.child(b, "badgeText").implicitWidth + 6)
        }

        // The row lays out on the next polish, so sizes are awaited.
        function test_implicit_width_follows_parts() {
            const b = root.make({ text: "Lưu", shortcut: "F2" })
            const label = root.child(b, "label")
            const badgeText = root.child(b, "badgeText")
            const withBadge = label.width + 6 + badgeText.width + 6 + 24
            tryCompare(b, "implicitWidth", withBadge)

            b.loading = true
            compare(root.child(b, "spinner").visible, true)
            compare(root.child(b, "badge").visible, false)
            tryCompare(b, "implicitWidth", 16 + 6 + label.width + 24)

            b.loading = false
            tryCompare(b, "implicitWidth", withBadge)

            b.text = ""
            tryCompare(b, "implicitWidth", badgeText.width + 6 + 24)
        }

        function test_content_centred_and_unclipped_data() {
            return [
                { tag: "22 px high with badge", props: { text: "Lưu", shortcut: "F2", buttonHeight: 22 } },
                { tag: "narrower than content", props: { text: "A rather long label", shortcut: "F5", width: 40 } },
            ]
        }

        function test_content_centred_and_unclipped(data) {
            const b = root.make(data.props)
            compare(b.clip, false)
            compare(root.child(b, "background").clip, false)
            const badge = root.child(b, "badge")
            const label = root.child(b, "label")
            const badgeMid = badge.mapToItem(b, 0, badge.height / 2).y
            const labelMid = label.mapToItem(b, 0, label.height / 2).y
            fuzzyCompare(badgeMid, b.height / 2, 0.51)
            fuzzyCompare(labelMid, b.height / 2, 0.51)
            const left = label.mapToItem(b, 0, 0).x
            const right = badge.mapToItem(b, badge.width, 0).x
            fuzzyCompare(left, b.width - right, 1)
            if (b.width < b.implicitWidth)
                verify(left < 0 && right > b.width, "content overflows both edges")
        }

        // Which inputs reach clicked(): mouse and key against each blocking state.
        function test_click_and_key_data() {
            return [
                { tag: "plain", props: {}, expect: 1 },
                { tag: "outline variant", props: { variant: "outline" }, expect: 1 },
                { tag: "disabled", props: { disabled: true }, expect: 0 },
                { tag: "loading", props: { loading: true }, expect: 0 },
                { tag: "disabled and loading", props: { disabled: true, loading: true }, expect: 0 },
                { tag: "enabled false", props: { enabled: false }, expect: 0 },
                { tag: "ancestor disabled", parentProps: { enabled: false }, props: {}, expect: 0 },
                { tag: "ancestor hidden", parentProps: { visible: false }, props: {}, expect: 0, noMouse: true },
                { tag: "hidden", props: { visible: false }, expect: 0, noMouse: true },
            ]
        }

        Component {
            id: wrapperComponent
            Item { anchors.fill: parent }
        }

        function test_click_and_key(data) {
            const wrapper = createTemporaryObject(wrapperComponent, host, data.parentProps || {})
            const props = Object.assign({ text: "Lưu", shortcut: "F2", width: 100, height: 30 }, data.props)
            const b = root.make(props, wrapper)
            spyA.target = b
            if (!data.noMouse) {
                mouseClick(b)
                compare(spyA.count, data.expect, "mouse")
                // right button never clicks
                mouseClick(b, 5, 5, Qt.RightButton)
                compare(spyA.count, data.expect, "right button")
            }
            spyA.clear()
            keyClick(Qt.Key_F2)
            compare(spyA.count, data.expect, "key")
            // a key of another button does nothing here
            keyClick(Qt.Key_F3)
            compare(spyA.count, data.expect)
        }

        function test_loading_ends_restores_click_and_key() {
            const b = root.make({ text: "Lưu", shortcut: "F2", loading: true, width: 100 })
            spyA.target = b
            mouseClick(b)
            keyClick(Qt.Key_F2)
            compare(spyA.count, 0)
            b.loading = false
            compare(root.child(b, "badge").visible, true)
            mouseClick(b)
            keyClick(Qt.Key_F2)
            compare(spyA.count, 2)
        }

        function test_empty_shortcut_has_no_key() {
            const b = root.make({ text: "Lưu", width: 100 })
            spyA.target = b
            compare(root.child(b, "badge").visible, false)
            keyClick(Qt.Key_F2)
            compare(spyA.count, 0)
        }

        function test_never_takes_focus() {
            const b = root.make({ text: "Lưu", shortcut: "F2", width: 100 })
            spyA.target = b
            mouseClick(b)
            compare(b.activeFocus, false)
            compare(b.activeFocusOnTab, false)
            b.forceActiveFocus()
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            compare(spyA.count, 1, "only the mouse click counted")
        }

        // Two shown, enabled buttons with one key: neither clicks until one
        // of them leaves (hidden, disabled, busy, enabled false, destroyed).
        function test_ambiguous_shortcut_data() {
            return [
                { tag: "second hidden", change: { visible: false } },
                { tag: "second enabled false", change: { enabled: false } },
                { tag: "second disabled", change: { disabled: true } },
                { tag: "second loading", change: { loading: true } },
                { tag: "second shortcut cleared", change: { shortcut: "" } },
                { tag: "second destroyed", destroy: true },
            ]
        }

        function test_ambiguous_shortcut(data) {
            const a = root.make({ text: "A", shortcut: "F2", x: 0 })
            const b = root.make({ text: "B", shortcut: "F2", x: 200 })
            spyA.target = a
            spyB.target = b
            keyClick(Qt.Key_F2)
            keyClick(Qt.Key_F2)
            compare(spyA.count, 0)
            compare(spyB.count, 0)

            if (data.destroy) {
                b.destroy()
                wait(0)
            } else {
                for (const key in data.change)
                    b[key] = data.change[key]
            }
            keyClick(Qt.Key_F2)
            compare(spyA.count, 1)
            if (!data.destroy)
                compare(spyB.count, 0)

            if (!data.destroy) {
                // back to two contenders: ambiguous again
                for (const key in data.change)
                    b[key] = ({ visible: true, enabled: true, disabled: false, loading: false, shortcut: "F2" })[key]
                keyClick(Qt.Key_F2)
                compare(spyA.count, 1)
                compare(spyB.count, 0)
            }
        }

        function test_held_key_clicks_once() {
            const b = root.make({ text: "Lưu", shortcut: "F2" })
            spyA.target = b
            root.repeatingHits = 0

            keyPress(Qt.Key_F9)
            for (let i = 0; i < 3; ++i)
                verify(testSupport.keyPress(root, Qt.Key_F9, true))
            keyRelease(Qt.Key_F9)
            compare(root.repeatingHits, 4, "the played-back key repeats")

            keyPress(Qt.Key_F2)
            for (let i = 0; i < 3; ++i)
                testSupport.keyPress(root, Qt.Key_F2, true)
            keyRelease(Qt.Key_F2)
            compare(spyA.count, 1)
        }

        function test_spinner_turns_only_while_loading() {
            const b = root.make({ text: "Lưu", loading: true })
            const spinner = root.child(b, "spinner")
            tryVerify(() => spinner.angle > 0, 1000)
            b.loading = false
            const stopped = spinner.angle
            wait(100)
            compare(spinner.angle, stopped, "stops where it is")
            b.loading = true
            verify(spinner.angle < stopped || stopped < 45, "starts again from 0")
        }

        // White spinner on a filled button, blue on a light one, also while
        // disabled; sampled all round the ring, since it turns.
        function test_spinner_pixels_data() {
            return [
                { tag: "primary", variant: "primary", ring: Theme.surface },
                { tag: "danger", variant: "danger", ring: Theme.surface },
                { tag: "secondary", variant: "secondary", ring: Theme.primary },
                { tag: "outline", variant: "outline", ring: Theme.primary },
                { tag: "primary disabled", variant: "primary", disabled: true, ring: Theme.surface },
            ]
        }

        function near(a, b) {
            const c = typeof b === "string" ? Qt.color(b) : b
            return Math.abs(a.r - c.r) < 0.08 && Math.abs(a.g - c.g) < 0.08 && Math.abs(a.b - c.b) < 0.08
        }

        function test_spinner_pixels(data) {
            const b = root.make({ variant: data.variant, loading: true, disabled: !!data.disabled, width: 60 })
            const spinner = root.child(b, "spinner")
            tryVerify(() => spinner.mapToItem(b, 0, 0).x > 0, 1000, "row laid out")
            wait(50)
            const centre = spinner.mapToItem(b, 8, 8)
            const img = grabImage(b)
            let hits = 0
            for (let a = 0; a < 360; a += 10) {
                const x = Math.round(centre.x + 6 * Math.cos(a * Math.PI / 180))
                const y = Math.round(centre.y + 6 * Math.sin(a * Math.PI / 180))
                if (near(img.pixel(x, y), data.ring))
                    ++hits
            }
            verify(hits >= 8, "ring drawn in " + data.ring + " (" + hits + " samples)")
            verify(!near(img.pixel(Math.round(centre.x), Math.round(centre.y)), data.ring), "hollow centre")
        }
    }
}
