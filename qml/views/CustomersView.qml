import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "customers"
import "customers/customerlogic.js" as Logic
import "../common/text.js" as Texts
import "../common/rights.js" as Rights
import "../common/savestate.js" as SaveState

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
    // Nothing shown yet, or a new customer being typed.
    readonly property bool isNew: form.isNew || form.recordId === ""
    // The notice line: a pair [Vietnamese, English], shown in the language
    // of the moment; without one, what the form session says of its saves.
    property var noticePair: null
    readonly property string statusNotice: root.noticePair !== null ? Logic.noticeText(root.noticePair, root.isEn)
                                                                    : SaveState.text(form, root.isEn)
    readonly property FormSession formSession: form
    property string searchText: ""
    // Why the list could not be loaded; empty once a list arrives.
    readonly property alias listLoadError: feed.loadError

    // ---- Layout -----------------------------------------------------------
    property real splitRatio: 0.55
    property bool formCollapsed: false

    readonly property bool currentInactive: root.currentCustomer !== null && !Logic.isActive(root.currentCustomer)
    readonly property bool canToggle: !root.isNew && Logic.hasId(root.currentCustomer)
    // What the user's role grants on the orders module, which holds the partners.
    readonly property var granted: Rights.on(typeof authService !== "undefined" ? authService : null, "ORDERS")

    // ---- Operations -------------------------------------------------------
    function loadData() {
        feed.load()
    }

    // A list arrived (already in the model) or the search changed: with no
    // customer picked, the first one shown goes into the form.
    function applyFilter() {
        if (customersProxy.count > 0 && root.currentCustomer === null
                && !form.holdsInput) {
            const first = customersProxy.sourceRowAt(0)
            root.selectCustomer(first, customersModel.recordAt(first))
        }
    }

    function showCustomer(c) {
        root.currentCustomer = c
        form.show(c, Logic.formFromCustomer(c))
    }

    function selectCustomer(idx, c) {
        if (!c)
            return
        root.noticePair = null
        root.showCustomer(c)
    }

    function resetNew() {
        root.currentCustomer = null
        root.noticePair = null
        form.startNew(Logic.emptyForm())
        listPanel.table.selectedIndex = -1
    }

    // The record a save of `id` is built on: the listed copy, else the one
    // the form was given.
    function customerOf(id) {
        if (id === "")
            return null
        const listed = root.customersList.find(c => Logic.hasId(c) && String(c.id) === id)
        if (listed)
            return listed
        return Logic.hasId(form.record) && String(form.record.id) === id ? form.record : { id: id }
    }

    function saveCustomer() {
        const built = Logic.buildSave(form.fields, root.currentCustomer, root.isNew, root.customersList)
        root.noticePair = built.notice
        if (!built.ok) {
            if (built.notice === Logic.NOTICE_MISSING)
                detailForm.fieldForm.markMissing()
            return
        }
        const went = form.save()
        if (went === "queued")
            root.noticePair = Logic.NOTICE_QUEUED
        else if (went === "already")
            root.noticePair = null
    }

    // The request of one save of the form session (also a queued one, with
    // what the form holds when its turn comes).
    function savePayload(fields, id) {
        const built = Logic.buildSave(fields, root.customerOf(id), id === "", root.customersList)
        if (!built.ok) {
            root.noticePair = built.notice
            return null
        }
        return built.payload
    }

    function toggleCustomerActive() {
        const t = root.isNew ? null : Logic.buildToggle(root.currentCustomer)
        if (!t)
            return
        root.noticePair = t.notice
        api.call("updateCustomer", [t.id, t.payload], { toggle: true, generation: form.generation })
    }

    function exportToExcel() {
        if (typeof dataExchangeService === "undefined" || dataExchangeService === null)
            return null
        const result = dataExchangeService.exportToCsv(Logic.ENTITY, Logic.exportColumns(),
                                                       Logic.exportRows(root.customersList))
        root.noticePair = Logic.exportNotice(result)
        return result
    }

    function customerAt(index) {
        const c = customersModel.recordAt(index)
        return c ? c : null
    }

    // The status toggle's reply.
    function toggleReplied(r) {
        if (!r.success) {
            root.noticePair = Logic.failureNotice(r.errorMsg, r.statusCode)
            return
        }
        root.noticePair = Logic.NOTICE_UPDATED
        if (r.tag && r.tag.generation === form.generation && !form.holdsInput)
            root.showCustomer(r.data)
        else if (r.tag && r.tag.generation === form.generation)
            root.currentCustomer = r.data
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

    FormSession {
        id: form
        scope: api
        createOperation: "createCustomer"
        updateOperation: "updateCustomer"
        payload: (fields, id) => root.savePayload(fields, id)
        nameOf: fields => Texts.trimmed(fields.txtCode)
        onStored: (record, shown, created) => {
            // An earlier record's outcome is the session's to tell, by its name.
            root.noticePair = shown ? (created ? Logic.NOTICE_CREATED : Logic.NOTICE_UPDATED) : null
            if (shown)
                root.currentCustomer = record
            root.loadData()
        }
        onRefused: (errorMsg, shown, statusCode) => {
            if (!shown)
                root.noticePair = null
            else if (errorMsg !== "" || statusCode !== 0)
                root.noticePair = Logic.failureNotice(errorMsg, statusCode)
        }
    }

    // Every customer list, whichever view asked, replaces this one.
    VeskListFeed {
        id: feed
        operation: "fetchCustomers"
        model: customersModel
        isEn: root.isEn
        session: form
        onArrived: root.applyFilter()
        // Nothing of the refused list stays on screen; typing does.
        onDropped: root.resetNew()
    }

    ApiScope {
        id: api
        handlers: ({ updateCustomer: r => root.toggleReplied(r) })
    }

    Component.onCompleted: loadData()

    CustomerImporter {
        id: importer
        customersModel: customersModel
        isEn: root.isEn
        onReport: notice => root.noticePair = notice
        onFinished: root.loadData()
    }


    VeskViewToolbar {
        id: toolbar
        rowsTable: listPanel.table
        objectName: "customersToolbar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 40
        isEn: root.isEn
        searchName: "customerSearchBox"
        searchInputName: "customerSearchInput"
        searchHint: ["Tìm mã, tên khách hàng, mã số thuế...", "Search code, customer name, tax ID..."]
        commands: [
            { name: "btnImport", vi: "Nhập Excel (F3)", en: "Import Excel (F3)", key: "F3",
              visible: root.granted.create, run: () => drawer.isOpen = !drawer.isOpen },
            { name: "btnExport", vi: "Xuất Excel (F4)", en: "Export Excel (F4)", key: "F4",
              visible: root.granted.export, run: () => root.exportToExcel() },
            { name: "btnNew", vi: Texts.translate(i18n, "common.new"), en: Texts.translate(i18n, "common.new"),
              key: "F1", variant: "outline", visible: root.granted.create,
              run: () => {
                  root.formCollapsed = false
                  root.resetNew()
                  detailForm.fieldForm.focusFirst()
              } },
            { name: "btnSave", vi: Texts.translate(i18n, "common.save"), en: Texts.translate(i18n, "common.save"),
              key: "F2", variant: "primary", visible: Rights.maySave(root.granted, root.isNew),
              run: () => root.saveCustomer() },
            { name: "btnToggle", vi: root.currentInactive ? "Kích hoạt (Active)" : "Ngưng dùng (Inactive)",
              en: root.currentInactive ? "Activate (Active)" : "Deactivate (Inactive)",
              variant: root.currentInactive ? "outline" : "danger", enabled: root.canToggle,
              visible: root.granted.edit,
              run: () => root.toggleCustomerActive() },
            { name: "btnRefresh", vi: Texts.translate(i18n, "common.refresh"), en: Texts.translate(i18n, "common.refresh"),
              key: "F5", run: () => root.loadData() }
        ]
        onSearchEdited: text => {
            root.searchText = text
            root.applyFilter()
        }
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
            mayEdit: root.granted.edit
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

        VeskSplitter {
            id: splitter
            objectName: "splitter"
            x: listPanel.width
            height: content.height
            hidden: root.formCollapsed
            firstSize: listPanel.width
            totalSize: content.width
            firstMinimum: Logic.LIST_MIN
            secondMinimum: Logic.FORM_MIN
            onRatioProposed: ratio => root.splitRatio = ratio
        }

        VeskDetailPane {
            id: rightPanel
            objectName: "rightPanel"
            x: listPanel.width + splitter.width
            width: Math.max(0, content.width - x)
            height: content.height
            visible: !root.formCollapsed
            table: listPanel.table
            filterName: "customerFilterPanel"

            VeskRecordForm {
                id: detailForm
                objectName: "detailForm"
                anchors.fill: parent
                isEn: root.isEn
                session: form
                fields: Logic.FIELD_TABLE
                newTitle: ["Thêm mới đối tác khách hàng", "Add New Customer / Partner"]
                editTitle: ["Hồ sơ chi tiết khách hàng", "Customer / Partner Details"]
                createLabel: ["Tạo đối tác (F2)", "Create Partner (F2)"]
                saveLabel: ["Lưu thay đổi (F2)", "Save Changes (F2)"]
                notice: root.statusNotice
                noticeIsError: root.noticePair !== null ? Logic.isErrorNotice(root.noticePair) : SaveState.isError(form)
                showCollapse: true
                saveOffered: Rights.maySave(root.granted, root.isNew)
                onCollapseClicked: root.formCollapsed = true
                onResetClicked: root.resetNew()
                onSaveClicked: root.saveCustomer()

                CustomerStatusBox {
                    objectName: "statusBox"
                    width: parent.width
                    visible: !root.isNew && Logic.hasId(root.currentCustomer) && root.granted.edit
                    isEn: root.isEn
                    inactive: root.currentInactive
                    onToggleClicked: root.toggleCustomerActive()
                }
            }
        }
    }
}
