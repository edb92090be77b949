import QtQuick
import QtTest
import VeskVaroravudERP

// Icons are checked by sampling pixels where a shape must or must not be,
// not by comparing images: antialiasing differs between platforms.
Rectangle {
    id: root
    width: 400
    height: 200
    color: "#ffffff"

    Component {
        id: iconComponent
        VeskVectorIcon {}
    }

    TestCase {
        id: tc
        name: "VeskVectorIcon"
        when: windowShown

        readonly property int side: 40

        function make(props) {
            const icon = createTemporaryObject(iconComponent, root, Object.assign({ x: 20, y: 20 }, props))
            verify(icon)
            return icon
        }

        // How close the darkest-in-colour pixel of a 3x3 patch comes to the
        // icon colour: 1 at full coverage, 0 on white.
        function coverage(img, icon, fx, fy, colour) {
            const c = Qt.color(colour)
            const cx = Math.round(fx * icon.width)
            const cy = Math.round(fy * icon.height)
            let best = 0
            for (let dx = -1; dx <= 1; ++dx) {
                for (let dy = -1; dy <= 1; ++dy) {
                    const x = cx + dx, y = cy + dy
                    if (x < 0 || y < 0 || x >= img.width || y >= img.height)
                        continue
                    const p = img.pixel(x, y)
                    // distance from white along the way to the icon colour
                    const span = (1 - c.r) + (1 - c.g) + (1 - c.b)
                    const got = (1 - p.r) + (1 - p.g) + (1 - p.b)
                    best = Math.max(best, span > 0 ? got / span : 0)
                }
            }
            return best
        }

        function hasInk(img) {
            for (let y = 0; y < img.height; ++y)
                for (let x = 0; x < img.width; ++x)
                    if (!Qt.colorEqual(img.pixel(x, y), "#ffffff"))
                        return true
            return false
        }

        // The canvas paints asynchronously: wait until something shows.
        function rendered(icon) {
            let img
            tryVerify(() => { img = grabImage(icon); return hasInk(img) }, 2000, "icon painted")
            return img
        }

        function test_defaults() {
            const icon = make({})
            compare(icon.name, "search")
            compare(icon.size, 14)
            compare(icon.width, 14)
            compare(icon.height, 14)
            verify(Qt.colorEqual(icon.color, Theme.textMuted))
            compare(icon.filled, false)
            const img = rendered(icon)
            verify(coverage(img, icon, 0.70, 0.42, icon.color) > 0.5, "magnifier ring drawn")
        }

        // on: points lying on a shape; off: points every shape of the icon avoids
        function test_shapes_data() {
            return [
                { tag: "search", on: [[0.70, 0.42], [0.14, 0.42], [0.75, 0.75]], off: [[0.42, 0.42], [0.85, 0.15]] },
                { tag: "close", on: [[0.5, 0.5], [0.3, 0.3], [0.7, 0.3]], off: [[0.5, 0.25], [0.25, 0.5]] },
                { tag: "chevron-left", on: [[0.35, 0.5], [0.5, 0.35]], off: [[0.65, 0.5], [0.2, 0.5]] },
                { tag: "chevron-right", on: [[0.65, 0.5], [0.5, 0.35]], off: [[0.35, 0.5], [0.8, 0.5]] },
                { tag: "chevron-down", on: [[0.5, 0.65], [0.35, 0.5]], off: [[0.5, 0.35], [0.5, 0.8]] },
                { tag: "chevron-up", on: [[0.5, 0.35], [0.35, 0.5]], off: [[0.5, 0.65], [0.5, 0.2]] },
                { tag: "check", on: [[0.42, 0.76], [0.62, 0.50], [0.31, 0.64]], off: [[0.3, 0.3], [0.7, 0.8]] },
                { tag: "key", on: [[0.16, 0.45], [0.65, 0.45], [0.72, 0.62], [0.85, 0.62]], off: [[0.38, 0.45], [0.78, 0.62], [0.65, 0.25]] },
                { tag: "logout", on: [[0.25, 0.5], [0.4, 0.2], [0.4, 0.8], [0.6, 0.5], [0.77, 0.42]], off: [[0.4, 0.35], [0.35, 0.5], [0.7, 0.8]] },
                { tag: "update", on: [[0.18, 0.5], [0.5, 0.18], [0.5, 0.82], [0.85, 0.28]], off: [[0.86, 0.5], [0.5, 0.5]] },
                { tag: "user", on: [[0.5, 0.15], [0.3, 0.35], [0.5, 0.52], [0.12, 0.9]], off: [[0.5, 0.35], [0.5, 0.75], [0.1, 0.5]] },
                { tag: "database", on: [[0.5, 0.16], [0.5, 0.40], [0.15, 0.5], [0.85, 0.5], [0.5, 0.84]], off: [[0.5, 0.5], [0.5, 0.28], [0.05, 0.5]] },
                { tag: "api", on: [[0.25, 0.5], [0.48, 0.2], [0.53, 0.5], [0.58, 0.8], [0.78, 0.5]], off: [[0.25, 0.3], [0.78, 0.7], [0.4, 0.8]] },
                { tag: "filter", on: [[0.5, 0.2], [0.58, 0.7], [0.42, 0.65], [0.28, 0.37]], off: [[0.5, 0.35], [0.5, 0.65], [0.1, 0.8]] },
                { tag: "excel", on: [[0.18, 0.3], [0.82, 0.7], [0.5, 0.48], [0.34, 0.48], [0.5, 0.66]], off: [[0.34, 0.33], [0.66, 0.66], [0.1, 0.1]] },
            ]
        }

        function test_shapes(data) {
            const icon = make({ name: data.tag, size: side, color: "#dc2626" })
            const img = rendered(icon)
            for (const p of data.on)
                verify(coverage(img, icon, p[0], p[1], icon.color) > 0.5, "drawn at " + p)
            for (const p of data.off)
                verify(coverage(img, icon, p[0], p[1], icon.color) < 0.15, "empty at " + p)
        }

        function test_unknown_name_draws_nothing_data() {
            return [ { tag: "empty", name: "" }, { tag: "folder", name: "folder" }, { tag: "case differs", name: "Search" } ]
        }

        // Drawn first, so that the blank result is a repaint, not a canvas
        // that has not painted yet.
        function test_unknown_name_draws_nothing(data) {
            const icon = make({ name: "excel", size: 24, color: "#0f172a" })
            rendered(icon)
            icon.name = data.name
            compare(icon.width, 24)
            compare(icon.height, 24)
            tryVerify(() => !hasInk(grabImage(icon)), 2000, "transparent square")
        }

        function test_filled_data() {
            return [
                { tag: "filter filled", name: "filter", filled: true, inside: 0.9 },
                { tag: "filter outline", name: "filter", filled: false, inside: 0.0 },
                { tag: "search ignores filled", name: "search", filled: true, inside: 0.0 },
                { tag: "excel ignores filled", name: "excel", filled: true, inside: 0.0 },
            ]
        }

        function test_filled(data) {
            const icon = make({ name: data.name, size: side, color: "#2563eb", filled: data.filled })
            const img = rendered(icon)
            // inside the funnel's bowl / the magnifier's lens / an excel cell
            const probe = data.name === "search" ? [0.42, 0.42] : data.name === "excel" ? [0.34, 0.33] : [0.5, 0.35]
            const got = coverage(img, icon, probe[0], probe[1], icon.color)
            if (data.inside > 0)
                verify(got > data.inside, "solid inside: " + got)
            else
                verify(got < 0.15, "hollow inside: " + got)
        }

        function test_colour_change_redraws() {
            const icon = make({ name: "close", size: side, color: "#dc2626" })
            let img = rendered(icon)
            verify(coverage(img, icon, 0.5, 0.5, "#dc2626") > 0.5)
            icon.color = "#16a34a"
            tryVerify(() => {
                img = grabImage(icon)
                const p = img.pixel(20, 20)
                return p.g > p.r
            }, 1000, "redrawn in green")
        }

        function test_name_and_filled_change_redraw() {
            const icon = make({ name: "close", size: side, color: "#dc2626" })
            verify(coverage(rendered(icon), icon, 0.5, 0.5, icon.color) > 0.5)
            icon.name = "filter"
            tryVerify(() => coverage(grabImage(icon), icon, 0.5, 0.5, icon.color) < 0.15, 1000, "cross gone")
            icon.filled = true
            tryVerify(() => coverage(grabImage(icon), icon, 0.5, 0.35, icon.color) > 0.9, 1000, "funnel filled")
        }

        // Scaling keeps proportions and the stroke width in pixels: the
        // horizontal stroke of "api" stays about 1.5 px thick at any size.
        function test_size_change_keeps_line_width_data() {
            return [
                { tag: "api 48", name: "api", size: 48, fx: 0.25, maxRows: 3 },
                { tag: "check 48 (2 px)", name: "check", size: 48, fx: 0.31, maxRows: 4 },
            ]
        }

        function strokeRows(img, x) {
            let rows = 0
            for (let y = 0; y < img.height; ++y) {
                const p = img.pixel(x, y)
                if ((1 - p.g) > 0.3)
                    ++rows
            }
            return rows
        }

        function test_size_change_keeps_line_width(data) {
            const icon = make({ name: data.name, size: 14, color: "#dc2626" })
            rendered(icon)
            icon.size = data.size
            compare(icon.width, data.size)
            compare(icon.height, data.size)
            const x = Math.round(data.fx * data.size)
            // a stretched old image would show a stroke about 3.4 times thicker
            tryVerify(() => {
                const img = grabImage(icon)
                const rows = strokeRows(img, x)
                return img.width === data.size && rows >= 1 && rows <= data.maxRows
            }, 2000, "repainted at the new scale with the same line width")
        }
    }
}
