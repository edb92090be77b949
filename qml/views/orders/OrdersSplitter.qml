import QtQuick

import VeskVaroravudERP
// The bar between the form and the list. Its grab zone is the bar widened by
// 2 px on every side and lies above both panels; a drag proposes a new form
// height, taken as the view's split ratio while the form keeps 240 px and
// the list 160 px.
Rectangle {
    id: bar

    // Height of the area the form and the list share.
    required property real bodyHeight
    required property real formHeight

    signal ratioChosen(real ratio)

    objectName: "verticalSplitter"
    height: 5
    z: 10
    color: splitterMouse.containsMouse || splitterMouse.dragActive ? Theme.primary : Theme.borderLight

    MouseArea {
        id: splitterMouse
        objectName: "splitterMouse"
        property bool dragActive: false
        property real startMouseY: 0
        x: -2
        y: -2
        width: bar.width + 4
        height: bar.height + 4
        hoverEnabled: true
        cursorShape: Qt.SplitVCursor
        onPressed: mouse => {
            dragActive = true
            startMouseY = mouse.y
        }
        onPositionChanged: mouse => {
            if (!dragActive)
                return
            const proposal = bar.formHeight + (mouse.y - startMouseY)
            if (proposal >= 240 && proposal <= bar.bodyHeight - 160 && bar.bodyHeight > 0)
                bar.ratioChosen(proposal / bar.bodyHeight)
        }
        onReleased: dragActive = false
        onCanceled: dragActive = false
    }
}
