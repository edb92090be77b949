import QtQuick
import QtQuick.Controls
import VeskVaroravudERP

// The staff table's row menu. The table writes the right-clicked row and its
// index into selectedRowData / selectedRowIndex before it opens.
VeskMenu {
    id: menu

    required property bool isEn

    signal editRequested(int index)
    signal copyRequested(string text)
    signal statusToggleRequested(int index)
    signal refreshRequested()

    readonly property bool rowActive: menu.selectedRowData !== null && menu.selectedRowData.status === "ACTIVE"

    function cell(key) {
        const row = menu.selectedRowData
        return row && row[key] !== undefined && row[key] !== null ? String(row[key]) : ""
    }

    MenuItem {
        objectName: "menuEdit"
        text: menu.isEn ? "Edit Account" : "Chỉnh sửa tài khoản"
        onTriggered: menu.editRequested(menu.selectedRowIndex)
    }
    MenuItem {
        objectName: "menuCopyUsername"
        text: menu.isEn ? "Copy Username" : "Sao chép Tên đăng nhập (Username)"
        onTriggered: if (menu.selectedRowData) menu.copyRequested(menu.cell("username"))
    }
    MenuItem {
        objectName: "menuCopyEmail"
        text: menu.isEn ? "Copy Email" : "Sao chép Email"
        onTriggered: if (menu.selectedRowData) menu.copyRequested(menu.cell("email"))
    }
    MenuSeparator {}
    MenuItem {
        objectName: "menuToggleStatus"
        text: menu.rowActive ? (menu.isEn ? "Lock Account" : "Khóa tài khoản này (Lock)")
                             : (menu.isEn ? "Activate Account" : "Kích hoạt tài khoản (Activate)")
        onTriggered: menu.statusToggleRequested(menu.selectedRowIndex)
    }
    MenuSeparator {}
    MenuItem {
        objectName: "menuRefresh"
        text: menu.isEn ? "Refresh List (F5)" : "Tải lại danh sách (F5)"
        onTriggered: menu.refreshRequested()
    }
}
