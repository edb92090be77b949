import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "debts"
import "debts/debtslogic.js" as Logic
import "../common/formrule.js" as FormRule
import "../common/loadfailure.js" as LoadFailure

// Receivables and payables with partners: the list with its search on the
// left, the settlement form (or the table's filter panel) on the right.
// Until the backend returns a debt the list shows sample rows, labelled as
// such, which never take a payment. Once the backend has answered with a
// refusal or something unreadable, they are gone: a failure is not data.
// Only while no backend answers at all (the walkthrough) do they stay.
Item {
    id: root

    readonly property bool isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"
    readonly property bool hasLanguage: typeof i18n !== "undefined" && i18n !== null && i18n.language !== ""

    property var debtsList: Logic.sampleRows()
    property var filteredDebts: debtsList
    property var selectedDebt: debtsList.length > 0 ? debtsList[0] : null
    // True until the backend has returned a non-empty list.
    property bool showingSample: true
    property string searchText: ""
    // Why the list could not be loaded; empty once a list arrives.
    property string listLoadError: ""

    // The payment in flight (one at a time) and the reason the last one failed.
    readonly property bool paymentPending: api.pendingNames.indexOf("recordDebtPayment") >= 0
    property string paymentMessage: ""

    readonly property alias debtsTable: listPane.table
    readonly property alias debtSearchInput: toolbar.searchInput
    readonly property alias txtSettleAmount: form.amountInput
    readonly property alias txtRefNote: form.noteInput

    function loadData() {
        api.call("fetchDebts", [])
    }

    function onDebtsFailed(statusCode, errorMsg) {
        listLoadError = LoadFailure.reason(errorMsg, isEn)
        if ((showingSample && statusCode !== 0) || LoadFailure.dropsRows(statusCode)) {
            showingSample = false
            debtsList = []
            applyFilter()
            selectedDebt = null
        }
    }

    function onDebtsFetched(debts, summary) {
        listLoadError = ""
        if (!debts || debts.length === 0)
            return
        const rows = Logic.rowsFrom(debts)
        const typing = FormRule.holdsForm(false, FormRule.isDirty(
                                              { amount: txtSettleAmount.text, note: txtRefNote.text }, {}))
        const next = Logic.rowAfterLoad(rows, showingSample ? null : selectedDebt, typing)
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

    function selectRow(index) {
        if (index >= 0 && index < filteredDebts.length)
            selectedDebt = filteredDebts[index]
    }

    // The table highlights exactly the row the form shows (nothing while the
    // search hides it), also after its rows were replaced.
    readonly property int highlightIndex: Logic.indexOfRow(filteredDebts, selectedDebt)

    function recordPayment() {
        if (api.isPending("recordDebtPayment"))
            return
        const req = Logic.paymentRequest(selectedDebt, txtSettleAmount.text, txtRefNote.text, showingSample)
        if (!req.send)
            return
        paymentMessage = ""
        api.call("recordDebtPayment", [req.id, req.body])
    }

    function onPaymentAnswered(success, errorMsg) {
        if (!success) {
            paymentMessage = (isEn ? "Payment not recorded: " : "Chưa ghi nhận thanh toán: ") + errorMsg
            return
        }
        form.clearInputs()
        loadData()
    }

    // Every row of the list, whatever the search and the table's filters show.
    function exportToExcel() {
        if (typeof dataExchangeService === "undefined" || dataExchangeService === null)
            return null
        return dataExchangeService.exportToCsv(Logic.CSV_STEM, Logic.CSV_COLUMNS, debtsList)
    }

    // A payment's answer, whatever it is, reaches the form.
    ApiScope {
        id: api
        handlers: ({
            fetchDebts: r => r.success ? root.onDebtsFetched(r.data, r.summary) : root.onDebtsFailed(r.statusCode, r.errorMsg),
            recordDebtPayment: r => root.onPaymentAnswered(r.success, r.errorMsg)
        })
    }

    Component.onCompleted: loadData()

    DebtsToolbar {
        id: toolbar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        isEn: root.isEn
        refreshText: root.hasLanguage ? i18n.t("common.refresh") : "Tải lại"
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
        titleText: root.hasLanguage ? i18n.t("tabs.debts") : "Quản lý Công nợ Đối tác"
        totalCount: root.debtsList.length
        rows: root.filteredDebts
        highlightIndex: root.highlightIndex
        showingSample: root.showingSample
        loadError: root.listLoadError
        onRetryRequested: root.loadData()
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
