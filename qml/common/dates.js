.pragma library
.import VeskVaroravudERP.Core 1.0 as Core
.import "text.js" as Texts

// Days typed by users, read by the program's one date reader (DateText, in
// C++, which the tables use as well): yyyy-MM-dd, dd/MM/yyyy, d/M/yyyy, and
// a backend's ISO date-time. Pure functions.

function read(text) {
    return Core.DateText.readDay(text === undefined || text === null ? "" : String(text));
}

// The day as yyyy-MM-dd; "" when the text is not a day.
function isoDay(text) {
    var r = read(text);
    return r.ok ? r.iso : "";
}

// Why the text is not a day, in the interface language; "" when it is one.
function dayProblem(text, isEn) {
    var r = read(text);
    var shown = Texts.trimmed(text);
    switch (r.refusal) {
    case "":
        return "";
    case "empty":
        return Texts.tr(isEn, "Vui lòng nhập ngày (dd/MM/yyyy hoặc yyyy-MM-dd).",
                        "Please enter a date (dd/MM/yyyy or yyyy-MM-dd).");
    case "noSuchDay":
        return Texts.tr(isEn, "Ngày \"" + shown + "\" không có trên lịch.",
                        "\"" + shown + "\" is not a day of the calendar.");
    default:
        return Texts.tr(isEn, "\"" + shown + "\" không phải là ngày: hãy nhập dd/MM/yyyy hoặc yyyy-MM-dd.",
                        "\"" + shown + "\" is not a date: type dd/MM/yyyy or yyyy-MM-dd.");
    }
}
