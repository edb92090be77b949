.pragma library

// Accounting months as text "yyyy-MM". Pure functions.

var MONTH_PATTERN = /^\d{4}-(0[1-9]|1[0-2])$/;

// Four digits, a hyphen and a month from 01 to 12, nothing around them.
function isValidMonth(text) {
    return typeof text === "string" && MONTH_PATTERN.test(text);
}

// The month of a date on the local clock.
function monthOf(date) {
    var d = date instanceof Date ? date : new Date();
    var m = d.getMonth() + 1;
    return String(d.getFullYear()) + "-" + (m < 10 ? "0" : "") + m;
}
