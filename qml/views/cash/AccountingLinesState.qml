import QtQuick
import VeskVaroravudERP.Core
import "cashlogic.js" as Cash

// The form's working debit/credit lines and the model the lines editor
// shows. Typing changes one member of one line in place; loading, adding
// and removing replace the list and bring the model up to it. Each line has
// a key beside it (never in the line, which is sent as it is): a line that
// stays keeps its card, and with it the focus, when another is added or
// removed; a loaded voucher gets new keys, so all its cards are new.
QtObject {
    id: root

    property var lines: []
    readonly property KeyedRowModel model: KeyedRowModel { keyRole: "lineKey" }
    property var keys: []
    property int lastKey: 0

    function newKey() { return "line-" + (++lastKey) }

    // Other lines: every card made anew.
    function replace(next) {
        keys = next.map(() => newKey())
        lines = next
        sync()
    }

    // The same lines with more filled in (the chart's names): cards kept.
    function fill(next) {
        if (next.length !== keys.length)
            return replace(next)
        lines = next
        sync()
    }

    // The model's rows from the working lines (a row whose texts are
    // unchanged is left alone).
    function sync() {
        if (keys.length !== lines.length)
            keys = lines.map(() => newKey())
        model.replace(lines.map((line, i) => Object.assign(Cash.lineModelRow(line), { lineKey: keys[i] })))
    }

    // A typed code fills its side's name when the chart knows it. Typed text
    // goes into the line only; the name also into the model's row.
    function edit(idx, field, val, accountMap) {
        if (idx < 0 || idx >= lines.length)
            return
        const line = lines[idx]
        line[field] = val
        const side = field === "debitCode" ? "debitName" : field === "creditCode" ? "creditName" : ""
        const name = side !== "" ? Cash.lookupAccountName(accountMap, val) : ""
        if (name !== "") {
            line[side] = name
            const rows = model.toArray()
            rows[idx] = Object.assign({}, rows[idx], { [side]: name })
            model.replace(rows)
        }
    }

    function add(line) {
        keys = keys.concat([newKey()])
        lines = lines.concat([line])
        sync()
    }

    // The last line stays.
    function remove(idx) {
        if (lines.length <= 1)
            return
        keys = keys.filter((key, i) => i !== idx)
        lines = lines.filter((line, i) => i !== idx)
        sync()
    }
}
