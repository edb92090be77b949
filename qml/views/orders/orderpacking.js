.pragma library
.import "../../common/value.js" as Value

// What rides inside ordinary order fields: the empty-container depots as
// tags in the pickup and delivery places, and the container values packed
// into the cargo text.

var PICKUP_TAG_LABEL = "[Lấy rỗng: ";
var RETURN_TAG_LABEL = " [Trả rỗng: ";

var PICKUP_TAG = /\[lấy rỗng:\s*([^\]]+)\]/i;
var RETURN_TAG = /\[trả rỗng:\s*([^\]]+)\]/i;

var TYPE_PREFIXES = ["20'", "40'", "45'", "cont", "xe"];

// ---- Route tags -------------------------------------------------------

function splitTag(raw, pattern) {
    var m = pattern.exec(raw);
    if (!m)
        return { depot: "", place: raw };
    var rest = raw.substring(0, m.index) + raw.substring(m.index + m[0].length);
    return { depot: m[1].trim(), place: rest.trim() };
}

function splitPickup(raw) {
    return splitTag(Value.text(raw), PICKUP_TAG);
}

function splitDelivery(raw) {
    return splitTag(Value.text(raw), RETURN_TAG);
}

function composePickup(depot, place) {
    var p = Value.text(place).trim();
    var d = Value.text(depot).trim();
    return d !== "" ? PICKUP_TAG_LABEL + d + "] " + p : p;
}

function composeDelivery(place, depot) {
    var p = Value.text(place).trim();
    var d = Value.text(depot).trim();
    return d !== "" ? p + RETURN_TAG_LABEL + d + "]" : p;
}

// ---- Packed cargo text ------------------------------------------------

function isTypePiece(piece) {
    var lower = piece.toLowerCase();
    if (lower.indexOf("cont:") === 0)
        return false;
    for (var i = 0; i < TYPE_PREFIXES.length; ++i)
        if (lower.indexOf(TYPE_PREFIXES[i]) === 0)
            return true;
    return false;
}

function labelOf(piece) {
    var lower = piece.toLowerCase();
    if (lower.indexOf("cont:") >= 0)
        return "containerNo";
    if (lower.indexOf("seal:") >= 0)
        return "sealNo";
    if (lower.indexOf("hãng tàu:") >= 0)
        return "shippingLine";
    if (lower.indexOf("tl:") >= 0)
        return "weight";
    return "";
}

// Reads the five container values out of a packed cargo text; `free` lists
// the non-empty pieces that are none of them (a free description).
function parseCargo(raw) {
    var r = { containerType: "", containerNo: "", sealNo: "", shippingLine: "", weight: "", free: [] };
    var s = Value.text(raw);
    if (s === "")
        return r;
    var pieces = s.split("|");
    for (var i = 0; i < pieces.length; ++i) {
        var piece = pieces[i].trim();
        if (piece === "")
            continue;
        if (isTypePiece(piece)) {
            r.containerType = piece;
            continue;
        }
        var label = labelOf(piece);
        if (label !== "")
            r[label] = piece.substring(piece.indexOf(":") + 1).trim();
        else
            r.free.push(piece);
    }
    return r;
}

// Type first (unchanged), then each non-blank labelled value. The free
// description pieces of the stored text follow, so a description typed
// elsewhere survives a save while a text this form composed never grows.
function composeCargo(v, storedCargo) {
    var out = v.containerType === undefined || v.containerType === null ? "" : String(v.containerType);
    var parts = [[" | Cont: ", v.containerNo], [" | Seal: ", v.sealNo],
                 [" | Hãng tàu: ", v.shippingLine], [" | TL: ", v.weight]];
    for (var i = 0; i < parts.length; ++i) {
        var value = Value.text(parts[i][1]).trim();
        if (value !== "")
            out += parts[i][0] + value;
    }
    var free = parseCargo(storedCargo).free.join(" | ");
    if (free !== "")
        out = out === "" ? free : out + " | " + free;
    return out;
}
