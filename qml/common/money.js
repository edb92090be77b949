.pragma library

// Number and money text shared by every view. Pure functions: they read
// only their arguments and never throw.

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
        return fixed;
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

function parseNum(text) {
    if (typeof text === "number")
        return isNaN(text) ? 0 : text;
    var s = (text === undefined || text === null) ? "" : String(text);
    s = s.replace(/[,₫$\s]/g, "");
    var n = leadingNumber(s);
    return isNaN(n) ? 0 : n;
}

// A number read from text that may carry currency marks and thousands
// separators, by the same rules as the table's C++ reader (one case table
// tests both): "₫ $ € £ , %" and white space go wherever they stand, then
// "VND", "USD", "vnđ" and "đ" in any case; what is left must be an optional
// sign, digits and an optional "." with digits. NaN when it is not that, so
// "1.234.567", "1e5", ".5", "5." and "12a" are no number.
var NUMERIC_REST = /^[+-]?[0-9]+(\.[0-9]+)?$/;
function readNumeric(value) {
    if (value === undefined || value === null)
        return NaN;
    if (typeof value === "number")
        return value;
    var t = String(value).trim();
    if (t === "")
        return NaN;
    t = t.replace(/[\u20ab$\u20ac\u00a3,%\s]/g, "").replace(/vnd|usd|vn\u0111|\u0111/gi, "").trim();
    return NUMERIC_REST.test(t) ? Number(t) : NaN;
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

// Whole VND: nearest integer, exact halves toward plus infinity.
function roundVnd(x) {
    var r = Math.round(x);
    return r === 0 ? 0 : r;
}

// Foreign amounts: two decimals as formatNum writes them, read back.
function round2(x) {
    if (!isFinite(x))
        return 0;
    var r = Number(x.toFixed(2));
    return r === 0 ? 0 : r;
}
