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
        const list = rows ? rows : []
        // The same list keeps its set: the engine reads a new set's rows again.
        if (!search._rowSet || search._rowSet.source !== list)
            search._rowSet = { source: list, copies: null }
        const order = search._engine.displayOrder(search._rowSet, null, ({}), "", "",
                                                  { searchText: text, searchKeys: search.keys })
        return order ? order : []
    }

    // The matching rows themselves, in list order.
    function matches(rows, text) {
        return positions(rows, text).map(i => rows[i])
    }
}
