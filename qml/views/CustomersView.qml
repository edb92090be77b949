import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "customers"
import "customers/customerlogic.js" as Logic
import "customers/customerexchange.js" as Exchange
import "../common/text.js" as Texts
import "../common/rights.js" as Rights
import "../common/savestate.js" as SaveState

// Customer and partner directory: toolbar, import drawer, the list and the
// detail form beside it. The root keeps the state and the operations; the
// parts under customers/ draw them and report what the user did.
// Before its tab closes, the window reads `importRunning` (its CSV import runs) and may call
// `stopImport()` (no further row goes); a run left going goes on, and the next build shows its report.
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
    property alias splitRatio: frame.splitRatio
    property alias formCollapsed: frame.formCollapsed

    readonly property bool currentInactive: root.currentCustomer !== null && !Logic.isActive(root.currentCustomer)
    readonly property bool canToggle: !root.isNew && Logic.hasId(root.currentCustomer)
    // What the user's role grants on the orders module, which holds the partners.
    readonly property var granted: Rights.on(typeof authService !== "undefined" ? authService : null, "ORDERS")

    readonly property bool importRunning: importer.runner.running

    // ---- Operations -------------------------------------------------------
    function stopImport() {
        importer.runner.stop()
    }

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
        frame.table.selectedIndex = -1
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
                frame.markMissing()
            return ""
        }
        const went = form.save()
        if (went === "queued")
            root.noticePair = Logic.NOTICE_QUEUED
        else if (went === "already")
            root.noticePair = null
        return went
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
        const result = dataExchangeService.exportToCsv(Exchange.ENTITY, Exchange.exportColumns(),
                                                       Exchange.exportRows(root.customersList))
        root.noticePair = Exchange.exportNotice(result)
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
        draftKey: "customers/form"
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
        fieldsOf: c => Logic.formFromCustomer(c)
        onArrived: root.applyFilter()
        onArrivedWhileHeld: ask.markShownRow()
        // Nothing of the refused list stays on screen; typing does.
        onDropped: root.resetNew()
    }

    ApiScope {
        id: api
        handlers: ({ updateCustomer: r => root.toggleReplied(r) })
    }

    Component.onCompleted: {
        loadData()
        // The list, when it comes, leaves a restored draft alone.
        if (form.restoreDraft())
            root.currentCustomer = form.isNew ? null : form.record
    }

    CustomerImporter {
        id: importer
        customersModel: customersModel
        isEn: root.isEn
        onReport: notice => root.noticePair = notice
        onFinished: root.loadData()
    }

    CustomersFrame {
        id: frame
        anchors.fill: parent
        isEn: root.isEn
        granted: root.granted
        isNew: root.isNew
        currentInactive: root.currentInactive
        canToggle: root.canToggle
        rows: customersProxy
        totalCount: customersModel.count
        loadError: root.listLoadError
        runner: importer.runner
        makeBuild: importer.makeBuild
        session: form
        statusNotice: root.statusNotice
        noticeIsError: root.noticePair !== null ? Logic.isErrorNotice(root.noticePair) : SaveState.isError(form)
        onSearchEdited: text => {
            root.searchText = text
            root.applyFilter()
        }
        onExportClicked: root.exportToExcel()
        onNewClicked: ask.ask(() => {
            root.resetNew()
            frame.focusFirst()
        })
        onSaveClicked: root.saveCustomer()
        onToggleClicked: root.toggleCustomerActive()
        onRefreshClicked: root.loadData()
        onResetClicked: ask.ask(() => root.resetNew())
        onImportConfirmed: rows => importer.start(rows)
        onRowPicked: index => ask.pick(root.customerAt(index), () => root.selectCustomer(index, root.customerAt(index)))
        onMenuToggle: index => {
            const c = root.customerAt(index)
            if (c && form.idOf(c) === form.recordId && !root.isNew)
                root.toggleCustomerActive()
            else if (c)
                ask.ask(() => {
                    root.selectCustomer(index, c)
                    root.toggleCustomerActive()
                })
        }
    }

    // Asks before a row, New or Reset replaces typing not yet stored.
    VeskFormGuard {
        id: ask
        objectName: "discardAsk"
        isEn: root.isEn
        session: form
        save: root.saveCustomer
        model: customersModel
        table: frame.table
    }
}
