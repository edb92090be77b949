.pragma library

// "A form being typed is never overwritten": a list reply refreshes the
// list, but it re-selects and refills the form only when the form holds
// nothing of the user's (not a new record, no unsaved change).

// True when a list reply must leave what the form shows alone.
function holdsForm(isNewMode, isDirty) {
    return isNewMode === true || isDirty === true;
}

// Unset values (undefined, null, "") count as one value, and a number
// equals its text, so a form field bound to a text input is not "changed"
// by the input writing "12" back for 12.
function same(a, b) {
    var aUnset = a === undefined || a === null || a === "";
    var bUnset = b === undefined || b === null || b === "";
    if (aUnset || bUnset)
        return aUnset && bUnset;
    if (a === b)
        return true;
    var aPlain = typeof a === "number" || typeof a === "string" || typeof a === "boolean";
    var bPlain = typeof b === "number" || typeof b === "string" || typeof b === "boolean";
    return aPlain && bPlain && String(a) === String(b);
}

// Shallow compare of two plain objects of form fields: true when any field
// of either differs.
function isDirty(formValues, savedValues) {
    var form = formValues || {};
    var saved = savedValues || {};
    var key;
    for (key in form)
        if (!same(form[key], saved[key]))
            return true;
    for (key in saved)
        if (!(key in form) && !same(undefined, saved[key]))
            return true;
    return false;
}
