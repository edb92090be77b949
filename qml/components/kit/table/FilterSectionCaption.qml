import QtQuick
import VeskVaroravudERP

// The caption that opens each section of the filter panel.
Text {
    font.pixelSize: Theme.fontCaption
    font.bold: true
    color: Theme.textMuted
}
