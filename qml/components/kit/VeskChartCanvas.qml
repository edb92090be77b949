import QtQuick

// A canvas that starts each paint blank and repaints when resized; `draw`
// paints the chart with the context (width and height are the canvas's).
Canvas {
    id: canvas

    signal draw(var ctx)

    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        ctx.clearRect(0, 0, width, height)
        canvas.draw(ctx)
    }
}
