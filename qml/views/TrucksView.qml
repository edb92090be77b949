import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "trucks"
import "trucks/trucklogic.js" as Logic
import "../common/loadfailure.js" as LoadFailure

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
    property bool isNew: true
    property string selectedStatus: "ACTIVE"
    property string searchText: ""
    // Why the list could not be loaded; empty once a list arrives.
    property string listLoadError: ""
    // What the form's inputs show; replaced whole on a pick or a reset.
    property var formValues: Logic.emptyForm()

    function loadData() {
        api.call("fetchTrucks")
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
        searchKeys: ["_plate", "_driver", "_phone"]
    }

    function selectTruck(idx, t) {
        if (!t)
            return
        root.selectedTruck = t
        root.isNew = false
        const f = Logic.formFromTruck(t)
        root.selectedStatus = f.status
        root.formValues = f
    }

    function resetNew() {
        root.selectedTruck = null
        root.isNew = true
        root.selectedStatus = "ACTIVE"
        root.formValues = Logic.emptyForm()
        listPanel.table.selectedIndex = -1
    }

    function exportToExcel() {
        if (typeof dataExchangeService === "undefined" || dataExchangeService === null)
            return null
        return dataExchangeService.exportToCsv(Logic.ENTITY, Logic.exportColumns(), Logic.exportRows(root.trucksList))
    }

    // Every truck list, whichever view asked, goes into the model.
    ApiScope {
        id: api
        models: ({ fetchTrucks: trucksModel })
        handlers: ({
            fetchTrucks: r => {
                if (r.own)
                    root.listLoadError = r.success ? "" : LoadFailure.reason(r.errorMsg, root.isEn)
                if (r.success) {
                    root.applyFilter()
                } else if (LoadFailure.dropsRows(r.statusCode)) {
                    trucksModel.setRecords([])
                    root.applyFilter()
                    root.resetNew()
                }
            }
        })
    }

    Component.onCompleted: loadData()

    TrucksToolbar {
        id: toolbar
        objectName: "trucksToolbar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 40
        isEn: root.isEn
        onSearchEdited: text => {
            root.searchText = text
            root.applyFilter()
        }
        onExportClicked: root.exportToExcel()
        onNewClicked: root.resetNew()
        onRefreshClicked: root.loadData()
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

    Rectangle {
        id: rightPanel
        objectName: "rightPanel"
        anchors.left: divider.right
        anchors.right: parent.right
        anchors.top: toolbar.bottom
        anchors.bottom: parent.bottom
        color: Theme.surface

        TruckForm {
            id: truckForm
            objectName: "truckForm"
            anchors.fill: parent
            visible: !listPanel.table.filterOpen
            isEn: root.isEn
            isNew: root.isNew
            values: root.formValues
            selectedStatus: root.selectedStatus
            onStatusChosen: status => root.selectedStatus = status
            onResetClicked: root.resetNew()
        }

        VeskFilterPanel {
            objectName: "truckFilterPanel"
            anchors.fill: parent
            targetTable: listPanel.table
            visible: listPanel.table.filterOpen
        }
    }
}
