import QtQuick
import VeskVaroravudERP.Core
import "orderrules.js" as RowRules

// The yardstick beside the orders view: the same list work in a careful
// script. A reply arrives as a signal with the parsed list (as the client's
// does), its records become rows and lower-case search texts once, and a
// keystroke, a chip, a column filter or a sort is a script pass over them.
Item {
    id: host

    signal reply(var orders)
    onReply: orders => host.carefulReply(orders)

    property var records: []
    property var rows: []
    property var hay: []
    property var lowerCustomer: []
    property var shownRows: []
    property var shownRecords: []

    function carefulReply(orders) {
        host.records = Array.isArray(orders) ? orders : Array.from(orders)
        host.rows = RowRules.rowsFrom(host.records)
        host.hay = RowRules.searchRows(host.records).map(s => s._search)
        host.lowerCustomer = host.rows.map(r => r.customerName.toLowerCase())
        return host.carefulKeystroke("", "")
    }

    function carefulKeystroke(q, chip) {
        const query = q.toLowerCase().trim()
        const rs = host.rows, hs = host.hay, recs = host.records
        const outRows = [], outRecords = []
        for (let i = 0; i < rs.length; ++i) {
            if (chip !== "" && recs[i].status !== chip)
                continue
            if (query !== "" && hs[i].indexOf(query) < 0)
                continue
            outRows.push(rs[i])
            outRecords.push(recs[i])
        }
        host.shownRows = outRows
        host.shownRecords = outRecords
        return outRows.length
    }

    function carefulColumn(q) {
        const lc = host.lowerCustomer, rs = host.rows
        const out = []
        for (let i = 0; i < rs.length; ++i)
            if (lc[i].indexOf(q) >= 0)
                out.push(rs[i])
        return out.length
    }

    function carefulSort(direction) {
        return host.shownRows.slice().sort((a, b) => direction * a.customerName.localeCompare(b.customerName)).length
    }

    // The rows alone, both ways, for the breakdown.
    RecordListModel { id: builder; rule: "orders" }
    function cppRows(list) {
        builder.setRecords(list)
        return builder.count
    }
    function scriptRows(list) {
        return RowRules.rowsFrom(list).length + RowRules.searchRows(list).length
    }
}
