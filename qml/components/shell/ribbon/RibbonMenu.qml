import QtQuick
import VeskVaroravudERP
import QtQuick.Controls

// The drop-down of a ribbon group: white, radius 6, a light border, at least
// 240 wide.
Menu {
    topPadding: 5
    bottomPadding: 5
    leftPadding: 4
    rightPadding: 4
    background: Rectangle {
        implicitWidth: 240
        color: Theme.surface
        radius: 6
        border.width: 1
        border.color: Theme.border
    }
}
