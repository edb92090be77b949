.pragma library
.import "../../common/money.js" as Money
.import "../../common/value.js" as Value
.import "cashlogic.js" as Cash
.import "../../common/text.js" as Texts

// The cash book: per cash (111x) and bank (112x) account the opening
// balance, what came in and went out within a date window and the ending
// balance; and the opening balances kept on this machine. Pure functions.

var CACHE_KEY = "cash_opening_balances";
var CACHE_TTL = 86400 * 365;
var BASE_ACCOUNTS = ["11111", "11112", "11211", "11212"];

function isBookAccount(code) {
    return code.indexOf("111") === 0 || code.indexOf("112") === 0;
}

function inWindow(date, from, to) {
    var d = Value.text(date);
    if (from !== "" && d < from)
        return false;
    if (to !== "" && d > to)
        return false;
    return true;
}

function openingOf(balances, code) {
    if (!Value.isObject(balances) || !Object.prototype.hasOwnProperty.call(balances, code))
        return 0;
    var n = Cash.recordNumber(balances[code]);
    return isNaN(n) ? 0 : n;
}

// The book's accounts: the base ones and every cash or bank code given,
// once each, in text order (character by character: 1121 sorts after 11112).
function accountCodes(codes) {
    var seen = {};
    var out = [];
    function add(code) {
        if (code !== "" && isBookAccount(code) && !Object.prototype.hasOwnProperty.call(seen, code)) {
            seen[code] = true;
            out.push(code);
        }
    }
    BASE_ACCOUNTS.forEach(add);
    for (var i = 0; i < codes.length; ++i)
        add(Value.text(codes[i]));
    out.sort(function (a, b) { return a < b ? -1 : (a > b ? 1 : 0); });
    return out;
}

function bookAccounts(rows) {
    var codes = [];
    for (var i = 0; i < rows.length; ++i)
        codes.push(rows[i].debitAccountCode, rows[i].creditAccountCode);
    return accountCodes(codes);
}

// The voucher list's condition for a date window (the list's proxy): dates
// compared as text, so a month ("2026-12") bounds by its text and an
// undated voucher is in only while no From is set.
function windowFilter(dateFrom, dateTo) {
    return { date: { textFrom: Value.text(dateFrom).trim(), textTo: Value.text(dateTo).trim() } };
}

// {accounts, totOpen, totIn, totOut, totEnd} from the window's amounts per
// debited (received) and credited (paid) account code.
function accountsSummary(codes, received, paid, balances, accountMap) {
    var result = { accounts: [], totOpen: 0, totIn: 0, totOut: 0, totEnd: 0 };
    for (var c = 0; c < codes.length; ++c) {
        var code = codes[c];
        var inflow = openingOf(received, code);
        var outflow = openingOf(paid, code);
        var opening = openingOf(balances, code);
        var name = Cash.lookupAccountName(accountMap, code);
        var row = {
            code: code,
            name: name !== "" ? name : "Tài khoản " + code,
            curr: "VND",
            opening: opening,
            received: inflow,
            paid: outflow,
            ending: opening + inflow - outflow
        };
        result.accounts.push(row);
        result.totOpen += row.opening;
        result.totIn += row.received;
        result.totOut += row.paid;
        result.totEnd += row.ending;
    }
    return result;
}

// The summary with `details`: the rows of the window's proxy, made when read.
function withDetails(summary, proxy) {
    Object.defineProperty(summary, "details", { enumerable: true, get: function () { return proxy.rows; } });
    return summary;
}

// {accounts, details, totOpen, totIn, totOut, totEnd} over a list of rows;
// the view reads the same from its voucher list's proxies.
function summary(rows, balances, accountMap, dateFrom, dateTo) {
    var list = rows || [];
    var from = Value.text(dateFrom).trim();
    var to = Value.text(dateTo).trim();
    var details = list.filter(function (r) { return inWindow(r.date, from, to); });
    var received = {};
    var paid = {};
    for (var i = 0; i < details.length; ++i) {
        var amount = Cash.recordNumber(details[i].amountNum);
        if (isNaN(amount))
            amount = 0;
        var debit = Value.text(details[i].debitAccountCode);
        var credit = Value.text(details[i].creditAccountCode);
        received[debit] = (Object.prototype.hasOwnProperty.call(received, debit) ? received[debit] : 0) + amount;
        paid[credit] = (Object.prototype.hasOwnProperty.call(paid, credit) ? paid[credit] : 0) + amount;
    }
    var result = accountsSummary(bookAccounts(list), received, paid, balances, accountMap);
    result.details = details;
    return result;
}

// The stored balances, or null when the text is empty or no JSON object.
function parseStored(text) {
    if (Value.text(text) === "")
        return null;
    try {
        var parsed = JSON.parse(text);
        return Value.isObject(parsed) ? parsed : null;
    } catch (e) {
        return null;
    }
}

// A copy of the balances with one account set to the typed value (blank
// is 0). A text the money reader refuses changes nothing (openingProblem
// says why): it never wipes or zeroes a figure.
function withOpening(balances, code, valueText) {
    var out = {};
    if (Value.isObject(balances)) {
        for (var k in balances)
            out[k] = balances[k];
    }
    if (openingProblem(valueText, false) === "")
        out[code] = Cash.amountValue(valueText);
    return out;
}

// Why a typed opening balance is refused, in the interface language; ""
// when it reads (blank reads as 0).
function openingProblem(valueText, isEn) {
    var read = Money.readAmount(Value.text(valueText));
    return read.ok || read.refusal === "empty" ? "" : Money.amountProblem(Value.text(valueText), isEn);
}

// The message under the balances after a refused opening balance.
function openingRefusal(code, valueText, isEn) {
    var problem = openingProblem(valueText, isEn);
    if (problem === "")
        return "";
    return Texts.tr(isEn, "Số dư đầu kỳ TK " + code + " chưa được lưu (\"" + Value.text(valueText) + "\"): ",
                    "The opening balance of " + code + " was not stored (\"" + Value.text(valueText) + "\"): ") + problem;
}

function detailColumns(isEn) {
    return [
        { key: "voucherNo", title: Texts.tr(isEn, "SỐ PHIẾU", "SLIP NO"), width: 120 },
        { key: "date", title: Texts.tr(isEn, "NGÀY", "DATE"), width: 95 },
        { key: "typeName", title: Texts.tr(isEn, "LOẠI", "TYPE"), width: 90 },
        { key: "partnerCode", title: Texts.tr(isEn, "MÃ ĐT", "CODE"), width: 85 },
        { key: "partner", title: Texts.tr(isEn, "ĐỐI TÁC", "PARTNER"), width: 180 },
        { key: "desc", title: Texts.tr(isEn, "DIỄN GIẢI", "REMARK"), width: 200, fillWidth: true },
        { key: "amount", title: Texts.tr(isEn, "SỐ TIỀN", "AMOUNT"), width: 120 }
    ];
}

// The title of the cash book's place when its vouchers could not be loaded.
function loadFailedTitle(isEn) {
    return Texts.tr(isEn, "Không lập được sổ quỹ: chưa tải được phiếu thu chi.",
                    "The cash book could not be computed: the vouchers could not be loaded.");
}
