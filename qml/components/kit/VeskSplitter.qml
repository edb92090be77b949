import QtQuick
import VeskVaroravudERP

// The bar between two panels: a list and the form beside it, or (vertical)
// a form above a list. A drag proposes a new share for the first panel and
// stops where either panel would pass its minimum.
Rectangle {
    id: splitter

    // The first panel's width (its height when vertical) and the room both share.
    required property real firstSize
    required property real totalSize
    property real firstMinimum: 350
    property real secondMinimum: 340
    property bool vertical: false
    property bool hidden: false

    signal ratioProposed(real ratio)

    // The first panel's share after a drag to `newSize`, or -1 past a limit.
    function ratioFor(newSize) {
        if (splitter.totalSize <= 0 || newSize < splitter.firstMinimum
                || newSize > splitter.totalSize - splitter.secondMinimum)
            return -1
        return newSize / splitter.totalSize
    }

    width: splitter.vertical ? parent.width : (splitter.hidden ? 0 : 5)
    height: splitter.vertical ? (splitter.hidden ? 0 : 5) : parent.height
    visible: !splitter.hidden
    z: 5
    color: dragArea.containsMouse || dragArea.pressed ? Theme.primary : Theme.borderLight

    // The grab zone is the bar widened on both sides, above both panels.
    MouseArea {
        id: dragArea
        objectName: "splitterDragArea"
        property real pressAt: 0
        x: splitter.vertical ? -2 : -3
        y: splitter.vertical ? -2 : 0
        width: parent.width + (splitter.vertical ? 4 : 6)
        height: parent.height + (splitter.vertical ? 4 : 0)
        hoverEnabled: true
        cursorShape: splitter.vertical ? Qt.SplitVCursor : Qt.SplitHCursor
        onPressed: mouse => dragArea.pressAt = splitter.vertical ? mouse.y : mouse.x
        onPositionChanged: mouse => {
            if (!dragArea.pressed)
                return
            const moved = (splitter.vertical ? mouse.y : mouse.x) - dragArea.pressAt
            const ratio = splitter.ratioFor(splitter.firstSize + moved)
            if (ratio >= 0)
                splitter.ratioProposed(ratio)
        }
    }
}
