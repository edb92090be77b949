import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "debts"
import "debts/debtslogic.js" as Logic
import "../common/money.js" as Money
import "../common/loadfailure.js" as LoadFailure
import "../common/text.js" as Texts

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
    // Read by the shared labels' bindings so they follow a language switch.
    readonly property string language: hasLanguage ? i18n.language : ""

    property var debtsList: Logic.sampleRows()
    property var filteredDebts: debtsList
    property var selectedDebt: debtsList.length > 0 ? debtsList[0] : null
    // True until the backend has returned a non-empty list.
    property bool showingSample: true
    property string searchText: ""
    // Why the list could not be loaded; empty once a list arrives.
    property string listLoadError: ""

    // Some payment of this view in flight, and the reason the last one failed.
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

    // The payment being typed for the debt shown: { amount, note }. Its
    // record is the debt; a payment is a save of it.
    FormSession {
        id: payment
        sender: (ticket, debtId, fields) => root.sendPayment(ticket, debtId, fields)
        onFieldsChanged: form.show(Logic.fieldText(payment.value("amount")), Logic.fieldText(payment.value("note")))
        onStored: (record, shown, created) => root.paymentStored(shown)
        onRefused: (errorMsg, shown) => root.paymentRefused(errorMsg, shown)
    }
    // Payments on their way: ticket -> { debtId, partner, fields }.
    property var paymentsInFlight: ({})
    // A payment of the debt shown was recorded: list replies keep that debt
    // (a user's click ends it).
    property bool stayOnDebt: false
    // The form shows exactly a payment on its way: Confirm would send it twice.
    readonly property bool showsPaymentInFlight: {
        const shownId = selectedDebt ? String(selectedDebt.id) : ""
        const fields = payment.fields
        for (const ticket in paymentsInFlight) {
            const p = paymentsInFlight[ticket]
            if (p.debtId === shownId && Logic.samePayment(p.fields, fields))
                return true
        }
        return false
    }

    function loadData() {
        api.call("fetchDebts", [])
    }

    function onDebtsFailed(statusCode, errorMsg) {
        listLoadError = LoadFailure.reason(errorMsg, isEn)
        // A reload after a payment that fails leaves the old balance on screen: say so.
        if (reloadAfterPayment) {
            reloadAfterPayment = false
            tellPayment(Logic.message("notRefreshed", isEn, errorMsg), true)
        }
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
        const keep = !showingSample && (payment.holdsInput || stayOnDebt)
        const next = Logic.rowAfterLoad(rows, showingSample ? null : selectedDebt, keep)
        reloadAfterPayment = false
        showingSample = false
        debtsList = rows
        applyFilter()
        showDebt(next, false)
    }

    // The rows are made once per reply; a keystroke asks the row engine.
    function applyFilter() {
        filteredDebts = debtSearch.matches(debtsList, searchText)
    }
    VeskRowSearch { id: debtSearch; keys: Logic.SEARCHED_KEYS }

    // The message about one debt's payment goes when the user picks another.
    function selectRow(index) {
        if (index >= 0 && index < filteredDebts.length) {
            stayOnDebt = false
            if (Logic.indexOfRow([filteredDebts[index]], selectedDebt) < 0)
                tellPayment("", false)
            showDebt(filteredDebts[index], true)
        }
    }

    // The form on `row`. The same debt (a fresh row of it) keeps the form as
    // it is. Another debt starts a new payment form; a user's click carries
    // over the text typed, unless that is a payment already on its way.
    function showDebt(row, carryTyped) {
        const sameDebt = row && selectedDebt && Logic.indexOfRow([row], selectedDebt) === 0
        const carried = carryTyped && !showsPaymentInFlight ? payment.fields : null
        selectedDebt = row
        if (sameDebt && payment.recordId !== "")
            return
        payment.show(row ? row : {}, Logic.blankPayment())
        if (carried)
            payment.setFields(carried)
    }

    // The table highlights exactly the row the form shows (nothing while the
    // search hides it), also after its rows were replaced.
    readonly property int highlightIndex: Logic.indexOfRow(filteredDebts, selectedDebt)

    // Confirm: the payment the form holds, for the debt it shows. A payment
    // of this debt on its way makes it wait for that one's answer; pressing
    // again with nothing changed is the same payment and sends nothing.
    function recordPayment() {
        const req = Logic.paymentRequest(selectedDebt, txtSettleAmount.text, txtRefNote.text, showingSample)
        if (!req.send) {
            if (req.reason === "amount")
                tellPayment(req.problem[isEn ? 1 : 0], true)
            return
        }
        if (showsPaymentInFlight)
            return
        tellPayment("", false)
        payment.save()
    }

    function sendPayment(ticket, debtId, fields) {
        const at = Logic.indexOfRow(debtsList, { id: debtId })
        const req = Logic.paymentRequest({ id: debtId }, fields.amount, fields.note, showingSample)
        if (!req.send)
            return false
        if (api.call("recordDebtPayment", [req.id, req.body], { ticket: ticket }) <= 0)
            return false
        const next = Object.assign({}, paymentsInFlight)
        next[ticket] = { debtId: String(debtId), partner: at >= 0 ? String(debtsList[at].partner) : "",
                         amount: req.body.paymentAmount, fields: fields }
        paymentsInFlight = next
        return true
    }

    function onPaymentAnswered(r) {
        const ticket = r.tag ? r.tag.ticket : -1
        const sent = paymentsInFlight[ticket]
        const next = Object.assign({}, paymentsInFlight)
        delete next[ticket]
        paymentsInFlight = next
        answeredPartner = sent ? sent.partner : ""
        answeredAmount = sent ? sent.amount : 0
        payment.answer(ticket, r.success, null, r.errorMsg)
    }
    // The partner of the payment whose answer is being handled.
    property string answeredPartner: ""
    property real answeredAmount: 0

    // Recorded: a form still holding exactly what was sent is emptied for the
    // next payment of the same debt; anything typed since stays. The list
    // comes again and the form stays on its debt.
    function paymentStored(shown) {
        tellPayment(Logic.message("recorded", isEn, Money.formatVND(answeredAmount) + " — " + answeredPartner), false)
        reloadAfterPayment = true
        if (shown) {
            stayOnDebt = true
            if (!payment.dirty)
                payment.show(selectedDebt, Logic.blankPayment())
        }
        loadData()
    }

    function paymentRefused(errorMsg, shown) {
        const reason = errorMsg !== "" ? errorMsg : Texts.tr(isEn, "số tiền không hợp lệ", "invalid amount")
        tellPayment(Logic.message("refused", isEn, (shown || answeredPartner === "" ? "" : answeredPartner + " — ") + reason),
                    true)
    }

    function resetPayment() {
        payment.setFields(Logic.blankPayment())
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
            fetchDebts: r => {
                if (r.success)
                    root.onDebtsFetched(r.data, r.summary)
                else
                    root.onDebtsFailed(r.statusCode, r.errorMsg)
            },
            recordDebtPayment: r => root.onPaymentAnswered(r)
        })
    }

    Component.onCompleted: {
        showDebt(selectedDebt, false)
        loadData()
    }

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
            messageIsError: root.paymentFailed
            sending: root.showsPaymentInFlight
            onConfirmRequested: root.recordPayment()
            onResetRequested: root.resetPayment()
            onEdited: (amount, note) => payment.setFields({ amount: amount, note: note })
        }

        VeskFilterPanel {
            anchors.fill: parent
            visible: root.debtsTable.filterOpen
            targetTable: root.debtsTable
        }
    }
}
