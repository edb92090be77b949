.pragma library
.import "../../common/value.js" as Value

// The customer directory's rules apart from the screen: how a record is read,
// its list row, the search, the form's fill and payload, the toggle, the CSV
// export and import, and the list/form split.

var DEFAULT_NAME = "Đối tác Varoravud";
var EXPORT_NAME = "Khách hàng";
var ENTITY = "KhachHang";

var NOTICE_MISSING = "Vui lòng nhập đầy đủ Mã KH và Tên khách hàng.";
var NOTICE_SAVING = "Đang lưu khách hàng...";
var NOTICE_ACTIVATING = "Đang kích hoạt lại khách hàng...";
var NOTICE_DEACTIVATING = "Đang chuyển khách hàng sang Inactive...";
var NOTICE_CREATED = "Đã lưu khách hàng mới thành công!";
var NOTICE_UPDATED = "Đã cập nhật thông tin khách hàng!";

var LIST_MIN = 350;
var FORM_MIN = 340;

var FORM_FIELDS = ["txtCode", "txtShortName", "txtEnglishName", "txtLocalName",
                   "txtAddress", "txtTaxCode", "txtPhone", "txtEmail"];

// The detail form's inputs (VeskFieldForm): the session's field names are
// the inputs' names.
var FIELD_TABLE = [
    { name: "txtCode", vi: "Mã khách hàng:", en: "Customer Code:", req: true,
      phVi: "VD: CUST001", phEn: "e.g. CUST001" },
    { name: "txtShortName", vi: "Tên viết tắt:", en: "Short Name:", req: false,
      phVi: "VD: VINAMILK", phEn: "e.g. VINAMILK" },
    { name: "txtEnglishName", vi: "Tên tiếng Anh (English Name):", en: "English Name:", req: true,
      phVi: "VD: Vietnam Dairy Products Joint Stock Company", phEn: "e.g. Vietnam Dairy Products Joint Stock Company" },
    { name: "txtLocalName", vi: "Tên tiếng Việt:", en: "Local / Vietnamese Name:", req: false,
      phVi: "VD: Công ty Cổ phần Sữa Việt Nam", phEn: "e.g. Công ty Cổ phần Sữa Việt Nam" },
    { name: "txtAddress", vi: "Địa chỉ trụ sở:", en: "Address:", req: false,
      phVi: "Lô A1, KCN VSIP 1, Thuận An, tỉnh Bình Dương", phEn: "Lot A1, VSIP 1 Industrial Park, Thuan An, Binh Duong Province" },
    { name: "txtTaxCode", vi: "Mã số thuế:", en: "Tax Code:", req: false,
      phVi: "VD: 0300588569", phEn: "e.g. 0300588569" },
    { name: "txtPhone", vi: "Số điện thoại:", en: "Phone:", req: false,
      phVi: "028 3822 4567", phEn: "028 3822 4567" },
    { name: "txtEmail", vi: "Email kế toán / đối soát:", en: "Accounting / Billing Email:", req: false,
      phVi: "ketoan@congty.example", phEn: "ketoan@congty.example" }
];

// Row keys the search box looks into (the row engine matches the trimmed
// text, in any case, as a part of any one of them).
var SEARCH_KEYS = ["code", "ownShortName", "name", "taxCode", "phone", "email"];

function codeOf(c) {
    c = Value.record(c);
    return Value.text(Value.either(c.customerCode, Value.either(c.code, "")));
}

function taxCodeOf(c) {
    c = Value.record(c);
    return Value.text(Value.either(c.taxId, Value.either(c.taxCode, "")));
}

function addressOf(c) {
    c = Value.record(c);
    return Value.text(Value.either(c.address, Value.either(c.officeAddress, "")));
}

function isActive(c) {
    c = Value.record(c);
    if (typeof c.isActive === "boolean")
        return c.isActive;
    return c.status !== "INACTIVE";
}

function hasId(c) {
    return c !== null && typeof c === "object" && c.id !== undefined && c.id !== null && c.id !== "";
}

// The list row of the record at `position` in the whole loaded list. The
// last three members are searched, not shown.
function listRow(c, position) {
    c = Value.record(c);
    var code = Value.text(Value.either(codeOf(c), "CUST-" + (100 + position)));
    return {
        id: c.id,
        status: isActive(c) ? "ACTIVE" : "INACTIVE",
        code: code,
        shortName: Value.text(Value.either(c.shortName, code)),
        name: Value.text(Value.either(c.name, Value.either(c.englishName, DEFAULT_NAME))),
        taxCode: taxCodeOf(c),
        ownShortName: Value.text(Value.either(c.shortName, "")),
        phone: Value.text(Value.either(c.phone, "")),
        email: Value.text(Value.either(c.email, ""))
    };
}

function rowsFrom(customers) {
    var out = [];
    var n = customers && customers.length ? customers.length : 0;
    for (var i = 0; i < n; ++i)
        out.push(listRow(customers[i], i));
    return out;
}

function emptyForm() {
    var f = {};
    for (var i = 0; i < FORM_FIELDS.length; ++i)
        f[FORM_FIELDS[i]] = "";
    return f;
}

function formFromCustomer(c) {
    c = Value.record(c);
    return {
        txtCode: codeOf(c),
        txtShortName: Value.text(Value.either(c.shortName, Value.either(c.customerCode, ""))),
        txtEnglishName: Value.text(Value.either(c.englishName, Value.either(c.name, ""))),
        txtLocalName: Value.text(Value.either(c.localName, Value.either(c.name, ""))),
        txtAddress: addressOf(c),
        txtTaxCode: taxCodeOf(c),
        txtPhone: Value.text(Value.either(c.phone, "")),
        txtEmail: Value.text(Value.either(c.email, ""))
    };
}

function formHasText(form) {
    for (var i = 0; i < FORM_FIELDS.length; ++i) {
        if (Value.text(form[FORM_FIELDS[i]]).trim() !== "")
            return true;
    }
    return false;
}

function duplicateNotice(code) {
    return "Mã khách hàng '" + code + "' đã tồn tại!";
}

// A loaded customer (any of the list) whose code equals `code` ignoring case.
function codeTaken(code, customers) {
    var want = Value.text(code).toUpperCase();
    var n = customers && customers.length ? customers.length : 0;
    for (var i = 0; i < n; ++i) {
        var have = codeOf(customers[i]);
        if (have !== "" && have.toUpperCase() === want)
            return true;
    }
    return false;
}

// Save's checks and payload. Gives {ok, notice, payload, create, id}: when
// ok is false `notice` says why and nothing may be sent.
function buildSave(form, current, isNew, customers) {
    var code = Value.text(form.txtCode).trim();
    var local = Value.text(form.txtLocalName);
    var name = (local !== "" ? local : Value.text(form.txtEnglishName)).trim();
    if (code === "" || name === "")
        return { ok: false, notice: NOTICE_MISSING };
    if (isNew && codeTaken(code, customers))
        return { ok: false, notice: duplicateNotice(code) };
    var cur = isNew ? {} : Value.record(current);
    var payload = {
        customerCode: code,
        name: name,
        address: Value.text(form.txtAddress).trim(),
        taxId: Value.text(form.txtTaxCode).trim(),
        phone: Value.text(form.txtPhone).trim(),
        email: Value.text(form.txtEmail).trim(),
        customerType: Value.text(Value.either(cur.customerType, "CUSTOMER")),
        country: Value.text(Value.either(cur.country, "VN")),
        currencyCode: Value.text(Value.either(cur.currencyCode, "VND")),
        isActive: isNew ? true : isActive(cur)
    };
    var create = isNew || !hasId(current);
    return { ok: true, notice: NOTICE_SAVING, payload: payload, create: create, id: create ? "" : String(current.id) };
}

// The toggle of a current customer: {id, payload, notice}, or null when
// there is nothing to toggle.
function buildToggle(current) {
    if (!hasId(current))
        return null;
    var next = !isActive(current);
    return { id: String(current.id), payload: { isActive: next },
             notice: next ? NOTICE_ACTIVATING : NOTICE_DEACTIVATING };
}

// A notice that reports a fault (shown in the error colour).
function isErrorNotice(notice) {
    return notice.indexOf("Lỗi") === 0 || notice.indexOf("Vui lòng") === 0 || notice.indexOf("Mã khách hàng '") === 0;
}

function failureNotice(errorMsg, statusCode) {
    var msg = Value.text(errorMsg);
    return "Lỗi lưu khách hàng: " + (msg !== "" ? msg : "HTTP " + statusCode);
}

// ---- CSV --------------------------------------------------------------

function exportColumns() {
    return [
        { key: "code", title: "Mã khách hàng" },
        { key: "shortName", title: "Tên viết tắt" },
        { key: "englishName", title: "Tên tiếng Anh" },
        { key: "taxCode", title: "Mã số thuế" },
        { key: "phone", title: "Số điện thoại" },
        { key: "email", title: "Email đối soát" }
    ];
}

function exportRows(customers) {
    var out = [];
    var n = customers && customers.length ? customers.length : 0;
    for (var i = 0; i < n; ++i) {
        var c = Value.record(customers[i]);
        out.push({
            code: Value.text(Value.either(codeOf(c), "CUST-" + (100 + i))),
            shortName: Value.text(Value.either(c.shortName, "")),
            englishName: Value.text(Value.either(c.englishName, Value.either(c.name, EXPORT_NAME))),
            taxCode: taxCodeOf(c),
            phone: Value.text(Value.either(c.phone, "")),
            email: Value.text(Value.either(c.email, ""))
        });
    }
    return out;
}

var TEMPLATE_HEADERS = [
    { key: "code", title: "code" },
    { key: "shortName", title: "shortName" },
    { key: "englishName", title: "englishName" },
    { key: "taxCode", title: "taxCode" },
    { key: "phone", title: "phone" },
    { key: "email", title: "email" }
];

var TEMPLATE_ROWS = [
    { code: "CUST-SGLOG", shortName: "SGLOG", englishName: "Saigon Logistics Trading JSC",
      taxCode: "0312456789", phone: "028 3822 4567", email: "ketoan@sglogistics.example" },
    { code: "CUST-HPSTEEL", shortName: "HPSTEEL", englishName: "Hai Phong Steel Company Limited",
      taxCode: "0201987654", phone: "0225 3745 888", email: "doisoat@hpsteel.example" }
];

// A CSV row read as the form would hold it. The template's columns first;
// a file may also carry the Vietnamese name and the address.
function formFromImportRow(row) {
    row = Value.record(row);
    return {
        txtCode: Value.text(Value.either(row.code, Value.either(row.customerCode, ""))),
        txtShortName: Value.text(row.shortName),
        txtEnglishName: Value.text(row.englishName),
        txtLocalName: Value.text(Value.either(row.localName, Value.either(row.name, ""))),
        txtAddress: Value.text(row.address),
        txtTaxCode: Value.text(Value.either(row.taxCode, Value.either(row.taxId, ""))),
        txtPhone: Value.text(row.phone),
        txtEmail: Value.text(row.email)
    };
}

// What an import sends: one create payload per usable row, with Save's
// checks. Rows without code or name are skipped; a code already loaded, or
// met earlier in the file, fails without being sent.
function planImport(rows, customers) {
    var payloads = [];
    var skipped = 0;
    var refused = 0;
    var seen = {};
    var n = rows && rows.length ? rows.length : 0;
    for (var i = 0; i < n; ++i) {
        var built = buildSave(formFromImportRow(rows[i]), null, true, customers);
        if (!built.ok) {
            if (built.notice === NOTICE_MISSING)
                ++skipped;
            else
                ++refused;
            continue;
        }
        var key = "#" + built.payload.customerCode.toUpperCase();
        if (seen[key] === true) {
            ++refused;
            continue;
        }
        seen[key] = true;
        payloads.push(built.payload);
    }
    return { payloads: payloads, skipped: skipped, refused: refused };
}

function importProgressNotice(count) {
    return "Đang nhập " + count + " khách hàng từ Excel...";
}

function importNotice(created, failed, skipped) {
    var text = "Nhập Excel: đã tạo " + created + " khách hàng, lỗi " + failed + ".";
    if (skipped > 0)
        text += " Bỏ qua " + skipped + " dòng thiếu Mã KH hoặc Tên.";
    return text;
}

// ---- Screen -----------------------------------------------------------

function columns(isEn) {
    return [
        { key: "status", title: isEn ? "STATUS" : "TRẠNG THÁI", width: 90 },
        { key: "code", title: isEn ? "CODE" : "MÃ ĐỐI TÁC", width: 110 },
        { key: "shortName", title: isEn ? "SHORT NAME" : "TÊN VIẾT TẮT", width: 120 },
        { key: "name", title: isEn ? "CUSTOMER NAME" : "TÊN KHÁCH HÀNG", width: 200, fillWidth: true },
        { key: "taxCode", title: isEn ? "TAX CODE" : "MÃ SỐ THUẾ", width: 120 }
    ];
}

// Width of the list panel in a content area `total` wide.
function listWidth(total, ratio, collapsed) {
    if (collapsed)
        return total;
    return Math.max(LIST_MIN, Math.min(total - FORM_MIN, total * ratio));
}
