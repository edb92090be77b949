import QtQuick
import VeskVaroravudERP
import "userslogic.js" as Users

// The bar between the staff table and the form; dragging it sets the ratio.
Rectangle {
    id: splitter

    required property real leftWidth
    required property real totalWidth

    signal ratioChosen(real ratio)

    width: 5
    z: 10
    color: dragArea.containsMouse || dragArea.pressed ? Theme.primary : Theme.borderLight

    MouseArea {
        id: dragArea
        property real pressX: 0
        anchors.fill: parent
        anchors.leftMargin: -3
        anchors.rightMargin: -3
        hoverEnabled: true
        cursorShape: Qt.SplitHCursor
        onPressed: mouse => dragArea.pressX = mouse.x
        onPositionChanged: mouse => {
            if (!dragArea.pressed)
                return
            const ratio = Users.dragRatio(splitter.leftWidth + (mouse.x - dragArea.pressX), splitter.totalWidth)
            if (ratio !== null)
                splitter.ratioChosen(ratio)
        }
    }
}
