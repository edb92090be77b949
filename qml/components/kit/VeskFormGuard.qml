import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core

// A view's question before its form's unsaved typing is replaced (a row
// picked, New, Reset): Save, Discard or Stay. The record shown, picked
// again, keeps its typing; once the question closes, the table marks the
// row of the record the form shows.
VeskDiscardAsk {
    id: guard

    required property FormSession session
    // The view's own Save, returning what session.save() did ("" when
    // nothing went); null: the session's.
    property var save: null
    // The list and its table, to mark the row of the record shown.
    property RecordListModel model: null
    property var table: null

    anchors.fill: parent

    // `go` replaces what the form shows. A key pressed while the question
    // is open asks nothing more.
    function ask(go) {
        if (!guard.open)
            guard.before(guard.session, go, guard.save)
    }

    // `go` shows `record`, a row picked.
    function pick(record, go) {
        if (!(record && guard.session.dirty && guard.session.idOf(record) === guard.session.recordId))
            guard.ask(go)
    }

    function markShownRow() {
        if (guard.model === null || guard.table === null)
            return
        const id = guard.session.recordId
        guard.table.selectedIndex = id !== "" ? guard.model.indexOfId(id) : -1
    }

    onOpenChanged: if (!guard.open) guard.markShownRow()
}
