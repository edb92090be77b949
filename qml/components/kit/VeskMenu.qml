import QtQuick
import VeskVaroravudERP
import QtQuick.Controls

// The kit's pop-up menu. A table writes the row it was opened on into the two
// row properties just before popup(); the menu itself never touches them, so
// entry handlers can still read them after the menu has closed.
Menu {
    id: root

    property var selectedRowData: null
    property int selectedRowIndex: -1

    palette.window: Theme.surface
    palette.windowText: Theme.textDark
    palette.text: Theme.textDark
    palette.base: Theme.surface
    palette.button: Theme.surface
    palette.buttonText: Theme.textDark
    palette.highlight: Theme.surfaceMuted
    palette.highlightedText: Theme.textStrong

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
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        radius: 4
    }

    // Only entries the menu creates itself (actions, sub-menus) use this;
    // MenuItem children declared by callers keep the style's own item.
    delegate: VeskMenuItem {
        textIndent: 8
    }
}
