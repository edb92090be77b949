import QtQuick

import VeskVaroravudERP
// The turning arc of a busy button; the button builds it the first time it is
// busy. Each run starts the turn again from 0 and stopping leaves it where
// it is.
Canvas {
    id: ring

    property bool running: false
    property color ringColor: Theme.surface
    property real angle  // 0 until the first turn

    width: 16
    height: 16

    onAngleChanged: requestPaint()
    onRingColorChanged: requestPaint()

    NumberAnimation on angle {
        from: 0
        to: 360
        duration: 800
        easing.type: Easing.Linear
        loops: Animation.Infinite
        running: ring.running
    }

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        ctx.clearRect(0, 0, width, height)
        ctx.lineWidth = 2.2
        ctx.lineCap = "round"
        ctx.strokeStyle = ring.ringColor
        ctx.translate(8, 8)
        ctx.rotate(ring.angle * Math.PI / 180)
        ctx.beginPath()
        ctx.arc(0, 0, 6, 0, 1.5 * Math.PI, false)
        ctx.stroke()
    }
}
