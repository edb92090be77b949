import QtQuick
import VeskVaroravudERP
import "qrc:/VeskVaroravudERP/qml/views/orders/orderlistlogic.js" as ListLogic

// The orders view's list work, both ways: the table with the view's rows
// and engine criteria, and the script path (the view's old per-keystroke
// filter, and a careful script that prepares its search text once).
Item {
    property alias table: t
    VeskTable {
        id: t
        width: 1200
        height: 0
        columns: ListLogic.tableColumns(false)
        searchKeys: ["orderNo", "customerName", "route", "truckPlate"]
        chipKey: "status"
    }

    // The view as built: rows and search text once per reply; a keystroke
    // asks the engine which records pass, picks them, and the table shows
    // the picked rows (its own copies and display list included).
    VeskTableEngine { id: listEngine }
    VeskTable { id: viewTable; width: 1200; height: 0; columns: ListLogic.tableColumns(false) }
    property var viewOrders: []
    property var viewRows: []
    property var viewSearch: null
    function viewReply(orders) {
        viewOrders = orders
        viewRows = ListLogic.rowsFrom(orders)
        viewSearch = { source: ListLogic.searchRows(orders), copies: null }
        return viewKeystroke("", "")
    }
    function viewKeystroke(q, chip) {
        const order = listEngine.displayOrder(viewSearch, null, ({}), "", "",
                                              { searchText: q, searchKeys: [ListLogic.SEARCH_KEY], chipKey: "status", chipValue: chip })
        const rows = viewRows, list = viewOrders
        const filtered = order.map(i => list[i])
        viewTable.model = order.map(i => rows[i])
        return viewTable.displayModel.length + filtered.length
    }

    function makeOrders(n) {
        const names = ["Công ty Đà Nẵng", "Vinamilk", "Hải Phòng Logistics", "Cảng Cát Lái", "Thép Hòa Phát", "Gạch Đồng Tâm"]
        const places = ["Cảng Cát Lái", "KCN VSIP 1, Bình Dương", "ICD Sóng Thần", "Cảng Hải Phòng", "KCN Tân Tạo"]
        const statuses = ["PENDING", "IN_PROGRESS", "COMPLETED", "CANCELLED"]
        const out = []
        for (let i = 0; i < n; ++i)
            out.push({ id: "o" + i, orderNo: "SWO" + (100000 + i), orderDate: "2026-0" + (1 + i % 9) + "-1" + (i % 10),
                       status: statuses[i % 4], customer: { name: names[i % 6] + " " + (i % 97) },
                       truck: { plateNumber: "51C-" + (10000 + i % 5000) },
                       pickupLocation: places[i % 5], deliveryLocation: places[(i + 2) % 5],
                       totalSellingAmount: 1000000 + i * 37, totalBuyingAmount: 800000 + i * 11 })
        return out
    }
    function rowsFrom(orders) { return orders.map((o, i) => ListLogic.orderRow(o, i)) }

    // The view's old path: every keystroke maps the records to rows again,
    // then the table copies them.
    function oldKeystroke(orders, q, chip) {
        const r = ListLogic.filterOrders(orders, q, chip)
        const copies = r.rows.map((row, i) => Object.assign({ _sourceIndex: i }, row))
        return copies.length
    }
    // A careful script: rows and lower-case search text prepared once per
    // reply; a keystroke filters over them and hands out the shown rows.
    function prepare(rows) {
        return rows.map(r => [r.orderNo, r.customerName, r.route, r.truckPlate].join("\u0001").toLowerCase())
    }
    function carefulKeystroke(rows, hay, q, chip) {
        const query = q.toLowerCase().trim()
        const out = []
        for (let i = 0; i < rows.length; ++i) {
            if (chip !== "" && rows[i].status !== chip)
                continue
            if (query !== "" && hay[i].indexOf(query) < 0)
                continue
            out.push(rows[i])
        }
        return out.length
    }
}
