.pragma library
.import "../../common/money.js" as Money
.import "../../common/value.js" as Value
.import "../../common/text.js" as Texts

// Partner debts: the sample rows, what the search looks into, where the
// form stands after a load and the payment the form sends. Pure functions.

// Shown until the backend returns a debt. They carry no backend id, so no
// payment is ever sent for them.
var SAMPLE_ROWS = [
    { id: "1", partner: "Công ty TNHH Thương mại Phú Thịnh", type: "Khách hàng",
      totalDebt: "145,000,000 ₫", paid: "100,000,000 ₫", remaining: "45,000,000 ₫",
      overdueDays: 0, status: "ACTIVE" },
    { id: "2", partner: "Công ty Cổ phần Logistics An Bình", type: "Khách hàng",
      totalDebt: "88,500,000 ₫", paid: "50,000,000 ₫", remaining: "38,500,000 ₫",
      overdueDays: 5, status: "OVERDUE" },
    { id: "3", partner: "Nhà xe Anh Hùng", type: "Nhà xe đối tác",
      totalDebt: "32,000,000 ₫", paid: "20,000,000 ₫", remaining: "12,000,000 ₫",
      overdueDays: 0, status: "ACTIVE" },
    { id: "4", partner: "Cây xăng Petrolimex số 7", type: "Nhà cung cấp",
      totalDebt: "65,000,000 ₫", paid: "65,000,000 ₫", remaining: "0 ₫",
      overdueDays: 0, status: "SETTLED" }
];

// Written under the sample rows when they are exported.
var SAMPLE_NOTE = "DỮ LIỆU MẪU, không phải từ máy chủ / SAMPLE DATA, not from the server";

function sampleRows() {
    return SAMPLE_ROWS.map(function (r) { return Object.assign({}, r); });
}

// Row keys the search box looks into: partner, type, remaining and total
// texts, any case, accents as typed (the proxy's search criterion). The
// loaded rows themselves are made by the list's row rule ("debts").
var SEARCHED_KEYS = ["partner", "type", "remaining", "totalDebt"];

// Where a row stands in a list: the same object, else the same id.
function indexOfRow(rows, row) {
    var list = rows || [];
    if (!row)
        return -1;
    var same = list.indexOf(row);
    if (same >= 0)
        return same;
    if (!Value.isSet(row.id))
        return -1;
    for (var i = 0; i < list.length; ++i) {
        if (list[i] && Value.isSet(list[i].id) && String(list[i].id) === String(row.id))
            return i;
    }
    return -1;
}

// Where the form stands after a load of `count` rows (-1: on none). While
// the form holds a payment of the user's (typed, on its way, or just
// recorded) it stays on that debt: `previousAt` is where the debt's fresh
// row stands, -1 when the debt is gone (a payment is never moved to another
// debt), null when no debt was shown. Otherwise the first row.
function positionAfterLoad(count, previousAt, keep) {
    if (keep && previousAt !== null && previousAt !== undefined)
        return previousAt;
    return count > 0 ? 0 : -1;
}

// What Confirm does: { send: true, id, body } or { send: false, reason }
// with reason "noDebt" (nothing selected, no id, or a sample row) or
// "amount" (refused by the money reader, or not above 0; `problem` then
// says why in both languages: [vi, en]).
function paymentRequest(row, amountText, noteText, isSample) {
    if (isSample || !row || !Value.isSet(row.id) || row.id === 0 || row.id === "0")
        return { send: false, reason: "noDebt" };
    var typed = Value.text(amountText);
    // Debts are in dong: "1,5" is refused, never paid as 1.50.
    var read = Money.readAmount(typed, true);
    if (!read.ok)
        return { send: false, reason: "amount",
                 problem: [Money.amountProblem(typed, false, true), Money.amountProblem(typed, true, true)] };
    if (!(read.value > 0))
        return { send: false, reason: "amount", problem: MESSAGES.notPositive };
    return {
        send: true,
        id: String(row.id),
        body: {
            paymentAmount: read.value,
            notes: Value.text(noteText).trim(),
            paymentMethod: "BANK_TRANSFER"
        }
    };
}

// The form's own messages, [Vietnamese, English].
var MESSAGES = {
    notPositive: ["Số tiền thanh toán phải lớn hơn 0.", "The payment amount must be more than 0."],
    refused: ["Chưa ghi nhận thanh toán: ", "Payment not recorded: "],
    recorded: ["Đã ghi nhận thanh toán ", "Payment recorded: "],
    notRefreshed: ["Đã ghi nhận thanh toán, nhưng không tải lại được danh sách công nợ "
                   + "(số còn lại trên màn hình là số cũ): ",
                   "The payment was recorded, but the debt list could not be refreshed (the remaining debt shown is out of date): "]
};

function message(key, isEn, detail) {
    return MESSAGES[key][Texts.tr(isEn, 0, 1)] + (detail === undefined ? "" : detail);
}

// The payment form's fields: empty, and compared as typed.
// The message of a refused payment (of `partner`, when named).
function refusedText(errorMsg, partner, isEn) {
    var reason = errorMsg !== "" ? errorMsg : Texts.tr(isEn, "số tiền không hợp lệ", "invalid amount");
    return message("refused", isEn, (partner === "" ? "" : partner + " — ") + reason);
}

// What the message of a recorded payment names: its amount and partner.
function recordedWhat(debtId, partner, fields) {
    var req = paymentRequest({ id: debtId }, fields.amount, fields.note, false);
    return Money.formatVND(req.send ? req.body.paymentAmount : 0) + " — " + partner;
}

function blankPayment() {
    return { amount: "", note: "" };
}

function fieldText(value) {
    return value === undefined || value === null ? "" : String(value);
}

function samePayment(a, b) {
    return fieldText(a && a.amount) === fieldText(b && b.amount) && fieldText(a && a.note) === fieldText(b && b.note);
}

function tableColumns(isEn) {
    return [
        { key: "partner", title: Texts.tr(isEn, "ĐỐI TÁC", "PARTNER"), width: 190, fillWidth: true },
        { key: "type", title: Texts.tr(isEn, "PHÂN LOẠI", "TYPE"), width: 140 },
        { key: "totalDebt", title: Texts.tr(isEn, "TỔNG NỢ PHÁT SINH", "TOTAL DEBT"), width: 145 },
        { key: "paid", title: Texts.tr(isEn, "ĐÃ THANH TOÁN", "PAID"), width: 120 },
        { key: "remaining", title: Texts.tr(isEn, "CÒN PHẢI THU/TRẢ", "REMAINING"), width: 130 }
    ];
}

var CSV_STEM = "CongNo_DoiTac";

var CSV_COLUMNS = [
    { key: "partner", title: "Đối tác" },
    { key: "type", title: "Phân loại" },
    { key: "totalDebt", title: "Tổng công nợ" },
    { key: "paid", title: "Đã thanh toán" },
    { key: "remaining", title: "Còn phải thu/trả" },
    { key: "status", title: "Trạng thái" }
];
