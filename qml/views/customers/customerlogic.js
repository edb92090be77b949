.pragma library
.import "../../common/value.js" as Value
.import "../../common/text.js" as Texts

// The customer directory's rules apart from the screen (its list rows are
// the C++ rule "customers"): how a record is read, the search, the form's
// fill and payload, the toggle, the CSV export and import, and the list/form
// split.

var EXPORT_NAME = "Khách hàng";
var ENTITY = "KhachHang";

// A notice is a pair [Vietnamese, English]; the view shows the half of its
// language, so a notice follows a language switch.
var NOTICE_MISSING = ["Vui lòng nhập đầy đủ Mã KH và Tên khách hàng.",
                      "Please enter both the customer code and the customer name."];
var NOTICE_SAVING = ["Đang lưu khách hàng...", "Saving the customer..."];
var NOTICE_ACTIVATING = ["Đang kích hoạt lại khách hàng...", "Activating the customer again..."];
var NOTICE_DEACTIVATING = ["Đang chuyển khách hàng sang Inactive...", "Setting the customer to Inactive..."];
var NOTICE_CREATED = ["Đã lưu khách hàng mới thành công!", "The new customer has been saved!"];
var NOTICE_UPDATED = ["Đã cập nhật thông tin khách hàng!", "The customer's details have been updated!"];
var NOTICE_QUEUED = ["Đang lưu: lần lưu này sẽ gửi ngay khi lần trước xong.",
                     "Saving: this save goes as soon as the previous one is done."];

// The text of a notice in the language shown ("" for none).
function noticeText(notice, isEn) {
    if (!notice)
        return "";
    return Texts.tr(isEn, notice[0], notice[1]);
}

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

// Row keys the search box looks into (the view's proxy matches the trimmed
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
    return ["Mã khách hàng '" + code + "' đã tồn tại!", "Customer code '" + code + "' already exists!"];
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
function isErrorNotice(pair) {
    var notice = noticeText(pair, false);
    return notice.indexOf("Lỗi") === 0 || notice.indexOf("Vui lòng") === 0 || notice.indexOf("Mã khách hàng '") === 0;
}

function failureNotice(errorMsg, statusCode) {
    var msg = Value.text(errorMsg);
    var why = msg !== "" ? msg : "HTTP " + statusCode;
    return ["Lỗi lưu khách hàng: " + why, "Could not save the customer: " + why];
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
// Header texts each form field of an import is read from, the first
// non-empty wins: the template's keys, the record's own field names and the
// titles the program's export writes, so an exported file imports back.
var IMPORT_ALIASES = {
    txtCode: ["code", "customerCode", "Mã khách hàng"],
    txtShortName: ["shortName", "Tên viết tắt"],
    txtEnglishName: ["englishName", "Tên tiếng Anh"],
    txtLocalName: ["localName", "name", "Tên khách hàng"],
    txtAddress: ["address", "Địa chỉ"],
    txtTaxCode: ["taxCode", "taxId", "Mã số thuế"],
    txtPhone: ["phone", "Số điện thoại"],
    txtEmail: ["email", "Email đối soát"]
};

// The columns a file is checked for: a code and a name are needed.
var IMPORT_COLUMNS = {
    code: IMPORT_ALIASES.txtCode,
    name: IMPORT_ALIASES.txtEnglishName.concat(IMPORT_ALIASES.txtLocalName),
    shortName: IMPORT_ALIASES.txtShortName,
    address: IMPORT_ALIASES.txtAddress,
    taxCode: IMPORT_ALIASES.txtTaxCode,
    phone: IMPORT_ALIASES.txtPhone,
    email: IMPORT_ALIASES.txtEmail
};
var IMPORT_REQUIRED = ["code", "name"];

function firstOf(row, names) {
    for (var i = 0; i < names.length; ++i) {
        var v = Value.text(row[names[i]]);
        if (v !== "")
            return v;
    }
    return "";
}

function formFromImportRow(row) {
    row = Value.record(row);
    var form = {};
    for (var field in IMPORT_ALIASES)
        form[field] = firstOf(row, IMPORT_ALIASES[field]);
    return form;
}

// The upper-cased codes of the loaded customers, as a set, for the import's
// duplicate check (one look-up per row instead of a scan of the list).
function codeSet(customers) {
    var set = {};
    var n = customers && customers.length ? customers.length : 0;
    for (var i = 0; i < n; ++i) {
        var code = codeOf(customers[i]);
        if (code !== "")
            set["#" + code.toUpperCase()] = true;
    }
    return set;
}

// What one imported row becomes, with Save's checks: {payload, label}, or
// {skip: why, label} for a row without code or name, or {refuse: why, label}
// for a code already loaded (`taken`) or met earlier in the file (`seen`,
// which the call fills).
function importRowPlan(row, taken, seen, isEn) {
    var form = formFromImportRow(row);
    var built = buildSave(form, null, true, []);
    var code = form.txtCode.trim();
    if (!built.ok)
        return built.notice === NOTICE_MISSING ? { skip: noticeText(NOTICE_MISSING, isEn), label: code }
                                               : { refuse: noticeText(built.notice, isEn), label: code };
    var key = "#" + built.payload.customerCode.toUpperCase();
    if (taken[key] === true || seen[key] === true)
        return { refuse: noticeText(duplicateNotice(built.payload.customerCode), isEn), label: code };
    seen[key] = true;
    return { payload: built.payload, label: code };
}

// The import's check of every row, one file's worth: duplicates within the
// file are told from the rows seen before. Made here, not in the view, as
// the run it serves outlives the view when its tab closes.
function importBuild(customers, isEn) {
    var taken = codeSet(customers);
    var seen = {};
    return function (row, index) { return importRowPlan(row, taken, seen, isEn); };
}

// What an import sends: one create payload per usable row, with Save's
// checks. Rows without code or name are skipped; a code already loaded, or
// met earlier in the file, fails without being sent.
function planImport(rows, customers) {
    var payloads = [];
    var skipped = 0;
    var refused = 0;
    var taken = codeSet(customers);
    var seen = {};
    var n = rows && rows.length ? rows.length : 0;
    for (var i = 0; i < n; ++i) {
        var p = importRowPlan(rows[i], taken, seen);
        if (p.payload)
            payloads.push(p.payload);
        else if (p.refuse !== undefined)
            ++refused;
        else
            ++skipped;
    }
    return { payloads: payloads, skipped: skipped, refused: refused };
}

// Where an export went, or why it failed.
function exportNotice(result) {
    if (result && result.success)
        return ["Đã xuất " + result.count + " khách hàng vào " + result.filePath,
                "Exported " + result.count + " customers to " + result.filePath];
    var why = Value.text(result ? result.message : "");
    return ["Xuất Excel thất bại: " + why, "Excel export failed: " + why];
}

function importProgressNotice(count) {
    return ["Đang nhập " + count + " khách hàng từ Excel...", "Importing " + count + " customers from Excel..."];
}

function importNotice(created, failed, skipped) {
    var vi = "Nhập Excel: đã tạo " + created + " khách hàng, lỗi " + failed + ".";
    var en = "Excel import: " + created + " customers created, " + failed + " failed.";
    if (skipped > 0) {
        vi += " Bỏ qua " + skipped + " dòng thiếu Mã KH hoặc Tên.";
        en += " Skipped " + skipped + " rows without a customer code or name.";
    }
    return [vi, en];
}

// ---- Screen -----------------------------------------------------------

function columns(isEn) {
    return [
        { key: "status", title: Texts.tr(isEn, "TRẠNG THÁI", "STATUS"), width: 100 },
        { key: "code", title: Texts.tr(isEn, "MÃ ĐỐI TÁC", "CODE"), width: 110 },
        { key: "shortName", title: Texts.tr(isEn, "TÊN VIẾT TẮT", "SHORT NAME"), width: 120 },
        { key: "name", title: Texts.tr(isEn, "TÊN KHÁCH HÀNG", "CUSTOMER NAME"), width: 200, fillWidth: true },
        { key: "taxCode", title: Texts.tr(isEn, "MÃ SỐ THUẾ", "TAX CODE"), width: 120 }
    ];
}

// Width of the list panel in a content area `total` wide.
function listWidth(total, ratio, collapsed) {
    if (collapsed)
        return total;
    return Math.max(LIST_MIN, Math.min(total - FORM_MIN, total * ratio));
}
