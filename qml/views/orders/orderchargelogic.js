.pragma library
.import "../../common/value.js" as Value
.import "../../common/money.js" as Money
.import "../../common/text.js" as Texts

// Charge lines of an order: how stored charges become lines, how lines are
// recalculated and edited, and how they go back into the order payload.
// Lines are plain objects; every function here returns new objects and
// leaves its arguments alone unless it says otherwise.

var SELLING = "SELLING";
var BUYING = "BUYING";

function copyLine(line) {
    var c = {};
    for (var k in line)
        c[k] = line[k];
    return c;
}

function isCurrency(code, wanted) {
    return Value.text(code).trim().toUpperCase() === wanted;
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
        var el = Value.isObject(charges[i]) ? charges[i] : {};
        var cur = Value.isSet(el.currencyCode) ? String(el.currencyCode) : "VND";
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

        var nested = Value.isObject(el.customer) ? el.customer : null;
        var customerId;
        if (Value.isSet(el.customerId))
            customerId = el.customerId;
        else if (nested)
            customerId = Value.text(nested.id);
        else
            customerId = Value.text(ctx.customerId);

        out.push({
            id: Value.isSet(el.id) ? el.id : "c-" + i,
            chargeSide: Value.isSet(el.chargeSide) ? el.chargeSide : SELLING,
            customerId: customerId,
            customerCode: nested ? (Value.text(nested.customerCode) || Value.text(nested.code)) : Value.text(ctx.customerCode),
            customerName: nested ? Value.text(nested.name) : Value.text(ctx.customerName),
            fareCode: Value.text(el.fareCode),
            fareName: Value.text(el.fareName) || Value.text(el.name) || "Cước phí",
            taxType: taxTypeFor(vatPercent),
            currencyCode: cur,
            exchangeRate: rate,
            quantity: qty,
            unit: Value.text(el.unit) || "CHUYEN",
            unitPrice: price,
            foreignAmount: foreign,
            localAmount: local,
            vatPercent: vatPercent,
            vatAmount: vat,
            totalAmount: total,
            notes: Value.text(el.notes)
        });
    }
    return out;
}

// One line -> one element of the payload's `charges`. Derived VND amounts
// stay on the client.
function payloadFromLine(line, formCustomerId, formCurrency) {
    var customerId = null;
    if (Value.isSet(line.customerId))
        customerId = line.customerId;
    else if (Value.isSet(formCustomerId))
        customerId = formCustomerId;
    var qty = Money.nonZero(line.quantity);
    var price = Money.nonZero(line.unitPrice);
    var foreign = Money.nonZero(line.foreignAmount);
    var vatPercent = Money.nonZero(line.vatPercent);
    var rate = Money.nonZero(line.exchangeRate);
    return {
        chargeSide: line.chargeSide,
        customerId: customerId,
        fareCode: Value.text(line.fareCode),
        fareName: Value.text(line.fareName)
                  || (line.chargeSide === SELLING ? "Cước vận tải" : "Chi phí xe"),
        quantity: qty === undefined ? 1 : qty,
        unit: Value.text(line.unit) || "CHUYEN",
        unitPrice: price === undefined ? 0 : price,
        foreignAmount: foreign === undefined ? 0 : foreign,
        vatPercent: vatPercent === undefined ? 0 : vatPercent,
        currencyCode: Value.text(line.currencyCode) || Value.text(formCurrency) || "VND",
        exchangeRate: rate === undefined ? 1 : rate,
        notes: Value.text(line.notes)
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
    var cur = (Value.text(line.currencyCode) || "VND").toUpperCase();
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
        customerId: selling ? Value.text(ctx.formCustomerId) : "",
        customerCode: selling ? Value.text(ctx.formCustomerCode) : "",
        customerName: selling ? Value.text(ctx.formCustomerName) : "",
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
// The numeric fields a cell writes; a text there is one the money reader
// refused.
var NUMERIC_FIELDS = ["quantity", "unitPrice", "exchangeRate"];

// Whether `field` of `line` holds dong, which have no fraction: the price
// of a VND line (a line without a currency is one).
function dongField(line, field) {
    var cur = Value.isObject(line) ? Value.text(line.currencyCode).trim() : "";
    return field === "unitPrice" && (cur === "" || isCurrency(cur, "VND"));
}

// Why a committed value cannot go into `line` ("" when it can): the money
// reader's refusal, in the interface language.
function fieldProblem(field, value, isEn, line) {
    if (NUMERIC_FIELDS.indexOf(field) < 0 || typeof value === "number")
        return "";
    return Money.amountProblem(value, isEn, dongField(line, field));
}

// A value the money reader refuses leaves the field as it was. Where that
// leaves the field at 0 (a new line's rate), the line is marked (`refused`:
// field -> the text): no save stores it as if 0 had been typed. A readable
// value of the field clears the mark.
function withField(line, field, value, ctx) {
    var c = copyLine(line);
    if (NUMERIC_FIELDS.indexOf(field) >= 0) {
        var refusedNow = typeof value !== "number" && Money.readAmount(value).refusal !== "empty"
                && fieldProblem(field, value, false, line) !== "";
        var marks = {};
        var old = Value.isObject(line.refused) ? line.refused : {};
        for (var f in old) {
            if (f !== field)
                marks[f] = old[f];
        }
        if (refusedNow && Money.numberOrZero(line[field]) === 0)
            marks[field] = Value.text(value);
        if (Object.keys(marks).length > 0)
            c.refused = marks;
        else
            delete c.refused;
        if (refusedNow)
            return recalcCharge(c, ctx.defaultUsdRate);
    }
    switch (field) {
    case "customerCode": {
        var previous = Value.text(line.customerCode).trim().toUpperCase();
        var code = Value.text(value).trim().toUpperCase();
        c.customerCode = code;
        var found = ctx.lookupCustomer ? ctx.lookupCustomer(code) : null;
        if (found) {
            c.customerId = Value.text(found.id);
            c.customerName = Value.text(found.name);
        } else {
            c.customerId = "";
            if (code === "" || code !== previous)
                c.customerName = "";
        }
        break;
    }
    case "fareCode": {
        var fare = Value.text(value).trim().toUpperCase();
        c.fareCode = fare;
        var name = ctx.fareName ? ctx.fareName(fare) : "";
        if (name !== "")
            c.fareName = name;
        break;
    }
    case "taxType": {
        var tax = Value.text(value).trim();
        c.taxType = tax === "" ? "0%" : tax;
        c.vatPercent = Money.parseTaxRate(c.taxType);
        break;
    }
    case "currencyCode": {
        var cur = Value.text(value).trim().toUpperCase() || "VND";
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

// Why lines cannot be saved: the first refused amount a line holds, in the
// interface language; "" when none does.
function refusedProblem(lines, isEn) {
    for (var i = 0; i < (lines ? lines.length : 0); ++i) {
        var l = lines[i];
        if (!l || !Value.isObject(l.refused))
            continue;
        for (var f in l.refused) {
            var why = Money.amountProblem(l.refused[f], isEn, dongField(l, f));
            var name = Value.text(l.fareName) || Value.text(l.fareCode);
            return (Texts.tr(isEn, "Dòng phí \"" + name + "\": ", "Charge line \"" + name + "\": ")) + why;
        }
    }
    return "";
}

// Sums of `field` over the lines, per currency: [{currency, sum}] in the
// order the currencies first appear. With `foreignOnly`, VND lines are left
// out (their foreign amount is none).
function sumsByCurrency(lines, field, foreignOnly) {
    var out = [];
    var at = {};
    for (var i = 0; i < (lines ? lines.length : 0); ++i) {
        var l = lines[i];
        if (!l)
            continue;
        var cur = (Value.text(l.currencyCode).trim() || "VND").toUpperCase();
        if (foreignOnly && cur === "VND")
            continue;
        if (at[cur] === undefined) {
            at[cur] = out.length;
            out.push({ currency: cur, sum: 0 });
        }
        out[at[cur]].sum += Money.numberOrZero(l[field]);
    }
    return out;
}

// The footer text of a column of amounts in the lines' own currencies: the
// sum alone when one currency (or none) is used, else one "sum CUR" line per
// currency; amounts of different currencies are never added.
function currencySumText(lines, field, decimals, foreignOnly) {
    var sums = sumsByCurrency(lines, field, foreignOnly);
    if (sums.length === 0)
        return Money.formatNum(0, decimals);
    if (sums.length === 1)
        return Money.formatNum(sums[0].sum, decimals);
    return sums.map(function (s) { return Money.formatNum(s.sum, decimals) + " " + s.currency; }).join("\n");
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
