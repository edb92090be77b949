import QtQuick
import VeskVaroravudERP

// Beside a list's count and beside every total computed from the list: that
// the list stopped at the backend's limit, so it and its figures may not be
// the whole (the text comes from common/listlimit.js). Hidden while there is
// nothing to say.
Text {
    objectName: "limitNotice"
    visible: text !== ""
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font.pixelSize: Theme.fontSmall
    font.bold: true
    color: Theme.warning
}
