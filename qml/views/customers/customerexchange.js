.pragma library
.import "../../common/value.js" as Value
.import "customerlogic.js" as Logic

// Customers to and from CSV: the export's columns and rows, the import
// template, what each imported row becomes (with Save's checks), and the
// notices of an export and an import.

var EXPORT_NAME = "Khách hàng";
var ENTITY = "KhachHang";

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
            code: Value.text(Value.either(Logic.codeOf(c), "CUST-" + (100 + i))),
            shortName: Value.text(Value.either(c.shortName, "")),
            englishName: Value.text(Value.either(c.englishName, Value.either(c.name, EXPORT_NAME))),
            taxCode: Logic.taxCodeOf(c),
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
        var code = Logic.codeOf(customers[i]);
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
    var built = Logic.buildSave(form, null, true, []);
    var code = form.txtCode.trim();
    if (!built.ok)
        return built.notice === Logic.NOTICE_MISSING
               ? { skip: Logic.noticeText(Logic.NOTICE_MISSING, isEn), label: code }
               : { refuse: Logic.noticeText(built.notice, isEn), label: code };
    var key = "#" + built.payload.customerCode.toUpperCase();
    if (taken[key] === true || seen[key] === true)
        return { refuse: Logic.noticeText(Logic.duplicateNotice(built.payload.customerCode), isEn), label: code };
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
