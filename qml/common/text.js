.pragma library

// Text helpers shared by the views. Pure functions. Every text the program
// writes goes through one of two: translate(i18n, key) for the shared
// dictionary labels, tr(isEn, vi, en) for a view's own pair of texts.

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
// `service` (the key itself without one), its {name} slots filled from
// `params` when given. Reading the language here ties a binding that calls
// this to language changes.
function translate(service, key, params) {
    if (service === undefined || service === null)
        return key;
    var language = service.language;
    if (language === undefined)
        return key;
    return params === undefined ? service.t(key) : service.t(key, params);
}
