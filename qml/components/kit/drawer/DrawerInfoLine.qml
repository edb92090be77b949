import QtQuick
import VeskVaroravudERP

// One line under the path: what the file read holds, or in bold red what
// stops it (or what a confirmation grants).
Text {
    // The line is a warning rather than plain information.
    property bool warning: false

    height: 16
    verticalAlignment: Text.AlignVCenter
    textFormat: Text.PlainText
    elide: Text.ElideRight
    font.pixelSize: Theme.fontSmall
    font.bold: warning
    color: warning ? Theme.danger : Theme.textMuted
}
