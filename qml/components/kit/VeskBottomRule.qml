import QtQuick
import VeskVaroravudERP

// The thin line along the bottom of a bar (the menu bar, a view's toolbar).
Rectangle {
    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    height: 1
    color: Theme.borderLight
}
