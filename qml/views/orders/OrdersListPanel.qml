import QtQuick
import QtQuick.Controls
import VeskVaroravudERP
import "../../common/text.js" as Texts
import "../../common/value.js" as Value

// The order list under the form: title with the count, the table and its
// row menu.
Rectangle {
    id: panel

    required property bool isEn
    // Which commands the signed-in user gets: showNew, showSave, showExport.
    required property var gates
    required property var columns
    // The orders shown (a RecordFilterProxy); a row's index is its
    // position in the whole list.
    required property var rows
    required property int orderCount
    required property bool busy
    // Why the list could not be loaded, shown in place of the rows.
    property string loadError: ""
    // That the list stopped at the backend's limit; "" when it did not.
    property string limitNotice: ""

    readonly property alias table: ordersMasterTable
    readonly property alias contextMenu: ordersContextMenu

    // The order at a position of the list goes into the form; `toGeneral`
    // also shows the general tab.
    signal orderPicked(int index, bool toGeneral)
    signal statusRequested(int index, string status)
    signal exportClicked()
    signal refreshClicked()


    function inList(index) {
        return index >= 0 && panel.rows !== null && panel.rows.source !== null && index < panel.rows.source.count
    }

    function copyText(text) {
        if (typeof dataExchangeService !== "undefined" && dataExchangeService !== null)
            dataExchangeService.copyToClipboard(text)
    }

    function pick(index, toGeneral) {
        if (inList(index))
            orderPicked(index, toGeneral)
    }

    function rowField(field) {
        const row = ordersContextMenu.selectedRowData
        if (!row)
            return null
        return Value.text(row[field])
    }

    color: Theme.surface

    Item {
        id: titleRow
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        height: 18

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            Text {
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: Theme.fontSmall
                font.bold: true
                color: Theme.textStrong
                text: Texts.tr(panel.isEn, "DANH SÁCH VẬN ĐƠN ĐÃ LẬP (MASTER TABLE)", "WORK ORDERS LIST (MASTER TABLE)")
            }
            Text {
                objectName: "ordersCountText"
                visible: panel.loadError === ""
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: Theme.fontCaption
                color: Theme.textSubtle
                text: "(" + panel.orderCount + Texts.tr(panel.isEn, " vận đơn - Nhấp chuột phải để xem menu tác vụ nhanh)",
                                             " orders - Right-click for quick actions)")
            }
            // One line beside the count: shortened where the panel is narrow.
            VeskLimitNotice {
                objectName: "ordersLimitNotice"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, Math.max(0, panel.width - 24 - x))
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                font.pixelSize: Theme.fontCaption
                text: panel.limitNotice
            }
        }
    }

    VeskTable {
        id: ordersMasterTable
        objectName: "ordersMasterTable"
        x: 8
        y: titleRow.y + titleRow.height + 6
        width: parent.width - 16
        height: Math.max(0, parent.height - 16 - 24)
        columns: panel.columns
        model: panel.rows
        loading: panel.busy
        emptyText: Texts.tr(panel.isEn, "Không có đơn hàng nào phù hợp với điều kiện tìm kiếm.", "No matching orders found.")
        customContextMenu: ordersContextMenu
        loadError: panel.loadError

        onRetryRequested: panel.refreshClicked()
        onRowClicked: (index, rowData) => panel.pick(index, false)
        onRowDoubleClicked: (index, rowData) => panel.pick(index, true)
        onRefreshRequested: panel.refreshClicked()
    }

    VeskMenu {
        id: ordersContextMenu
        objectName: "ordersContextMenu"

        VeskMenuItem {
            objectName: "menuViewOrder"
            text: Texts.tr(panel.isEn, "Xem & Chỉnh sửa đơn hàng (Edit)", "View & Edit Order")
            onTriggered: panel.pick(ordersContextMenu.selectedRowIndex, true)
        }
        VeskMenuItem {
            objectName: "menuCopyOrderNo"
            text: Texts.tr(panel.isEn, "Sao chép mã vận đơn", "Copy Order No")
            onTriggered: {
                const v = panel.rowField("orderNo")
                if (v !== null)
                    panel.copyText(v)
            }
        }
        VeskMenuItem {
            objectName: "menuCopyRoute"
            text: Texts.tr(panel.isEn, "Sao chép thông tin lộ trình", "Copy Route Info")
            onTriggered: {
                const v = panel.rowField("route")
                if (v !== null)
                    panel.copyText(v)
            }
        }
        MenuSeparator {
            visible: panel.gates.showStatus
            height: panel.gates.showStatus ? implicitHeight : 0
        }
        VeskMenuItem {
            objectName: "menuStatusInTransit"
            visible: panel.gates.showStatus
            height: panel.gates.showStatus ? implicitHeight : 0
            text: Texts.tr(panel.isEn, "Chuyển trạng thái: ĐANG VẬN CHUYỂN (IN_TRANSIT)", "Set Status: IN_TRANSIT")
            onTriggered: panel.statusRequested(ordersContextMenu.selectedRowIndex, "IN_TRANSIT")
        }
        VeskMenuItem {
            objectName: "menuStatusCompleted"
            visible: panel.gates.showStatus
            height: panel.gates.showStatus ? implicitHeight : 0
            text: Texts.tr(panel.isEn, "Chuyển trạng thái: HOÀN TẤT (COMPLETED)", "Set Status: COMPLETED")
            onTriggered: panel.statusRequested(ordersContextMenu.selectedRowIndex, "COMPLETED")
        }
        VeskMenuItem {
            objectName: "menuStatusCancelled"
            visible: panel.gates.showStatus
            height: panel.gates.showStatus ? implicitHeight : 0
            text: Texts.tr(panel.isEn, "Hủy vận đơn (CANCELLED)", "Cancel Order (CANCELLED)")
            onTriggered: panel.statusRequested(ordersContextMenu.selectedRowIndex, "CANCELLED")
        }
        MenuSeparator {}
        VeskMenuItem {
            objectName: "menuExportOrders"
            visible: panel.gates.showExport
            height: panel.gates.showExport ? implicitHeight : 0
            text: Texts.tr(panel.isEn, "Xuất dữ liệu danh sách sang Excel (CSV)", "Export List to Excel (CSV)")
            onTriggered: panel.exportClicked()
        }
        VeskMenuItem {
            objectName: "menuRefreshOrders"
            text: Texts.tr(panel.isEn, "Tải lại danh sách (F5)", "Refresh List (F5)")
            onTriggered: panel.refreshClicked()
        }
    }
}
