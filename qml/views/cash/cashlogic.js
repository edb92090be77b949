.pragma library
.import "../../common/money.js" as Money
.import "../../common/value.js" as Value
.import "../../common/text.js" as Texts

// Cash vouchers as the backend holds them and as the view shows them: the
// row built from each record, the debit/credit lines a voucher keeps in its
// notes, the chart of accounts and the list search. Pure functions.

var SPLIT_MARKER = "\n[SPLIT_ACC]:";
var CASH_ACCOUNT = "11111";
var LINE_FIELDS = ["debitCode", "debitName", "creditCode", "creditName", "amount"];

function has(map, key) {
    return map !== null && map !== undefined && Object.prototype.hasOwnProperty.call(map, key);
}

// A record number: a number or plain number text that is finite, else NaN.
// "1e999" and "Infinity" are not amounts.
function recordNumber(v) {
    if (v === undefined || v === null)
        return NaN;
    var n = Money.numericValue(v);
    return isFinite(n) ? n : NaN;
}

// A typed amount: parseNum, where a value too large to be finite reads 0.
function amountValue(text) {
    var n = Money.parseNum(text);
    return isFinite(n) ? n : 0;
}

// ---- Chart of accounts -------------------------------------------------

// Code to name; elements without a code are skipped, a later code wins.
function buildAccountMap(accounts) {
    var map = {};
    var list = accounts || [];
    for (var i = 0; i < list.length; ++i) {
        var a = list[i];
        if (!Value.isObject(a) || !Value.isSet(a.code))
            continue;
        map[String(a.code)] = Value.text(a.name);
    }
    return map;
}

function lookupAccountName(map, code) {
    var c = Value.text(code).trim();
    if (c === "" || !has(map, c))
        return "";
    return Value.text(map[c]);
}

// ---- Accounting lines --------------------------------------------------

function makeLine(debitCode, creditCode, map, amount) {
    return {
        debitCode: debitCode,
        debitName: lookupAccountName(map, debitCode),
        creditCode: creditCode,
        creditName: lookupAccountName(map, creditCode),
        amount: amount === undefined ? "" : amount
    };
}

// The one line a new voucher starts with.
function defaultLine(voucherType, map) {
    return voucherType === "RECEIPT" ? makeLine(CASH_ACCOUNT, "1311", map) : makeLine("64279", CASH_ACCOUNT, map);
}

// A line added by hand carries the cash account on the cash side only.
function addedLine(voucherType, map) {
    return voucherType === "RECEIPT" ? makeLine(CASH_ACCOUNT, "", map) : makeLine("", CASH_ACCOUNT, map);
}

function copyLine(line) {
    var out = {};
    if (Value.isObject(line)) {
        for (var k in line)
            out[k] = line[k];
    }
    return out;
}

function copyLines(lines) {
    return (lines || []).map(copyLine);
}

// Copies with the empty names of set codes filled from the chart.
function fillLineNames(lines, map) {
    return copyLines(lines).map(function (line) {
        if (Value.text(line.debitCode) !== "" && Value.text(line.debitName) === "")
            line.debitName = lookupAccountName(map, line.debitCode);
        if (Value.text(line.creditCode) !== "" && Value.text(line.creditName) === "")
            line.creditName = lookupAccountName(map, line.creditCode);
        return line;
    });
}

// The five roles of the lines editor's model: every member as text.
function lineModelRow(line) {
    var row = {};
    for (var i = 0; i < LINE_FIELDS.length; ++i)
        row[LINE_FIELDS[i]] = Value.text(line ? line[LINE_FIELDS[i]] : "");
    return row;
}

// ---- Split notes -------------------------------------------------------

// A line's members in the order the notes keep them: the five of the
// editor first, then any other in its own order. A line held by the form
// session comes back with its members sorted by name.
function notesLine(line) {
    var out = {};
    if (!Value.isObject(line))
        return line;
    for (var i = 0; i < LINE_FIELDS.length; ++i) {
        if (has(line, LINE_FIELDS[i]))
            out[LINE_FIELDS[i]] = line[LINE_FIELDS[i]];
    }
    for (var k in line) {
        if (!has(out, k))
            out[k] = line[k];
    }
    return out;
}

// The description, then, for more than one line, the marker and every line
// as compact JSON (non-ASCII kept as it is).
function writeSplitNotes(description, lines) {
    var desc = Value.text(description).trim();
    if (!lines || lines.length <= 1)
        return desc;
    return desc + SPLIT_MARKER + JSON.stringify(lines.map(notesLine));
}

// The lines kept in the notes after the marker: the objects of the JSON
// array there, empty when there is no marker or no readable array. Only
// objects are lines: anything else in the array could not be shown or
// edited as one. The income statement posts by the same reading.
function splitLines(rawNotes) {
    var notes = Value.text(rawNotes);
    var at = notes.indexOf(SPLIT_MARKER);
    if (at < 0)
        return [];
    try {
        var parsed = JSON.parse(notes.substring(at + SPLIT_MARKER.length).trim());
        return Array.isArray(parsed) ? parsed.filter(Value.isObject) : [];
    } catch (e) {
        return [];
    }
}

// {desc, lines}: lines read from the notes when they hold a JSON array with
// at least one object; else one line from the record's own members.
function parseNotesAndLines(rawNotes, dCode, dName, cCode, cName, amtNum, map) {
    var notes = Value.text(rawNotes);
    var at = notes.indexOf(SPLIT_MARKER);
    var desc = at >= 0 ? notes.substring(0, at).trim() : notes;
    var lines = splitLines(notes);
    if (lines.length === 0) {
        var amount = recordNumber(amtNum);
        lines = [{
            debitCode: Value.text(dCode),
            debitName: Value.text(dName) !== "" ? Value.text(dName) : lookupAccountName(map, dCode),
            creditCode: Value.text(cCode),
            creditName: Value.text(cName) !== "" ? Value.text(cName) : lookupAccountName(map, cCode),
            amount: amount > 0 ? Money.formatNum(amount) : ""
        }];
    }
    return { desc: desc, lines: lines };
}

// ---- Search ------------------------------------------------------------

// The row members the search box looks in (the list's proxy).
var SEARCH_KEYS = ["voucherNo", "partnerCode", "partner", "amount", "desc"];

function tableColumns(isEn) {
    return [
        { key: "voucherNo", title: Texts.tr(isEn, "MÃ PHIẾU", "VOUCHER NO"), width: 120 },
        { key: "typeName", title: Texts.tr(isEn, "LOẠI PHIẾU", "TYPE"), width: 96 },
        { key: "amount", title: Texts.tr(isEn, "SỐ TIỀN", "AMOUNT"), width: 115 },
        { key: "partnerCode", title: Texts.tr(isEn, "MÃ ĐT", "CODE"), width: 80 },
        { key: "partner", title: Texts.tr(isEn, "ĐỐI TÁC", "PARTNER"), width: 160, fillWidth: true },
        { key: "date", title: Texts.tr(isEn, "NGÀY LẬP", "DATE"), width: 90 }
    ];
}
