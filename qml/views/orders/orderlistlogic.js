.pragma library
.import "ordermoneytext.js" as Money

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

function isSet(v) {
    return v !== undefined && v !== null && v !== "";
}

function text(v) {
    return isSet(v) ? String(v) : "";
}

function isObject(v) {
    return v !== null && typeof v === "object" && !Array.isArray(v);
}

function routeDisplay(ord) {
    var from = text(ord.pickupLocation) || DEFAULT_ROUTE_ORIGIN;
    var to = text(ord.deliveryLocation) || DEFAULT_ROUTE_DESTINATION;
    return (from + " → " + to).replace(PICKUP_TAG_DISPLAY, "").replace(RETURN_TAG_DISPLAY, "");
}

function customerNameOf(ord) {
    return isObject(ord.customer) ? text(ord.customer.name) : text(ord.customerName);
}

function plateOf(ord) {
    return isObject(ord.truck) ? text(ord.truck.plateNumber) : text(ord.plateNumber);
}

// The row object of the list and of the CSV export. `position` is the
// record's index in the whole loaded list.
function orderRow(ord, position) {
    var o = isObject(ord) ? ord : {};
    var selling = Money.numberOrZero(o.totalSellingAmount);
    var buying = Money.numberOrZero(o.totalBuyingAmount);
    var profit = Money.nonZero(o.profitAmount);
    if (profit === undefined)
        profit = selling - buying;
    return {
        id: o.id,
        status: text(o.status) || "PENDING",
        orderNo: text(o.orderNo) || text(o.orderCode) || "SWO" + (1000 + position),
        orderDate: text(o.orderDate).substring(0, 10),
        customerName: isObject(o.customer) ? text(o.customer.name)
                                            : (text(o.customerName) || DEFAULT_CUSTOMER_NAME),
        truckPlate: isObject(o.truck) ? text(o.truck.plateNumber)
                                      : (text(o.plateNumber) || DEFAULT_TRUCK_PLATE),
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
        text(ord.orderNo) || text(ord.orderCode) || text(ord.code),
        customerNameOf(ord),
        text(ord.pickupLocation) || text(ord.origin),
        text(ord.deliveryLocation) || text(ord.destination),
        plateOf(ord)
    ];
    for (var i = 0; i < fields.length; ++i)
        if (fields[i].toLowerCase().indexOf(query) >= 0)
            return true;
    return false;
}

// One pass over the loaded orders: the records that pass the search and
// the status chip, and their rows at the same positions.
function filterOrders(orders, searchText, statusFilter) {
    var query = text(searchText).toLowerCase().trim();
    var status = text(statusFilter);
    var filtered = [];
    var rows = [];
    for (var i = 0; i < (orders ? orders.length : 0); ++i) {
        var o = isObject(orders[i]) ? orders[i] : {};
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
    return text(c.customerCode) || text(c.code);
}

function buildCustomerMap(customers) {
    var map = {};
    for (var i = 0; i < (customers ? customers.length : 0); ++i) {
        var c = customers[i];
        if (!isObject(c))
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
        if (!isObject(f) || !isSet(f.code))
            continue;
        map[String(f.code).toUpperCase()] = text(f.name);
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
    return text(map[key]);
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
    if (isSet(id)) {
        for (i = 0; i < orders.length; ++i)
            if (isObject(orders[i]) && isSet(orders[i].id) && String(orders[i].id) === String(id))
                return orders[i];
    }
    if (isSet(orderNo)) {
        for (i = 0; i < orders.length; ++i) {
            var o = orders[i];
            if (isObject(o) && (text(o.orderNo) || text(o.orderCode)).trim().toUpperCase() === orderNo)
                return o;
        }
    }
    return null;
}

function findById(orders, id) {
    if (!isSet(id))
        return null;
    for (var i = 0; i < (orders ? orders.length : 0); ++i)
        if (isObject(orders[i]) && isSet(orders[i].id) && String(orders[i].id) === String(id))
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
