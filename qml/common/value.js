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
