.pragma library

// Text helpers shared by the views. Pure functions.

// The text of the current language: the English one when the interface is
// in English and it is given, else the Vietnamese one.
function tr(isEn, vi, en) {
    return isEn && en !== undefined && en !== null ? en : vi;
}

// Any value as trimmed text; unset values give "".
function trimmed(v) {
    return v === undefined || v === null ? "" : String(v).trim();
}

// The set parts joined by `separator`: unset and blank parts are left out.
function joinSet(parts, separator) {
    var out = [];
    for (var i = 0; i < (parts ? parts.length : 0); ++i) {
        var t = trimmed(parts[i]);
        if (t !== "")
            out.push(t);
    }
    return out.join(separator === undefined ? ", " : separator);
}

// Lower case without Vietnamese marks ("Đà Nẵng" -> "da nang"), for
// comparing what a user typed with stored text.
function fold(v) {
    return trimmed(v).normalize("NFD").replace(/[\u0300-\u036f]/g, "")
        .replace(/[đĐ]/g, "d").toLowerCase();
}

// The value, or `placeholder` ("—" when not given) when it is unset.
function orPlaceholder(v, placeholder) {
    var t = trimmed(v);
    return t !== "" ? t : (placeholder === undefined ? "\u2014" : placeholder);
}

// The text of `key` in the interface language of the translation service
// `service` (the key itself without one). Reading the language here ties a
// binding that calls this to language changes.
function translate(service, key) {
    if (service === undefined || service === null)
        return key;
    var language = service.language;
    return language === undefined ? key : service.t(key);
}
