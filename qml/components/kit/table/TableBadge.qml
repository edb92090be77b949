import QtQuick
import VeskVaroravudERP
import "tablelogic.js" as TableLogic

// The badge a "status" or "role" cell shows: a status is green ACTIVE, red
// LOCKED or its own text in grey; a role is its text in grey.
Rectangle {
    id: badge

    required property string key
    required property string text

    readonly property string kind: badge.key === "status" ? TableLogic.statusKind(badge.text) : "other"

    height: 18
    width: label.implicitWidth + 12
    radius: 3
    border.width: 1
    color: badge.kind === "active" ? Theme.successSoft
           : badge.kind === "locked" ? Theme.dangerSoft : Theme.surfaceMuted
    border.color: badge.kind === "active" ? Theme.successLine
                  : badge.kind === "locked" ? Theme.dangerLine : Theme.border

    Text {
        id: label
        textFormat: Text.PlainText
        anchors.centerIn: parent
        font.pixelSize: Theme.fontMicro
        font.bold: true
        text: badge.kind === "active" ? "ACTIVE"
              : badge.kind === "locked" ? "LOCKED" : badge.text
        color: badge.kind === "active" ? Theme.success
               : badge.kind === "locked" ? Theme.dangerDeep : Theme.text
    }
}
