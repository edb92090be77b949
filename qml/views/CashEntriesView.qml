import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "../common/money.js" as Money
import "../common/value.js" as Value
import "../common/rights.js" as Rights
import "../common/text.js" as Texts
import "../common/savestate.js" as SaveState
import "cash/cashlogic.js" as Cash
import "cash/voucherformlogic.js" as Form
import "cash/partnerlogic.js" as Partner
import "cash/cashbooklogic.js" as CashBook
import "../common/listlimit.js" as ListLimit

// Cash receipt and payment vouchers: the voucher list beside the voucher
// form, and the cash book per cash and bank account. It sizes to its host
// and may live twice at once (the cash tab and the accounting view); each
// instance acts only on the writes it sent itself, and both follow every
// list the backend returns. The form is a FormSession (`voucher`): the
// eight fields, the type, the customer link and the working lines are its
// fields, mirrored into it on every change.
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
    property var selectedEntry: null
    property bool isNew: true
    property string voucherType: "RECEIPT"
    // The type New starts: the one last chosen for a new voucher, never the
    // type of the voucher last looked at.
    property string newVoucherType: "RECEIPT"
    property var accountMap: ({})
    property var customersList: []
    property var customerByCode: ({})
    property string selectedCustomerId: ""
    property string formErrorMsg: ""
    property bool showDeleteConfirm: false
    // What the user's role grants on the cash module (the toolbar offers no other write).
    readonly property var granted: Rights.on(typeof authService !== "undefined" ? authService : null, "CASH")
    property alias accountingLines: linesState.lines
    property alias openingBalances: balanceStore.balances
    property string summaryDateFrom: todayIso()
    property string summaryDateTo: todayIso()
    // The cash book over the vouchers of the date window: sums per account
    // in C++, the few accounts in script; `details`, the rows of the window,
    // made only when read.
    readonly property var cashFlowSummary: bookProxy.revision >= 0
        ? CashBook.withDetails(CashBook.accountsSummary(CashBook.accountCodes(bookCodes()),
                                                        bookProxy.sums("amountNum", "debitAccountCode"),
                                                        bookProxy.sums("amountNum", "creditAccountCode"),
                                                        openingBalances, accountMap), bookProxy)
        : null
    // Every account code the vouchers debit or credit, once each.
    function bookCodes() {
        return cashModel.distinctValues("debitAccountCode", "text")
            .concat(cashModel.distinctValues("creditAccountCode", "text")).map(v => v.value)
    }
    readonly property VoucherFormState form: VoucherFormState {}
    readonly property KeyedRowModel accLinesModel: linesState.model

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
    function currentValues() { return Form.sessionFields(form.values(), accountingLines, voucherType, selectedCustomerId) }
    function clearHighlight() { vouchersTab.table.selectedIndex = -1 }

    // Loads the form without each step counting as typing; the session then
    // shows the record (or a new voucher) with what the form holds.
    property bool loadingForm: false
    function loadForm(record, values, lines) {
        loadingForm = true
        form.assign(values)
        linesState.replace(lines)
        loadingForm = false
        if (record)
            voucher.show(record, currentValues())
        else
            voucher.startNew(currentValues())
    }

    // Every change of the form reaches the session.
    function touched() {
        if (!loadingForm)
            voucher.setFields(currentValues())
    }
    onVoucherTypeChanged: touched()
    onSelectedCustomerIdChanged: touched()
    Connections {
        target: root.form
        function onEdited() { root.touched() }
    }

    function selectEntry(e) {
        loadingForm = true
        selectedEntry = e
        isNew = false
        formErrorMsg = ""
        voucherType = Value.text(e.type) !== "" ? e.type : "RECEIPT"
        selectedCustomerId = Value.text(e.customerId)
        loadForm(e, Form.formFromRow(e), Cash.copyLines(e.accountingLines))
    }

    function resetNew() {
        loadingForm = true
        selectedEntry = null
        isNew = true
        formErrorMsg = ""
        selectedCustomerId = ""
        voucherType = newVoucherType
        loadForm(null, Form.newForm(voucherType, new Date()), [Cash.defaultLine(voucherType, accountMap)])
        clearHighlight()
    }

    // The same content as a new voucher: a session of its own, so no reply
    // to a save of the copied voucher changes it.
    function copyCurrentEntry() {
        isNew = true
        selectedEntry = null
        formErrorMsg = ""
        loadingForm = true
        form.voucherNo = Form.voucherNumber(voucherType, new Date())
        loadingForm = false
        voucher.startNew(currentValues())
        clearHighlight()
    }

    // A new voucher still on the old type's defaults follows the new type.
    function chooseType(type) {
        const next = Form.afterTypeSwitch(isNew, form.voucherNo, accountingLines, voucherType, type, accountMap)
        voucherType = type
        if (isNew)
            newVoucherType = type
        if (next) {
            form.voucherNo = next.voucherNo
            linesState.replace(next.lines)
            touched()
        }
    }

    // The checks run on what the form holds. A save of this voucher on its
    // way makes this one wait for its answer and go then with the form's
    // values of that moment; pressing again with nothing changed adds
    // nothing.
    function saveEntry() {
        form.closePopups()
        formErrorMsg = ""
        const problem = Form.saveProblem(form.values(), accountingLines, isEn)
        if (problem !== "") {
            formErrorMsg = problem
            return
        }
        isNew = false
        voucher.save()
    }
    // What the form says of its saves: pending, stored, or an earlier
    // voucher's outcome by its number (a refusal shows as formErrorMsg).
    readonly property string saveNote: SaveState.isError(voucher) ? "" : SaveState.text(voucher, isEn)

    // The request of one save (a queued one with the form's values when
    // its turn comes).
    function voucherPayload(fields, id) {
        const lines = Form.linesOf(fields)
        const problem = Form.saveProblem(fields, lines, isEn)
        if (problem !== "") {
            formErrorMsg = problem
            return null
        }
        return Form.buildPayload(fields, lines, fields.voucherType, fields.customerId, id !== "")
    }

    // Stored: a form still holding what was sent shows the voucher as
    // stored; typing done since stays, now tied to the stored voucher and
    // under its stored number.
    function voucherStored(record, shown) {
        if (shown) {
            const row = cashModel.rowOf(record)
            if (row.id !== "") {
                if (!voucher.dirty) {
                    selectEntry(row)
                } else {
                    selectedEntry = row
                    isNew = false
                    form.voucherNo = row.voucherNo
                }
            }
        }
        entries.load()
    }

    function voucherRefused(errorMsg, shown) {
        showDeleteConfirm = false
        if (!shown) {
            // Another voucher is shown: told by the number of the one refused.
            if (!voucher.saving)
                formErrorMsg = SaveState.earlierText(voucher.earlier, isEn)
            return
        }
        if (errorMsg !== "")
            formErrorMsg = errorMsg
        else if (formErrorMsg === "")
            formErrorMsg = Form.message("failed", isEn)
    }

    function updateTotalFromForeign() { form.totalAmount = Form.totalFromForeign(form.foreignAmount, form.exRate) }

    function confirmDeleteCurrentEntry() {
        if (deleting || !selectedEntry || Value.text(selectedEntry.id) === "")
            return
        api.call("deleteCashEntry", [selectedEntry.id], { id: selectedEntry.id })
    }
    readonly property bool deleting: api.pendingNames.indexOf("deleteCashEntry") >= 0

    function syncAccLinesModel() { linesState.sync() }
    function updateAccountingLine(idx, field, val) {
        linesState.edit(idx, field, val, accountMap)
        touched()
    }
    function addAccountingLine() {
        linesState.add(Cash.addedLine(voucherType, accountMap))
        touched()
    }
    function removeAccountingLine(idx) {
        linesState.remove(idx)
        touched()
    }

    // The screen shows nothing of either result; callers may want the file.
    function printVoucherPdf() {
        if (typeof dataExchangeService === "undefined" || dataExchangeService === null)
            return null
        return dataExchangeService.printCashVoucher(Form.printRecord(form.values(), accountingLines, voucherType,
                                                                     selectedEntry, todayIso()))
    }

    function exportToExcel() {
        if (typeof dataExchangeService === "undefined" || dataExchangeService === null)
            return null
        if (listLoadError !== "")
            return dataExchangeService.refuseExport(Form.exportRefusal(isEn))
        return dataExchangeService.exportToCsv(Form.EXPORT_ENTITY, Form.csvColumns(isEn), cashList,
                                               ListLimit.fileNotice(cashModel.count, serverTotal))
    }

    function loadOpeningBalances() { balanceStore.load() }
    function setOpeningBalance(accCode, valStr) {
        openingMessage = CashBook.openingRefusal(accCode, valStr, isEn)
        balanceStore.commit(accCode, valStr)
    }
    // Why the last opening balance typed was refused; "" when it was stored.
    property string openingMessage: ""

    FormSession {
        id: voucher
        scope: api
        createOperation: "createCashEntry"
        updateOperation: "updateCashEntry"
        payload: (fields, id) => root.voucherPayload(fields, id)
        // A stored entry carries its number as entryNo, a listed row as voucherNo.
        nameOf: (fields, record) => Texts.trimmed(record.entryNo ?? record.voucherNo ?? root.form.voucherNo)
        onStored: (record, shown, created) => root.voucherStored(record, shown)
        onRefused: (errorMsg, shown) => root.voucherRefused(errorMsg, shown)
    }

    // Lists follow every reply, whichever view asked; writes are this
    // instance's own.
    ApiScope {
        id: api
        follows: ["fetchAccounts", "fetchCustomers"]
        handlers: ({
            fetchAccounts: r => { if (r.success) root.accountsFetched(r.data) },
            fetchCustomers: r => { if (r.success) root.customersFetched(r.data) },
            deleteCashEntry: r => r.success ? root.voucherDeleted(r.tag) : root.voucherRefused(r.errorMsg, true)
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
        session: voucher
        onArrived: root.entriesFetched()
        // Nothing of the refused list stays on screen; typing does.
        onDropped: root.resetNew()
    }

    function entriesFetched() {
        const keptId = selectedEntry ? selectedEntry.id : ""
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
        const held = voucher.holdsInput
        // The rows are made again with the chart's account names.
        accountMap = Cash.buildAccountMap(accounts)
        const i = selectedEntry ? cashModel.indexOfId(selectedEntry.id) : -1
        if (i >= 0)
            selectedEntry = cashModel.rowAt(i)
        loadingForm = true
        linesState.fill(Cash.fillLineNames(accountingLines, accountMap))
        loadingForm = false
        if (held || voucher.recordId === "")
            touched()
        else
            voucher.show(voucher.record, currentValues())
    }

    function customersFetched(customers) {
        customersList = customers ? customers : []
        customerByCode = Partner.buildIndex(customersList)
    }

    function voucherDeleted(tag) {
        showDeleteConfirm = false
        if (!isNew && selectedEntry && selectedEntry.id === tag.id)
            resetNew()
        entries.load()
    }

    AccountingLinesState { id: linesState; lines: [Cash.defaultLine("RECEIPT", {})] }
    OpeningBalanceStore { id: balanceStore }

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
    // The cash book's window: one proxy the sums read, one the detail
    // table shows (and may filter and sort on its own).
    RecordFilterProxy {
        id: bookProxy
        source: cashModel
        viewFilters: CashBook.windowFilter(root.summaryDateFrom, root.summaryDateTo)
    }
    RecordFilterProxy {
        id: bookDetails
        source: cashModel
        viewFilters: CashBook.windowFilter(root.summaryDateFrom, root.summaryDateTo)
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
        saveNote: root.saveNote
        form: root.form
        customers: root.customersList
        customerIndex: root.customerByCode
        linesModel: linesState.model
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
        function onTypeChosen(type) { root.chooseType(type) }
        function onCustomerLinked(customerId) { root.selectedCustomerId = customerId }
        function onAmountEdited() { root.updateTotalFromForeign() }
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
        details: bookDetails
        detailCount: bookProxy.count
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
