import QtQuick

import VeskVaroravudERP
// The eye at the right end of a password field: an open eye while the text
// shows in clear, a struck-through one while it is masked. A click asks to
// switch.
Item {
    id: eye

    required property bool shown

    signal toggled()

    width: 24
    height: 24

    onShownChanged: eyeCanvas.requestPaint()

    MouseArea {
        id: eyeMouseArea
        objectName: "eyeMouseArea"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: eye.toggled()
        onContainsMouseChanged: eyeCanvas.requestPaint()
    }

    Canvas {
        id: eyeCanvas
        objectName: "eyeCanvas"
        width: 20
        height: 20
        anchors.centerIn: parent

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            const colour = eyeMouseArea.containsMouse ? Theme.textStrong : Theme.textSubtle
            ctx.strokeStyle = colour
            ctx.fillStyle = colour
            ctx.lineWidth = 1.6
            ctx.lineCap = "round"
            ctx.lineJoin = "round"

            ctx.beginPath()
            ctx.moveTo(2.5, 10)
            ctx.quadraticCurveTo(10, 4, 17.5, 10)
            ctx.stroke()

            ctx.beginPath()
            ctx.moveTo(2.5, 10)
            ctx.quadraticCurveTo(10, 16, 17.5, 10)
            ctx.stroke()

            ctx.beginPath()
            ctx.arc(10, 10, 2.5, 0, 2 * Math.PI, false)
            if (eye.shown)
                ctx.fill()
            else
                ctx.stroke()

            if (!eye.shown) {
                ctx.beginPath()
                ctx.moveTo(3.5, 3.5)
                ctx.lineTo(16.5, 16.5)
                ctx.stroke()
            }
        }
    }
}
