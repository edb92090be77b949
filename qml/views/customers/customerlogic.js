.pragma library
.import "../../common/value.js" as Value
.import "../../common/text.js" as Texts

// The customer directory's rules apart from the screen (its list rows are
// the C++ rule "customers"): how a record is read, the search, the form's
// fill and payload, the toggle, and the list/form split. The CSV export and
// import are in customerexchange.js.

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
