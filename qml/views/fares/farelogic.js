.pragma library
.import "../../common/value.js" as Value
.import "../../common/text.js" as Texts

// The fare catalogue's rules apart from the screen: activity, the filter's
// criteria, the form's fill and defaults, the save payload, the re-selection
// after a reload and the banner texts.

var FORM_FIELDS = ["txtFareCode", "txtFareName", "txtLocalName", "txtGroup", "txtSubGroup", "txtDefaultUnit",
                   "txtDefaultTax", "txtDefaultCurr", "txtDefaultSide", "txtSort", "txtRemark", "chkActive"];

// The fields by their labels, for the line naming those the backend changed.
var FIELD_LABELS = {
    txtFareCode: ["Mã Fare", "Fare Code"], txtFareName: ["Tên Fare", "Fare Name"],
    txtLocalName: ["Tên tiếng Việt", "Local Name"], txtGroup: ["Group", "Group"], txtSubGroup: ["Sub Group", "Sub Group"],
    txtDefaultUnit: ["Default Unit", "Default Unit"], txtDefaultTax: ["Default Tax", "Default Tax"],
    txtDefaultCurr: ["Default Currency", "Default Currency"], txtDefaultSide: ["Default Side", "Default Side"],
    txtSort: ["Sort", "Sort"], txtRemark: ["Ghi chú", "Remark"], chkActive: ["Trạng thái", "Activity"]
};

function orDefault(v, fallback) {
    var s = Value.text(v);
    return s === "" ? fallback : s;
}

// Only the boolean false makes a fare inactive.
function isActive(f) {
    return Value.record(f).isActive !== false;
}

function hasId(f) {
    return f !== null && typeof f === "object" && Value.text(f.id) !== "";
}

function isAdminRole(roleCode) {
    return Value.text(roleCode).toUpperCase() === "ADMIN";
}

// The list's criteria for the activity filter and the two queries, as the
// proxy takes them: the code query looks into the code only, the name
// query into the name, the local name and the group; both trimmed, any
// case, accents as typed. The rows themselves (activity label, group and
// local name as texts) are made by the list's row rule.
function criteria(activityFilter, codeQuery, nameQuery) {
    var code = Value.text(codeQuery).trim();
    var filters = {};
    if (code !== "")
        filters.code = { text: code, textMode: "contains" };
    return {
        filters: filters,
        criteria: {
            searchText: Value.text(nameQuery), searchKeys: ["name", "localName", "fareGroup"],
            chipKey: "activityLabel",
            chipValue: activityFilter === "ACTIVE" ? "Active" : (activityFilter === "INACTIVE" ? "Inactive" : "")
        }
    };
}

function formFromFare(f) {
    f = Value.record(f);
    return {
        txtFareCode: Value.text(f.code),
        txtFareName: Value.text(f.name),
        txtLocalName: Value.text(f.localName),
        txtGroup: Value.text(f.fareGroup),
        txtSubGroup: Value.text(f.subGroup),
        txtDefaultUnit: orDefault(f.defaultUnit, "Cont"),
        txtDefaultTax: orDefault(f.defaultTaxType, "0%"),
        txtDefaultCurr: orDefault(f.defaultCurrency, "VND"),
        txtDefaultSide: orDefault(f.defaultSide, "BOTH"),
        txtSort: orDefault(f.sortCode, "Z01"),
        txtRemark: Value.text(f.remark),
        chkActive: isActive(f)
    };
}

function newForm() {
    return {
        txtFareCode: "", txtFareName: "", txtLocalName: "", txtGroup: "Local Charge", txtSubGroup: "",
        txtDefaultUnit: "Cont", txtDefaultTax: "0%", txtDefaultCurr: "VND", txtDefaultSide: "BOTH",
        txtSort: "Z01", txtRemark: "", chkActive: true
    };
}

function startForm() {
    var f = newForm();
    for (var k in f)
        f[k] = k === "chkActive" ? true : "";
    return f;
}

// Save's checks and payload: {ok, message, payload, create, id}.
function buildSave(form, isAdmin, isNew, selected, isEn) {
    if (!isAdmin)
        return { ok: false, message: Texts.tr(isEn, "Chỉ tài khoản ADMIN mới được phép thêm hoặc sửa mã Fare.",
                                        "Only ADMIN can add or edit Fare codes.") };
    var code = Value.text(form.txtFareCode).trim().toUpperCase();
    var name = Value.text(form.txtFareName).trim();
    if (code === "" || name === "")
        return { ok: false, message: Texts.tr(isEn, "Vui lòng nhập đầy đủ Mã Fare và Tên Fare (*).",
                                        "Fare Code and Fare Name are required (*).") };
    var payload = {
        code: code,
        name: name,
        localName: Value.text(form.txtLocalName).trim(),
        fareGroup: Value.text(form.txtGroup).trim(),
        subGroup: Value.text(form.txtSubGroup).trim(),
        defaultUnit: orDefault(Value.text(form.txtDefaultUnit).trim(), "Cont"),
        defaultTaxType: orDefault(Value.text(form.txtDefaultTax).trim(), "0%"),
        defaultCurrency: orDefault(Value.text(form.txtDefaultCurr).trim().toUpperCase(), "VND"),
        defaultSide: orDefault(Value.text(form.txtDefaultSide).trim().toUpperCase(), "BOTH"),
        sortCode: orDefault(Value.text(form.txtSort).trim(), "Z01"),
        remark: Value.text(form.txtRemark).trim(),
        isActive: form.chkActive === true
    };
    var update = !isNew && hasId(selected);
    return { ok: true, payload: payload, create: !update, id: update ? Value.text(selected.id) : "" };
}

// The row a reload selects among `count` rows: the first whose code equals
// `code` exactly (`positionOfCode` finds it; -1 when none), else the first
// row; -1 when no row passes.
function reselectIndex(count, code, positionOfCode) {
    if (!(count > 0))
        return -1;
    if (code !== undefined && code !== null && code !== "") {
        var at = positionOfCode(String(code));
        if (at >= 0)
            return at;
    }
    return 0;
}

function canDelete(isAdmin, isNew, selected) {
    return isAdmin && !isNew && hasId(selected);
}

function failureMessage(errorMsg, isEn) {
    var m = Value.text(errorMsg);
    return m !== "" ? m : Texts.tr(isEn, "Thao tác thất bại.", "Operation failed.");
}

function recordInfo(f) {
    f = Value.record(f);
    return {
        creator: "Creator: " + orDefault(f.creator, "IMPORT"),
        modifier: "Modifier: " + orDefault(f.modifier, "-"),
        modified: "Modified: " + (Value.text(f.modifiedAt) !== "" ? Value.text(f.modifiedAt).substring(0, 10) : "-")
    };
}

var COLUMNS = [
    { key: "no", title: "No", width: 48 },
    { key: "code", title: "Fare", width: 68 },
    { key: "name", title: "Fare Name", width: 210 },
    { key: "groupDisplay", title: "Group", width: 115 },
    { key: "localNameDisplay", title: "Local Name", width: 210 },
    { key: "activityLabel", title: "Activity", width: 80 }
];

var ACTIVITY_CHOICES = [
    { key: "ACTIVE", en: "Active", vi: "Active" },
    { key: "ALL", en: "All", vi: "Tất cả" },
    { key: "INACTIVE", en: "Inactive", vi: "Inactive" }
];
