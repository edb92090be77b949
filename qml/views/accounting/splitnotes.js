.pragma library

// Reads the accounting lines that a cash voucher with several lines keeps in
// its notes: the description, then a line feed, the marker and the lines as
// a JSON array. Kept apart so that the statement can use the cash vouchers'
// own reader once both live side by side.

var MARKER = "\n[SPLIT_ACC]:";

// The voucher's lines, or null when the notes hold none that can be read:
// no marker, text after it that is no JSON, JSON that is no array, an empty
// array, or an element that is not a line record (then the whole list is
// unreadable, so an entry is never posted half by lines, half by header).
function readLines(notes) {
    if (typeof notes !== "string")
        return null;
    var at = notes.indexOf(MARKER);
    if (at < 0)
        return null;
    var parsed;
    try {
        parsed = JSON.parse(notes.substring(at + MARKER.length).trim());
    } catch (e) {
        return null;
    }
    if (!Array.isArray(parsed) || parsed.length === 0)
        return null;
    for (var i = 0; i < parsed.length; ++i) {
        var line = parsed[i];
        if (line === null || typeof line !== "object" || Array.isArray(line))
            return null;
    }
    return parsed;
}
