import QtQuick
import QtQuick.Controls
import VeskVaroravudERP
import "customerlogic.js" as Logic
import "../../common/text.js" as Texts

// The customer list: title with the count of loaded customers, the table and
// its row menu. Reports picks by the row's position in `rows`.
Item {
    id: panel

    required property bool isEn
    required property var rows
    required property int totalCount
    required property bool formCollapsed
    readonly property alias table: custTable

    // A row chosen by click or arrow key (open false), or by double-click or
    // Return (open true).
    signal rowPicked(int index, bool open)
    signal expandRequested()
    signal filterShown()
    signal refreshRequested()
    signal menuView(int index)
    signal menuToggle(int index)
    signal copyRequested(string text)

    Row {
        id: titleRow
        x: 10
        y: 10
        height: 22
        spacing: 8

        Text {
            objectName: "customersTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.translate(i18n, "tabs.customers")
            font.pixelSize: 13
            font.bold: true
            color: Theme.textStrong
        }
        Text {
            objectName: "customersCount"
            anchors.verticalCenter: parent.verticalCenter
            text: "(" + panel.totalCount + Texts.tr(panel.isEn, " đối tác)", " partners)")
            font.pixelSize: 11
            color: Theme.textSubtle
        }
        Item {
            width: 2
            height: 1
        }
        VeskButton {
            objectName: "btnExpandForm"
            anchors.verticalCenter: parent.verticalCenter
            visible: panel.formCollapsed
            text: Texts.tr(panel.isEn, "Mở rộng Form chi tiết", "Expand Details Form")
            variant: "outline"
            buttonHeight: 22
            onClicked: panel.expandRequested()
        }
    }

    VeskTable {
        id: custTable
        objectName: "custTable"
        x: 10
        y: titleRow.y + titleRow.height + 8
        width: Math.max(0, panel.width - 20)
        height: Math.max(0, panel.height - y - 10)
        columns: Logic.columns(panel.isEn)
        model: panel.rows
        loading: typeof apiClient !== "undefined" && apiClient !== null && apiClient.isLoading
        emptyText: Texts.tr(panel.isEn, "Không có đối tác nào.", "No customers found.")
        externalFilterHost: true
        customContextMenu: rowMenu
        onRowClicked: (index, rowData) => panel.rowPicked(index, false)
        onRowDoubleClicked: (index, rowData) => panel.rowPicked(index, true)
        onRefreshRequested: panel.refreshRequested()
        onFilterOpened: (key, title, type) => panel.filterShown()
    }

    VeskMenu {
        id: rowMenu
        objectName: "customerRowMenu"
        readonly property bool rowInactive: rowMenu.selectedRowData !== null
                                            && rowMenu.selectedRowData.status === "INACTIVE"

        VeskMenuItem {
            objectName: "menuViewPartner"
            text: Texts.tr(panel.isEn, "Xem & Chỉnh sửa đối tác", "View & Edit Partner")
            onTriggered: panel.menuView(rowMenu.selectedRowIndex)
        }
        VeskMenuItem {
            objectName: "menuTogglePartner"
            text: rowMenu.rowInactive ? Texts.tr(panel.isEn, "Kích hoạt khách hàng (Active)", "Activate Customer (Active)")
                                      : Texts.tr(panel.isEn, "Ngưng dùng khách hàng (Inactive)", "Deactivate Customer (Inactive)")
            onTriggered: panel.menuToggle(rowMenu.selectedRowIndex)
        }
        VeskMenuItem {
            objectName: "menuCopyTax"
            text: Texts.tr(panel.isEn, "Sao chép Mã số thuế", "Copy Tax Code")
            onTriggered: panel.copyRequested(rowMenu.selectedRowData ? rowMenu.selectedRowData.taxCode : "")
        }
        VeskMenuItem {
            objectName: "menuCopyName"
            text: Texts.tr(panel.isEn, "Sao chép Tên khách hàng", "Copy Customer Name")
            onTriggered: panel.copyRequested(rowMenu.selectedRowData ? rowMenu.selectedRowData.name : "")
        }
        MenuSeparator {}
        VeskMenuItem {
            objectName: "menuRefreshList"
            text: Texts.tr(panel.isEn, "Tải lại danh sách (F5)", "Refresh List (F5)")
            onTriggered: panel.refreshRequested()
        }
    }
}
