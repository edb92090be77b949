import QtQuick
import QtQuick.Controls
import VeskVaroravudERP
import "../../../common/text.js" as Texts

// The right-click menu of a VeskInput: cut, copy, paste and select all on
// its field. The input builds it at the first right-click.
VeskMenu {
    id: menu

    required property VeskInput input
    required property TextField field

    objectName: "inputContextMenu"

    // The open menu holds the keyboard; give it back to the field unless
    // the user has moved on to something else meanwhile.
    onClosed: {
        const w = menu.field.Window.window
        const holder = w ? w.activeFocusItem : null
        if (!holder || holder === w.contentItem)
            menu.field.forceActiveFocus()
    }

    VeskMenuItem {
        objectName: "cutItem"
        text: Texts.tr(menu.input.english, "Cắt (Ctrl+X)", "Cut (Ctrl+X)")
        enabled: !menu.input.readOnly && menu.field.selectedText.length > 0
        onTriggered: {
            menu.field.cut()
            menu.input.textEdited(menu.field.text)
        }
    }
    VeskMenuItem {
        objectName: "copyItem"
        text: Texts.tr(menu.input.english, "Sao chép (Ctrl+C)", "Copy (Ctrl+C)")
        enabled: menu.field.selectedText.length > 0
        onTriggered: menu.field.copy()
    }
    VeskMenuItem {
        objectName: "pasteItem"
        text: Texts.tr(menu.input.english, "Dán (Ctrl+V)", "Paste (Ctrl+V)")
        enabled: !menu.input.readOnly && menu.field.canPaste
        onTriggered: {
            menu.field.paste()
            menu.input.textEdited(menu.field.text)
        }
    }
    MenuSeparator {}
    VeskMenuItem {
        objectName: "selectAllItem"
        text: Texts.tr(menu.input.english, "Chọn tất cả (Ctrl+A)", "Select All (Ctrl+A)")
        enabled: menu.field.text.length > 0
        onTriggered: menu.field.selectAll()
    }
}
