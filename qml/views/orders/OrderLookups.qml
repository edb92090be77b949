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
    readonly property alias customerModel: customerRecords
    readonly property alias trucks: truckRecords.records
    readonly property alias fares: fareRecords.records
    // The customer of a code (upper case; the last listed of a code), looked
    // up in the model when asked: a new one per list, so what shows a
    // customer looks again. A 20,000-customer list is never copied into
    // script. Fare names by code (upper case).
    readonly property var customerByCode: lookups.customerFinder(customerRecords.revision)
    property var fareMap: ({})

    function customerFinder(revision) {
        return code => {
            const row = customerRecords.lastIndexOfText(ListLogic.CUSTOMER_CODE_KEYS, code)
            return row < 0 ? null : customerRecords.recordAt(row)
        }
    }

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
