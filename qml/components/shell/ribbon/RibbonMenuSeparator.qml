import QtQuick
import VeskVaroravudERP
import QtQuick.Controls

// The divider between entries of a ribbon group's menu.
MenuSeparator {
    topPadding: 4
    bottomPadding: 4
    leftPadding: 6
    rightPadding: 6
    contentItem: Rectangle {
        implicitWidth: 220
        implicitHeight: 1
        color: Theme.surfaceMuted
    }
}
