.pragma library
.import "ordermoneytext.js" as Money

// Charge lines of an order: how stored charges become lines, how lines are
// recalculated and edited, and how they go back into the order payload.
// Lines are plain objects; every function here returns new objects and
// leaves its arguments alone unless it says otherwise.

var SELLING = "SELLING";
var BUYING = "BUYING";

function isSet(v) {
    return v !== undefined && v !== null && v !== "";
}

function text(v) {
    return isSet(v) ? String(v) : "";
}

function isObject(v) {
    return v !== null && typeof v === "object" && !Array.isArray(v);
}

function copyLine(line) {
    var c = {};
    for (var k in line)
        c[k] = line[k];
    return c;
}

function isCurrency(code, wanted) {
    return text(code).trim().toUpperCase() === wanted;
}

// Shortest number text followed by "%": 10 -> "10%", 5.5 -> "5.5%".
function taxTypeFor(percent) {
    return String(percent) + "%";
}

// Stored charges of an order -> lines of the form. `ctx` carries the form's
// customer (customerId, customerCode, customerName) and defaultUsdRate.
function linesFromStored(charges, ctx) {
    if (!Array.isArray(charges) || charges.length === 0)
        return [];
    var out = [];
    for (var i = 0; i < charges.length; ++i) {
        var el = isObject(charges[i]) ? charges[i] : {};
        var cur = isSet(el.currencyCode) ? String(el.currencyCode) : "VND";
        var rate = Money.nonZero(el.exchangeRate);
        if (rate === undefined)
            rate = isCurrency(cur, "USD") ? Money.numberOrZero(ctx.defaultUsdRate) : 1;
        var qty = Money.nonZero(el.quantity);
        if (qty === undefined)
            qty = 1;
        var price = Money.nonZero(el.unitPrice);
        if (price === undefined)
            price = Money.nonZero(el.amount);
        if (price === undefined)
            price = 0;
        var foreign = Money.nonZero(el.foreignAmount);
        if (foreign === undefined)
            foreign = isCurrency(cur, "VND") ? 0 : Money.round2(qty * price);
        var local = Money.roundVnd(qty * price * rate);
        var vatPercent = Money.nonZero(el.vatPercent);
        if (vatPercent === undefined)
            vatPercent = 0;
        var vat = Money.nonZero(el.vatAmount);
        if (vat === undefined)
            vat = Money.roundVnd(local * vatPercent / 100);
        var total = Money.nonZero(el.totalAmount);
        if (total === undefined)
            total = local + vat;

        var nested = isObject(el.customer) ? el.customer : null;
        var customerId;
        if (isSet(el.customerId))
            customerId = el.customerId;
        else if (nested)
            customerId = text(nested.id);
        else
            customerId = text(ctx.customerId);

        out.push({
            id: isSet(el.id) ? el.id : "c-" + i,
            chargeSide: isSet(el.chargeSide) ? el.chargeSide : SELLING,
            customerId: customerId,
            customerCode: nested ? (text(nested.customerCode) || text(nested.code)) : text(ctx.customerCode),
            customerName: nested ? text(nested.name) : text(ctx.customerName),
            fareCode: text(el.fareCode),
            fareName: text(el.fareName) || text(el.name) || "Cước phí",
            taxType: taxTypeFor(vatPercent),
            currencyCode: cur,
            exchangeRate: rate,
            quantity: qty,
            unit: text(el.unit) || "CHUYEN",
            unitPrice: price,
            foreignAmount: foreign,
            localAmount: local,
            vatPercent: vatPercent,
            vatAmount: vat,
            totalAmount: total,
            notes: text(el.notes)
        });
    }
    return out;
}

// One line -> one element of the payload's `charges`. Derived VND amounts
// stay on the client.
function payloadFromLine(line, formCustomerId, formCurrency) {
    var customerId = null;
    if (isSet(line.customerId))
        customerId = line.customerId;
    else if (isSet(formCustomerId))
        customerId = formCustomerId;
    var qty = Money.nonZero(line.quantity);
    var price = Money.nonZero(line.unitPrice);
    var foreign = Money.nonZero(line.foreignAmount);
    var vatPercent = Money.nonZero(line.vatPercent);
    var rate = Money.nonZero(line.exchangeRate);
    return {
        chargeSide: line.chargeSide,
        customerId: customerId,
        fareCode: text(line.fareCode),
        fareName: text(line.fareName)
                  || (line.chargeSide === SELLING ? "Cước vận tải" : "Chi phí xe"),
        quantity: qty === undefined ? 1 : qty,
        unit: text(line.unit) || "CHUYEN",
        unitPrice: price === undefined ? 0 : price,
        foreignAmount: foreign === undefined ? 0 : foreign,
        vatPercent: vatPercent === undefined ? 0 : vatPercent,
        currencyCode: text(line.currencyCode) || text(formCurrency) || "VND",
        exchangeRate: rate === undefined ? 1 : rate,
        notes: text(line.notes)
    };
}

function payloadFromLines(lines, formCustomerId, formCurrency) {
    var out = [];
    for (var i = 0; i < (lines ? lines.length : 0); ++i)
        out.push(payloadFromLine(lines[i], formCustomerId, formCurrency));
    return out;
}

// Fills the derived fields of `line` in place and returns it; callers pass
// a copy they own.
function recalcCharge(line, defaultUsdRate) {
    var cur = (text(line.currencyCode) || "VND").toUpperCase();
    line.currencyCode = cur;
    var rate = Money.parseNum(line.exchangeRate);
    if (rate === 0)
        rate = cur === "USD" ? Money.parseNum(defaultUsdRate) : 1;
    if (cur === "VND" && rate <= 0)
        rate = 1;
    line.exchangeRate = rate;
    var q = Money.parseNum(line.quantity);
    var p = Money.parseNum(line.unitPrice);
    line.foreignAmount = cur !== "VND" ? Money.round2(q * p) : 0;
    line.localAmount = Money.roundVnd(q * p * rate);
    if ("taxType" in line)
        line.vatPercent = Money.parseTaxRate(line.taxType);
    else
        line.vatPercent = Money.parseNum(line.vatPercent);
    line.vatAmount = Money.roundVnd(line.localAmount * line.vatPercent / 100);
    line.totalAmount = line.localAmount + line.vatAmount;
    return line;
}

// A fresh line for one side. `ctx`: formCustomerId/Code/Name, fareName(code)
// lookup function, now (ms) and random (0..999) for the id.
function newLine(side, ctx) {
    var selling = side === SELLING;
    var fareCode = selling ? "TRG" : "LON";
    var fareName = ctx.fareName ? ctx.fareName(fareCode) : "";
    var now = ctx.now !== undefined ? ctx.now : Date.now();
    var rnd = ctx.random !== undefined ? ctx.random : Math.floor(Math.random() * 1000);
    return {
        id: "c-" + now + "-" + rnd,
        chargeSide: side,
        customerId: selling ? text(ctx.formCustomerId) : "",
        customerCode: selling ? text(ctx.formCustomerCode) : "",
        customerName: selling ? text(ctx.formCustomerName) : "",
        fareCode: fareCode,
        fareName: fareName || (selling ? "TRUCKING CHARGE" : "LIFT ON CHARGE"),
        taxType: "0%",
        currencyCode: "VND",
        exchangeRate: 1,
        quantity: 1,
        unit: "Cont",
        unitPrice: 0,
        foreignAmount: 0,
        localAmount: 0,
        vatPercent: 0,
        vatAmount: 0,
        totalAmount: 0,
        notes: ""
    };
}

// A copy of `line` with one field set, the field's rule applied and the
// amounts recalculated. `ctx`: defaultUsdRate, lookupCustomer(code) -> record
// or null, fareName(code) -> text.
function withField(line, field, value, ctx) {
    var c = copyLine(line);
    switch (field) {
    case "customerCode": {
        var previous = text(line.customerCode).trim().toUpperCase();
        var code = text(value).trim().toUpperCase();
        c.customerCode = code;
        var found = ctx.lookupCustomer ? ctx.lookupCustomer(code) : null;
        if (found) {
            c.customerId = text(found.id);
            c.customerName = text(found.name);
        } else {
            c.customerId = "";
            if (code === "" || code !== previous)
                c.customerName = "";
        }
        break;
    }
    case "fareCode": {
        var fare = text(value).trim().toUpperCase();
        c.fareCode = fare;
        var name = ctx.fareName ? ctx.fareName(fare) : "";
        if (name !== "")
            c.fareName = name;
        break;
    }
    case "taxType": {
        var tax = text(value).trim();
        c.taxType = tax === "" ? "0%" : tax;
        c.vatPercent = Money.parseTaxRate(c.taxType);
        break;
    }
    case "currencyCode": {
        var cur = text(value).trim().toUpperCase() || "VND";
        c.currencyCode = cur;
        c.exchangeRate = cur === "USD" ? Money.parseNum(ctx.defaultUsdRate) : 1;
        break;
    }
    case "exchangeRate":
        // A negative rate makes no sense for money conversion; keep the old one.
        if (Money.parseNum(value) >= 0)
            c.exchangeRate = value;
        break;
    default:
        c[field] = value;
        break;
    }
    return recalcCharge(c, ctx.defaultUsdRate);
}

function totals(lines) {
    var selling = 0;
    var buying = 0;
    for (var i = 0; i < (lines ? lines.length : 0); ++i) {
        var l = lines[i];
        if (!l)
            continue;
        var amount = Money.numberOrZero(l.totalAmount);
        if (l.chargeSide === SELLING)
            selling += amount;
        else if (l.chargeSide === BUYING)
            buying += amount;
    }
    return { selling: selling, buying: buying, profit: selling - buying };
}

function linesOfSide(lines, side) {
    var out = [];
    for (var i = 0; i < (lines ? lines.length : 0); ++i)
        if (lines[i] && lines[i].chargeSide === side)
            out.push(lines[i]);
    return out;
}
