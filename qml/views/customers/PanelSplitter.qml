import QtQuick
import VeskVaroravudERP
import "customerlogic.js" as Logic

// The divider between the list and the form. A drag proposes a new split
// ratio and stops where either side would pass its minimum width.
Rectangle {
    id: splitter

    required property bool hidden
    required property real listWidth
    required property real totalWidth

    signal ratioProposed(real ratio)

    width: splitter.hidden ? 0 : 5
    visible: !splitter.hidden
    color: dragArea.containsMouse || dragArea.dragActive ? Theme.primary : Theme.borderLight

    MouseArea {
        id: dragArea
        objectName: "splitterDragArea"
        property bool dragActive: false
        property real startMouseX: 0
        x: -3
        width: parent.width + 6
        height: parent.height
        hoverEnabled: true
        cursorShape: Qt.SplitHCursor
        onPressed: mouse => {
            dragActive = true
            startMouseX = mouse.x
        }
        onPositionChanged: mouse => {
            if (!dragActive)
                return
            const ratio = Logic.draggedRatio(splitter.listWidth, mouse.x - startMouseX, splitter.totalWidth)
            if (ratio >= 0)
                splitter.ratioProposed(ratio)
        }
        onReleased: dragActive = false
        onCanceled: dragActive = false
    }
}
