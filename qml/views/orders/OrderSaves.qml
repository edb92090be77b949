import QtQml
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "../../common/text.js" as Texts
import "../../common/savestate.js" as SaveState
import "orderlistlogic.js" as ListLogic
import "orderlogic.js" as OrderLogic

// The orders view's writes: the form session (the order form's only store,
// which sends the form's saves itself through the orders scope), the check
// a Save passes first, what the form says of the outcome, and the status
// changes asked from the list.
QtObject {
    id: saves

    required property bool isEn
    required property OrderForm form
    // The lists: the listed copy of the order shown, the customers and
    // fares a charge line edit reads.
    required property OrdersLists lists
    // The USD rate of the charges bar.
    required property real defaultUsdRate

    // Stored, or a status changed: the lists come again.
    signal listsWanted()
    // A Save that cannot go: the form tab that shows why.
    signal tabWanted(int tab)

    readonly property OrderWrites api: OrderWrites {
        onStatusAnswered: (success, record, orderNo, errorMsg) => {
            if (!success) {
                saves.form.saveError = ListLogic.statusRefusedText(orderNo, errorMsg, saves.isEn)
                return
            }
            if (record && record.status && saves.form.selectedOrder && !saves.form.isNewMode
                    && String(record.id) === saves.session.recordId)
                saves.followStatus(record, saves.session.holdsInput)
            saves.listsWanted()
        }
    }

    // What the order form holds (fields, charge lines, cells typed but not
    // committed), the order it belongs to, and the saves of it on their way.
    readonly property FormSession session: FormSession {
        scope: saves.api
        createOperation: "post"
        updateOperation: "patch"
        // Typing not yet stored is kept as a draft of the orders tab.
        draftKey: "orders/form"
        payload: (fields, id) => saves.orderRequest(fields, id)
        recordOf: data => saves.api.recordOf(data)
        nameOf: fields => Texts.trimmed(fields.formOrderNo)
        // The session takes a created order as the one shown; what was typed
        // since stays.
        onStored: saves.listsWanted()
        onRefused: (errorMsg, shown) => saves.orderRefused(errorMsg, shown)
    }

    // What the form says of its saves: pending, stored, or an earlier
    // order's outcome by its number (a refusal shows as saveError).
    readonly property string saveNote: SaveState.isError(session) ? "" : SaveState.text(session, isEn)

    // What a charge line edit needs (see OrderForm.lineContext).
    function lineContext() {
        return form.lineContext(defaultUsdRate, lists.lookups.customerByCode, lists.lookups.fareMap)
    }

    // A save of this order on its way makes this one wait for its answer
    // and go then with what the form holds; pressing again with nothing
    // changed adds nothing (the form says it is already saving).
    // An order without a usable id is refused by the session, which says why.
    // Returns what the session did (see FormSession.save); "" when nothing
    // went.
    function save() {
        // Checked as it will be sent: cells typed but not committed count.
        const fields = session.fields
        const built = OrderLogic.buildOrderPayload(fields, OrderLogic.chargesWithDrafts(fields, lineContext()), isEn)
        if (!built.ok && !session.readOnly) {
            if (built.message) {
                // A date that is no day, or a refused amount, says why.
                form.saveError = built.message
                if (built.field !== "charges")
                    tabWanted(0)
                return ""
            }
            tabWanted(0)
            form.markMissing(isEn)
            return ""
        }
        form.saveError = ""
        return session.save()
    }

    // The request of one save: its fields with the charge cells typed but
    // not committed taken as committed.
    function orderRequest(fields, id) {
        const charges = OrderLogic.chargesWithDrafts(fields, lineContext())
        const built = OrderLogic.buildOrderPayload(fields, charges)
        if (!built.ok)
            return null
        return id === "" ? ["/orders", built.payload, "createOrder"]
                         : [["orders", id], built.payload, "updateOrder"]
    }

    // Refused: the form keeps what it holds; a refusal of an order no
    // longer shown names it.
    function orderRefused(errorMsg, shown) {
        const reason = errorMsg !== "" ? errorMsg : Texts.tr(isEn, "Thao tác thất bại.", "Operation failed.")
        const earlier = shown ? "" : SaveState.earlierName(session)
        if (shown || !session.saving)
            form.saveError = earlier === "" ? reason : earlier + ": " + reason
    }

    // A status change asked from the list for the order at `ord`.
    function changeStatus(ord, status) {
        const id = session.idOf(ord)
        if (id === "")
            form.saveError = Texts.translate(i18n, "common.noUsableId")
        else
            api.setStatus(id, status, ord.orderNo !== undefined && ord.orderNo !== null ? String(ord.orderNo) : "")
    }

    // The status is not edited in the form: it follows the stored one. Into
    // what the user holds (`typed`) it goes as a change; else the order
    // shown is shown again with it, as stored.
    function followStatus(current, typed) {
        if (form.isNewMode || !form.selectedOrder || !current)
            return
        const status = current.status ? String(current.status) : "PENDING"
        if (status === form.formStatus)
            return
        if (typed) {
            form.set("formStatus", status)
        } else {
            const f = session.fields
            f.formStatus = status
            session.show(session.record, f)
        }
    }

    // A list reply while the form holds typing or a save: nothing but the
    // stored status of the order shown is taken, so a later save never
    // sends an outdated one.
    function listArrivedWhileHeld() {
        followStatus(lists.storedOf(session.recordId), true)
    }
}
