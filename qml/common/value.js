.pragma library

// How the views read loose record values: a missing, null or
// empty value is "not set" and reads as empty text.

function isSet(v) {
    return v !== undefined && v !== null && v !== "";
}

function text(v) {
    return isSet(v) ? String(v) : "";
}

function isObject(v) {
    return v !== null && typeof v === "object" && !Array.isArray(v);
}

// The value when it is an object (arrays included), else an empty object, so
// that reading a member of a missing record gives undefined.
function record(v) {
    return v !== null && typeof v === "object" ? v : {};
}

// `a`, unless it is missing, null, "", 0 or false: then `fallback`. The
// records' sample fall-backs apply to a zero as to an empty field.
function either(a, fallback) {
    return (a === undefined || a === null || a === "" || a === 0 || a === false) ? fallback : a;
}

// Two plain objects of form fields, compared member by member as text (an
// unset member equals an empty one, a number its text).
function sameAsText(a, b) {
    var keys = {};
    var k;
    for (k in a)
        keys[k] = true;
    for (k in b)
        keys[k] = true;
    for (k in keys) {
        if (text(a[k]) !== text(b[k]))
            return false;
    }
    return true;
}
