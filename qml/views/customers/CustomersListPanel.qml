import QtQuick
import QtQuick.Controls
import VeskVaroravudERP
import "customerlogic.js" as Logic
import "../../common/text.js" as Texts

// The customer list: title with the count of loaded customers, the table and
// its row menu. Reports picks by the customer's position in the whole list
// (`rows` is the RecordFilterProxy of the customers shown).
VeskListPanel {
    id: panel

    required property var rows
    required property int totalCount
    // Why the list could not be loaded, shown in place of the rows.
    property string loadError: ""
    // Requests of a running import, which do not make the list busy.
    property int importInFlight: 0
    // Whether the user's role may change a customer (activate, deactivate).
    property bool mayEdit: true
    readonly property alias table: custTable

    // A row chosen by click or arrow key (open false), or by double-click or
    // Return (open true).
    signal rowPicked(int index, bool open)
    signal filterShown()
    signal refreshRequested()
    signal menuView(int index)
    signal menuToggle(int index)
    signal copyRequested(string text)

    title: Texts.translate(i18n, "tabs.customers")
    countLabel: panel.totalCount + Texts.tr(panel.isEn, " đối tác", " partners")
    countShown: panel.loadError === ""
    titleName: "customersTitle"
    countName: "customersCount"
    canExpand: true

    VeskTable {
        id: custTable
        objectName: "custTable"
        anchors.fill: parent
        columns: Logic.columns(panel.isEn)
        model: panel.rows
        loading: typeof apiClient !== "undefined" && apiClient !== null && apiClient.activeRequests > panel.importInFlight
        emptyText: Texts.tr(panel.isEn, "Không có đối tác nào.", "No customers found.")
        externalFilterHost: true
        customContextMenu: rowMenu
        onRowClicked: (index, rowData) => panel.rowPicked(index, false)
        onRowDoubleClicked: (index, rowData) => panel.rowPicked(index, true)
        onRefreshRequested: panel.refreshRequested()
        loadError: panel.loadError
        onRetryRequested: panel.refreshRequested()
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
            visible: panel.mayEdit
            height: panel.mayEdit ? implicitHeight : 0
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
