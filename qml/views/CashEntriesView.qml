import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "../common/money.js" as Money
import "../common/value.js" as Value
import "../common/formrule.js" as FormRule
import "cash/cashlogic.js" as Cash
import "cash/voucherformlogic.js" as Form
import "cash/partnerlogic.js" as Partner
import "cash/cashbooklogic.js" as CashBook

// Cash receipt and payment vouchers: the voucher list beside the voucher
// form, and the cash book per cash and bank account. It sizes to its host
// and may live twice at once (the cash tab and the accounting view); each
// instance acts only on the writes it sent itself.
Item {
    id: root

    readonly property bool isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"
    property int activeSubTab: 0
    property var cashList: []
    property var filteredCash: []
    property string searchText: ""
    property var selectedEntry: null
    property bool isNew: true
    property string voucherType: "RECEIPT"
    property var accountMap: ({})
    property var customersList: []
    property var customerByCode: ({})
    property string selectedCustomerId: ""
    property string formErrorMsg: ""
    property bool showDeleteConfirm: false
    property alias accountingLines: linesState.lines
    property alias openingBalances: balanceStore.balances
    property string summaryDateFrom: todayIso()
    property string summaryDateTo: todayIso()
    readonly property var cashFlowSummary: CashBook.summary(cashList, openingBalances, accountMap,
                                                             summaryDateFrom, summaryDateTo)
    // What the form showed when it was last loaded: the form rule's yardstick.
    property var savedValues: null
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

    function loadData() { cashBackend.loadAll() }
    function applyFilter() { filteredCash = voucherSearch.matches(cashList, searchText) }
    function currentValues() { return Form.snapshot(form.values(), accountingLines, voucherType, selectedCustomerId) }
    // A new voucher is held even untyped: no list reply fills it.
    function formHeld() { return FormRule.holdsForm(isNew, FormRule.isDirty(currentValues(), savedValues)) }
    function clearHighlight() { vouchersTab.table.selectedIndex = -1 }

    function loadForm(values, lines) {
        form.assign(values)
        linesState.replace(lines)
        savedValues = currentValues()
    }

    function selectEntry(e) {
        selectedEntry = e
        isNew = false
        formErrorMsg = ""
        voucherType = Value.text(e.type) !== "" ? e.type : "RECEIPT"
        selectedCustomerId = Value.text(e.customerId)
        loadForm(Form.formFromRow(e), Cash.copyLines(e.accountingLines))
    }

    function resetNew() {
        selectedEntry = null
        isNew = true
        formErrorMsg = ""
        selectedCustomerId = ""
        loadForm(Form.newForm(voucherType, new Date()), [Cash.defaultLine(voucherType, accountMap)])
        clearHighlight()
    }

    function copyCurrentEntry() {
        isNew = true
        selectedEntry = null
        formErrorMsg = ""
        form.voucherNo = Form.voucherNumber(voucherType, new Date())
        clearHighlight()
    }

    // A new voucher still on the old type's defaults follows the new type.
    function chooseType(type) {
        const next = Form.afterTypeSwitch(isNew, form.voucherNo, accountingLines, voucherType, type, accountMap)
        voucherType = type
        if (next) {
            form.voucherNo = next.voucherNo
            linesState.replace(next.lines)
        }
    }

    function saveEntry() {
        if (cashBackend.saving)
            return
        formErrorMsg = ""
        const values = form.values()
        const problem = Form.saveProblem(values, accountingLines, isEn)
        if (problem !== "") {
            formErrorMsg = problem
            return
        }
        const updating = Form.saveAction(isNew, selectedEntry) === "update"
        const body = Form.buildPayload(values, accountingLines, voucherType, selectedCustomerId, updating)
        const tag = { values: currentValues(), id: "" }
        if (updating) {
            tag.id = selectedEntry.id
            cashBackend.update(selectedEntry.id, body, tag)
        } else {
            cashBackend.create(body, tag)
        }
        isNew = false
    }

    function updateTotalFromForeign() { form.totalAmount = Form.totalFromForeign(form.foreignAmount, form.exRate) }

    function confirmDeleteCurrentEntry() {
        if (cashBackend.deleting || !selectedEntry || Value.text(selectedEntry.id) === "")
            return
        cashBackend.remove(selectedEntry.id, { id: selectedEntry.id })
    }

    function syncAccLinesModel() { linesState.sync() }
    function updateAccountingLine(idx, field, val) { linesState.edit(idx, field, val, accountMap) }
    function addAccountingLine() { linesState.add(Cash.addedLine(voucherType, accountMap)) }
    function removeAccountingLine(idx) { linesState.remove(idx) }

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
        return dataExchangeService.exportToCsv(Form.EXPORT_ENTITY, Form.csvColumns(isEn), cashList)
    }

    function loadOpeningBalances() { balanceStore.load() }
    function setOpeningBalance(accCode, valStr) { balanceStore.commit(accCode, valStr) }

    CashBackend {
        id: cashBackend
        onEntriesFetched: entries => {
            const keptId = root.selectedEntry ? root.selectedEntry.id : ""
            const held = root.formHeld()
            root.cashList = Cash.rowsFrom(entries, root.isEn, root.accountMap)
            root.applyFilter()
            if (root.cashList.length === 0 || held)
                return
            const i = Cash.indexOfId(root.cashList, keptId)
            root.selectEntry(root.cashList[i >= 0 ? i : 0])
        }
        onAccountsFetched: accounts => {
            if (!accounts || accounts.length === 0)
                return
            const clean = !root.formHeld()
            root.accountMap = Cash.buildAccountMap(accounts)
            linesState.fill(Cash.fillLineNames(root.accountingLines, root.accountMap))
            // Vouchers listed before the chart came get their account names.
            const named = Cash.fillRowNames(root.cashList, root.accountMap)
            if (named !== root.cashList) {
                const i = root.selectedEntry ? Cash.indexOfId(named, root.selectedEntry.id) : -1
                root.cashList = named
                root.applyFilter()
                if (i >= 0)
                    root.selectedEntry = named[i]
            }
            if (clean)
                root.savedValues = root.currentValues()
        }
        onCustomersFetched: customers => {
            root.customersList = customers ? customers : []
            root.customerByCode = Partner.buildIndex(root.customersList)
        }
        onCreated: (record, tag) => root.afterWrite(record, tag, true)
        onUpdated: (record, tag) => root.afterWrite(record, tag, false)
        onDeleted: tag => {
            root.showDeleteConfirm = false
            if (!root.isNew && root.selectedEntry && root.selectedEntry.id === tag.id)
                root.resetNew()
            cashBackend.fetchEntries()
        }
        onWriteFailed: (name, errorMsg, tag) => {
            root.showDeleteConfirm = false
            root.formErrorMsg = errorMsg !== "" ? errorMsg : Form.message("failed", root.isEn)
        }
    }

    // The form takes the stored voucher when it still shows what was sent;
    // typing done since stays, now tied to the stored voucher.
    function afterWrite(record, tag, wasCreate) {
        const row = Cash.rowFromEntry(record, isEn, accountMap)
        const ours = wasCreate ? (!isNew && selectedEntry === null)
                               : (!isNew && selectedEntry !== null && selectedEntry.id === tag.id)
        if (ours && row.id !== "") {
            if (!FormRule.isDirty(currentValues(), tag.values))
                selectEntry(row)
            else
                selectedEntry = row
        }
        cashBackend.fetchEntries()
    }

    AccountingLinesState { id: linesState; lines: [Cash.defaultLine("RECEIPT", {})] }
    OpeningBalanceStore { id: balanceStore }
    VeskRowSearch { id: voucherSearch; keys: Cash.SEARCH_KEYS }

    Component.onCompleted: {
        loadOpeningBalances()
        loadData()
        resetNew()
    }

    CashToolbar {
        id: toolbar
        objectName: "cashToolbar"
        width: root.width
        isEn: root.isEn
        activeSubTab: root.activeSubTab
        canDelete: !root.isNew && root.selectedEntry !== null
        saving: cashBackend.saving
        deleting: cashBackend.deleting
        onSubTabChosen: index => root.activeSubTab = index
        onSearchEdited: text => { root.searchText = text; root.applyFilter() }
        onExportClicked: root.exportToExcel()
        onNewClicked: root.resetNew()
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
        form: root.form
        customers: root.customersList
        customerIndex: root.customerByCode
        linesModel: linesState.model
        rows: root.filteredCash
        totalCount: root.cashList.length
        onRowChosen: index => { if (index >= 0 && index < root.filteredCash.length) root.selectEntry(root.filteredCash[index]) }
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
        dateFrom: root.summaryDateFrom
        dateTo: root.summaryDateTo
        onFromCommitted: text => root.summaryDateFrom = text
        onToCommitted: text => root.summaryDateTo = text
        onTodayClicked: { root.summaryDateFrom = root.todayIso(); root.summaryDateTo = root.todayIso() }
        onAllDatesClicked: { root.summaryDateFrom = ""; root.summaryDateTo = "" }
        onOpeningCommitted: (code, text) => root.setOpeningBalance(code, text)
    }

    DeleteConfirm {
        objectName: "deleteConfirm"
        anchors.fill: parent
        z: 10
        visible: root.showDeleteConfirm
        isEn: root.isEn
        voucherNo: root.selectedEntry ? Value.text(root.selectedEntry.voucherNo) : ""
        deleting: cashBackend.deleting
        onCancelClicked: root.showDeleteConfirm = false
        onConfirmClicked: root.confirmDeleteCurrentEntry()
    }
}
