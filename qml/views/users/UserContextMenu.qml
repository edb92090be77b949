import QtQuick
import QtQuick.Controls
import VeskVaroravudERP

// The staff table's row menu. The table writes the right-clicked row and its
// index into selectedRowData / selectedRowIndex before it opens.
VeskMenu {
    id: menu

    required property bool isEn
    // Whether the user's role may lock or activate an account.
    property bool mayEdit: true
    // Why the right-clicked account may not be locked or activated by the
    // user (its rights reach beyond theirs); empty when it may.
    property string withheld: ""

    signal editRequested(int index)
    signal copyRequested(string text)
    signal statusToggleRequested(int index)
    signal refreshRequested()

    // The row's reading of the one status rule: the item offers the change
    // its body makes.
    readonly property bool rowActive: menu.selectedRowData !== null && menu.selectedRowData.active === true

    function cell(key) {
        const row = menu.selectedRowData
        return row && row[key] !== undefined && row[key] !== null ? String(row[key]) : ""
    }

    VeskMenuItem {
        objectName: "menuEdit"
        text: menu.isEn ? "Edit Account" : "Chỉnh sửa tài khoản"
        onTriggered: menu.editRequested(menu.selectedRowIndex)
    }
    VeskMenuItem {
        objectName: "menuCopyUsername"
        text: menu.isEn ? "Copy Username" : "Sao chép Tên đăng nhập (Username)"
        onTriggered: if (menu.selectedRowData) menu.copyRequested(menu.cell("username"))
    }
    VeskMenuItem {
        objectName: "menuCopyEmail"
        text: menu.isEn ? "Copy Email" : "Sao chép Email"
        onTriggered: if (menu.selectedRowData) menu.copyRequested(menu.cell("email"))
    }
    MenuSeparator {
        visible: menu.mayEdit
        height: menu.mayEdit ? implicitHeight : 0
    }
    VeskMenuItem {
        objectName: "menuToggleStatus"
        visible: menu.mayEdit
        height: menu.mayEdit ? implicitHeight : 0
        enabled: menu.withheld === ""
        text: menu.rowActive ? (menu.isEn ? "Lock Account" : "Khóa tài khoản này (Lock)")
                             : (menu.isEn ? "Activate Account" : "Kích hoạt tài khoản (Activate)")
        onTriggered: menu.statusToggleRequested(menu.selectedRowIndex)
    }
    VeskMenuItem {
        objectName: "menuWithheldReason"
        visible: menu.mayEdit && menu.withheld !== ""
        height: menu.mayEdit && menu.withheld !== "" ? implicitHeight : 0
        enabled: false
        text: menu.withheld
    }
    MenuSeparator {}
    VeskMenuItem {
        objectName: "menuRefresh"
        text: menu.isEn ? "Refresh List (F5)" : "Tải lại danh sách (F5)"
        onTriggered: menu.refreshRequested()
    }
}
