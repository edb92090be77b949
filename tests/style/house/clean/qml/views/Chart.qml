import QtQuick
import VeskVaroravudERP

// A canvas font sized by Theme role.
Canvas {
    onPaint: {
        const ctx = getContext("2d")
        ctx.font = "bold " + Theme.fontCaption + "px sans-serif"
    }
}
