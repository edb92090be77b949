import QtQuick
import QtQuick.Controls

// An entry of a kit menu. Its label is drawn as plain text: the style's own
// entry reads "&" as a keyboard mnemonic and hides it, while entry texts such
// as "View & Edit Order" must show it as written.
MenuItem {
    id: entry
    implicitHeight: 28

    background: Rectangle {
        color: entry.highlighted ? "#f1f5f9" : "transparent"
    }

    contentItem: Text {
        textFormat: Text.PlainText
        leftPadding: 8
        rightPadding: 8
        text: entry.text
        font.pixelSize: 11
        verticalAlignment: Text.AlignVCenter
        color: !entry.enabled ? "#94a3b8" : entry.highlighted ? "#0f172a" : "#1e293b"
    }
}
