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
    // Where the voucher form's typing not yet stored is kept: "<tab>/voucher".
    property string draftKey: "cash/voucher"
    // The rows of every voucher of the last list (held in C++), those the
    // search leaves, in list order: made when read.
    readonly property var cashList: lists.vouchers.rows
    // Why the voucher list could not be loaded; empty once a list arrives.
    readonly property alias listLoadError: lists.loadError
    // That the vouchers stopped at the backend's limit ("" when whole or not
    // loaded); the server's count when its last list told it.
    readonly property alias serverTotal: lists.serverTotal
    readonly property string limitNotice: listLoadError !== "" ? "" : ListLimit.notice(lists.vouchers.count, serverTotal, isEn)
    readonly property var filteredCash: lists.shown.rows
    property string searchText: ""
    readonly property alias accountMap: lists.accountMap
    readonly property alias customersList: lists.customersList
    readonly property alias customerByCode: lists.customerByCode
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

    function loadData() { lists.load() }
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
        lists.deleteVoucher(selectedEntry.id)
    }
    readonly property alias deleting: lists.deleting

    function exportToExcel() {
        if (typeof dataExchangeService === "undefined" || dataExchangeService === null)
            return null
        if (listLoadError !== "")
            return dataExchangeService.refuseExport(Form.exportRefusal(isEn))
        return dataExchangeService.exportToCsv(Form.EXPORT_ENTITY, Form.csvColumns(isEn), cashList,
                                               ListLimit.fileNotice(lists.vouchers.count, serverTotal))
    }

    function loadOpeningBalances() { book.openings.load() }
    function setOpeningBalance(accCode, valStr) { book.setOpening(accCode, valStr) }

    VoucherEditor {
        id: editor
        isEn: root.isEn
        scope: lists.scope
        rows: lists.vouchers
        draftKey: root.draftKey
        accountMap: root.accountMap
        onListWanted: lists.loadVouchers()
        onLeftList: root.clearHighlight()
        onRefusedShown: root.showDeleteConfirm = false
    }
    function selectEntry(e) { editor.selectEntry(e) }

    // Another voucher or New while the form holds typing not stored asks
    // first: Save (Enter), Discard, or Stay (Esc).
    function leaveFormThen(go) {
        discardAsk.before(session, go, () => editor.save())
    }
    // The row stays marked on the voucher shown until the form moves to it.
    function chooseRow(index) {
        const row = lists.vouchers.rowAt(index)
        if (!row)
            return
        vouchersTab.table.selectedIndex = session.recordId !== "" ? lists.vouchers.indexOfId(session.recordId) : -1
        leaveFormThen(() => {
            vouchersTab.table.selectedIndex = Value.text(row.id) !== "" ? lists.vouchers.indexOfId(row.id) : index
            root.selectEntry(row)
        })
    }
    function resetNew() { editor.resetNew() }
    function copyCurrentEntry() { editor.copyCurrentEntry() }
    function saveEntry() { editor.save() }
    function updateAccountingLine(idx, field, val) { editor.updateLine(idx, field, val) }
    function addAccountingLine() { editor.addLine() }
    function removeAccountingLine(idx) { editor.removeLine(idx) }

    CashLists {
        id: lists
        isEn: root.isEn
        searchText: root.searchText
        session: root.session
        onArrived: root.entriesFetched()
        // Nothing of the refused list stays on screen; typing does.
        onDropped: root.resetNew()
        onAccountsArrived: editor.fillNames()
        onDeleted: tag => root.voucherDeleted(tag)
        onDeleteRefused: errorMsg => editor.refused(errorMsg, true)
    }

    // A list shows the voucher shown as now listed, else the first.
    function entriesFetched() {
        const keptId = session.recordId
        if (lists.vouchers.count === 0)
            return
        const i = lists.vouchers.indexOfId(keptId)
        selectEntry(lists.vouchers.rowAt(i >= 0 ? i : 0))
    }

    function voucherDeleted(tag) {
        showDeleteConfirm = false
        if (!isNew && session.recordId !== "" && session.recordId === Value.text(tag.id))
            resetNew()
        lists.loadVouchers()
    }

    CashBookFigures {
        id: book
        isEn: root.isEn
        vouchers: lists.vouchers
        accountMap: root.accountMap
        today: root.todayIso()
    }

    Component.onCompleted: {
        loadOpeningBalances()
        loadData()
        resetNew()
        // Typing kept from an earlier sign-in or run is shown, not sent.
        editor.session.restoreDraft()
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
        onNewClicked: root.leaveFormThen(() => {
            root.resetNew()
            vouchersTab.formPanel.chooseTypeByKeys()
        })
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
        rows: lists.shown
        totalCount: lists.vouchers.count
        limitNotice: root.limitNotice
        loadError: root.listLoadError
        onRetryRequested: root.loadData()
        onRowChosen: index => root.chooseRow(index)
        onSaveClicked: root.saveEntry()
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

    VeskDiscardAsk {
        id: discardAsk
        objectName: "cashDiscardAsk"
        anchors.fill: parent
        isEn: root.isEn
    }
}
