import QtQuick
import VeskVaroravudERP

// A small amber tag in a toolbar: what the user may not do here.
Rectangle {
    id: badge

    required property string text

    width: label.implicitWidth + 16
    height: 24
    radius: 4
    color: Theme.warningSoft
    border.width: 1
    border.color: Theme.warningBright

    Text {
        id: label
        anchors.centerIn: parent
        text: badge.text
        font.pixelSize: Theme.fontCaption
        font.bold: true
        color: Theme.warningDeep
    }
}
