import QtQuick
import VeskVaroravudERP.Core

// The rows of a list that match a search box, for a view whose table shows
// only the matches (the table's index is then a position among them). The
// row engine (C++) reads the searched members once per list; a keystroke
// only asks it which rows match. Matching is the table's search criterion:
// the text trimmed, case-insensitive "contains" in any of `keys`, no accent
// folding.
QtObject {
    id: search

    // Row members searched.
    property var keys: []

    property var _rowSet: null
    readonly property VeskTableEngine _engine: VeskTableEngine {}

    // Positions in `rows` of the rows that match `text`, in list order.
    function positions(rows, text) {
        const order = search._engine.displayOrder(search._setFor(rows), null, ({}), "", "",
                                                  { searchText: text, searchKeys: search.keys })
        return order ? order : []
    }

    // Finds the rows of `rows` that match `text` and returns how many;
    // pick() then makes the lists of them.
    function find(rows, text) {
        return search._engine.select(search._setFor(rows), null, ({}), "", "",
                                     { searchText: text, searchKeys: search.keys })
    }

    // The entries of `list` (the rows last searched, or a list parallel to
    // them) that matched, in list order: a new list, which a table given it
    // takes over without looking at each row again.
    function pick(list) {
        return search._engine.pick(list)
    }

    // The matching rows themselves, in list order.
    function matches(rows, text) {
        search.find(rows, text)
        return search.pick(rows)
    }

    // The same list keeps its set: the engine reads a new set's rows again.
    function _setFor(rows) {
        const list = rows ? rows : []
        if (!search._rowSet || search._rowSet.source !== list)
            search._rowSet = { source: list, copies: null }
        return search._rowSet
    }
}
