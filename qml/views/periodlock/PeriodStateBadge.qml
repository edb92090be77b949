import QtQuick
import VeskVaroravudERP

// LOCKED or OPEN for the month in the field; the same in both languages.
Rectangle {
    id: badge

    required property bool locked

    objectName: "stateBadge"
    width: label.implicitWidth + 20
    height: 28
    radius: 4
    color: locked ? Theme.dangerSoft : Theme.successSoft
    border.width: 1
    border.color: locked ? Theme.dangerLine : Theme.successLine

    Text {
        id: label
        objectName: "stateBadgeText"
        anchors.centerIn: parent
        text: badge.locked ? "LOCKED" : "OPEN"
        font.pixelSize: 11
        font.bold: true
        color: badge.locked ? Theme.dangerText : Theme.successText
    }
}
