import QtQuick
import QtTest
import VeskVaroravudERP

// The panel's picture covers whole pixels and never reaches past the panel:
// it is drawn without blending, so a row past the edge would be black.
Item {
    width: 400
    height: 300

    VeskStillPanel {
        id: panel
    }

    TestCase {
        name: "VeskStillPanel"

        function test_pictureStaysInside_data() {
            return [
                { tag: "whole", width: 200, height: 100 },
                { tag: "fraction below a half", width: 200.3, height: 100.4 },
                { tag: "fraction above a half", width: 200.7, height: 100.6 }
            ]
        }
        function test_pictureStaysInside(data) {
            panel.width = data.width
            panel.height = data.height
            const r = panel.layer.sourceRect
            compare(r.x, 0)
            compare(r.y, 0)
            compare(r.width, Math.floor(data.width))
            compare(r.height, Math.floor(data.height))
            verify(r.width <= panel.width && r.height <= panel.height)
        }
    }
}
