import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "../common/money.js" as Money
import "../common/value.js" as Value
import "../common/rights.js" as Rights
import "cash/cashlogic.js" as Cash
import "cash/voucherformlogic.js" as Form
import "cash/partnerlogic.js" as Partner
import "../common/listlimit.js" as ListLimit

// Cash receipt and payment vouchers: the voucher list beside the voucher
// form, and the cash book per cash and bank account. It sizes to its host
// and may live twice at once (the cash tab and the accounting view); each
// instance acts only on the writes it sent itself, and both follow every
// list the backend returns. The form's values live in its form session
// alone (`cash/VoucherEditor.qml`); the view's form properties read it.
Item {
    id: root

    readonly property bool isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"
    property int activeSubTab: 0
    // The rows of every voucher of the last list (held in C++), those the
    // search leaves, in list order: made when read.
    property alias cashList: cashModel.rows
    // Why the voucher list could not be loaded; empty once a list arrives.
    readonly property alias listLoadError: entries.loadError
    // That the vouchers stopped at the backend's limit ("" when whole or not
    // loaded); the server's count when its last list told it.
    readonly property var serverTotal: entries.serverTotal
    readonly property string limitNotice: listLoadError !== "" ? "" : ListLimit.notice(cashModel.count, serverTotal, isEn)
    property alias filteredCash: cashProxy.rows
    property string searchText: ""
    property var accountMap: ({})
    property var customersList: []
    property var customerByCode: ({})
    // The voucher form: its session, and what it holds as typed properties.
    readonly property FormSession session: editor.session
    readonly property VoucherFields form: editor.fields
    readonly property var selectedEntry: editor.selectedEntry
    readonly property bool isNew: session.isNew
    readonly property string voucherType: form.voucherType
    readonly property string selectedCustomerId: form.customerId
    readonly property var accountingLines: form.lines
    readonly property KeyedRowModel accLinesModel: form.model
    readonly property alias formErrorMsg: editor.formErrorMsg
    property bool showDeleteConfirm: false
    // What the user's role grants on the cash module (the toolbar offers no other write).
    readonly property var granted: Rights.on(typeof authService !== "undefined" ? authService : null, "CASH")
    readonly property var openingBalances: book.openings.balances
    property alias summaryDateFrom: book.dateFrom
    property alias summaryDateTo: book.dateTo
    readonly property alias cashFlowSummary: book.summary
    readonly property alias openingMessage: book.openingMessage

    function formatNum(value, decimals) { return Money.formatNum(value, decimals) }
    function parseNum(text) { return Money.parseNum(text) }
    function todayIso() { return Form.todayIso(new Date()) }
    function lookupAccountName(code) { return Cash.lookupAccountName(accountMap, code) }
    function lookupCustomerByCode(code) { return Partner.lookup(customerByCode, code) }
    function parseNotesAndLines(rawNotes, dCode, dName, cCode, cName, amtNum) {
        return Cash.parseNotesAndLines(rawNotes, dCode, dName, cCode, cName, amtNum, accountMap)
    }

    function loadData() {
        entries.load()
        api.call("fetchAccounts")
        api.call("fetchCustomers", [""])
    }
    function clearHighlight() { vouchersTab.table.selectedIndex = -1 }

    // The screen shows nothing of either result; callers may want the file.
    function printVoucherPdf() {
        if (typeof dataExchangeService === "undefined" || dataExchangeService === null)
            return null
        return dataExchangeService.printCashVoucher(editor.printRecord(todayIso()))
    }

    function confirmDeleteCurrentEntry() {
        if (deleting || !selectedEntry || Value.text(selectedEntry.id) === "")
            return
        api.call("deleteCashEntry", [selectedEntry.id], { id: selectedEntry.id })
    }
    readonly property bool deleting: api.pendingNames.indexOf("deleteCashEntry") >= 0

    function exportToExcel() {
        if (typeof dataExchangeService === "undefined" || dataExchangeService === null)
            return null
        if (listLoadError !== "")
            return dataExchangeService.refuseExport(Form.exportRefusal(isEn))
        return dataExchangeService.exportToCsv(Form.EXPORT_ENTITY, Form.csvColumns(isEn), cashList,
                                               ListLimit.fileNotice(cashModel.count, serverTotal))
    }

    function loadOpeningBalances() { book.openings.load() }
    function setOpeningBalance(accCode, valStr) { book.setOpening(accCode, valStr) }

    VoucherEditor {
        id: editor
        isEn: root.isEn
        scope: api
        rows: cashModel
        accountMap: root.accountMap
        onListWanted: entries.load()
        onLeftList: root.clearHighlight()
        onRefusedShown: root.showDeleteConfirm = false
    }
    function selectEntry(e) { editor.selectEntry(e) }
    function resetNew() { editor.resetNew() }
    function copyCurrentEntry() { editor.copyCurrentEntry() }
    function saveEntry() { editor.save() }
    function updateAccountingLine(idx, field, val) { editor.updateLine(idx, field, val) }
    function addAccountingLine() { editor.addLine() }
    function removeAccountingLine(idx) { editor.removeLine(idx) }

    // Lists follow every reply, whichever view asked; writes are this
    // instance's own.
    ApiScope {
        id: api
        follows: ["fetchAccounts", "fetchCustomers"]
        handlers: ({
            fetchAccounts: r => { if (r.success) root.accountsFetched(r.data) },
            fetchCustomers: r => { if (r.success) root.customersFetched(r.data) },
            deleteCashEntry: r => r.success ? root.voucherDeleted(r.tag) : editor.refused(r.errorMsg, true)
        })
    }

    // Every voucher list goes into the model. A list reselects the voucher
    // shown, else the first, only when the form holds nothing of the
    // user's; a refused or unreadable list is shown as such, never as the
    // old rows.
    VeskListFeed {
        id: entries
        operation: "fetchCashEntries"
        model: cashModel
        isEn: root.isEn
        session: root.session
        onArrived: root.entriesFetched()
        // Nothing of the refused list stays on screen; typing does.
        onDropped: root.resetNew()
    }

    function entriesFetched() {
        const keptId = session.recordId
        if (cashModel.count === 0)
            return
        const i = cashModel.indexOfId(keptId)
        selectEntry(cashModel.rowAt(i >= 0 ? i : 0))
    }

    // The chart fills the names of the working lines; a form holding
    // nothing of the user's stays so.
    function accountsFetched(accounts) {
        if (!accounts || accounts.length === 0)
            return
        // The rows are made again with the chart's account names.
        accountMap = Cash.buildAccountMap(accounts)
        editor.fillNames()
    }

    function customersFetched(customers) {
        customersList = customers ? customers : []
        customerByCode = Partner.buildIndex(customersList)
    }

    function voucherDeleted(tag) {
        showDeleteConfirm = false
        if (!isNew && session.recordId !== "" && session.recordId === Value.text(tag.id))
            resetNew()
        entries.load()
    }

    CashBookFigures {
        id: book
        isEn: root.isEn
        vouchers: cashModel
        accountMap: root.accountMap
        today: root.todayIso()
    }

    // The vouchers: records and rows in C++, once per list (and again when
    // the chart or the language changes the rows); the search box is a
    // criterion of the proxy the table shows.
    RecordListModel {
        id: cashModel
        rule: "vouchers"
        context: ({ isEn: root.isEn, accounts: root.accountMap })
    }
    RecordFilterProxy {
        id: cashProxy
        source: cashModel
        searchText: root.searchText
        searchKeys: Cash.SEARCH_KEYS
    }
    Component.onCompleted: {
        loadOpeningBalances()
        loadData()
        resetNew()
    }

    CashToolbar {
        id: toolbar
        rowsTable: vouchersTab.table
        objectName: "cashToolbar"
        width: root.width
        isEn: root.isEn
        activeSubTab: root.activeSubTab
        canDelete: !root.isNew && root.selectedEntry !== null
        granted: root.granted
        isNew: root.isNew
        deleting: root.deleting
        onSubTabChosen: index => root.activeSubTab = index
        onSearchEdited: text => root.searchText = text
        onExportClicked: root.exportToExcel()
        onNewClicked: {
            root.resetNew()
            vouchersTab.formPanel.chooseTypeByKeys()
        }
        onPrintClicked: root.printVoucherPdf()
        onSaveClicked: root.saveEntry()
        onDeleteClicked: root.showDeleteConfirm = true
        onRefreshClicked: root.loadData()
    }

    VouchersTab {
        id: vouchersTab
        objectName: "vouchersTab"
        y: toolbar.height
        width: root.width
        height: Math.max(0, root.height - toolbar.height)
        visible: root.activeSubTab === 0
        isEn: root.isEn
        isNew: root.isNew
        voucherType: root.voucherType
        formErrorMsg: root.formErrorMsg
        saveNote: editor.saveNote
        form: root.form
        customers: root.customersList
        customerIndex: root.customerByCode
        linesModel: root.accLinesModel
        rows: cashProxy
        totalCount: cashModel.count
        limitNotice: root.limitNotice
        loadError: root.listLoadError
        onRetryRequested: root.loadData()
        onRowChosen: index => {
            const row = cashModel.rowAt(index)
            if (row)
                root.selectEntry(row)
        }
    }

    Connections {
        target: vouchersTab.voucherForm
        function onTypeChosen(type) { editor.chooseType(type) }
        function onLineEdited(index, field, value) { root.updateAccountingLine(index, field, value) }
        function onAddLineClicked() { root.addAccountingLine() }
        function onRemoveLineClicked(index) { root.removeAccountingLine(index) }
        function onResetClicked() { root.resetNew() }
        function onCopyClicked() { root.copyCurrentEntry() }
    }

    CashBookView {
        objectName: "cashBookView"
        y: toolbar.height
        width: root.width
        height: Math.max(0, root.height - toolbar.height)
        visible: root.activeSubTab === 1
        isEn: root.isEn
        summary: root.cashFlowSummary
        details: book.details
        detailCount: book.window.count
        loadError: root.listLoadError
        limitNotice: root.limitNotice
        openingMessage: root.openingMessage
        dateFrom: root.summaryDateFrom
        dateTo: root.summaryDateTo
        onFromCommitted: text => root.summaryDateFrom = text
        onToCommitted: text => root.summaryDateTo = text
        onTodayClicked: { root.summaryDateFrom = root.todayIso(); root.summaryDateTo = root.todayIso() }
        onAllDatesClicked: { root.summaryDateFrom = ""; root.summaryDateTo = "" }
        onRetryRequested: root.loadData()
        onOpeningCommitted: (code, text) => root.setOpeningBalance(code, text)
    }

    DeleteConfirm {
        objectName: "deleteConfirm"
        anchors.fill: parent
        z: 10
        visible: root.showDeleteConfirm
        isEn: root.isEn
        voucherNo: root.selectedEntry ? Value.text(root.selectedEntry.voucherNo) : ""
        deleting: root.deleting
        onCancelClicked: root.showDeleteConfirm = false
        onConfirmClicked: root.confirmDeleteCurrentEntry()
    }
}
