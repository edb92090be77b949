import QtQuick
import QtQuick.Controls

// The kit's pop-up menu. A table writes the row it was opened on into the two
// row properties just before popup(); the menu itself never touches them, so
// entry handlers can still read them after the menu has closed.
Menu {
    id: root

    property var selectedRowData: null
    property int selectedRowIndex: -1

    palette.window: "#ffffff"
    palette.windowText: "#1e293b"
    palette.text: "#1e293b"
    palette.base: "#ffffff"
    palette.button: "#ffffff"
    palette.buttonText: "#1e293b"
    palette.highlight: "#f1f5f9"
    palette.highlightedText: "#0f172a"

    // The style sizes a menu by its background only; the widest entry must
    // widen it too, so long entries are not cut.
    contentWidth: {
        let widest = 0
        for (let i = 0; i < count; ++i) {
            const entry = itemAt(i)
            if (entry)
                widest = Math.max(widest, entry.implicitWidth)
        }
        return widest
    }

    background: Rectangle {
        implicitWidth: 230
        color: "#ffffff"
        border.width: 1
        border.color: "#cbd5e1"
        radius: 4
    }

    // Only entries the menu creates itself (actions, sub-menus) use this;
    // MenuItem children declared by callers keep the style's own item.
    delegate: MenuItem {
        id: entry
        implicitHeight: 28

        background: Rectangle {
            color: entry.highlighted ? "#f1f5f9" : "transparent"
        }

        contentItem: Text {
            textFormat: Text.PlainText
            leftPadding: 8
            text: entry.text
            font.pixelSize: 11
            verticalAlignment: Text.AlignVCenter
            color: !entry.enabled ? "#94a3b8" : entry.highlighted ? "#0f172a" : "#1e293b"
        }
    }
}
