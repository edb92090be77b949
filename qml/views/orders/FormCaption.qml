import QtQuick

import VeskVaroravudERP
// Caption over a field of the order form.
Text {
    width: parent ? parent.width : 0
    font.pixelSize: Theme.fontCaption
    font.bold: true
    color: Theme.text
    elide: Text.ElideRight
}
