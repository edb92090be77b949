import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "orderlistlogic.js" as ListLogic

// The lists the order form draws on: customers, trucks and fares, each
// whoever fetched it (the customer directory's customers, the catalogue's
// fares, ...), each once into a model of its own.
Item {
    id: lookups

    required property bool isEn
    readonly property alias customers: customerRecords.records
    readonly property alias trucks: truckRecords.records
    readonly property alias fares: fareRecords.records
    // Customers by code, fare names by code (upper case).
    property var customerByCode: ({})
    property var fareMap: ({})

    function load() {
        customerFeed.load()
        truckFeed.load()
        fareFeed.load()
    }

    RecordListModel { id: customerRecords }
    RecordListModel { id: truckRecords }
    RecordListModel { id: fareRecords }

    VeskListFeed {
        id: customerFeed
        operation: "fetchCustomers"
        model: customerRecords
        isEn: lookups.isEn
        onArrived: lookups.customerByCode = ListLogic.buildCustomerMap(customerRecords.records)
    }
    VeskListFeed {
        id: truckFeed
        operation: "fetchTrucks"
        model: truckRecords
        isEn: lookups.isEn
    }
    VeskListFeed {
        id: fareFeed
        operation: "fetchFares"
        model: fareRecords
        isEn: lookups.isEn
        onArrived: lookups.fareMap = ListLogic.buildFareMap(fareRecords.records)
    }
}
