import QtQuick
import QtQuick.Controls
import VeskVaroravudERP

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
        text: menu.isEn ? "View / Edit Row" : "Chi tiết / Chỉnh sửa dòng này"
        onTriggered: {
            if (menu.selectedRowIndex >= 0)
                menu.viewRequested(menu.selectedRowIndex, menu.selectedRowData)
        }
    }
    VeskMenuItem {
        objectName: "menuCopyRow"
        text: menu.isEn ? "Copy Row Data" : "Sao chép dòng dữ liệu (Copy)"
        onTriggered: {
            if (menu.selectedRowData)
                menu.copyRowRequested(menu.selectedRowData)
        }
    }
    VeskMenuItem {
        objectName: "menuCopyJson"
        text: menu.isEn ? "Copy Row JSON" : "Sao chép toàn bộ JSON dòng"
        onTriggered: {
            if (menu.selectedRowData)
                menu.copyJsonRequested(menu.selectedRowData)
        }
    }
    MenuSeparator {}
    VeskMenuItem {
        objectName: "menuRefresh"
        text: menu.isEn ? "Refresh List (F5)" : "Tải lại danh sách (F5)"
        onTriggered: menu.refreshRequested()
    }
}
