.pragma library
.import "../../common/value.js" as Value
.import "../../common/money.js" as Money
.import "orderchargelogic.js" as Charges

// The fourteen cells of a charge row: how each looks, what it shows of a
// line and what a commit of its text writes back. One cell component draws
// every entry; the row walks this table in column order.

// tone: the Theme role of the cell's text ("" for the grid's side colour).
// kind: "input" (edited, commits on Return, Tab or focus loss), "currency"
// (the VND/USD toggle) or "amount" (derived figure, read only).
var CELLS = [
    { key: "custCode", kind: "input", name: "rowCustCodeInput", field: "customerCode",
      align: "left", tone: "primaryHover", bold: true, left: 3, right: 3, placeholder: "Code..." },
    { key: "custName", kind: "input", name: "rowCustNameInput", field: "customerName",
      align: "left", tone: "text", left: 3, right: 3 },
    { key: "fare", kind: "input", name: "rowFareCodeInput", field: "fareCode",
      align: "left", tone: "primaryDeep", bold: true, left: 3, right: 3 },
    { key: "fareName", kind: "input", name: "rowFareNameInput", field: "fareName",
      align: "left", tone: "textStrong", left: 3, right: 3 },
    { key: "taxType", kind: "input", name: "rowTaxTypeInput", field: "taxType",
      align: "center", tone: "text", left: 2, right: 2 },
    { key: "curr", kind: "currency", name: "currencyBadge", field: "currencyCode" },
    { key: "exRate", kind: "input", name: "rowExRateInput", field: "exchangeRate",
      align: "right", tone: "text", left: 2, right: 4 },
    { key: "unit", kind: "input", name: "rowUnitInput", field: "unit",
      align: "center", tone: "textSubtle", left: 2, right: 2 },
    { key: "qty", kind: "input", name: "rowQtyInput", field: "quantity",
      align: "center", tone: "text", left: 2, right: 2 },
    { key: "rate", kind: "input", name: "rowRateInput", field: "unitPrice",
      align: "right", tone: "textStrong", bold: true, left: 2, right: 4 },
    { key: "foreign", kind: "amount", name: "rowForeignText", tone: "primaryHover", right: 4 },
    { key: "local", kind: "amount", name: "rowLocalText", tone: "text", right: 4 },
    { key: "vat", kind: "amount", name: "rowVatText", tone: "textSubtle", right: 4 },
    // The total takes the grid's side colour.
    { key: "total", kind: "amount", name: "rowTotalText", tone: "", bold: true, right: 6 }
];

function indexOf(key) {
    for (var i = 0; i < CELLS.length; ++i) {
        if (CELLS[i].key === key)
            return i;
    }
    return -1;
}

// Neighbour of an input cell in the keyboard chain (step -1 or +1): the
// next input cell that way, skipping the currency toggle and the figures;
// "" at either end.
function neighbour(key, step) {
    for (var i = indexOf(key) + step; i >= 0 && i < CELLS.length; i += step) {
        if (CELLS[i].kind === "input")
            return CELLS[i].key;
    }
    return "";
}

// Currency codes are compared without regard to case, as the line rules do.
function isUsd(line) {
    return line ? Value.text(line.currencyCode).trim().toUpperCase() === "USD" : false;
}

// The text a cell shows for `line` (undefined while the row has none).
// `preview` is what a code cell put into its name cell while typing.
function cellText(key, line, preview) {
    switch (key) {
    case "custName":
        return preview !== undefined ? preview : (line ? Value.text(line.customerName) : "");
    case "fareName":
        return preview !== undefined ? preview : (line ? Value.text(line.fareName) : "");
    case "unit":
        return line && Value.text(line.unit) !== "" ? Value.text(line.unit) : "Cont";
    case "curr":
        return line && Value.text(line.currencyCode) !== "" ? Value.text(line.currencyCode) : "VND";
    case "foreign":
        return line && isUsd(line) ? Money.formatNum(line.foreignAmount, 2) : "0.00";
    }
    if (!line)
        return "";
    switch (key) {
    case "custCode": return Value.text(line.customerCode);
    case "fare": return Value.text(line.fareCode);
    case "taxType":
        return Value.text(line.taxType) !== "" ? Value.text(line.taxType) : String(Money.numberOrZero(line.vatPercent)) + "%";
    case "exRate": {
        var r = Money.numberOrZero(line.exchangeRate);
        return Money.formatNum(r === 0 ? 1 : r);
    }
    case "qty": {
        var q = Money.numberOrZero(line.quantity);
        return String(q === 0 ? 1 : q);
    }
    case "rate": return Money.formatNum(line.unitPrice);
    case "local": return Money.formatNum(line.localAmount);
    case "vat": return Money.formatNum(line.vatAmount);
    case "total": return Money.formatNum(line.totalAmount);
    }
    return "";
}

// The value a commit of `text` in cell `key` writes into the line's field.
// A rate of 0 or empty is passed on: the line rules give a USD line the
// order's USD rate and a VND line 1. A quantity of 0 or empty counts 1.
// Text the money reader refuses is passed on as it is, for the form to
// refuse with its reason (Charges.fieldProblem); so is a fraction typed
// as the price of a VND `line`.
function commitValue(key, text, line) {
    switch (key) {
    case "exRate":
    case "rate":
    case "qty": {
        var r = Money.readAmount(text, key === "rate" && Charges.dongField(line, "unitPrice"));
        if (!r.ok && r.refusal !== "empty")
            return String(text);
        var n = r.ok ? r.value : 0;
        return key === "qty" && n === 0 ? 1 : n;
    }
    }
    return text;
}

// The lines of a grid keyed for its rows: each key is the type and value of
// the line id with a repeat count, so rows are kept by line. { keys, map }.
function keyedLines(lines) {
    var keys = [];
    var map = {};
    var seen = {};
    for (var i = 0; i < lines.length; ++i) {
        var id = lines[i] ? lines[i].id : undefined;
        var base = (typeof id) + ":" + String(id);
        var n = seen[base] || 0;
        seen[base] = n + 1;
        var key = base + "#" + n;
        keys.push(key);
        map[key] = lines[i];
    }
    return { keys: keys, map: map };
}

// One line in two readings: the same members with the same values.
function sameLine(a, b) {
    if (a === b)
        return true;
    if (!a || !b)
        return false;
    return JSON.stringify(a) === JSON.stringify(b);
}
