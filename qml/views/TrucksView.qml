import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "trucks"
import "trucks/trucklogic.js" as Logic

// Fleet and drivers: the truck list with its search and CSV export, and the
// picked truck in a form beside it. The fleet is read only: nothing typed in
// the form is ever sent.
Item {
    id: root

    readonly property bool isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"

    property var trucksList: []
    property var filteredTrucks: []
    property var tableRows: []
    property var selectedTruck: null
    readonly property bool isNew: form.isNew || form.recordId === ""
    readonly property string selectedStatus: Logic.statusOf(form.fields)
    property string searchText: ""
    // What the form's inputs show.
    readonly property var formValues: form.fields
    readonly property FormSession formSession: form

    function loadData() {
        api.call("fetchTrucks")
    }

    // Rows and what the search looks into are made once per list; a
    // keystroke only asks the row engine which trucks match.
    property var _allRows: []
    property var _searchRows: []

    function onTrucksFetched(trucks) {
        root.trucksList = trucks ? Array.from(trucks) : []
        root._allRows = Logic.rowsFrom(root.trucksList)
        root._searchRows = Logic.searchRows(root.trucksList)
        root.applyFilter()
    }

    function applyFilter() {
        truckSearch.find(root._searchRows, root.searchText)
        root.filteredTrucks = truckSearch.pick(root.trucksList)
        root.tableRows = truckSearch.pick(root._allRows)
        if (root.filteredTrucks.length > 0 && root.selectedTruck === null)
            root.selectTruck(0, root.filteredTrucks[0])
    }
    VeskRowSearch { id: truckSearch; keys: Logic.SEARCH_KEYS }

    function selectTruck(idx, t) {
        if (!t)
            return
        root.selectedTruck = t
        form.show(t, Logic.formFromTruck(t))
    }

    function resetNew() {
        root.selectedTruck = null
        form.startNew(Logic.emptyForm())
        listPanel.table.selectedIndex = -1
    }

    function exportToExcel() {
        if (typeof dataExchangeService === "undefined" || dataExchangeService === null)
            return null
        return dataExchangeService.exportToCsv(Logic.ENTITY, Logic.exportColumns(), Logic.exportRows(root.trucksList))
    }

    // The fleet is read only: the form is typed into, never sent.
    FormSession { id: form }

    ApiScope {
        id: api
        // Every truck list, whichever view asked, replaces this one.
        follows: ["fetchTrucks"]
        handlers: ({
            fetchTrucks: r => {
                if (r.success)
                    root.onTrucksFetched(r.data)
            }
        })
    }

    Component.onCompleted: loadData()

    function dict(key, isEn) {
        return typeof i18n !== "undefined" && i18n !== null && isEn !== undefined ? i18n.t(key) : key
    }

    // Save carries F2 and does nothing: the fleet is kept by the backend.
    VeskViewToolbar {
        id: toolbar
        objectName: "trucksToolbar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 40
        isEn: root.isEn
        searchName: "truckSearchBox"
        searchInputName: "truckSearchInput"
        searchHint: ["Tìm biển số, tài xế, SĐT...", "Search plate, driver, phone..."]
        commands: [
            { name: "btnExportTrucks", vi: "Xuất Excel (F4)", en: "Export Excel (F4)", key: "F4",
              run: () => root.exportToExcel() },
            { name: "btnNewTruck", vi: "Thêm xe (F1)", en: "Add Truck (F1)", key: "F1", variant: "outline",
              run: () => root.resetNew() },
            { name: "btnSaveTruck", vi: root.dict("common.save", root.isEn), en: root.dict("common.save", root.isEn),
              key: "F2", variant: "primary" },
            { name: "btnRefreshTrucks", vi: root.dict("common.refresh", root.isEn),
              en: root.dict("common.refresh", root.isEn), key: "F5", run: () => root.loadData() }
        ]
        onSearchEdited: text => {
            root.searchText = text
            root.applyFilter()
        }
    }

    TrucksListPanel {
        id: listPanel
        objectName: "listPanel"
        anchors.left: parent.left
        anchors.top: toolbar.bottom
        anchors.bottom: parent.bottom
        width: Math.round(root.width * 0.6)
        isEn: root.isEn
        rows: root.tableRows
        totalCount: root.trucksList.length
        onRowPicked: index => {
            if (index >= 0 && index < root.filteredTrucks.length)
                root.selectTruck(index, root.filteredTrucks[index])
        }
    }

    Rectangle {
        id: divider
        anchors.left: listPanel.right
        anchors.top: toolbar.bottom
        anchors.bottom: parent.bottom
        width: 1
        color: Theme.borderLight
    }

    Rectangle {
        id: rightPanel
        objectName: "rightPanel"
        anchors.left: divider.right
        anchors.right: parent.right
        anchors.top: toolbar.bottom
        anchors.bottom: parent.bottom
        color: Theme.surface

        VeskRecordForm {
            id: truckForm
            objectName: "truckForm"
            anchors.fill: parent
            visible: !listPanel.table.filterOpen
            isEn: root.isEn
            session: form
            fields: Logic.FIELD_TABLE
            isNew: root.isNew
            // The fleet form's title and buttons read the same in both languages.
            newTitle: ["Thêm mới phương tiện", "Thêm mới phương tiện"]
            editTitle: ["Hồ sơ chi tiết phương tiện", "Hồ sơ chi tiết phương tiện"]
            createLabel: ["Thêm xe (F2)", "Thêm xe (F2)"]
            saveLabel: ["Lưu thay đổi (F2)", "Lưu thay đổi (F2)"]
            titleName: "truckFormTitle"
            badgeName: "truckModeBadge"
            resetName: "btnTruckReset"
            saveName: "btnTruckFormSave"
            onResetClicked: root.resetNew()

            TruckStatusPicker {
                width: parent.width
                isEn: root.isEn
                selectedStatus: root.selectedStatus
                onStatusChosen: status => form.setField("status", status)
            }
        }

        VeskFilterPanel {
            objectName: "truckFilterPanel"
            anchors.fill: parent
            targetTable: listPanel.table
            visible: listPanel.table.filterOpen
        }
    }
}
