import QtQuick
import VeskVaroravudERP

// LOCKED or OPEN for the month in the field; the same in both languages.
// While the months could not be loaded the state is unknown: "—", never
// OPEN over a list that did not come.
Rectangle {
    id: badge

    required property bool locked
    property bool known: true

    objectName: "stateBadge"
    width: label.implicitWidth + 20
    height: 28
    radius: 4
    color: !known ? Theme.surfaceMuted : locked ? Theme.dangerSoft : Theme.successSoft
    border.width: 1
    border.color: !known ? Theme.borderLight : locked ? Theme.dangerLine : Theme.successLine

    Text {
        id: label
        objectName: "stateBadgeText"
        anchors.centerIn: parent
        text: !badge.known ? "—" : badge.locked ? "LOCKED" : "OPEN"
        font.pixelSize: Theme.fontSmall
        font.bold: true
        color: !badge.known ? Theme.textMuted : badge.locked ? Theme.dangerText : Theme.successText
    }
}
