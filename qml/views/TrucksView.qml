import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "trucks"
import "trucks/trucklogic.js" as Logic
import "../common/text.js" as Texts
import "../common/rights.js" as Rights

// Fleet and drivers: the truck list with its search and CSV export, and the
// picked truck in a form beside it. The fleet is read only: nothing typed in
// the form is ever sent.
Item {
    id: root

    readonly property bool isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"

    // The trucks of the last list (held in C++), those the search leaves and
    // their rows, in list order: made when read.
    property alias trucksList: trucksModel.records
    property alias filteredTrucks: trucksProxy.records
    property alias tableRows: trucksProxy.rows
    property var selectedTruck: null
    readonly property bool isNew: form.isNew || form.recordId === ""
    // What the user's role grants on the orders module, which holds the fleet.
    readonly property var granted: Rights.on(typeof authService !== "undefined" ? authService : null, "ORDERS")
    readonly property string selectedStatus: Logic.statusOf(form.fields)
    property string searchText: ""
    // Why the list could not be loaded; empty once a list arrives.
    readonly property alias listLoadError: feed.loadError
    // What the form's inputs show.
    readonly property var formValues: form.fields
    readonly property FormSession formSession: form

    function loadData() {
        feed.load()
    }

    // With no truck picked, the first one shown goes into the form.
    function applyFilter() {
        if (trucksProxy.count > 0 && root.selectedTruck === null) {
            const first = trucksProxy.sourceRowAt(0)
            root.selectTruck(first, trucksModel.recordAt(first))
        }
    }

    // The list: records and rows in C++, once per reply; the search box is
    // a criterion of the proxy the table shows.
    RecordListModel {
        id: trucksModel
        rule: "trucks"
    }

    RecordFilterProxy {
        id: trucksProxy
        source: trucksModel
        searchText: root.searchText
        searchKeys: Logic.SEARCH_KEYS
    }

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

    // Every truck list, whichever view asked, goes into the model.
    VeskListFeed {
        id: feed
        operation: "fetchTrucks"
        model: trucksModel
        isEn: root.isEn
        onArrived: root.applyFilter()
        onDropped: {
            root.applyFilter()
            root.resetNew()
        }
    }

    Component.onCompleted: loadData()


    // Save carries F2 and does nothing: the fleet is kept by the backend.
    VeskViewToolbar {
        id: toolbar
        rowsTable: listPanel.table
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
              visible: root.granted.export, run: () => root.exportToExcel() },
            { name: "btnNewTruck", vi: "Thêm xe (F1)", en: "Add Truck (F1)", key: "F1", variant: "outline",
              visible: root.granted.create,
              run: () => {
                  root.resetNew()
                  truckForm.fieldForm.focusFirst()
              } },
            { name: "btnSaveTruck", vi: Texts.translate(i18n, "common.save"), en: Texts.translate(i18n, "common.save"),
              key: "F2", variant: "primary", visible: Rights.maySave(root.granted, root.isNew) },
            { name: "btnRefreshTrucks", vi: Texts.translate(i18n, "common.refresh"),
              en: Texts.translate(i18n, "common.refresh"), key: "F5", run: () => root.loadData() }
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
        rows: trucksProxy
        totalCount: trucksModel.count
        loadError: root.listLoadError
        onRetryRequested: root.loadData()
        onRowPicked: index => {
            const t = trucksModel.recordAt(index)
            if (t)
                root.selectTruck(index, t)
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

    VeskDetailPane {
        id: rightPanel
        objectName: "rightPanel"
        anchors.left: divider.right
        anchors.right: parent.right
        anchors.top: toolbar.bottom
        anchors.bottom: parent.bottom
        table: listPanel.table
        filterName: "truckFilterPanel"

        VeskRecordForm {
            id: truckForm
            objectName: "truckForm"
            anchors.fill: parent
            isEn: root.isEn
            session: form
            fields: Logic.FIELD_TABLE
            // The fleet form's title and buttons read the same in both languages.
            newTitle: ["Thêm mới phương tiện", "Thêm mới phương tiện"]
            editTitle: ["Hồ sơ chi tiết phương tiện", "Hồ sơ chi tiết phương tiện"]
            createLabel: ["Thêm xe (F2)", "Thêm xe (F2)"]
            saveLabel: ["Lưu thay đổi (F2)", "Lưu thay đổi (F2)"]
            titleName: "truckFormTitle"
            badgeName: "truckModeBadge"
            resetName: "btnTruckReset"
            saveName: "btnTruckFormSave"
            saveOffered: Rights.maySave(root.granted, root.isNew)
            onResetClicked: root.resetNew()

            TruckStatusPicker {
                width: parent.width
                isEn: root.isEn
                selectedStatus: root.selectedStatus
                onStatusChosen: status => form.setField("status", status)
            }
        }
    }
}
