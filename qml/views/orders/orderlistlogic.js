.pragma library
.import "../../common/value.js" as Value
.import "../../common/text.js" as Texts

// The orders list apart from its rows (made in C++ by the record model's
// "orders" rule): the search member, the customer and fare maps, the
// toolbar gates, the record look-ups and the column sets.

var EXPORT_ENTITY = "DonHang_VanDon";

// The row member holding what the search box looks in: per record its
// searched fields in lower case, joined by U+0001 so that a query never
// spans two fields. The row rule makes it with the rows, once per reply.
var SEARCH_KEY = "_search";

// A customer's code: the first of these members that is set.
var CUSTOMER_CODE_KEYS = ["customerCode", "code"];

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

// `map`: customers by code, or a function giving the customer of a code.
function lookupCustomer(map, code) {
    var key = keyOf(code);
    if (key === "" || !map)
        return null;
    if (typeof map === "function")
        return map(key);
    if (!Object.prototype.hasOwnProperty.call(map, key))
        return null;
    return map[key];
}

function lookupFare(map, code) {
    var key = keyOf(code);
    if (key === "" || !map || !Object.prototype.hasOwnProperty.call(map, key))
        return "";
    return Value.text(map[key]);
}

// Which commands a user gets: only the writes the role grants (the backend
// refuses the others). `can(action)` answers for module ORDERS; a save of a
// new order needs "create", of one that exists "edit", as a status change does.
function toolbarGates(roleCode, can, isNew) {
    var admin = roleCode === "ADMIN";
    var create = admin || can("create");
    var edit = admin || can("edit");
    return {
        showNew: create,
        showSave: isNew ? create : edit,
        showStatus: edit,
        showExport: admin || can("export")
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
        { key: "status", title: Texts.tr(isEn, "TRẠNG THÁI", "STATUS"), width: 110 },
        { key: "orderNo", title: Texts.tr(isEn, "MÃ ĐƠN", "ORDER NO"), width: 120 },
        { key: "orderDate", title: Texts.tr(isEn, "NGÀY LẬP", "DATE"), width: 90 },
        { key: "customerName", title: Texts.tr(isEn, "KHÁCH HÀNG & ĐỐI TÁC", "CUSTOMER / PARTNER"),
          width: 180, fillWidth: true },
        { key: "truckPlate", title: Texts.tr(isEn, "XE PHỤ TRÁCH", "TRUCK"), width: 110 },
        { key: "route", title: Texts.tr(isEn, "LỘ TRÌNH (ĐI → ĐẾN)", "ROUTE"), width: 220 },
        { key: "sellingText", title: Texts.tr(isEn, "DOANH THU BÁN", "SELLING"), width: 120 },
        { key: "buyingText", title: Texts.tr(isEn, "CHI PHÍ MUA", "BUYING"), width: 120 },
        { key: "profitText", title: Texts.tr(isEn, "LỢI NHUẬN", "PROFIT"), width: 120 }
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

// A status change from the list that the backend refused, with its reason.
function statusRefusedText(orderNo, errorMsg, isEn) {
    return (Texts.tr(isEn, "Đơn " + orderNo + ": chưa đổi được trạng thái: ", "Order " + orderNo + ": status not changed: "))
        + errorMsg;
}
