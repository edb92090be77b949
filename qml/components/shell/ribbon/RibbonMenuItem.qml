import QtQuick
import VeskVaroravudERP
import QtQuick.Controls

// One entry of a ribbon group's menu: 32 high, blue text on a pale highlight
// under the pointer.
MenuItem {
    id: entry
    implicitHeight: 32
    implicitWidth: 232
    contentItem: Text {
        textFormat: Text.PlainText
        leftPadding: 12
        rightPadding: 12
        text: entry.text
        font.pixelSize: Theme.fontLabel
        font.weight: Font.Normal
        color: entry.highlighted ? Theme.primary : Theme.textDark
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Item {
        implicitWidth: 232
        implicitHeight: 32
        Rectangle {
            anchors.fill: parent
            anchors.leftMargin: 2
            anchors.rightMargin: 2
            radius: 4
            color: entry.highlighted ? Theme.selection : "transparent"
        }
    }
}
