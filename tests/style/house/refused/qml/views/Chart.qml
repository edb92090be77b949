import QtQuick

// A canvas font sized in its text, as the check must refuse it.
Canvas {
    onPaint: {
        const ctx = getContext("2d")
        ctx.font = "bold 10px sans-serif"
    }
}
