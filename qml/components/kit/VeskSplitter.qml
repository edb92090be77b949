import QtQuick
import VeskVaroravudERP

// The bar between a list and the form beside it. A drag proposes a new
// share of the width for the list and stops where either side would pass
// its minimum width.
Rectangle {
    id: splitter

    required property real listWidth
    required property real totalWidth
    property real listMinimum: 350
    property real formMinimum: 340
    property bool hidden: false

    signal ratioProposed(real ratio)

    // The list's share after a drag to `newWidth`, or -1 past a limit.
    function ratioFor(newWidth) {
        if (splitter.totalWidth <= 0 || newWidth < splitter.listMinimum
                || newWidth > splitter.totalWidth - splitter.formMinimum)
            return -1
        return newWidth / splitter.totalWidth
    }

    width: splitter.hidden ? 0 : 5
    visible: !splitter.hidden
    z: 5
    color: dragArea.containsMouse || dragArea.pressed ? Theme.primary : Theme.borderLight

    MouseArea {
        id: dragArea
        objectName: "splitterDragArea"
        property real pressX: 0
        x: -3
        width: parent.width + 6
        height: parent.height
        hoverEnabled: true
        cursorShape: Qt.SplitHCursor
        onPressed: mouse => dragArea.pressX = mouse.x
        onPositionChanged: mouse => {
            if (!dragArea.pressed)
                return
            const ratio = splitter.ratioFor(splitter.listWidth + mouse.x - dragArea.pressX)
            if (ratio >= 0)
                splitter.ratioProposed(ratio)
        }
    }
}
