.pragma library
.import "../../common/money.js" as Money
.import "../../common/month.js" as Month
.import "../cash/cashlogic.js" as Cash
.import "statementlines.js" as Lines
.import "../../common/listlimit.js" as ListLimit
.import "../../common/text.js" as Texts

// The statement of business results, computed from the loaded work orders
// and cash vouchers: amounts are totalled per account code, then laid out on
// the statutory lines 01 to 60 with the firm's own sub-lines. Pure functions.

var EXPORT_ENTITY = "BaoCao_KetQuaKinhDoanh";

// Revenue and other income grow on the credit side; the revenue deductions
// (521, 531, 532), costs, expenses and everything else on the debit side.
function increasesOnCredit(code) {
    var head = code.charAt(0);
    if (head !== "5" && head !== "7")
        return false;
    var three = code.substring(0, 3);
    return three !== "521" && three !== "531" && three !== "532";
}

function amountOf(value) {
    var n = Money.numericValue(value);
    return isFinite(n) ? n : 0;
}

// Account totals: code (trimmed, upper case) -> signed amount.
function Ledger() {
    this.byAcc = {};
}

// Posts amt on one side ("D" or "C") of a code: it counts for the account
// on the side that increases it and against it on the other.
Ledger.prototype.addAcc = function (code, amt, side) {
    if (code === undefined || code === null)
        return;
    var key = String(code).trim().toUpperCase();
    if (key === "")
        return;
    var n = amountOf(amt);
    var sign = (side === "C") === increasesOnCredit(key) ? 1 : -1;
    this.byAcc[key] = (this.byAcc[key] || 0) + sign * n;
};

Ledger.prototype.sumPrefix = function (prefix) {
    var total = 0;
    for (var code in this.byAcc) {
        if (code.indexOf(prefix) === 0)
            total += this.byAcc[code];
    }
    return total;
};

Ledger.prototype.exact = function (code) {
    return this.byAcc[code] || 0;
};

// Whether a record dated dateText falls in the month key (already trimmed).
// An empty key takes everything; a key that is no valid month takes nothing.
function inMonth(dateText, monthKey) {
    if (monthKey === "")
        return true;
    if (!Month.isValidMonth(monthKey))
        return false;
    if (dateText === undefined || dateText === null)
        return false;
    var t = String(dateText);
    return t !== "" && t.substring(0, 7) === monthKey;
}

function isCancelled(order) {
    var s = order.status;
    return s !== undefined && s !== null && String(s).trim().toUpperCase() === "CANCELLED";
}

// The amount of one split line: its own text when that reads as a non-zero
// number once grouping commas, the currency sign and blanks are dropped;
// otherwise the even share of the voucher's amount.
function splitLineAmount(raw, entryAmount, lineCount) {
    var t = (raw === undefined || raw === null || raw === 0) ? "" : String(raw);
    t = t.replace(/[,\u20ab\s]/g, "");
    if (/^[+-]?(\d+\.?\d*|\.\d+)$/.test(t)) {
        var n = Number(t);
        if (n !== 0)
            return n;
    }
    return entryAmount / lineCount;
}

function postEntry(ledger, entry) {
    var a = amountOf(entry.amount);
    // The lines as the cash view reads and shows them; none readable: the
    // voucher's header codes.
    var lines = Cash.splitLines(entry.notes);
    if (lines.length > 0) {
        for (var i = 0; i < lines.length; ++i) {
            var line = lines[i];
            var amt = splitLineAmount(line.amount, a, lines.length);
            ledger.addAcc(line.debitCode, amt, "D");
            ledger.addAcc(line.creditCode, amt, "C");
        }
        return;
    }
    ledger.addAcc(entry.debitAccountCode, a, "D");
    ledger.addAcc(entry.creditAccountCode, a, "C");
}

// The account totals of the records that fall in filterMonth.
function ledgerFor(orders, entries, filterMonth) {
    var key = filterMonth === undefined || filterMonth === null ? "" : String(filterMonth).trim();
    var ledger = new Ledger();
    var i;
    var list = Array.isArray(orders) ? orders : [];
    for (i = 0; i < list.length; ++i) {
        var o = list[i];
        if (!o || typeof o !== "object" || isCancelled(o) || !inMonth(o.orderDate, key))
            continue;
        ledger.addAcc("5113LC", o.totalSellingAmount, "C");
        ledger.addAcc("6327LC", o.totalBuyingAmount, "D");
    }
    list = Array.isArray(entries) ? entries : [];
    for (i = 0; i < list.length; ++i) {
        var e = list[i];
        if (!e || typeof e !== "object" || !inMonth(e.entryDate, key))
            continue;
        postEntry(ledger, e);
    }
    return ledger;
}

// The statement: one StatementLine {name, code, acc, val, bold, highlight}
// per line of the table, values kept with their fractions.
function computeStatement(orders, entries, filterMonth) {
    var ledger = ledgerFor(orders, entries, filterMonth);
    var byCode = {};
    var line = function (code) { return byCode[code] || 0; };
    var out = [];
    for (var i = 0; i < Lines.LINES.length; ++i) {
        var def = Lines.LINES[i];
        var val = def.value(ledger, line);
        if (def.code !== "")
            byCode[def.code] = val;
        out.push({ name: def.name, code: def.code, acc: def.acc, val: val,
                   bold: def.bold, highlight: def.highlight });
    }
    return out;
}

// Whole number, a half rounded up toward plus infinity, "," between groups
// of three digits; a value that rounds to zero is "0", never "-0".
function formatNum(val) {
    var r = Math.floor(amountOf(val) + 0.5);
    if (r === 0)
        return "0";
    return (r < 0 ? "-" : "") + Money.groupThousands(String(Math.abs(r)));
}

// Title of the amount column: the month as typed, or all periods.
function amountHeader(filterMonth, isEn) {
    var m = filterMonth === undefined || filterMonth === null ? "" : String(filterMonth);
    return (m !== "" ? m : (Texts.tr(isEn, "TỔNG CỘNG", "ALL PERIODS"))) + " (VND)  ";
}

function exportColumns() {
    return [
        { key: "name", title: "Chỉ tiêu" },
        { key: "code", title: "Mã số" },
        { key: "acc", title: "Tài khoản" },
        { key: "amount", title: "Số tiền (VND)" }
    ];
}

function exportRows(rows) {
    var out = [];
    for (var i = 0; i < rows.length; ++i)
        out.push({ name: rows[i].name, code: rows[i].code, acc: rows[i].acc, amount: formatNum(rows[i].val) });
    return out;
}

var LIST_NAMES = { orders: ["Đơn hàng", "Work orders"], cash: ["Phiếu thu chi", "Cash vouchers"] };

// Why the statement cannot be shown: each of its lists that failed, with
// the reason; "" when both loaded. A statement over a missing list would
// read as data (revenue 0), so none is shown.
function loadProblem(ordersError, cashError, isEn) {
    var parts = [];
    if (ordersError !== "")
        parts.push(Texts.tr(isEn, LIST_NAMES.orders[0], LIST_NAMES.orders[1]) + ": " + ordersError);
    if (cashError !== "")
        parts.push(Texts.tr(isEn, LIST_NAMES.cash[0], LIST_NAMES.cash[1]) + ": " + cashError);
    return parts.join("\n");
}

// The limit notice of each list the statement is computed from that may be
// cut: lang 0 Vietnamese, 1 English, 2 both (for files); "" when none is.
function limitNotice(orders, cash, lang) {
    var parts = [];
    var lists = [[LIST_NAMES.orders, orders], [LIST_NAMES.cash, cash]];
    for (var i = 0; i < lists.length; ++i) {
        var t = ListLimit.notices(lists[i][1].count, lists[i][1].total);
        if (t[0] === "")
            continue;
        var names = lists[i][0];
        parts.push(lang === 2 ? names[0] + ": " + t[0] + " / " + names[1] + ": " + t[1]
                              : names[lang] + ": " + t[lang]);
    }
    return parts.join(lang === 2 ? " | " : "\n");
}

// Why the statement is not exported after a failed load.
function exportRefusal(isEn) {
    return Texts.tr(isEn, "Không xuất tệp: báo cáo kết quả kinh doanh chưa tải được dữ liệu.",
                    "Nothing exported: the data of the income statement could not be loaded.");
}

function loadFailedTitle(isEn) {
    return Texts.tr(isEn, "Không lập được báo cáo kết quả kinh doanh: chưa tải được dữ liệu.",
                    "The income statement could not be computed: its data could not be loaded.");
}
