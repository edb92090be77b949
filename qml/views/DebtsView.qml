import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "debts"
import "debts/debtslogic.js" as Logic
import "../common/formrule.js" as FormRule
import "../common/money.js" as Money

// Receivables and payables with partners: the list with its search on the
// left, the settlement form (or the table's filter panel) on the right.
// Until the backend returns a debt the list shows sample rows, which never
// take a payment.
Item {
    id: root

    readonly property bool isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"
    readonly property bool hasLanguage: typeof i18n !== "undefined" && i18n !== null && i18n.language !== ""
    // Read by the shared labels' bindings so they follow a language switch.
    readonly property string language: hasLanguage ? i18n.language : ""

    property var debtsList: Logic.sampleRows()
    property var filteredDebts: debtsList
    property var selectedDebt: debtsList.length > 0 ? debtsList[0] : null
    // True until the backend has returned a non-empty list.
    property bool showingSample: true
    property string searchText: ""

    // The payment in flight (one at a time) and what became of the last one.
    readonly property bool paymentPending: api.pendingNames.indexOf("recordDebtPayment") >= 0
    property string paymentMessage: ""
    property bool paymentFailed: false
    // The list reload that follows a recorded payment is on its way.
    property bool reloadAfterPayment: false

    function label(key, fallback, lang) {
        return hasLanguage && lang !== "" ? i18n.t(key) : fallback
    }

    function tellPayment(text, failed) {
        paymentMessage = text
        paymentFailed = failed
    }

    readonly property alias debtsTable: listPane.table
    readonly property alias debtSearchInput: toolbar.searchInput
    readonly property alias txtSettleAmount: form.amountInput
    readonly property alias txtRefNote: form.noteInput

    function loadData() {
        api.call("fetchDebts", [])
    }

    function onDebtsFetched(debts, summary) {
        if (!debts || debts.length === 0)
            return
        const rows = Logic.rowsFrom(debts)
        const typing = FormRule.holdsForm(false, FormRule.isDirty(
                                              { amount: txtSettleAmount.text, note: txtRefNote.text }, {}))
        const next = Logic.rowAfterLoad(rows, showingSample ? null : selectedDebt, typing)
        reloadAfterPayment = false
        showingSample = false
        debtsList = rows
        applyFilter()
        selectedDebt = next
    }

    // The rows are made once per reply; a keystroke asks the row engine.
    function applyFilter() {
        filteredDebts = debtSearch.matches(debtsList, searchText)
    }
    VeskRowSearch { id: debtSearch; keys: Logic.SEARCHED_KEYS }

    // The message about one debt's payment goes when the user picks another.
    function selectRow(index) {
        if (index < 0 || index >= filteredDebts.length)
            return
        const row = filteredDebts[index]
        if (Logic.indexOfRow([row], selectedDebt) < 0)
            tellPayment("", false)
        selectedDebt = row
    }

    // The table highlights exactly the row the form shows (nothing while the
    // search hides it), also after its rows were replaced.
    readonly property int highlightIndex: Logic.indexOfRow(filteredDebts, selectedDebt)

    function recordPayment() {
        if (api.isPending("recordDebtPayment"))
            return
        const req = Logic.paymentRequest(selectedDebt, txtSettleAmount.text, txtRefNote.text, showingSample)
        if (!req.send) {
            if (req.reason === "amount")
                tellPayment(req.problem[isEn ? 1 : 0], true)
            return
        }
        tellPayment("", false)
        api.call("recordDebtPayment", [req.id, req.body],
                 { amount: req.body.paymentAmount, partner: String(selectedDebt.partner ?? "") })
    }

    function onPaymentAnswered(r) {
        if (!r.success) {
            tellPayment(Logic.message("refused", isEn, r.errorMsg), true)
            return
        }
        tellPayment(Logic.message("recorded", isEn, Money.formatVND(r.tag.amount) + " — " + r.tag.partner), false)
        form.clearInputs()
        reloadAfterPayment = true
        loadData()
    }

    // A reload after a payment that fails leaves the old balance on screen: say so.
    function onDebtsFailed(errorMsg) {
        if (!reloadAfterPayment)
            return
        reloadAfterPayment = false
        tellPayment(Logic.message("notRefreshed", isEn, errorMsg), true)
    }

    // Every row of the list, whatever the search and the table's filters show.
    function exportToExcel() {
        if (typeof dataExchangeService === "undefined" || dataExchangeService === null)
            return null
        return dataExchangeService.exportToCsv(Logic.CSV_STEM, Logic.CSV_COLUMNS, debtsList)
    }

    // A failed load keeps the rows on screen; a payment's answer, whatever
    // it is, reaches the form.
    ApiScope {
        id: api
        handlers: ({
            fetchDebts: r => {
                if (r.success)
                    root.onDebtsFetched(r.data, r.summary)
                else
                    root.onDebtsFailed(r.errorMsg)
            },
            recordDebtPayment: r => root.onPaymentAnswered(r)
        })
    }

    Component.onCompleted: loadData()

    DebtsToolbar {
        id: toolbar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        isEn: root.isEn
        refreshText: root.label("common.refresh", "Tải lại", root.language)
        onSearchEdited: text => {
            root.searchText = text
            root.applyFilter()
        }
        onExportRequested: root.exportToExcel()
        onRefreshRequested: root.loadData()
    }

    DebtsListPane {
        id: listPane
        anchors.left: parent.left
        anchors.top: toolbar.bottom
        anchors.bottom: parent.bottom
        width: root.width * 0.6
        isEn: root.isEn
        titleText: root.label("tabs.debts", "Quản lý Công nợ Đối tác", root.language)
        totalCount: root.debtsList.length
        rows: root.filteredDebts
        highlightIndex: root.highlightIndex
        onRowChosen: index => root.selectRow(index)
    }

    Rectangle {
        id: divider
        anchors.left: listPane.right
        anchors.top: toolbar.bottom
        anchors.bottom: parent.bottom
        width: 1
        color: Theme.borderLight
    }

    Rectangle {
        id: rightPane
        anchors.left: divider.right
        anchors.right: parent.right
        anchors.top: toolbar.bottom
        anchors.bottom: parent.bottom
        color: Theme.surface

        SettlementForm {
            id: form
            anchors.fill: parent
            visible: !root.debtsTable.filterOpen
            isEn: root.isEn
            partnerText: root.selectedDebt && root.selectedDebt.partner !== undefined ? String(root.selectedDebt.partner) : ""
            remainingText: root.selectedDebt && root.selectedDebt.remaining !== undefined ? String(root.selectedDebt.remaining) : ""
            message: root.paymentMessage
            messageIsError: root.paymentFailed
            sending: root.paymentPending
            onConfirmRequested: root.recordPayment()
        }

        VeskFilterPanel {
            anchors.fill: parent
            visible: root.debtsTable.filterOpen
            targetTable: root.debtsTable
        }
    }
}
