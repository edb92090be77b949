.pragma library
.import "../../common/money.js" as Money
.import "../../common/value.js" as Value
.import "cashlogic.js" as Cash
.import "../../common/text.js" as Texts

// The voucher form as plain data: what a new, loaded or copied voucher puts
// into the fields, the save checks and the request body, the amount
// conversion, voucher numbers, the print record and the CSV columns.

function two(n) {
    return n < 10 ? "0" + n : String(n);
}

function todayIso(now) {
    var d = now || new Date();
    return d.getFullYear() + "-" + two(d.getMonth() + 1) + "-" + two(d.getDate());
}

function numberPrefix(voucherType) {
    return voucherType === "RECEIPT" ? "PT-" : "PC-";
}

// "PT-" or "PC-", the local date and the time on a 24-hour clock.
function voucherNumber(voucherType, now) {
    var d = now || new Date();
    return numberPrefix(voucherType) + d.getFullYear() + two(d.getMonth() + 1) + two(d.getDate()) + "-"
            + two(d.getHours()) + two(d.getMinutes()) + two(d.getSeconds());
}

// The eight field texts of the form.
function newForm(voucherType, now) {
    return {
        voucherNo: voucherNumber(voucherType, now),
        partnerCode: "",
        partner: "",
        desc: "",
        currency: "VND",
        exRate: "1",
        foreignAmount: "",
        totalAmount: "0"
    };
}

function formFromRow(row) {
    return {
        voucherNo: Value.text(row.voucherNo),
        partnerCode: Value.text(row.partnerCode),
        partner: Value.text(row.partner),
        desc: Value.text(row.desc),
        currency: Value.text(row.currencyCode) !== "" ? Value.text(row.currencyCode) : "VND",
        exRate: Value.text(row.exchangeRate) !== "" ? Value.text(row.exchangeRate) : "1",
        foreignAmount: Money.formatNum(row.foreignAmountNum),
        totalAmount: Money.formatNum(row.amountNum)
    };
}

// Total VND (B) from Amount (A) and the rate; a rate that reads 0 counts as 1.
function totalFromForeign(foreignText, rateText) {
    var a = Cash.amountValue(foreignText);
    var rate = Cash.amountValue(rateText);
    if (rate === 0)
        rate = 1;
    var total = a * rate;
    return Money.formatNum(isFinite(total) ? total : 0);
}

// The rate a currency edit leaves: "1" for VND, else the rate as it was.
function rateForCurrency(currencyText, rateText) {
    return Value.text(currencyText).trim().toUpperCase() === "VND" ? "1" : rateText;
}

// What the form session holds: the eight texts, the type, the customer
// link and the lines (copies: the session keeps plain values of its own).
// The voucher number is among them, so a voucher put back from its fields
// shows the number it had.
function sessionFields(form, lines, voucherType, customerId) {
    var s = {};
    for (var k in form)
        s[k] = form[k];
    s.voucherType = voucherType;
    s.customerId = Value.text(customerId);
    s.lines = Cash.copyLines(lines);
    return s;
}

function linesOf(fields) {
    var lines = Value.isObject(fields) ? fields.lines : null;
    return Array.isArray(lines) ? lines : [];
}

// ---- Save ----------------------------------------------------------------

var MESSAGES = {
    amount: ["Vui lòng nhập số tiền hợp lệ (> 0).", "Please enter a valid amount (> 0)."],
    payer: ["Vui lòng nhập Người nộp / nhận tiền.", "Please enter payer/receiver."],
    codes: ["Bắt buộc nhập đầy đủ TK Nợ và TK Có (*).", "Debit and Credit accounting codes (*) are required."],
    failed: ["Thao tác thất bại.", "Operation failed."]
};

function message(key, isEn) {
    return MESSAGES[key][Texts.tr(isEn, 0, 1)];
}

// The whole-VND total a save sends (halves upward).
function roundedTotal(totalText) {
    return Money.roundVnd(Cash.amountValue(totalText));
}

// Why a typed amount field cannot be sent ("" when it can): the money
// reader's refusal (a fraction too, for dong); an empty optional field passes.
function amountFieldProblem(text, optional, isEn, dong) {
    if (optional && Value.text(text).trim() === "")
        return "";
    var read = Money.readAmount(Value.text(text), dong);
    return read.ok || read.refusal === "empty" ? "" : Money.amountProblem(Value.text(text), isEn, dong);
}

// Whether the voucher's amounts are typed in dong (no currency is VND).
function inDong(form) {
    var currency = Value.text(form.currency).trim().toUpperCase();
    return currency === "" || currency === "VND";
}

// The first failing check as a banner text, "" when the form may be saved.
// The total of a foreign voucher is worked out from A and the rate, not
// typed: it is rounded to whole dong, not refused. Line amounts are dong.
function saveProblem(form, lines, isEn) {
    var dong = inDong(form);
    var typed = amountFieldProblem(form.totalAmount, false, isEn, dong)
            || amountFieldProblem(form.foreignAmount, true, isEn, dong) || amountFieldProblem(form.exRate, true, isEn);
    for (var i = 0; typed === "" && lines && i < lines.length; ++i)
        typed = amountFieldProblem(Value.isObject(lines[i]) ? lines[i].amount : "", true, isEn, true);
    if (typed !== "")
        return typed;
    if (!(roundedTotal(form.totalAmount) > 0))
        return message("amount", isEn);
    if (Value.text(form.partner).trim() === "")
        return message("payer", isEn);
    var first = lines && lines.length > 0 ? lines[0] : null;
    if (!first || Value.text(first.debitCode).trim() === "" || Value.text(first.creditCode).trim() === "")
        return message("codes", isEn);
    return "";
}

// An update always says the customer link: left out, the backend would
// keep the old one, and after a reload its name would replace the payer.
function buildPayload(form, lines, voucherType, customerId, updating) {
    var first = lines[0];
    var amount = roundedTotal(form.totalAmount);
    var foreign = Cash.amountValue(form.foreignAmount);
    var rate = Cash.amountValue(form.exRate);
    var currency = Value.text(form.currency).trim();
    var body = {
        type: voucherType === "RECEIPT" ? "INCOME" : "EXPENSE",
        amount: amount,
        foreignAmount: foreign !== 0 ? foreign : amount,
        payerReceiver: Value.text(form.partner).trim(),
        notes: Cash.writeSplitNotes(form.desc, lines),
        paymentMethod: "CASH",
        debitAccountCode: Value.text(first.debitCode).trim(),
        debitAccountName: Value.text(first.debitName).trim(),
        creditAccountCode: Value.text(first.creditCode).trim(),
        creditAccountName: Value.text(first.creditName).trim(),
        currencyCode: currency !== "" ? currency : "VND",
        exchangeRate: rate !== 0 ? rate : 1
    };
    if (Value.text(customerId) !== "")
        body.customerId = String(customerId);
    else if (updating)
        body.customerId = null;
    return body;
}

// A voucher that came from the backend is updated, whatever its id looks
// like; anything else is created.
function saveAction(isNew, selectedEntry) {
    return !isNew && Value.isObject(selectedEntry) && Value.text(selectedEntry.id) !== "" ? "update" : "create";
}

// ---- Type switch -----------------------------------------------------------

function sameLine(a, b) {
    for (var i = 0; i < Cash.LINE_FIELDS.length; ++i) {
        var k = Cash.LINE_FIELDS[i];
        if (Value.text(a[k]) !== Value.text(b[k]))
            return false;
    }
    return true;
}

function hasDefaultLines(lines, voucherType, map) {
    if (!lines || lines.length !== 1 || !Value.isObject(lines[0]))
        return false;
    var line = lines[0];
    var def = Cash.defaultLine(voucherType, map);
    // Names may still be missing when the chart came after the reset.
    var bare = { debitCode: def.debitCode, debitName: "", creditCode: def.creditCode, creditName: "", amount: "" };
    return sameLine(line, def) || sameLine(line, bare);
}

// A new voucher still holding the old type's defaults takes the new type's
// accounts and number prefix; returns {voucherNo, lines} or null.
function afterTypeSwitch(isNew, voucherNo, lines, oldType, newType, map) {
    if (!isNew || oldType === newType || !hasDefaultLines(lines, oldType, map))
        return null;
    var no = Value.text(voucherNo);
    var oldPrefix = numberPrefix(oldType);
    if (no.indexOf(oldPrefix) === 0)
        no = numberPrefix(newType) + no.substring(oldPrefix.length);
    return { voucherNo: no, lines: [Cash.defaultLine(newType, map)] };
}

// ---- Print and export --------------------------------------------------------

function printRecord(form, lines, voucherType, selectedEntry, today) {
    var first = lines && lines.length > 0 && Value.isObject(lines[0]) ? lines[0] : {};
    var date = Value.isObject(selectedEntry) ? Value.text(selectedEntry.date) : "";
    return {
        voucherNo: Value.text(form.voucherNo) !== "" ? Value.text(form.voucherNo) : "PT-NEW",
        type: voucherType,
        typeName: voucherType === "RECEIPT" ? "Phiếu Thu" : "Phiếu Chi",
        date: date !== "" ? date : today,
        partnerCode: Value.text(form.partnerCode).trim(),
        partner: Value.text(form.partner).trim() !== "" ? Value.text(form.partner).trim() : "Đối tác",
        amount: Value.text(form.totalAmount) !== "" ? Value.text(form.totalAmount) : "0",
        currencyCode: "VND",
        desc: Value.text(form.desc).trim(),
        debitAccountCode: Value.text(first.debitCode),
        debitAccountName: Value.text(first.debitName),
        creditAccountCode: Value.text(first.creditCode),
        creditAccountName: Value.text(first.creditName),
        accountingLines: Cash.copyLines(lines)
    };
}

var EXPORT_ENTITY = "SoQuy_TienMat";

function csvColumns(isEn) {
    return [
        { key: "voucherNo", title: Texts.tr(isEn, "Số phiếu", "Voucher No") },
        { key: "typeName", title: Texts.tr(isEn, "Loại phiếu", "Type") },
        { key: "partnerCode", title: Texts.tr(isEn, "Mã đối tác", "Partner Code") },
        { key: "partner", title: Texts.tr(isEn, "Đối tượng (Khách/NCC)", "Partner") },
        { key: "amount", title: Texts.tr(isEn, "Số tiền", "Amount") },
        { key: "date", title: Texts.tr(isEn, "Ngày chứng từ", "Date") },
        { key: "desc", title: Texts.tr(isEn, "Diễn giải lý do", "Description") }
    ];
}

// Why the vouchers are not exported after a failed load.
function exportRefusal(isEn) {
    return Texts.tr(isEn, "Không xuất tệp: chưa tải được phiếu thu chi.",
                    "Nothing exported: the cash vouchers could not be loaded.");
}
