import QtQuick

import VeskVaroravudERP
// The kit's line icons, drawn by name so they scale to any size and colour
// without image files. Line widths stay in pixels at every size.
Item {
    id: root

    property string name: "search"
    property int size: 14
    property color color: Theme.textMuted
    property bool filled: false

    width: size
    height: size

    onColorChanged: canvas.requestPaint()
    onNameChanged: canvas.requestPaint()
    onFilledChanged: canvas.requestPaint()

    Canvas {
        id: canvas
        anchors.fill: parent
        renderTarget: Canvas.Image

        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        // A paint asked for while hidden (an icon of a view in another's
        // sub-tab) is not done: painted when shown.
        onVisibleChanged: if (visible) requestPaint()

        function polyline(ctx, points) {
            ctx.moveTo(points[0][0], points[0][1])
            for (let i = 1; i < points.length; ++i)
                ctx.lineTo(points[i][0], points[i][1])
        }

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            ctx.strokeStyle = root.color
            ctx.fillStyle = root.color
            ctx.lineWidth = 1.5
            ctx.lineCap = "round"
            ctx.lineJoin = "round"

            const w = width
            const h = height
            const pt = (a, b) => [a * w, b * h]

            switch (root.name) {
            case "search": {
                const r = 0.28 * w
                ctx.beginPath()
                ctx.arc(0.42 * w, 0.42 * h, r, 0, 2 * Math.PI, false)
                ctx.stroke()
                ctx.beginPath()
                polyline(ctx, [[0.42 * w + 0.7 * r, 0.42 * h + 0.7 * r], pt(0.88, 0.88)])
                ctx.stroke()
                break
            }
            case "close": {
                const p = 0.25
                ctx.beginPath()
                polyline(ctx, [pt(p, p), pt(1 - p, 1 - p)])
                polyline(ctx, [pt(1 - p, p), pt(p, 1 - p)])
                ctx.stroke()
                break
            }
            case "chevron-left":
                ctx.beginPath()
                polyline(ctx, [pt(0.65, 0.20), pt(0.35, 0.50), pt(0.65, 0.80)])
                ctx.stroke()
                break
            case "chevron-right":
                ctx.beginPath()
                polyline(ctx, [pt(0.35, 0.20), pt(0.65, 0.50), pt(0.35, 0.80)])
                ctx.stroke()
                break
            case "chevron-down":
                ctx.beginPath()
                polyline(ctx, [pt(0.20, 0.35), pt(0.50, 0.65), pt(0.80, 0.35)])
                ctx.stroke()
                break
            case "chevron-up":
                ctx.beginPath()
                polyline(ctx, [pt(0.20, 0.65), pt(0.50, 0.35), pt(0.80, 0.65)])
                ctx.stroke()
                break
            case "check":
                ctx.lineWidth = 2
                ctx.beginPath()
                polyline(ctx, [pt(0.20, 0.52), pt(0.42, 0.76), pt(0.82, 0.24)])
                ctx.stroke()
                break
            case "key":
                ctx.beginPath()
                ctx.arc(0.38 * w, 0.45 * h, 0.22 * w, 0, 2 * Math.PI, false)
                ctx.stroke()
                ctx.beginPath()
                polyline(ctx, [pt(0.58, 0.45), pt(0.85, 0.45)])
                polyline(ctx, [pt(0.72, 0.45), pt(0.72, 0.68)])
                polyline(ctx, [pt(0.85, 0.45), pt(0.85, 0.68)])
                ctx.stroke()
                break
            case "logout":
                ctx.beginPath()
                polyline(ctx, [pt(0.55, 0.20), pt(0.25, 0.20), pt(0.25, 0.80), pt(0.55, 0.80)])
                ctx.stroke()
                ctx.beginPath()
                polyline(ctx, [pt(0.45, 0.50), pt(0.85, 0.50)])
                polyline(ctx, [pt(0.70, 0.35), pt(0.85, 0.50), pt(0.70, 0.65)])
                ctx.stroke()
                break
            case "update":
                ctx.beginPath()
                ctx.arc(0.5 * w, 0.5 * h, 0.32 * w, 0.2 * Math.PI, 1.8 * Math.PI, false)
                ctx.stroke()
                ctx.beginPath()
                polyline(ctx, [pt(0.72, 0.18), pt(0.85, 0.28), pt(0.75, 0.42)])
                ctx.stroke()
                break
            case "user":
                ctx.beginPath()
                ctx.arc(0.5 * w, 0.35 * h, 0.2 * w, 0, 2 * Math.PI, false)
                ctx.stroke()
                ctx.beginPath()
                ctx.arc(0.5 * w, 0.9 * h, 0.38 * w, Math.PI, 2 * Math.PI, false)
                ctx.stroke()
                break
            case "database":
                ctx.beginPath()
                ctx.ellipse(0.15 * w, 0.16 * h, 0.70 * w, 0.24 * h)
                ctx.stroke()
                ctx.beginPath()
                polyline(ctx, [pt(0.15, 0.28), pt(0.15, 0.72)])
                ctx.ellipse(0.15 * w, 0.60 * h, 0.70 * w, 0.24 * h)
                polyline(ctx, [pt(0.85, 0.28), pt(0.85, 0.72)])
                ctx.stroke()
                break
            case "api":
                ctx.beginPath()
                polyline(ctx, [pt(0.15, 0.50), pt(0.35, 0.50), pt(0.48, 0.20),
                               pt(0.58, 0.80), pt(0.70, 0.50), pt(0.85, 0.50)])
                ctx.stroke()
                break
            case "filter":
                ctx.lineWidth = 1.35
                ctx.beginPath()
                polyline(ctx, [pt(0.14, 0.20), pt(0.86, 0.20), pt(0.58, 0.54), pt(0.58, 0.84),
                               pt(0.42, 0.76), pt(0.42, 0.54)])
                ctx.closePath()
                if (root.filled)
                    ctx.fill()
                ctx.stroke()
                break
            case "excel":
                ctx.strokeRect(0.18 * w, 0.18 * h, 0.64 * w, 0.64 * h)
                ctx.beginPath()
                polyline(ctx, [pt(0.18, 0.48), pt(0.82, 0.48)])
                polyline(ctx, [pt(0.50, 0.18), pt(0.50, 0.82)])
                ctx.stroke()
                break
            default:
                break
            }
        }
    }
}
