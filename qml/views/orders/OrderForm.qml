import QtQml
import VeskVaroravudERP
import "orderchargelogic.js" as Charges
import "orderlistlogic.js" as ListLogic
import "orderlogic.js" as OrderLogic
import "ordervehicle.js" as Vehicle
import "../../common/text.js" as Texts
import "../../common/value.js" as Value

// The order form as its parts read it: a typed face over the form session,
// which holds everything the user can change (the fields, the charge lines
// under `charges`, the charge-cell texts typed but not committed under
// `drafts`) and which order it is. Every property below reads the session;
// every change writes through it, so whatever puts the session's fields
// back (a draft after a restart) brings back the whole form as typed.
// Only what belongs to the screen (messages, marks, popups) lives here.
QtObject {
    id: form

    required property FormSession session

    // The form's popups (the customer suggestions) close: a load, a new
    // order, a save.
    signal closePopups()

    readonly property var fields: session.fields

    // The record shown; null for a new order and before the first load.
    readonly property var selectedOrder: session.isNew || (session.recordId === "" && !session.readOnly)
                                         ? null : session.record
    readonly property bool isNewMode: session.isNew
    // The order shown has no usable id: it is shown, not edited.
    readonly property bool readOnly: session.readOnly
    readonly property var chargesList: Array.isArray(fields.charges) ? fields.charges : []
    // Charge cells typed in but not committed yet: "lineId/field" ->
    // { lineId, field, key, text }.
    readonly property var drafts: Value.isObject(fields.drafts) ? fields.drafts : ({})

    readonly property string formOrderNo: Value.text(fields.formOrderNo)
    readonly property string formOrderDate: Value.text(fields.formOrderDate)
    readonly property string formCustomerId: Value.text(fields.formCustomerId)
    readonly property string formCustomerCode: Value.text(fields.formCustomerCode)
    readonly property string formCustomerName: Value.text(fields.formCustomerName)
    readonly property string formTruckId: Value.text(fields.formTruckId)
    readonly property string formTruckPlate: Value.text(fields.formTruckPlate)
    readonly property string formDriverName: Value.text(fields.formDriverName)
    readonly property string formDriverPhone: Value.text(fields.formDriverPhone)
    readonly property string formStatus: Value.text(fields.formStatus)
    readonly property string formCurrency: Value.text(fields.formCurrency)
    readonly property real formExchangeRate: Value.isSet(fields.formExchangeRate) ? Number(fields.formExchangeRate) : 1
    readonly property string formNotes: Value.text(fields.formNotes)
    readonly property string formDepotPickup: Value.text(fields.formDepotPickup)
    readonly property string formPickupLocation: Value.text(fields.formPickupLocation)
    readonly property string formDeliveryLocation: Value.text(fields.formDeliveryLocation)
    readonly property string formDepotDrop: Value.text(fields.formDepotDrop)
    readonly property string formContainerType: Value.text(fields.formContainerType)
    readonly property string formContainerNo: Value.text(fields.formContainerNo)
    readonly property string formSealNo: Value.text(fields.formSealNo)
    readonly property string formShippingLine: Value.text(fields.formShippingLine)
    readonly property string formWeight: Value.text(fields.formWeight)
    readonly property string formCargoDescription: Value.text(fields.formCargoDescription)

    // The typed plate names no fleet truck (said under the plate field).
    property bool plateUnmatched: false
    // The backend's refusal of the last save of the order on screen.
    property string saveError: ""
    // The fields a refused Save found blank (form property names); each is
    // marked while it stays blank.
    property var missingMarks: []
    // What the form session says of the saves: pending, stored, or the
    // outcome of an order no longer shown (by its number).
    property string saveNote: ""

    // One field typed by the user, or several changed as one edit.
    function set(name, value) {
        session.setField(name, value)
    }

    function setMany(values) {
        session.setFields(values)
    }

    // The fields by name, as a plain object.
    function values() {
        const f = {}
        for (let i = 0; i < OrderLogic.FORM_FIELDS.length; ++i)
            f[OrderLogic.FORM_FIELDS[i]] = form[OrderLogic.FORM_FIELDS[i]]
        return f
    }

    // What the session starts from for `values` (a record of OrderLogic:
    // formFromOrder or newOrderForm): the fields, the lines, no cell typed.
    function sessionFieldsOf(values) {
        const f = {}
        for (const key of OrderLogic.FORM_FIELDS)
            f[key] = values[key]
        f.charges = values.chargesList
        f.drafts = {}
        return f
    }

    function resetScreen() {
        form.saveError = ""
        form.missingMarks = []
        form.plateUnmatched = false
    }

    // `ord` loaded into the form as `values`.
    function load(ord, values) {
        resetScreen()
        session.show(ord, sessionFieldsOf(values))
        form.closePopups()
    }

    function startNew(values) {
        resetScreen()
        session.startNew(sessionFieldsOf(values))
        form.closePopups()
    }

    function setDraft(lineId, field, key, text) {
        const next = Object.assign({}, form.drafts)
        next[lineId + "/" + field] = { lineId: lineId, field: field, key: key, text: text }
        session.setField("drafts", next)
    }

    // The drafts without those `test` picks.
    function draftsWithout(test) {
        const next = {}
        for (const k in form.drafts) {
            if (!test(form.drafts[k]))
                next[k] = form.drafts[k]
        }
        return next
    }

    // A Save that cannot go: the required fields left blank are marked and
    // the message line names them. False when none is blank.
    function markMissing(isEn) {
        const needed = [["formOrderNo", "Mã vận đơn", "Order No"],
                          ["formPickupLocation", "Điểm đóng hàng", "Loading place"],
                          ["formDeliveryLocation", "Điểm hạ hàng", "Unloading place"]]
        const blank = []
        for (const r of needed) {
            if (String(form[r[0]]).trim() === "")
                blank.push(r)
        }
        form.missingMarks = blank.map(r => r[0])
        if (blank.length === 0)
            return false
        form.saveError = Texts.tr(isEn, "Chưa nhập: ", "Missing: ") + blank.map(r => Texts.tr(isEn, r[1], r[2])).join(", ")
        return true
    }

    // Marked: the field a refused Save found blank, still blank.
    function isMarked(name, value) {
        return form.missingMarks.indexOf(name) >= 0 && String(value).trim() === ""
    }

    // What a line edit needs of the order and the catalogues.
    function lineContext(defaultUsdRate, customerByCode, fareMap) {
        return {
            defaultUsdRate: defaultUsdRate,
            lookupCustomer: code => ListLogic.lookupCustomer(customerByCode, code),
            fareName: code => ListLogic.lookupFare(fareMap, code),
            formCustomerId: form.formCustomerId,
            formCustomerCode: form.formCustomerCode,
            formCustomerName: form.formCustomerName
        }
    }

    function addLine(side, ctx) {
        session.setField("charges", form.chargesList.concat([Charges.newLine(side, ctx)]))
    }

    function removeLine(id) {
        session.setFields({ charges: form.chargesList.filter(line => line.id !== id),
                            drafts: draftsWithout(d => d.lineId === id) })
    }

    // A refused amount leaves the line marked as holding it (no save stores
    // it so; its cells show the kept value again) and says why in the form's
    // message line.
    function setLineField(id, field, value, ctx) {
        const isEn = typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"
        const problem = Charges.fieldProblem(field, value, isEn, form.chargesList.find(line => line.id === id))
        if (problem !== "")
            form.saveError = problem
        session.setFields({
            charges: form.chargesList.map(line => line.id === id ? Charges.withField(line, field, value, ctx) : line),
            drafts: draftsWithout(d => d.lineId === id && d.field === field)
        })
    }

    // A typed plate picks the fleet truck it names (its driver and phone
    // shown); a plate that names none leaves the order without a truck, as
    // an unmatched customer code leaves it without a customer, and says so.
    function setTruckPlate(text, trucks) {
        const next = Vehicle.afterPlateEdit(trucks, text, form.formTruckId, form.formDriverName,
                                               form.formDriverPhone)
        session.setFields({ formTruckPlate: text, formTruckId: next.truckId, formDriverName: next.driverName,
                            formDriverPhone: next.driverPhone })
        form.plateUnmatched = next.unmatched
    }
}
