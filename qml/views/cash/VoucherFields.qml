import QtQuick
import VeskVaroravudERP.Core
import "cashlogic.js" as Cash
import "voucherformlogic.js" as Form
import "../../common/value.js" as Value

// The voucher form's values as typed properties: each one reads the form
// session, and every edit is written into the session, which holds them
// alone. Whatever puts fields into the session (a load, New, a draft put
// back) shows here as it is.
//
// The lines editor's model follows the session's lines. Each line has a
// key beside it (never in the line, which is sent as it is): a line that
// stays keeps its card, and with it the focus, when another is added or
// removed; `renewCards()` gives a loaded voucher cards of its own.
QtObject {
    id: root

    required property FormSession session

    readonly property var values: session.fields
    readonly property string voucherNo: Value.text(values.voucherNo)
    readonly property string partnerCode: Value.text(values.partnerCode)
    readonly property string partner: Value.text(values.partner)
    readonly property string desc: Value.text(values.desc)
    readonly property string currency: Value.text(values.currency)
    readonly property string exRate: Value.text(values.exRate)
    readonly property string foreignAmount: Value.text(values.foreignAmount)
    readonly property string totalAmount: Value.text(values.totalAmount)
    readonly property string voucherType: Value.text(values.voucherType) !== "" ? Value.text(values.voucherType) : "RECEIPT"
    readonly property string customerId: Value.text(values.customerId)
    readonly property var lines: Form.linesOf(values)

    readonly property KeyedRowModel model: KeyedRowModel { keyRole: "lineKey" }
    property var keys: []
    property int lastKey: 0

    // The form's popups (the partner suggestions) close: a load, a new
    // voucher, a save.
    signal closePopups()

    onLinesChanged: sync()

    function set(key, value) { session.setField(key, value) }
    function setMany(changes) { session.setFields(changes) }

    // An edit of A, the rate or the currency: B is worked out again with it.
    function editAmounts(changes) {
        const next = Object.assign({ foreignAmount: foreignAmount, exRate: exRate }, changes)
        next.totalAmount = Form.totalFromForeign(next.foreignAmount, next.exRate)
        session.setFields(next)
    }

    // A typed code fills its side's name when the chart knows it.
    function editLine(idx, field, val, accountMap) {
        const next = Cash.copyLines(lines)
        if (idx < 0 || idx >= next.length)
            return
        next[idx][field] = val
        const side = field === "debitCode" ? "debitName" : field === "creditCode" ? "creditName" : ""
        const name = side !== "" ? Cash.lookupAccountName(accountMap, val) : ""
        if (name !== "")
            next[idx][side] = name
        session.setField("lines", next)
    }

    function addLine(line) {
        keys = keys.concat([newKey()])
        session.setField("lines", Cash.copyLines(lines).concat([line]))
    }

    // The last line stays.
    function removeLine(idx) {
        if (lines.length <= 1 || idx < 0 || idx >= lines.length)
            return
        keys = keys.filter((key, i) => i !== idx)
        session.setField("lines", lines.filter((line, i) => i !== idx))
    }

    function newKey() { return "line-" + (++lastKey) }

    // Every card made anew for the lines now held.
    function renewCards() {
        keys = []
        sync()
    }

    // The model's rows from the session's lines (a row whose texts are
    // unchanged is left alone); lines of another count get new cards.
    function sync() {
        const held = lines
        if (keys.length !== held.length)
            keys = held.map(() => newKey())
        model.replace(held.map((line, i) => Object.assign(Cash.lineModelRow(line), { lineKey: keys[i] })))
    }
}
