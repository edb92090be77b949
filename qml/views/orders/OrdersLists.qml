import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "../../common/listlimit.js" as ListLimit
import "orderlistlogic.js" as ListLogic

// The lists of the orders view: the orders (records and rows in C++, made
// once per reply; the search and the chip are criteria of the proxy the
// table shows) and the customers, trucks and fares the form draws on.
Item {
    id: lists

    required property bool isEn
    required property string searchText
    required property string statusFilter
    // The form beside the list: a list never refills what it holds.
    required property FormSession session

    readonly property alias orders: ordersModel
    readonly property alias shown: ordersProxy
    readonly property alias feed: ordersFeed
    readonly property alias lookups: lookups
    // The records and rows as script lists, made only when read: a binding
    // to them would make all of them again on every keystroke and reply.
    readonly property alias records: ordersModel.records
    readonly property alias shownRecords: ordersProxy.records
    readonly property alias shownRows: ordersProxy.rows

    // A list arrived and the form holds nothing of the user's; one arrived
    // while it holds typing; a refused list emptied the rows (see
    // VeskListFeed).
    signal arrived()
    signal arrivedWhileHeld()
    signal dropped()

    function load() {
        ordersFeed.load()
        lookups.load()
    }

    // The listed copy of the order with this id, or null.
    function storedOf(id) {
        const at = id === "" || id === undefined || id === null ? -1 : ordersModel.indexOfId(String(id))
        return at >= 0 ? ordersModel.recordAt(at) : null
    }

    // The rows shown, as a CSV file (null without the export service).
    function exportCsv() {
        if (typeof dataExchangeService === "undefined" || dataExchangeService === null)
            return null
        return dataExchangeService.exportToCsv(ListLogic.EXPORT_ENTITY, ListLogic.exportColumns(), ordersProxy.rows,
                                               ListLimit.fileNotice(ordersModel.count, ordersFeed.serverTotal))
    }

    RecordListModel {
        id: ordersModel
        rule: "orders"
    }

    RecordFilterProxy {
        id: ordersProxy
        source: ordersModel
        searchText: lists.searchText
        searchKeys: [ListLogic.SEARCH_KEY]
        chipKey: "_status"
        chipValue: lists.statusFilter
    }

    // Every orders list, whoever asked for it, goes into the model first.
    VeskListFeed {
        id: ordersFeed
        operation: "fetchOrders"
        model: ordersModel
        isEn: lists.isEn
        session: lists.session
        onArrived: lists.arrived()
        onArrivedWhileHeld: lists.arrivedWhileHeld()
        onDropped: lists.dropped()
    }

    OrderLookups {
        id: lookups
        isEn: lists.isEn
    }
}
