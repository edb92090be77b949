import QtQuick
import QtQuick.Controls
import VeskVaroravudERP
import "../../../common/text.js" as Texts

// The table's own row menu, used when a view gives none: view/edit, the two
// copy actions and refresh. The table fills the row and its index before
// opening it; the menu only reports what was chosen.
Menu {
    id: menu

    required property bool isEn

    property var selectedRowData: null
    property int selectedRowIndex: -1

    signal viewRequested(int index, var rowData)
    signal copyRowRequested(var rowData)
    signal copyJsonRequested(var rowData)
    signal refreshRequested()

    objectName: "defaultRowContextMenu"

    palette.window: Theme.surface
    palette.windowText: Theme.textDark
    palette.text: Theme.textDark
    palette.highlight: Theme.surfaceMuted
    palette.highlightedText: Theme.textStrong

    background: Rectangle {
        implicitWidth: 220
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        radius: 4
    }

    delegate: VeskMenuItem {}

    VeskMenuItem {
        objectName: "menuViewEdit"
        text: Texts.tr(menu.isEn, "Chi tiết / Chỉnh sửa dòng này", "View / Edit Row")
        onTriggered: {
            if (menu.selectedRowIndex >= 0)
                menu.viewRequested(menu.selectedRowIndex, menu.selectedRowData)
        }
    }
    VeskMenuItem {
        objectName: "menuCopyRow"
        text: Texts.tr(menu.isEn, "Sao chép dòng dữ liệu (Copy)", "Copy Row Data")
        onTriggered: {
            if (menu.selectedRowData)
                menu.copyRowRequested(menu.selectedRowData)
        }
    }
    VeskMenuItem {
        objectName: "menuCopyJson"
        text: Texts.tr(menu.isEn, "Sao chép toàn bộ JSON dòng", "Copy Row JSON")
        onTriggered: {
            if (menu.selectedRowData)
                menu.copyJsonRequested(menu.selectedRowData)
        }
    }
    MenuSeparator {}
    VeskMenuItem {
        objectName: "menuRefresh"
        text: Texts.tr(menu.isEn, "Tải lại danh sách (F5)", "Refresh List (F5)")
        onTriggered: menu.refreshRequested()
    }
}
