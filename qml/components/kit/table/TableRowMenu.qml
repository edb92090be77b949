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

    palette.window: "#ffffff"
    palette.windowText: "#1e293b"
    palette.text: "#1e293b"
    palette.highlight: "#f1f5f9"
    palette.highlightedText: "#0f172a"

    background: Rectangle {
        implicitWidth: 220
        color: "#ffffff"
        border.width: 1
        border.color: "#cbd5e1"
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
