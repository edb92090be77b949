.pragma library
.import VeskVaroravudERP.Core 1.0 as Core
.import "text.js" as Texts

// Number and money text shared by every view. Pure functions: they read
// only their arguments and never throw. Amounts read from text go through
// the program's one money reader (MoneyText, in C++), which the tables use
// as well.

var VND_SUFFIX = " ₫";

var WHOLE_NUMBER = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;
var LEADING_NUMBER = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?/;

// Strict reading: a number is itself, null and blank text are 0, text must be
// a whole decimal number (no grouping commas). Anything else gives NaN.
function numericValue(value) {
    if (typeof value === "number")
        return value;
    if (value === null)
        return 0;
    if (typeof value !== "string")
        return NaN;
    var t = value.trim();
    if (t === "")
        return 0;
    if (!WHOLE_NUMBER.test(t))
        return NaN;
    return Number(t);
}

// The strict reading when it is a usable non-zero number, else undefined, so
// callers can write `nonZero(x) !== undefined ? ... : fallback`.
function nonZero(value) {
    var n = numericValue(value);
    if (isNaN(n) || n === 0)
        return undefined;
    return n;
}

// The strict reading with unreadable values counted as 0.
function numberOrZero(value) {
    var n = numericValue(value);
    return isNaN(n) ? 0 : n;
}

// The number the text starts with (after leading white space), or NaN.
function leadingNumber(text) {
    var m = LEADING_NUMBER.exec(String(text).replace(/^\s+/, ""));
    return m ? Number(m[0]) : NaN;
}

function groupThousands(digits) {
    var out = "";
    var count = 0;
    for (var i = digits.length - 1; i >= 0; --i) {
        out = digits.charAt(i) + out;
        if (++count % 3 === 0 && i > 0)
            out = "," + out;
    }
    return out;
}

// "1e+21" and "-1.5e+22" as plain digits ("1000000000000000000000"): from
// 1e21 on toFixed writes an exponent, and a person reads none.
function withoutExponent(text) {
    var m = /^(-?)(\d+)(?:\.(\d+))?e\+(\d+)$/.exec(text);
    if (!m)
        return text;
    var digits = m[2] + (m[3] || "");
    var zeros = Number(m[4]) - (m[3] || "").length;
    while (zeros-- > 0)
        digits += "0";
    return m[1] + digits;
}

function formatNum(value, decimals) {
    var n = numericValue(value);
    if (!isFinite(n))
        n = 0;
    var places;
    if (decimals !== undefined && decimals !== null && !isNaN(Number(decimals))) {
        places = Math.max(0, Math.min(20, Math.floor(Number(decimals))));
    } else {
        var fraction = n - (n < 0 ? Math.ceil(n) : Math.floor(n));
        places = Math.abs(fraction) > 0.0001 ? 2 : 0;
    }
    var fixed = n.toFixed(places);
    if (fixed.indexOf("e") >= 0)
        fixed = withoutExponent(fixed);
    var sign = "";
    if (fixed.charAt(0) === "-") {
        sign = "-";
        fixed = fixed.substring(1);
    }
    var dot = fixed.indexOf(".");
    var whole = dot >= 0 ? fixed.substring(0, dot) : fixed;
    var frac = dot >= 0 ? fixed.substring(dot + 1) : "";
    return sign + groupThousands(whole) + (frac.length > 0 ? "." + frac : "");
}

// The reading of a typed amount: {ok, value, refusal}. refusal is "" when
// ok, else "empty", "format" (exponents, letters, bare marks, bad groups),
// "tooLarge" (beyond the whole numbers a double holds exactly) or, for an
// amount in dong (`dong` true), "fraction": dong have none. A number is
// taken as it is when finite and within that range.
function readAmount(value, dong) {
    if (typeof value === "number") {
        if (!isFinite(value))
            return { ok: false, value: NaN, refusal: "format" };
        if (Math.abs(value) > Number.MAX_SAFE_INTEGER)
            return { ok: false, value: value, refusal: "tooLarge" };
        if (dong === true && Math.floor(value) !== value)
            return { ok: false, value: NaN, refusal: "fraction" };
        return { ok: true, value: value, refusal: "" };
    }
    if (value === undefined || value === null)
        return { ok: false, value: NaN, refusal: "empty" };
    return Core.MoneyText.readAmount(String(value), dong === true);
}

var REFUSALS = {
    empty: ["Chưa nhập số tiền.", "No amount was entered."],
    format: ["Số tiền không hợp lệ: chỉ gồm chữ số, dấu \",\" hoặc \".\" phân cách hàng nghìn và một dấu thập phân.",
             "Invalid amount: use digits, \",\" or \".\" between thousands and one decimal mark."],
    tooLarge: ["Số tiền quá lớn (tối đa 9,007,199,254,740,991).",
               "The amount is too large (at most 9,007,199,254,740,991)."],
    fraction: ["Số tiền đồng (VND) không có phần lẻ: nhập số nguyên, ví dụ 1.500 hoặc 1,500.",
               "Dong (VND) amounts have no fraction: enter a whole number, e.g. 1,500."]
};

// Why a typed amount is refused, in the interface language; "" when it reads.
function amountProblem(value, isEn, dong) {
    var r = readAmount(value, dong);
    return r.ok ? "" : Texts.tr(isEn, REFUSALS[r.refusal][0], REFUSALS[r.refusal][1]);
}

// A typed amount by the money reader; 0 when it does not read (callers
// that send it check amountProblem first).
function parseNum(text) {
    var r = readAmount(text);
    return r.ok ? r.value : 0;
}

// A number read from text that may carry currency marks and thousands
// separators, by the money reader the tables use: NaN when it is no number
// ("1e5", ".5", "5.", "12a"); a value beyond the exact range is still read.
function readNumeric(value) {
    if (value === undefined || value === null)
        return NaN;
    if (typeof value === "number")
        return value;
    var r = Core.MoneyText.readAmount(String(value));
    return r.ok || r.refusal === "tooLarge" ? r.value : NaN;
}

// Money text as the views print it ("1,234.5 ₫", "-5,000 ₫"); an empty or
// unreadable text is 0.
function parseMoney(text) {
    var n = readNumeric(text);
    return isFinite(n) && n !== 0 ? n : 0;
}

function parseTaxRate(text) {
    var s;
    if (text === undefined || text === null || text === "")
        s = "0";
    else
        s = String(text);
    s = s.replace(/%/g, "").trim();
    var n = leadingNumber(s);
    return isNaN(n) ? 0 : n;
}

function formatVND(value) {
    return formatNum(value) + VND_SUFFIX;
}

// Whole VND: nearest integer, exact halves toward plus infinity. A whole
// number is itself: the engine's rounding adds a half first, which moves
// 9007199254740991 to the next double up.
function roundVnd(x) {
    var r = Math.floor(x) === x ? x : Math.round(x);
    return r === 0 ? 0 : r;
}

// Foreign amounts: two decimals as formatNum writes them, read back.
function round2(x) {
    if (!isFinite(x))
        return 0;
    var r = Number(x.toFixed(2));
    return r === 0 ? 0 : r;
}
