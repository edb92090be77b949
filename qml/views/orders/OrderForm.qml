import QtQml
import "orderchargelogic.js" as Charges
import "orderlistlogic.js" as ListLogic
import "orderlogic.js" as OrderLogic
import "../../common/text.js" as Texts

// The order form's model: which order it shows, whether that is a new one,
// its fields and its charge lines. The orders view's root shows all of it
// under the same names; the parts take this object, the general tab's
// sections write a field back on every edit by the user, and loads and new
// orders fill it through the root's operations. Every change the user can
// make (a field, a charge line, the text of a charge cell typed but not yet
// committed) is told through `edited`, so the view's form session holds it.
QtObject {
    id: form

    signal edited()
    // The form's popups (the customer suggestions) close: a load, a new
    // order, a save.
    signal closePopups()
    // Set while a load or a new order fills the form: that is no typing.
    property bool filling: false

    // The record last loaded; null after a new order is started and before
    // the first load.
    property var selectedOrder: null
    property bool isNewMode: false
    // The order shown has no usable id: it is shown, not edited.
    property bool readOnly: false
    // Never changed in place: every change assigns a new list.
    property var chargesList: []
    // The backend's refusal of the last save of the order on screen.
    property string saveError: ""
    // The fields a refused Save found blank (form property names); each is
    // marked while it stays blank.
    property var missingMarks: []
    // What the form session says of the saves: pending, stored, or the
    // outcome of an order no longer shown (by its number).
    property string saveNote: ""

    property string formOrderNo: ""
    property string formOrderDate: ""
    property string formCustomerId: ""
    property string formCustomerCode: ""
    property string formCustomerName: ""
    property string formTruckId: ""
    property string formTruckPlate: ""
    // The typed plate names no fleet truck (said under the plate field).
    property bool plateUnmatched: false
    property string formDriverName: ""
    property string formDriverPhone: ""
    property string formStatus: "PENDING"
    property string formCurrency: "VND"
    property real formExchangeRate: 1
    property string formNotes: ""
    property string formDepotPickup: ""
    property string formPickupLocation: ""
    property string formDeliveryLocation: ""
    property string formDepotDrop: ""
    property string formContainerType: ""
    property string formContainerNo: ""
    property string formSealNo: ""
    property string formShippingLine: ""
    property string formWeight: ""
    property string formCargoDescription: ""

    // Charge cells typed in but not committed yet: "lineId/field" ->
    // { lineId, field, key, text }.
    property var drafts: ({})

    Component.onCompleted: {
        const tell = () => { if (!form.filling) form.edited() }
        for (let i = 0; i < OrderLogic.FORM_FIELDS.length; ++i)
            form[OrderLogic.FORM_FIELDS[i] + "Changed"].connect(tell)
        form.chargesListChanged.connect(tell)
        form.draftsChanged.connect(tell)
    }

    // What the form session keeps: the fields, the lines and the drafts
    // (lines and drafts as their JSON text, compared as such).
    function sessionFields() {
        const f = values()
        f.charges = JSON.stringify(form.chargesList)
        f.drafts = JSON.stringify(form.drafts)
        return f
    }

    function setDraft(lineId, field, key, text) {
        const next = Object.assign({}, form.drafts)
        next[lineId + "/" + field] = { lineId: lineId, field: field, key: key, text: text }
        form.drafts = next
    }

    function dropDrafts(test) {
        const next = {}
        let dropped = false
        for (const k in form.drafts) {
            if (test(form.drafts[k]))
                dropped = true
            else
                next[k] = form.drafts[k]
        }
        if (dropped)
            form.drafts = next
    }

    // The fields by name, as a plain object.
    function values() {
        const f = {}
        for (let i = 0; i < OrderLogic.FORM_FIELDS.length; ++i)
            f[OrderLogic.FORM_FIELDS[i]] = form[OrderLogic.FORM_FIELDS[i]]
        return f
    }

    // Takes the fields and the lines of `values` (a record of OrderLogic:
    // formFromOrder or newOrderForm), the fields in its order.
    function apply(values) {
        form.plateUnmatched = false
        for (const key in values) {
            if (OrderLogic.FORM_FIELDS.indexOf(key) >= 0)
                form[key] = values[key]
        }
        form.chargesList = values.chargesList
    }

    // `ord` loaded into the form as `values`.
    function load(ord, values) {
        form.filling = true
        form.selectedOrder = ord
        form.isNewMode = false
        form.saveError = ""
        form.missingMarks = []
        apply(values)
        form.drafts = ({})
        form.filling = false
        form.closePopups()
    }

    function startNew(values) {
        form.filling = true
        form.isNewMode = true
        form.selectedOrder = null
        form.saveError = ""
        form.missingMarks = []
        apply(values)
        form.drafts = ({})
        form.filling = false
        form.closePopups()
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
        form.chargesList = form.chargesList.concat([Charges.newLine(side, ctx)])
    }

    function removeLine(id) {
        dropDrafts(d => d.lineId === id)
        form.chargesList = form.chargesList.filter(line => line.id !== id)
    }

    // A refused amount leaves the line as it was (the cell shows it again)
    // and says why in the form's message line.
    function setLineField(id, field, value, ctx) {
        dropDrafts(d => d.lineId === id && d.field === field)
        const isEn = typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"
        const problem = Charges.fieldProblem(field, value, isEn, form.chargesList.find(line => line.id === id))
        if (problem !== "") {
            form.saveError = problem
            // A new copy of the line, marked as holding a refused amount (no
            // save stores it so): its cells show the kept value again.
            form.chargesList = form.chargesList.map(line => line.id === id ? Charges.withField(line, field, value, ctx) : line)
            return
        }
        form.chargesList = form.chargesList.map(line => line.id === id ? Charges.withField(line, field, value, ctx) : line)
    }

    // A typed plate picks the fleet truck it names (its driver and phone
    // shown); a plate that names none leaves the order without a truck, as
    // an unmatched customer code leaves it without a customer, and says so.
    function setTruckPlate(text, trucks) {
        const next = OrderLogic.afterPlateEdit(trucks, text, form.formTruckId, form.formDriverName,
                                               form.formDriverPhone)
        form.formTruckPlate = text
        form.formTruckId = next.truckId
        form.formDriverName = next.driverName
        form.formDriverPhone = next.driverPhone
        form.plateUnmatched = next.unmatched
    }
}
