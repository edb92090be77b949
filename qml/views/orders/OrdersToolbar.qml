import QtQuick
import "../../components/kit"

// Search box, status chips and the order commands above the form.
Rectangle {
    id: toolbar

    property var view: null

    readonly property bool isEn: view ? view.isEn === true : false
    readonly property var gates: view && view.gates ? view.gates : ({ showNew: false, showSave: false, showExport: false })
    readonly property alias searchInput: orderSearchInput

    function tr(vi, en) {
        return isEn ? en : vi
    }

    function chooseStatus(value) {
        if (!view)
            return
        view.activeStatusFilter = value
        view.applyFilter()
    }

    component StatusChip: Rectangle {
        id: chip
        property string value: ""
        property string label: ""
        property string current: ""
        readonly property bool active: chip.current === chip.value
        signal chosen(string value)
        objectName: "statusChip_" + (chip.value === "" ? "ALL" : chip.value)
        width: chipText.implicitWidth + 14
        height: 24
        radius: 3
        color: active ? "#0f172a" : "#f1f5f9"
        border.width: 1
        border.color: active ? "#0f172a" : "#cbd5e1"

        Text {
            id: chipText
            anchors.centerIn: parent
            text: chip.label
            font.pixelSize: 10
            font.bold: chip.active
            color: chip.active ? "#ffffff" : "#475569"
        }

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: chip.chosen(chip.value)
        }
    }

    color: "#ffffff"

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: "#e2e8f0"
    }

    // Search and chips take what the commands leave: the search box narrows
    // first, then the chips scroll sideways, so at the window's minimum size
    // nothing lies under the commands.
    Item {
        id: filterArea
        objectName: "filterArea"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.right: commandRow.left
        anchors.rightMargin: 12
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        clip: true

        Rectangle {
            id: searchBox
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(120, Math.min(260, filterArea.width - chipRow.width - 8))
            height: 28
            radius: 3
            color: "#ffffff"
            border.width: 1
            border.color: orderSearchInput.activeFocus ? "#2563eb" : "#cbd5e1"

            VeskVectorIcon {
                id: searchIcon
                name: "search"
                size: 14
                color: "#94a3b8"
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
            }

            TextInput {
                id: orderSearchInput
                objectName: "orderSearchInput"
                anchors.left: searchIcon.right
                anchors.leftMargin: 6
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: 11
                color: "#0f172a"
                selectByMouse: true
                clip: true
                onTextChanged: {
                    if (toolbar.view) {
                        toolbar.view.searchText = text
                        toolbar.view.applyFilter()
                    }
                }

                Text {
                    anchors.fill: parent
                    verticalAlignment: Text.AlignVCenter
                    visible: orderSearchInput.text === "" && !orderSearchInput.activeFocus
                    text: toolbar.tr("Tìm theo Mã đơn, Khách hàng, Lộ trình...", "Search Order No, Customer, Route...")
                    font.pixelSize: 10
                    color: "#94a3b8"
                    elide: Text.ElideRight
                }
            }
        }

        Flickable {
            id: chipScroller
            objectName: "chipScroller"
            anchors.left: searchBox.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            height: chipRow.height
            contentWidth: chipRow.width
            contentHeight: chipRow.height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Row {
                id: chipRow
                spacing: 4

                StatusChip {
                    value: ""
                    label: toolbar.tr("Tất cả", "All")
                    current: toolbar.view ? toolbar.view.activeStatusFilter : ""
                    onChosen: chosenValue => toolbar.chooseStatus(chosenValue)
                }
                StatusChip {
                    value: "PENDING"
                    label: toolbar.tr("Chờ xử lý", "Pending")
                    current: toolbar.view ? toolbar.view.activeStatusFilter : ""
                    onChosen: chosenValue => toolbar.chooseStatus(chosenValue)
                }
                StatusChip {
                    value: "IN_TRANSIT"
                    label: toolbar.tr("Đang vận chuyển", "In Transit")
                    current: toolbar.view ? toolbar.view.activeStatusFilter : ""
                    onChosen: chosenValue => toolbar.chooseStatus(chosenValue)
                }
                StatusChip {
                    value: "COMPLETED"
                    label: toolbar.tr("Hoàn tất", "Completed")
                    current: toolbar.view ? toolbar.view.activeStatusFilter : ""
                    onChosen: chosenValue => toolbar.chooseStatus(chosenValue)
                }
            }
        }
    }

    Row {
        id: commandRow
        objectName: "commandRow"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        VeskButton {
            objectName: "btnNewOrder"
            text: toolbar.tr("Thêm mới (F1)", "New (F1)")
            shortcut: "F1"
            buttonHeight: 28
            variant: toolbar.view && toolbar.view.isNewMode ? "primary" : "outline"
            visible: toolbar.gates.showNew
            onClicked: if (toolbar.view) toolbar.view.initNewOrder()
        }
        VeskButton {
            objectName: "btnSaveOrder"
            text: toolbar.tr("Lưu (F2)", "Save (F2)")
            shortcut: "F2"
            buttonHeight: 28
            variant: "primary"
            loading: toolbar.view ? toolbar.view.busy : false
            visible: toolbar.gates.showSave
            onClicked: if (toolbar.view) toolbar.view.requestSave()
        }
        VeskButton {
            objectName: "btnCancelOrder"
            text: toolbar.tr("Hủy (Cancel)", "Cancel")
            buttonHeight: 28
            variant: "secondary"
            visible: toolbar.gates.showSave
            onClicked: if (toolbar.view) toolbar.view.cancelEdit()
        }
        VeskButton {
            objectName: "btnExportOrders"
            text: toolbar.tr("Xuất Excel", "Export Excel")
            buttonHeight: 28
            variant: "secondary"
            visible: toolbar.gates.showExport
            onClicked: if (toolbar.view) toolbar.view.exportToExcel()
        }
        VeskButton {
            objectName: "btnRefreshOrders"
            text: toolbar.tr("Tải lại (F5)", "Refresh (F5)")
            shortcut: "F5"
            buttonHeight: 28
            variant: "secondary"
            onClicked: if (toolbar.view) toolbar.view.loadData()
        }
    }
}
