import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "../../common/value.js" as Value
import "../../common/text.js" as Texts
import "../../common/savestate.js" as SaveState
import "cashlogic.js" as Cash
import "voucherformlogic.js" as Form

// The voucher form's work: its form session (`session`, the only store of
// what the form holds: the eight texts with the voucher number, the type,
// the customer link and the lines), loads, New, copy, the type switch, the
// lines, and the saves the session sends and answers. `fields` reads the
// session for the form's parts.
QtObject {
    id: root

    required property bool isEn
    required property ApiScope scope
    required property RecordListModel rows
    required property var accountMap
    // Where the voucher's typing not yet stored is kept.
    required property string draftKey

    readonly property FormSession session: FormSession {
        id: voucher
        scope: root.scope
        createOperation: "createCashEntry"
        updateOperation: "updateCashEntry"
        draftKey: root.draftKey
        payload: (fields, id) => root.payload(fields, id)
        // A stored entry carries its number as entryNo, a listed row as voucherNo.
        nameOf: (fields, record) => Texts.trimmed(record.entryNo ?? record.voucherNo ?? fields.voucherNo)
        onStored: (record, shown, created) => root.stored(record, shown)
        onRefused: (errorMsg, shown) => root.refused(errorMsg, shown)
    }
    readonly property VoucherFields fields: VoucherFields { session: voucher }

    // The voucher shown as stored (null for a new one).
    readonly property var selectedEntry: voucher.isNew || Object.keys(voucher.record).length === 0 ? null
                                                                                                    : voucher.record
    // The type New starts: the one last chosen for a new voucher, never the
    // type of the voucher last looked at.
    property string newVoucherType: "RECEIPT"
    property string formErrorMsg: ""
    // What the form says of its saves: pending, stored, or an earlier
    // voucher's outcome by its number (a refusal shows as formErrorMsg).
    readonly property string saveNote: SaveState.isError(voucher) ? "" : SaveState.text(voucher, isEn)

    // A list of the vouchers is wanted (after a write).
    signal listWanted()
    // The form left the list's rows (New, copy).
    signal leftList()
    // Something of the form was refused (a delete's confirmation closes).
    signal refusedShown()

    function fieldsOf(entry) {
        const type = Value.text(entry.type) !== "" ? Value.text(entry.type) : "RECEIPT"
        return Form.sessionFields(Form.formFromRow(entry), Cash.copyLines(entry.accountingLines), type,
                                  Value.text(entry.customerId))
    }

    function selectEntry(entry) {
        fields.closePopups()
        formErrorMsg = ""
        voucher.show(entry, fieldsOf(entry))
        fields.renewCards()
    }

    function resetNew() {
        fields.closePopups()
        formErrorMsg = ""
        const type = newVoucherType
        voucher.startNew(Form.sessionFields(Form.newForm(type, new Date()), [Cash.defaultLine(type, accountMap)], type, ""))
        fields.renewCards()
        leftList()
    }

    // The same content as a new voucher: a session of its own, so no reply
    // to a save of the copied voucher changes it.
    function copyCurrentEntry() {
        formErrorMsg = ""
        voucher.startNew(Object.assign(voucher.fields, { voucherNo: Form.voucherNumber(fields.voucherType, new Date()) }))
        leftList()
    }

    // A new voucher still on the old type's defaults follows the new type.
    function chooseType(type) {
        const fresh = voucher.isNew && !voucher.saving
        const next = Form.afterTypeSwitch(fresh, fields.voucherNo, fields.lines, fields.voucherType, type, accountMap)
        if (fresh)
            newVoucherType = type
        voucher.setFields(next ? { voucherType: type, voucherNo: next.voucherNo, lines: next.lines } : { voucherType: type })
        if (next)
            fields.renewCards()
    }

    // The checks run on what the form holds. A save of this voucher on its
    // way makes this one wait for its answer and go then with the form's
    // values of that moment; pressing again with nothing changed adds
    // nothing. Returns what the session made of it ("" when nothing went).
    function save() {
        fields.closePopups()
        formErrorMsg = ""
        const problem = Form.saveProblem(fields.values, fields.lines, isEn)
        if (problem !== "") {
            formErrorMsg = problem
            return ""
        }
        return voucher.save()
    }

    // The request of one save (a queued one with the form's values when
    // its turn comes).
    function payload(values, id) {
        const lines = Form.linesOf(values)
        const problem = Form.saveProblem(values, lines, isEn)
        if (problem !== "") {
            formErrorMsg = problem
            return null
        }
        return Form.buildPayload(values, lines, values.voucherType, values.customerId, id !== "")
    }

    // Stored: a form still holding what was sent shows the voucher as
    // stored; typing done since stays, now tied to the stored voucher and
    // under its stored number.
    function stored(record, shown) {
        const row = shown ? rows.rowOf(record) : null
        if (row && row.id !== "") {
            if (!voucher.dirty) {
                selectEntry(row)
            } else {
                const typed = voucher.fields
                voucher.show(row, fieldsOf(row))
                voucher.setFields(Object.assign(typed, { voucherNo: row.voucherNo }))
            }
        }
        listWanted()
    }

    function refused(errorMsg, shown) {
        refusedShown()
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

    // The chart fills the names of the working lines. Over typing they
    // are one more change; a form holding nothing typed stays so (a new
    // voucher still asks nothing before it is left).
    function fillNames() {
        const filled = Cash.fillLineNames(fields.lines, accountMap)
        if (voucher.dirty || voucher.saving || voucher.queued) {
            voucher.setField("lines", filled)
            return
        }
        const values = Object.assign(voucher.fields, { lines: filled })
        if (voucher.isNew) {
            voucher.startNew(values)
            return
        }
        const i = voucher.recordId !== "" ? rows.indexOfId(voucher.recordId) : -1
        voucher.show(i >= 0 ? rows.rowAt(i) : voucher.record, values)
    }

    function updateLine(idx, field, val) { fields.editLine(idx, field, val, accountMap) }
    function addLine() { fields.addLine(Cash.addedLine(fields.voucherType, accountMap)) }
    function removeLine(idx) { fields.removeLine(idx) }

    // The screen shows nothing of either result; callers may want the file.
    function printRecord(today) {
        return Form.printRecord(fields.values, fields.lines, fields.voucherType, selectedEntry, today)
    }
}
