import QtQuick
import QtQuick.Controls
import "../../components/kit"

// The order list under the form: title with the count, the table and its
// row menu.
Rectangle {
    id: panel

    property var view: null

    readonly property bool isEn: view ? view.isEn === true : false
    readonly property var gates: view && view.gates ? view.gates : ({ showNew: false, showSave: false, showExport: false })
    readonly property alias table: ordersMasterTable
    readonly property alias contextMenu: ordersContextMenu

    function tr(vi, en) {
        return isEn ? en : vi
    }

    function inList(index) {
        return view && index >= 0 && index < (view.filteredOrders ? view.filteredOrders.length : 0)
    }

    function rowField(field) {
        const row = ordersContextMenu.selectedRowData
        if (!row)
            return null
        const v = row[field]
        return v === undefined || v === null ? "" : String(v)
    }

    color: "#ffffff"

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
                font.pixelSize: 11
                font.bold: true
                color: "#0f172a"
                text: panel.tr("DANH SÁCH VẬN ĐƠN ĐÃ LẬP (MASTER TABLE)", "WORK ORDERS LIST (MASTER TABLE)")
            }
            Text {
                objectName: "ordersCountText"
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: 10
                color: "#64748b"
                readonly property int count: panel.view && panel.view.filteredOrders ? panel.view.filteredOrders.length : 0
                text: "(" + count + panel.tr(" vận đơn - Nhấp chuột phải để xem menu tác vụ nhanh)",
                                             " orders - Right-click for quick actions)")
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
        columns: panel.view ? panel.view.orderColumns : []
        model: panel.view ? panel.view.tableRows : []
        loading: panel.view ? panel.view.busy : false
        emptyText: panel.tr("Không có đơn hàng nào phù hợp với điều kiện tìm kiếm.", "No matching orders found.")
        customContextMenu: ordersContextMenu

        onRowClicked: (index, rowData) => {
            if (panel.inList(index))
                panel.view.selectOrder(panel.view.filteredOrders[index])
        }
        onRowDoubleClicked: (index, rowData) => {
            if (panel.inList(index)) {
                panel.view.selectOrder(panel.view.filteredOrders[index])
                panel.view.currentTab = 0
            }
        }
        onRefreshRequested: if (panel.view) panel.view.loadData()
    }

    VeskMenu {
        id: ordersContextMenu
        objectName: "ordersContextMenu"

        VeskMenuItem {
            objectName: "menuViewOrder"
            text: panel.tr("Xem & Chỉnh sửa đơn hàng (Edit)", "View & Edit Order")
            onTriggered: {
                const index = ordersContextMenu.selectedRowIndex
                if (panel.inList(index)) {
                    panel.view.selectOrder(panel.view.filteredOrders[index])
                    panel.view.currentTab = 0
                }
            }
        }
        VeskMenuItem {
            objectName: "menuCopyOrderNo"
            text: panel.tr("Sao chép mã vận đơn", "Copy Order No")
            onTriggered: {
                const v = panel.rowField("orderNo")
                if (v !== null)
                    panel.view.copyText(v)
            }
        }
        VeskMenuItem {
            objectName: "menuCopyRoute"
            text: panel.tr("Sao chép thông tin lộ trình", "Copy Route Info")
            onTriggered: {
                const v = panel.rowField("route")
                if (v !== null)
                    panel.view.copyText(v)
            }
        }
        MenuSeparator {
            visible: panel.gates.showSave
            height: panel.gates.showSave ? implicitHeight : 0
        }
        VeskMenuItem {
            objectName: "menuStatusInTransit"
            visible: panel.gates.showSave
            height: panel.gates.showSave ? implicitHeight : 0
            text: panel.tr("Chuyển trạng thái: ĐANG VẬN CHUYỂN (IN_TRANSIT)", "Set Status: IN_TRANSIT")
            onTriggered: panel.view.changeOrderStatus(ordersContextMenu.selectedRowIndex, "IN_TRANSIT")
        }
        VeskMenuItem {
            objectName: "menuStatusCompleted"
            visible: panel.gates.showSave
            height: panel.gates.showSave ? implicitHeight : 0
            text: panel.tr("Chuyển trạng thái: HOÀN TẤT (COMPLETED)", "Set Status: COMPLETED")
            onTriggered: panel.view.changeOrderStatus(ordersContextMenu.selectedRowIndex, "COMPLETED")
        }
        VeskMenuItem {
            objectName: "menuStatusCancelled"
            visible: panel.gates.showSave
            height: panel.gates.showSave ? implicitHeight : 0
            text: panel.tr("Hủy vận đơn (CANCELLED)", "Cancel Order (CANCELLED)")
            onTriggered: panel.view.changeOrderStatus(ordersContextMenu.selectedRowIndex, "CANCELLED")
        }
        MenuSeparator {}
        VeskMenuItem {
            objectName: "menuExportOrders"
            visible: panel.gates.showExport
            height: panel.gates.showExport ? implicitHeight : 0
            text: panel.tr("Xuất dữ liệu danh sách sang Excel (CSV)", "Export List to Excel (CSV)")
            onTriggered: panel.view.exportToExcel()
        }
        VeskMenuItem {
            objectName: "menuRefreshOrders"
            text: panel.tr("Tải lại danh sách (F5)", "Refresh List (F5)")
            onTriggered: panel.view.loadData()
        }
    }
}
