.pragma library
.import "../../common/value.js" as Value
.import "../../common/text.js" as Texts

// The fleet list's rules apart from the screen (its rows are the C++ rule
// "trucks"): the search, the form's fill and the CSV export.

var EXPORT_PHONE = "0988765432";
var EXPORT_DRIVER = "Tài xế Vesk";
var ENTITY = "DoiXe";

// A number in its shortest decimal form without grouping; a text as it is.
function numberText(v) {
    return typeof v === "number" ? String(v) : Value.text(v);
}

function phoneOf(t) {
    t = Value.record(t);
    return Value.text(Value.either(t.driverPhone, Value.either(t.phone, "")));
}

// What the search box looks into: the row members holding the record's own
// plate, driver and phone (the list's fallback texts are not searched).
var SEARCH_KEYS = ["_plate", "_driver", "_phone"];

// The form's inputs (VeskFieldForm).
var FIELD_TABLE = [
    { name: "txtPlate", vi: "Biển kiểm soát (Plate Number):", en: "Plate Number:", req: true,
      phVi: "VD: 51C-123.45", phEn: "e.g. 51C-123.45" },
    { name: "txtCapacity", vi: "Tải trọng đăng kiểm (Tấn):", en: "Capacity (Tons):", req: true,
      phVi: "VD: 15", phEn: "e.g. 15" },
    { name: "txtDriver", vi: "Họ tên tài xế phụ trách:", en: "Assigned Driver:", req: false,
      phVi: "VD: Nguyễn Văn An", phEn: "e.g. Nguyen Van An" },
    { name: "txtPhone", vi: "Số điện thoại tài xế:", en: "Driver Phone:", req: false,
      phVi: "VD: 0988765432", phEn: "e.g. 0988765432" },
    { name: "txtNotes", vi: "Ghi chú phương tiện / lộ trình quen thuộc:", en: "Truck Notes / Usual Route:", req: false,
      phVi: "Tuyến cố định Hà Nội - Hải Phòng...", phEn: "Hanoi - Haiphong route..." }
];

function formFromTruck(t) {
    t = Value.record(t);
    return {
        txtPlate: Value.text(Value.either(t.plateNumber, "")),
        txtCapacity: numberText(Value.either(t.payloadCapacity, 15)),
        txtDriver: Value.text(Value.either(t.driverName, "")),
        txtPhone: Value.text(Value.either(t.driverPhone, "")),
        txtNotes: Value.text(Value.either(t.notes, "")),
        status: Value.text(Value.either(t.status, "ACTIVE"))
    };
}

// The status the form holds.
function statusOf(form) {
    return Value.text(Value.either(Value.record(form).status, "ACTIVE"));
}

function emptyForm() {
    return { txtPlate: "", txtCapacity: "", txtDriver: "", txtPhone: "", txtNotes: "", status: "ACTIVE" };
}

function exportColumns() {
    return [
        { key: "plateNumber", title: "Biển số xe" },
        { key: "driverName", title: "Họ tên tài xế" },
        { key: "phone", title: "Số điện thoại" },
        { key: "capacity", title: "Tải trọng (Tấn)" },
        { key: "status", title: "Trạng thái" }
    ];
}

function exportRows(trucks) {
    var out = [];
    var n = trucks && trucks.length ? trucks.length : 0;
    for (var i = 0; i < n; ++i) {
        var t = Value.record(trucks[i]);
        out.push({
            plateNumber: Value.text(Value.either(t.plateNumber, "29C-" + (10000 + i))),
            driverName: Value.text(Value.either(t.driverName, EXPORT_DRIVER)),
            phone: Value.text(Value.either(t.driverPhone, Value.either(t.phone, EXPORT_PHONE))),
            capacity: Value.either(t.payloadCapacity, Value.either(t.capacity, 15)),
            status: Value.text(Value.either(t.status, "ACTIVE"))
        });
    }
    return out;
}

function columns(isEn) {
    return [
        { key: "status", title: Texts.tr(isEn, "TRẠNG THÁI", "STATUS"), width: 100 },
        { key: "plateNumber", title: Texts.tr(isEn, "BIỂN SỐ XE", "PLATE NO"), width: 120 },
        { key: "capacity", title: Texts.tr(isEn, "TẢI TRỌNG (TẤN)", "CAPACITY (T)"), width: 124 },
        { key: "driverName", title: Texts.tr(isEn, "TÀI XẾ", "DRIVER"), width: 160, fillWidth: true },
        { key: "driverPhone", title: Texts.tr(isEn, "SỐ ĐIỆN THOẠI", "PHONE"), width: 120 }
    ];
}
