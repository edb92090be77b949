import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "customers"
import "customers/customerlogic.js" as Logic
import "../common/loadfailure.js" as LoadFailure
import "../common/formrule.js" as FormRule

// Customer and partner directory: toolbar, import drawer, the list and the
// detail form beside it. The root keeps the state and the operations; the
// parts under customers/ draw them and report what the user did.
Item {
    id: root

    readonly property bool isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"

    // ---- Directory state ------------------------------------------------
    // The customers of the last list (held in C++) and those the search
    // leaves, with their rows, in list order: made when read.
    property alias customersList: customersModel.records
    property alias filteredCustomers: customersProxy.records
    property alias tableRows: customersProxy.rows
    property var currentCustomer: null
    property bool isNew: true
    property string statusNotice: ""
    property string searchText: ""
    // Why the list could not be loaded; empty once a list arrives.
    property string listLoadError: ""

    // ---- Form: what the inputs show, replaced whole on a selection or a
    // reset; typing writes into it without replacing it.
    property var formValues: Logic.emptyForm()
    property var savedValues: Logic.emptyForm()
    // Counts the form's changes of record; a reply to a request sent for an
    // earlier record leaves the form alone.
    property int formGeneration: 0

    // ---- Layout -----------------------------------------------------------
    property real splitRatio: 0.55
    property bool formCollapsed: false

    readonly property bool saveInFlight: api.pendingNames.indexOf("createCustomer") >= 0
                                         || api.pendingNames.indexOf("updateCustomer") >= 0
    readonly property bool currentInactive: root.currentCustomer !== null && !Logic.isActive(root.currentCustomer)
    readonly property bool canToggle: !root.isNew && Logic.hasId(root.currentCustomer)

    // ---- Operations -------------------------------------------------------
    function loadData() {
        api.call("fetchCustomers")
    }

    // A list arrived (already in the model) or the search changed: with no
    // customer picked, the first one shown goes into the form.
    function applyFilter() {
        if (customersProxy.count > 0 && root.currentCustomer === null
                && !Logic.holdsNewCustomer(root.isNew, root.formValues, root.savedValues)) {
            const first = customersProxy.sourceRowAt(0)
            root.selectCustomer(first, customersModel.recordAt(first))
        }
    }

    function selectCustomer(idx, c) {
        if (!c)
            return
        root.currentCustomer = c
        root.isNew = false
        root.statusNotice = ""
        root.formGeneration += 1
        root.formValues = Logic.formFromCustomer(c)
        root.savedValues = Logic.formFromCustomer(c)
    }

    function resetNew() {
        root.currentCustomer = null
        root.isNew = true
        root.formGeneration += 1
        root.formValues = Logic.emptyForm()
        root.savedValues = Logic.emptyForm()
        listPanel.table.selectedIndex = -1
    }

    function saveCustomer() {
        if (root.saveInFlight)
            return
        const built = Logic.buildSave(root.formValues, root.currentCustomer, root.isNew, root.customersList)
        root.statusNotice = built.notice
        if (!built.ok)
            return
        const tag = { generation: root.formGeneration }
        if (built.create)
            api.call("createCustomer", [built.payload], tag)
        else
            api.call("updateCustomer", [built.id, built.payload], tag)
    }

    function toggleCustomerActive() {
        const t = root.isNew ? null : Logic.buildToggle(root.currentCustomer)
        if (!t)
            return
        root.statusNotice = t.notice
        api.call("updateCustomer", [t.id, t.payload], { generation: root.formGeneration })
    }

    function exportToExcel() {
        if (typeof dataExchangeService === "undefined" || dataExchangeService === null)
            return null
        const result = dataExchangeService.exportToCsv(Logic.ENTITY, Logic.exportColumns(),
                                                       Logic.exportRows(root.customersList))
        root.statusNotice = Logic.exportNotice(result)
        return result
    }

    function customerAt(index) {
        const c = customersModel.recordAt(index)
        return c ? c : null
    }

    function saveReplied(r, created) {
        if (!r.success) {
            root.statusNotice = Logic.failureNotice(r.errorMsg, r.statusCode)
            return
        }
        root.statusNotice = created ? Logic.NOTICE_CREATED : Logic.NOTICE_UPDATED
        // The form still holds what was sent: it becomes the saved record.
        if (r.tag && r.tag.generation === root.formGeneration) {
            root.currentCustomer = r.data
            root.isNew = false
            root.savedValues = Object.assign({}, root.formValues)
        }
        root.loadData()
    }

    // The list: records and rows in C++, made once per reply; the search
    // box is a criterion of the proxy the table shows.
    RecordListModel {
        id: customersModel
        rule: "customers"
    }

    RecordFilterProxy {
        id: customersProxy
        source: customersModel
        searchText: root.searchText
        searchKeys: Logic.SEARCH_KEYS
    }

    ApiScope {
        id: api
        // Every customer list, whichever view asked, replaces this one.
        models: ({ fetchCustomers: customersModel })
        handlers: ({
            fetchCustomers: r => {
                if (r.own)
                    root.listLoadError = r.success ? "" : LoadFailure.reason(r.errorMsg, root.isEn)
                if (r.success) {
                    root.applyFilter()
                } else if (LoadFailure.dropsRows(r.statusCode)) {
                    customersModel.setRecords([])
                    root.applyFilter()
                    // Nothing of the refused list stays on screen; typing does.
                    if (!root.isNew && !FormRule.isDirty(root.formValues, root.savedValues))
                        root.resetNew()
                }
            },
            createCustomer: r => root.saveReplied(r, true),
            updateCustomer: r => root.saveReplied(r, false)
        })
    }

    Component.onCompleted: loadData()

    CustomerImporter {
        id: importer
        customers: root.customersList
        isEn: root.isEn
        onReport: text => root.statusNotice = text
        onFinished: root.loadData()
    }

    CustomersToolbar {
        id: toolbar
        objectName: "customersToolbar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 40
        isEn: root.isEn
        currentInactive: root.currentInactive
        canToggle: root.canToggle
        onSearchEdited: text => {
            root.searchText = text
            root.applyFilter()
        }
        onImportClicked: drawer.isOpen = !drawer.isOpen
        onExportClicked: root.exportToExcel()
        onNewClicked: {
            root.formCollapsed = false
            root.resetNew()
        }
        onSaveClicked: root.saveCustomer()
        onToggleClicked: root.toggleCustomerActive()
        onRefreshClicked: root.loadData()
    }

    VeskDataExchangeDrawer {
        id: drawer
        objectName: "importDrawer"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: toolbar.bottom
        entityName: Logic.ENTITY
        templateHeaders: Logic.TEMPLATE_HEADERS
        templateSampleRows: Logic.TEMPLATE_ROWS
        runner: importer.runner
        makeBuild: importer.makeBuild
        columnAliases: Logic.IMPORT_COLUMNS
        requiredColumns: Logic.IMPORT_REQUIRED
        onImportConfirmed: rows => importer.start(rows)
    }

    Item {
        id: content
        objectName: "customersContent"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: drawer.bottom
        anchors.bottom: parent.bottom

        CustomersListPanel {
            id: listPanel
            objectName: "listPanel"
            x: 0
            width: Logic.listWidth(content.width, root.splitRatio, root.formCollapsed)
            height: content.height
            isEn: root.isEn
            rows: customersProxy
            totalCount: customersModel.count
            loadError: root.listLoadError
            importInFlight: importer.runner.inFlight
            formCollapsed: root.formCollapsed
            onRowPicked: (index, open) => {
                root.selectCustomer(index, root.customerAt(index))
                if (open)
                    root.formCollapsed = false
            }
            onExpandRequested: root.formCollapsed = false
            onFilterShown: root.formCollapsed = false
            onRefreshRequested: root.loadData()
            onMenuView: index => {
                root.selectCustomer(index, root.customerAt(index))
                listPanel.table.filterOpen = false
                root.formCollapsed = false
            }
            onMenuToggle: index => {
                const c = root.customerAt(index)
                if (!c)
                    return
                root.selectCustomer(index, c)
                root.toggleCustomerActive()
            }
            onCopyRequested: text => {
                if (typeof dataExchangeService !== "undefined" && dataExchangeService !== null)
                    dataExchangeService.copyToClipboard(text === undefined || text === null ? "" : String(text))
            }
        }

        PanelSplitter {
            id: splitter
            objectName: "splitter"
            x: listPanel.width
            height: content.height
            z: 5
            hidden: root.formCollapsed
            listWidth: listPanel.width
            totalWidth: content.width
            onRatioProposed: ratio => root.splitRatio = ratio
        }

        Rectangle {
            id: rightPanel
            objectName: "rightPanel"
            x: listPanel.width + splitter.width
            width: Math.max(0, content.width - x)
            height: content.height
            visible: !root.formCollapsed
            color: Theme.surface

            CustomerForm {
                id: detailForm
                objectName: "detailForm"
                anchors.fill: parent
                visible: !listPanel.table.filterOpen
                isEn: root.isEn
                isNew: root.isNew
                hasRecord: !root.isNew && Logic.hasId(root.currentCustomer)
                inactive: root.currentInactive
                notice: root.statusNotice
                values: root.formValues
                onFieldEdited: (field, text) => root.formValues[field] = text
                onCollapseClicked: root.formCollapsed = true
                onResetClicked: root.resetNew()
                onSaveClicked: root.saveCustomer()
                onToggleClicked: root.toggleCustomerActive()
            }

            VeskFilterPanel {
                objectName: "customerFilterPanel"
                anchors.fill: parent
                targetTable: listPanel.table
                visible: listPanel.table.filterOpen
            }
        }
    }
}
