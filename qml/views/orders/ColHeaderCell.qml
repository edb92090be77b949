import QtQuick

import VeskVaroravudERP
// Header cell of the charge grids. Its drag handle straddles the right edge
// and asks for the column to be resized; the width itself lives in the shared
// width map, so both grids follow.
Item {
    id: cell

    property string colKey: ""
    property string title: ""
    property int colWidth: 70
    property int align: Text.AlignLeft
    property color textColor: Theme.textMuted
    property bool resizable: true

    signal resizeRequested(string key, int delta)

    width: colWidth

    Text {
        anchors.fill: parent
        anchors.leftMargin: 3
        anchors.rightMargin: 4
        text: cell.title
        font.pixelSize: Theme.fontMicro
        font.bold: true
        color: cell.textColor
        horizontalAlignment: cell.align
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    Rectangle {
        visible: cell.resizable
        x: cell.width - 1
        anchors.verticalCenter: parent.verticalCenter
        width: 1
        height: 14
        color: Theme.border
    }

    MouseArea {
        id: handle
        objectName: "colResizeHandle"
        visible: cell.resizable
        enabled: cell.resizable
        x: cell.width - 4
        width: 8
        height: cell.height
        cursorShape: Qt.SplitHCursor
        preventStealing: true

        property real startX: 0

        onPressed: function(mouse) { startX = mouse.x }
        onPositionChanged: function(mouse) {
            if (!pressed)
                return
            // The handle travels with the edge, so the offset is measured
            // from where it was grabbed within the handle.
            const dx = mouse.x - startX
            if (Math.abs(dx) >= 1)
                cell.resizeRequested(cell.colKey, Math.floor(dx + 0.5))
        }
    }
}
