.pragma library
.import "../../common/value.js" as Value
.import "../../common/money.js" as Money
.import "../../common/text.js" as Texts

// One charge line of an order: a new line, a field edited with its rule,
// the amounts recalculated, and the refusals a line holds. The record's
// charges are read and written in chargepayload.js, summed in chargesums.js.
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
