.pragma library
.import "qrc:/VeskVaroravudERP/qml/common/value.js" as Value
.import "qrc:/VeskVaroravudERP/qml/common/money.js" as Money

// The orders list's row rules written out in script: a record's row texts,
// its search text and the one-pass search and chip filter. The view makes its
// rows in C++ (the record model's "orders" rule); the tests hold that to
// these rules, and the benchmark's careful script path runs them.

var SEARCH_KEY = "_search";

var DEFAULT_ROUTE_ORIGIN = "Cảng Cát Lái, TP.HCM";
var DEFAULT_ROUTE_DESTINATION = "KCN VSIP 1, Thuận An, Bình Dương";
var DEFAULT_CUSTOMER_NAME = "Đối tác Varoravud";
var DEFAULT_TRUCK_PLATE = "Chưa phân công";

// Only the exact tags the form writes are hidden in the route column.
var PICKUP_TAG_DISPLAY = /\[Lấy rỗng: [^\]]+\]\s*/g;
var RETURN_TAG_DISPLAY = /\s*\[Trả rỗng: [^\]]+\]/g;

function routeDisplay(ord) {
    var from = Value.text(ord.pickupLocation) || DEFAULT_ROUTE_ORIGIN;
    var to = Value.text(ord.deliveryLocation) || DEFAULT_ROUTE_DESTINATION;
    return (from + " → " + to).replace(PICKUP_TAG_DISPLAY, "").replace(RETURN_TAG_DISPLAY, "");
}

function customerNameOf(ord) {
    return Value.isObject(ord.customer) ? Value.text(ord.customer.name) : Value.text(ord.customerName);
}

function plateOf(ord) {
    return Value.isObject(ord.truck) ? Value.text(ord.truck.plateNumber) : Value.text(ord.plateNumber);
}

// The row object of the list and of the CSV export. `position` is the
// record's index in the whole loaded list.
function orderRow(ord, position) {
    var o = Value.isObject(ord) ? ord : {};
    var selling = Money.numberOrZero(o.totalSellingAmount);
    var buying = Money.numberOrZero(o.totalBuyingAmount);
    var profit = Money.nonZero(o.profitAmount);
    if (profit === undefined)
        profit = selling - buying;
    return {
        id: o.id,
        status: Value.text(o.status) || "PENDING",
        orderNo: Value.text(o.orderNo) || Value.text(o.orderCode) || "SWO" + (1000 + position),
        orderDate: Value.text(o.orderDate).substring(0, 10),
        customerName: Value.isObject(o.customer) ? Value.text(o.customer.name)
                                            : (Value.text(o.customerName) || DEFAULT_CUSTOMER_NAME),
        truckPlate: Value.isObject(o.truck) ? Value.text(o.truck.plateNumber)
                                      : (Value.text(o.plateNumber) || DEFAULT_TRUCK_PLATE),
        route: routeDisplay(o),
        sellingText: Money.formatVND(selling),
        buyingText: Money.formatVND(buying),
        profitText: Money.formatVND(profit)
    };
}

function matchesQuery(ord, query) {
    if (query === "")
        return true;
    var fields = [
        Value.text(ord.orderNo) || Value.text(ord.orderCode) || Value.text(ord.code),
        customerNameOf(ord),
        Value.text(ord.pickupLocation) || Value.text(ord.origin),
        Value.text(ord.deliveryLocation) || Value.text(ord.destination),
        plateOf(ord)
    ];
    for (var i = 0; i < fields.length; ++i)
        if (fields[i].toLowerCase().indexOf(query) >= 0)
            return true;
    return false;
}

// Per record its searched fields in lower case (kept apart, so a query never
// spans two fields) and its status: the rows the engine searches.
function searchRows(orders) {
    var out = new Array(orders ? orders.length : 0);
    for (var i = 0; i < out.length; ++i) {
        var o = Value.isObject(orders[i]) ? orders[i] : {};
        out[i] = {
            _search: [
                Value.text(o.orderNo) || Value.text(o.orderCode) || Value.text(o.code),
                customerNameOf(o),
                Value.text(o.pickupLocation) || Value.text(o.origin),
                Value.text(o.deliveryLocation) || Value.text(o.destination),
                plateOf(o)
            ].join("\u0001").toLowerCase(),
            status: o.status
        };
    }
    return out;
}

// The records to rows, once per reply; `position` is the index in the list.
function rowsFrom(orders) {
    var out = new Array(orders ? orders.length : 0);
    for (var i = 0; i < out.length; ++i)
        out[i] = orderRow(Value.isObject(orders[i]) ? orders[i] : {}, i);
    return out;
}

// One pass over the loaded orders: the records that pass the search and
// the status chip, and their rows at the same positions.
function filterOrders(orders, searchText, statusFilter) {
    var query = Value.text(searchText).toLowerCase().trim();
    var status = Value.text(statusFilter);
    var filtered = [];
    var rows = [];
    for (var i = 0; i < (orders ? orders.length : 0); ++i) {
        var o = Value.isObject(orders[i]) ? orders[i] : {};
        if (!matchesQuery(o, query))
            continue;
        if (status !== "" && o.status !== status)
            continue;
        filtered.push(orders[i]);
        rows.push(orderRow(o, i));
    }
    return { filtered: filtered, rows: rows };
}

