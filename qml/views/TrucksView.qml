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

    property var trucksList: []
    property var filteredTrucks: []
    property var tableRows: []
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

    // The fetch goes out through this view's scope; its list arrives, like
    // every truck list whichever view asked, through the signal below.
    ApiScope {
        id: api
        handlers: ({
            fetchTrucks: r => root.trucksAnswered(r)
        })
    }

    // The list itself arrives below; a failure is shown in place of the rows.
    function trucksAnswered(r) {
        root.listLoadError = r.success ? "" : LoadFailure.reason(r.errorMsg, root.isEn)
        if (!r.success && LoadFailure.dropsRows(r.statusCode)) {
            root.onTrucksFetched([])
            root.resetNew()
        }
    }

    // Every truck list, whichever view asked, replaces this one.
    Connections {
        target: typeof apiClient !== "undefined" ? apiClient : null
        ignoreUnknownSignals: true

        function onTrucksFetched(trucks) {
            root.onTrucksFetched(trucks)
        }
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
        rows: root.tableRows
        totalCount: root.trucksList.length
        loadError: root.listLoadError
        onRetryRequested: root.loadData()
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
