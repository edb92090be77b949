import QtQuick
import QtQuick.Controls
import VeskVaroravudERP
import "../../common/text.js" as Texts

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
        text: Texts.tr(menu.isEn, "Chỉnh sửa tài khoản", "Edit Account")
        onTriggered: menu.editRequested(menu.selectedRowIndex)
    }
    VeskMenuItem {
        objectName: "menuCopyUsername"
        text: Texts.tr(menu.isEn, "Sao chép Tên đăng nhập (Username)", "Copy Username")
        onTriggered: if (menu.selectedRowData) menu.copyRequested(menu.cell("username"))
    }
    VeskMenuItem {
        objectName: "menuCopyEmail"
        text: Texts.tr(menu.isEn, "Sao chép Email", "Copy Email")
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
        text: menu.rowActive ? (Texts.tr(menu.isEn, "Khóa tài khoản này (Lock)", "Lock Account"))
                             : (Texts.tr(menu.isEn, "Kích hoạt tài khoản (Activate)", "Activate Account"))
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
        text: Texts.tr(menu.isEn, "Tải lại danh sách (F5)", "Refresh List (F5)")
        onTriggered: menu.refreshRequested()
    }
}
