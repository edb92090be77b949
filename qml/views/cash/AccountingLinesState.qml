import QtQuick
import "cashlogic.js" as Cash

// The form's working debit/credit lines and the model the lines editor
// shows. Typing changes one member of one line in place; loading, adding
// and removing replace the list and rebuild the model.
QtObject {
    id: root

    property var lines: []
    readonly property ListModel model: ListModel {}

    function replace(next) {
        lines = next
        sync()
    }

    function sync() {
        model.clear()
        for (let i = 0; i < lines.length; ++i)
            model.append(Cash.lineModelRow(lines[i]))
    }

    // A typed code fills its side's name when the chart knows it.
    function edit(idx, field, val, accountMap) {
        if (idx < 0 || idx >= lines.length)
            return
        const line = lines[idx]
        line[field] = val
        const side = field === "debitCode" ? "debitName" : field === "creditCode" ? "creditName" : ""
        const name = side !== "" ? Cash.lookupAccountName(accountMap, val) : ""
        if (name !== "") {
            line[side] = name
            model.setProperty(idx, side, name)
        }
    }

    function add(line) {
        replace(lines.concat([line]))
    }

    // The last line stays.
    function remove(idx) {
        if (lines.length > 1)
            replace(lines.filter((line, i) => i !== idx))
    }
}
