import QtQuick
import VeskVaroravudERP
import "tablelogic.js" as TableLogic

// One cell of a row: the member's text, or a badge for the keys "status"
// (green ACTIVE, red LOCKED, else the value in grey) and "role" (the value
// in grey).
Item {
    id: cell

    required property string key
    required property string text
    required property bool selected

    readonly property bool isStatus: cell.key === "status"
    readonly property bool isRole: cell.key === "role"
    readonly property string statusKind: cell.isStatus ? TableLogic.statusKind(cell.text) : ""

    height: 32

    Text {
        textFormat: Text.PlainText
        visible: !cell.isStatus && !cell.isRole
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: cell.text
        font.pixelSize: 11
        color: cell.selected ? Theme.primaryDeep : Theme.textDark
        elide: Text.ElideRight
    }

    Rectangle {
        visible: cell.isStatus || cell.isRole
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        height: 18
        width: badgeText.implicitWidth + 12
        radius: 3
        border.width: 1
        color: !cell.isStatus ? Theme.surfaceMuted
               : cell.statusKind === "active" ? Theme.successSoft
               : cell.statusKind === "locked" ? Theme.dangerSoft : Theme.surfaceMuted
        border.color: !cell.isStatus ? Theme.border
                      : cell.statusKind === "active" ? Theme.successLine
                      : cell.statusKind === "locked" ? Theme.dangerLine : Theme.border

        Text {
            id: badgeText
            textFormat: Text.PlainText
            anchors.centerIn: parent
            font.pixelSize: 9
            font.bold: true
            text: !cell.isStatus ? cell.text
                  : cell.statusKind === "active" ? "ACTIVE"
                  : cell.statusKind === "locked" ? "LOCKED" : cell.text
            color: !cell.isStatus ? Theme.text
                   : cell.statusKind === "active" ? Theme.success
                   : cell.statusKind === "locked" ? Theme.dangerDeep : Theme.text
        }
    }
}
