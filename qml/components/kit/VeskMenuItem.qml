import QtQuick
import QtQuick.Controls
import VeskVaroravudERP

// The kit's menu entry: 28 px high, 11 px text, a light highlight under the
// pointer, faint text while disabled.
MenuItem {
    id: entry

    // How far the text stands in from the entry's left edge.
    property int textIndent: 6

    implicitHeight: 28

    background: Rectangle {
        color: entry.highlighted ? Theme.surfaceMuted : "transparent"
    }

    contentItem: Text {
        textFormat: Text.PlainText
        leftPadding: entry.textIndent
        text: entry.text
        font.pixelSize: Theme.fontSmall
        verticalAlignment: Text.AlignVCenter
        color: !entry.enabled ? Theme.textFaint : entry.highlighted ? Theme.textStrong : Theme.textDark
    }
}
