import QtQuick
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
    readonly property string statusKind: TableLogic.statusKind(cell.text)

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
        color: cell.selected ? "#1e40af" : "#1e293b"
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
        color: !cell.isStatus ? "#f1f5f9"
               : cell.statusKind === "active" ? "#dcfce7"
               : cell.statusKind === "locked" ? "#fee2e2" : "#f1f5f9"
        border.color: !cell.isStatus ? "#cbd5e1"
                      : cell.statusKind === "active" ? "#86efac"
                      : cell.statusKind === "locked" ? "#fca5a5" : "#cbd5e1"

        Text {
            id: badgeText
            textFormat: Text.PlainText
            anchors.centerIn: parent
            font.pixelSize: 9
            font.bold: true
            text: !cell.isStatus ? cell.text
                  : cell.statusKind === "active" ? "ACTIVE"
                  : cell.statusKind === "locked" ? "LOCKED" : cell.text
            color: !cell.isStatus ? "#334155"
                   : cell.statusKind === "active" ? "#15803d"
                   : cell.statusKind === "locked" ? "#b91c1c" : "#334155"
        }
    }
}
