import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "debts"
import "debts/debtslogic.js" as Logic
import "../common/text.js" as Texts
import "../common/rights.js" as Rights
import "../common/listlimit.js" as ListLimit
import "../common/savestate.js" as SaveState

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

    // Every row of the list shown (the sample's or the loaded one) and those
    // the search leaves, in list order: made when read.
    property alias debtsList: lists.shownList
    property alias filteredDebts: lists.matchedList
    // The row the form shows, and where it stands in the list shown (-1).
    property var selectedDebt: null
    property int selectedAt: -1
    // True until the backend has returned a non-empty list.
    property bool showingSample: true
    readonly property alias shownModel: lists.shownModel
    property string searchText: ""
    // Why the list could not be loaded; empty once a list arrives.
    readonly property alias listLoadError: feed.loadError
    // What the user's role grants on the cash module (payments, export).
    readonly property var granted: Rights.on(typeof authService !== "undefined" ? authService : null, "CASH")
    // How many debts the server holds, when its last list told.
    readonly property var serverTotal: feed.serverTotal

    // Some payment of this view in flight, and the reason the last one failed.
    readonly property bool paymentPending: api.pendingNames.indexOf("recordDebtPayment") >= 0
    property string paymentMessage: ""
    property bool paymentFailed: false
    // The list reload that follows a recorded payment is on its way.
    property bool reloadAfterPayment: false

    function tellPayment(text, failed) {
        paymentMessage = text
        paymentFailed = failed
    }

    readonly property alias debtsTable: frame.table
    readonly property alias debtSearchInput: frame.searchInput
    readonly property alias txtSettleAmount: frame.amountInput
    readonly property alias txtRefNote: frame.noteInput

    // The payment being typed for the debt shown: { amount, note }. Its
    // record is the debt; a payment is a save of it.
    FormSession {
        id: payment
        scope: api
        updateOperation: "recordDebtPayment"
        // Sample rows never take a payment, nor keep one typed over them.
        draftKey: root.showingSample ? "" : "debts/payment"
        payload: (fields, debtId) => root.paymentArgs(fields, debtId)
        nameOf: (fields, debt) => Texts.trimmed(debt.partner)
        onWritten: (reply, debtId, fields) => root.paymentWritten(debtId, fields)
        onFieldsChanged: frame.showPayment(Logic.fieldText(payment.value("amount")), Logic.fieldText(payment.value("note")))
        onStored: (record, shown, created) => root.paymentStored(shown)
        onRefused: (errorMsg, shown) => root.paymentRefused(errorMsg, shown)
    }
    // A payment of the debt shown was recorded: list replies keep that debt
    // (a user's click ends it).
    property bool stayOnDebt: false
    // The form shows exactly a payment on its way: Confirm would send it twice.
    readonly property bool showsPaymentInFlight: payment.sendingShown

    function loadData() { feed.load() }

    DebtsLists {
        id: lists
        showingSample: root.showingSample
        searchText: root.searchText
    }

    function onDebtsFailed(statusCode, errorMsg) {
        // A reload after a payment that fails leaves the old balance on screen: say so.
        if (reloadAfterPayment) {
            reloadAfterPayment = false
            tellPayment(Logic.message("notRefreshed", isEn, errorMsg), true)
        }
        if (showingSample && statusCode !== 0)  // the backend answered: no sample after it
            dropList()
    }
    function dropList() {
        showingSample = false
        lists.debtsModel.clear()
        lists.listChanged = false
        selectedDebt = null
        selectedAt = -1
        debtsTable.selectedIndex = highlightIndex
    }

    // A list is in the model (or was empty and changed nothing).
    function onDebtsFetched() {
        const fresh = lists.listChanged
        lists.listChanged = false
        if (!fresh || lists.debtsModel.count === 0)
            return
        const first = showingSample
        reloadAfterPayment = false
        showingSample = false
        // The first list offers back a payment typed before, on its debt,
        // where the form stays (also when the debt is no longer listed).
        if (first && payment.restoreDraft())
            selectedDebt = payment.record
        const onDraft = payment.draftAt !== ""
        const keep = (!first || onDraft) && (payment.holdsInput || stayOnDebt)
        const previousAt = !keep || !selectedDebt ? null : lists.debtsModel.indexOfId(selectedDebt.id)
        if (onDraft && keep && previousAt < 0)
            selectedAt = -1
        else
            showDebt(Logic.positionAfterLoad(lists.debtsModel.count, previousAt, keep), false)
        // After the table's own check of its selection against the new rows.
        debtsTable.selectedIndex = highlightIndex
    }

    // `index`: a position in filteredDebts. The message about one debt's
    // payment goes when the user picks another.
    function selectRow(index) {
        chooseAt(lists.matchedRows.recordSourceRow(index))
    }

    // `at`: a position in the whole list, as the table reports a row.
    function chooseAt(at) {
        if (at < 0 || at >= shownModel.count)
            return
        stayOnDebt = false
        if (Logic.indexOfRow([shownModel.rowAt(at)], selectedDebt) < 0)
            tellPayment("", false)
        showDebt(at, true)
    }

    // The form on the row at `at` (-1: none). The same debt (a fresh row of
    // it) keeps the form as it is. A payment belongs to the partner it was
    // typed for: leaving a debt keeps what was typed for it (unless that is
    // a payment already on its way), and another debt shows its own.
    function showDebt(at, userChoice) {
        const found = at >= 0 ? shownModel.rowAt(at) : null
        const row = found ? found : null
        const sameDebt = row && selectedDebt && Logic.indexOfRow([row], selectedDebt) === 0
        if (selectedDebt && !sameDebt && payment.dirty && !showsPaymentInFlight)
            typedByDebt[String(selectedDebt.id)] = payment.fields
        selectedDebt = row
        selectedAt = row ? at : -1
        if (sameDebt && payment.recordId !== "")
            return
        payment.show(row ? row : {}, Logic.blankPayment())
        const own = row ? typedByDebt[String(row.id)] : undefined
        if (own) {
            delete typedByDebt[String(row.id)]
            payment.setFields(own)
        }
    }
    // What was typed for each debt left before it was sent: debt id -> fields.
    property var typedByDebt: ({})

    // The table highlights exactly the row the form shows (nothing while the
    // search hides it), also after its rows were replaced.
    readonly property int highlightIndex: selectedAt >= 0 && lists.matchedRows.revision >= 0
                                          && lists.matchedRows.accepts(selectedAt) ? selectedAt : -1

    // Confirm: the payment the form holds, for the debt it shows. A payment
    // of this debt on its way makes it wait for that one's answer; pressing
    // again with nothing changed is the same payment and sends nothing.
    function recordPayment() {
        const req = Logic.paymentRequest(selectedDebt, txtSettleAmount.text, txtRefNote.text, showingSample)
        if (!req.send) {
            if (req.reason === "amount")
                tellPayment(req.problem[Texts.tr(isEn, 0, 1)], true)
            return ""
        }
        tellPayment("", false)
        return payment.save()
    }

    // The request of one payment (a queued one with what the form holds
    // when its turn comes).
    function paymentArgs(fields, debtId) {
        const req = Logic.paymentRequest({ id: debtId }, fields.amount, fields.note, showingSample)
        return req.send ? [req.id, req.body] : null
    }

    // A payment recorded: its amount and partner, for the message.
    function paymentWritten(debtId, fields) {
        const at = shownModel.indexOfId(debtId)
        answeredWhat = Logic.recordedWhat(debtId, at >= 0 ? String(shownModel.rowAt(at).partner) : "", fields)
    }
    // The amount and partner of the last payment recorded.
    property string answeredWhat: ""

    // Recorded: a form still holding exactly what was sent is emptied for the
    // next payment of the same debt; anything typed since stays. The list
    // comes again and the form stays on its debt.
    function paymentStored(shown) {
        tellPayment(Logic.message("recorded", isEn, answeredWhat), false)
        reloadAfterPayment = true
        if (shown) {
            stayOnDebt = true
            if (!payment.dirty)
                payment.show(selectedDebt, Logic.blankPayment())
        }
        loadData()
    }

    function paymentRefused(errorMsg, shown) {
        tellPayment(Logic.refusedText(errorMsg, shown ? "" : SaveState.earlierName(payment), isEn), true)
    }

    // The search is the proxy's criterion: nothing is left to do here.
    function applyFilter() {
    }

    function resetPayment() {
        payment.setFields(Logic.blankPayment())
    }

    // Every row of the list, whatever the search and the table's filters show.
    function exportToExcel() {
        return lists.exportCsv(serverTotal)
    }

    // Every debts list goes into the model (only one with debts replaces the
    // one shown); the payment form keeps its place by onDebtsFetched.
    VeskListFeed {
        id: feed
        operation: "fetchDebts"
        model: lists.debtsModel
        isEn: root.isEn
        keepOnEmpty: true
        onArrived: root.onDebtsFetched()
        onDropped: root.dropList()
        onFailed: (statusCode, errorMsg) => root.onDebtsFailed(statusCode, errorMsg)
    }

    ApiScope {   // a payment's answer, whatever it is, reaches the form
        id: api
        handlers: ({
        })
    }

    Component.onCompleted: {
        lists.sampleModel.setList(Logic.sampleRows())
        lists.listChanged = false
        showDebt(0, false)
        loadData()
    }

    DebtsFrame {
        id: frame
        anchors.fill: parent
        isEn: root.isEn
        language: root.language
        granted: root.granted
        totalCount: root.shownModel.count
        limitNotice: root.showingSample || root.listLoadError !== "" ? ""
                     : ListLimit.notice(lists.debtsModel.count, root.serverTotal, root.isEn)
        rows: lists.debtsProxy
        highlightIndex: root.highlightIndex
        showingSample: root.showingSample
        loadError: root.listLoadError
        selectedDebt: root.selectedDebt
        message: root.paymentMessage
        messageIsError: root.paymentFailed
        sending: root.showsPaymentInFlight
        onSearchEdited: text => root.searchText = text
        onExportRequested: root.exportToExcel()
        onRefreshRequested: root.loadData()
        session: payment
        onRowChosen: index => ask.pick(root.shownModel.rowAt(index), () => root.chooseAt(index))
        onConfirmRequested: root.recordPayment()
        onResetRequested: ask.ask(() => root.resetPayment())
        onEdited: (amount, note) => payment.setFields({ amount: amount, note: note })
    }

    // Asks before a row or Reset replaces a payment typed, not yet stored.
    VeskFormGuard {
        id: ask
        objectName: "discardAsk"
        isEn: root.isEn
        session: payment
        save: root.recordPayment
        model: root.shownModel
        table: frame.table
    }
}
