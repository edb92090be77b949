.pragma library
.import "../../common/value.js" as Value
.import "../../common/money.js" as Money

// The orders list: rows, route display, search and status filter, the
// customer and fare maps, the toolbar gates and the column sets.

var DEFAULT_ROUTE_ORIGIN = "Cảng Cát Lái, TP.HCM";
var DEFAULT_ROUTE_DESTINATION = "KCN VSIP 1, Thuận An, Bình Dương";
var DEFAULT_CUSTOMER_NAME = "Đối tác Varoravud";
var DEFAULT_TRUCK_PLATE = "Chưa phân công";
var EXPORT_ENTITY = "DonHang_VanDon";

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

// What the search box looks in, once per reply: per record its searched
// fields in lower case (kept apart, so a query never spans two fields) and
// its status, as rows the table engine filters in C++ on every keystroke.
// The view makes these and the rows in one pass in C++ (OrderRows, for long
// lists); the script rules here say what they are, and the tests hold the
// two to each other.
var SEARCH_KEY = "_search";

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

function customerCodeOf(c) {
    return Value.text(c.customerCode) || Value.text(c.code);
}

function buildCustomerMap(customers) {
    var map = {};
    for (var i = 0; i < (customers ? customers.length : 0); ++i) {
        var c = customers[i];
        if (!Value.isObject(c))
            continue;
        var key = customerCodeOf(c).trim().toUpperCase();
        if (key !== "")
            map[key] = c;
    }
    return map;
}

function buildFareMap(fares) {
    var map = {};
    for (var i = 0; i < (fares ? fares.length : 0); ++i) {
        var f = fares[i];
        if (!Value.isObject(f) || !Value.isSet(f.code))
            continue;
        map[String(f.code).toUpperCase()] = Value.text(f.name);
    }
    return map;
}

function keyOf(code) {
    return (code === undefined || code === null) ? "" : String(code).trim().toUpperCase();
}

function lookupCustomer(map, code) {
    var key = keyOf(code);
    if (key === "" || !map || !Object.prototype.hasOwnProperty.call(map, key))
        return null;
    return map[key];
}

function lookupFare(map, code) {
    var key = keyOf(code);
    if (key === "" || !map || !Object.prototype.hasOwnProperty.call(map, key))
        return "";
    return Value.text(map[key]);
}

// Which toolbar commands a user gets. `can(action)` answers for module ORDERS.
function toolbarGates(roleCode, can) {
    var staffLike = roleCode === "ADMIN" || roleCode === "STAFF";
    var create = can("create");
    var edit = can("edit");
    return {
        showNew: staffLike || create,
        showSave: staffLike || create || edit,
        showExport: roleCode === "ADMIN" || can("export")
    };
}

// The record a create produced: by id when the reply carried one, else by
// the order number that was sent.
function findCreated(orders, id, orderNo) {
    var i;
    if (Value.isSet(id)) {
        for (i = 0; i < orders.length; ++i)
            if (Value.isObject(orders[i]) && Value.isSet(orders[i].id) && String(orders[i].id) === String(id))
                return orders[i];
    }
    if (Value.isSet(orderNo)) {
        for (i = 0; i < orders.length; ++i) {
            var o = orders[i];
            if (Value.isObject(o) && (Value.text(o.orderNo) || Value.text(o.orderCode)).trim().toUpperCase() === orderNo)
                return o;
        }
    }
    return null;
}

function findById(orders, id) {
    if (!Value.isSet(id))
        return null;
    for (var i = 0; i < (orders ? orders.length : 0); ++i)
        if (Value.isObject(orders[i]) && Value.isSet(orders[i].id) && String(orders[i].id) === String(id))
            return orders[i];
    return null;
}

function tableColumns(isEn) {
    return [
        { key: "status", title: isEn ? "STATUS" : "TRẠNG THÁI", width: 110 },
        { key: "orderNo", title: isEn ? "ORDER NO" : "MÃ ĐƠN", width: 120 },
        { key: "orderDate", title: isEn ? "DATE" : "NGÀY LẬP", width: 90 },
        { key: "customerName", title: isEn ? "CUSTOMER / PARTNER" : "KHÁCH HÀNG & ĐỐI TÁC",
          width: 180, fillWidth: true },
        { key: "truckPlate", title: isEn ? "TRUCK" : "XE PHỤ TRÁCH", width: 110 },
        { key: "route", title: isEn ? "ROUTE" : "LỘ TRÌNH (ĐI → ĐẾN)", width: 220 },
        { key: "sellingText", title: isEn ? "SELLING" : "DOANH THU BÁN", width: 120 },
        { key: "buyingText", title: isEn ? "BUYING" : "CHI PHÍ MUA", width: 120 },
        { key: "profitText", title: isEn ? "PROFIT" : "LỢI NHUẬN", width: 120 }
    ];
}

var EXPORT_COLUMNS = [
    { key: "orderNo", title: "Mã vận đơn" },
    { key: "orderDate", title: "Ngày lập" },
    { key: "customerName", title: "Khách hàng" },
    { key: "route", title: "Lộ trình" },
    { key: "truckPlate", title: "Biển số xe" },
    { key: "sellingText", title: "Doanh thu bán" },
    { key: "buyingText", title: "Chi phí mua" },
    { key: "profitText", title: "Lợi nhuận gộp" },
    { key: "status", title: "Trạng thái" }
];

function exportColumns() {
    var out = [];
    for (var i = 0; i < EXPORT_COLUMNS.length; ++i)
        out.push({ key: EXPORT_COLUMNS[i].key, title: EXPORT_COLUMNS[i].title });
    return out;
}
