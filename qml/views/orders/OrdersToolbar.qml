import QtQuick
import VeskVaroravudERP
import "../../common/text.js" as Texts

// Search box, status chips and the order commands above the form.
Rectangle {
    id: toolbar

    required property bool isEn
    // Which commands the signed-in user gets: showNew, showSave, showExport.
    required property var gates
    required property bool newMode
    required property string statusFilter

    readonly property alias searchInput: searchBox.input

    signal searchEdited(string text)
    // Down or Enter in the search: the keys go on to the rows.
    signal rowsWanted()
    signal statusChosen(string value)
    signal newClicked()
    signal saveClicked()
    signal cancelClicked()
    signal exportClicked()
    signal refreshClicked()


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
        color: active ? Theme.textStrong : Theme.surfaceMuted
        border.width: 1
        border.color: active ? Theme.textStrong : Theme.border

        Text {
            id: chipText
            anchors.centerIn: parent
            text: chip.label
            font.pixelSize: Theme.fontCaption
            font.bold: chip.active
            color: chip.active ? Theme.surface : Theme.textMuted
        }

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: chip.chosen(chip.value)
        }
    }

    color: Theme.surface

    VeskBottomRule {}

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

        // Every change of the text filters, also one set by code.
        VeskSearchField {
            id: searchBox
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(120, Math.min(260, filterArea.width - chipRow.width - 8))
            inputName: "orderSearchInput"
            placeholder: Texts.tr(toolbar.isEn, "Tìm theo Mã đơn, Khách hàng, Lộ trình...", "Search Order No, Customer, Route...")
            onTextChanged: toolbar.searchEdited(searchBox.text)
            onRowsWanted: toolbar.rowsWanted()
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
                    label: Texts.tr(toolbar.isEn, "Tất cả", "All")
                    current: toolbar.statusFilter
                    onChosen: chosenValue => toolbar.statusChosen(chosenValue)
                }
                StatusChip {
                    value: "PENDING"
                    label: Texts.tr(toolbar.isEn, "Chờ xử lý", "Pending")
                    current: toolbar.statusFilter
                    onChosen: chosenValue => toolbar.statusChosen(chosenValue)
                }
                StatusChip {
                    value: "IN_TRANSIT"
                    label: Texts.tr(toolbar.isEn, "Đang vận chuyển", "In Transit")
                    current: toolbar.statusFilter
                    onChosen: chosenValue => toolbar.statusChosen(chosenValue)
                }
                StatusChip {
                    value: "COMPLETED"
                    label: Texts.tr(toolbar.isEn, "Hoàn tất", "Completed")
                    current: toolbar.statusFilter
                    onChosen: chosenValue => toolbar.statusChosen(chosenValue)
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
            text: Texts.tr(toolbar.isEn, "Thêm mới (F1)", "New (F1)")
            shortcut: "F1"
            buttonHeight: 28
            variant: toolbar.newMode ? "primary" : "outline"
            visible: toolbar.gates.showNew
            onClicked: toolbar.newClicked()
        }
        VeskButton {
            objectName: "btnSaveOrder"
            text: Texts.tr(toolbar.isEn, "Lưu (F2)", "Save (F2)")
            shortcut: "F2"
            buttonHeight: 28
            variant: "primary"
            visible: toolbar.gates.showSave
            onClicked: toolbar.saveClicked()
        }
        VeskButton {
            objectName: "btnCancelOrder"
            text: Texts.tr(toolbar.isEn, "Hủy (Cancel)", "Cancel")
            buttonHeight: 28
            variant: "secondary"
            visible: toolbar.gates.showSave
            onClicked: toolbar.cancelClicked()
        }
        VeskButton {
            objectName: "btnExportOrders"
            text: Texts.tr(toolbar.isEn, "Xuất Excel", "Export Excel")
            buttonHeight: 28
            variant: "secondary"
            visible: toolbar.gates.showExport
            onClicked: toolbar.exportClicked()
        }
        VeskButton {
            objectName: "btnRefreshOrders"
            text: Texts.tr(toolbar.isEn, "Tải lại (F5)", "Refresh (F5)")
            shortcut: "F5"
            buttonHeight: 28
            variant: "secondary"
            onClicked: toolbar.refreshClicked()
        }
    }
}
