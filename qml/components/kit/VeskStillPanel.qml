import QtQuick
import VeskVaroravudERP

// A panel whose content changes only while it is worked in (a record's form
// beside a list), kept as one texture: it holds a few hundred nodes, and
// without the layer every frame of the list beside it (each search
// keystroke, each scroll step) drew them all again. The software renderer
// repaints only what changed anyway, and its text drawn into a layer comes
// out heavier, so there the panel is drawn directly.
Rectangle {
    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
    // Whole pixels: a panel's size is often a fraction of its parent's, and
    // a texture stretched over a fractional size would move rows by a pixel.
    // Rounded down: the picture is drawn without blending, so a row or
    // column of it past the panel's edge, which nothing paints, would show
    // as a black line.
    layer.sourceRect: Qt.rect(0, 0, Math.floor(width), Math.floor(height))
    // The panel is opaque (square corners, an opaque colour): its picture
    // replaces what lies under it instead of being blended with it, which a
    // software renderer pays for pixel by pixel.
    layer.effect: ShaderEffect {
        blending: false
    }
    color: Theme.surface
}
