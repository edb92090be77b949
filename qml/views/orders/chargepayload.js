.pragma library
.import "../../common/value.js" as Value
.import "../../common/money.js" as Money
.import "orderchargelogic.js" as Charges

// Charge lines to and from the order record: the stored charges read as
// lines of the form, and the lines written back as the payload's charges.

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
            rate = Charges.isCurrency(cur, "USD") ? Money.numberOrZero(ctx.defaultUsdRate) : 1;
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
            foreign = Charges.isCurrency(cur, "VND") ? 0 : Money.round2(qty * price);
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
            chargeSide: Value.isSet(el.chargeSide) ? el.chargeSide : Charges.SELLING,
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
                  || (line.chargeSide === Charges.SELLING ? "Cước vận tải" : "Chi phí xe"),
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
