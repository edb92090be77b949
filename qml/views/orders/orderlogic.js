.pragma library
.import "../../common/value.js" as Value
.import "../../common/money.js" as Money
.import "../../common/dates.js" as Dates
.import "orderchargelogic.js" as Charges
.import "chargepayload.js" as ChargePayload
.import "chargecells.js" as Cells
.import "orderpacking.js" as Packing

// The work order as the form holds it: reading a stored order into form
// values, new order numbers, and the save payload. The route tags and the
// packed cargo text inside its fields are read and written in
// orderpacking.js; the truck a plate names in ordervehicle.js.

// Where an order without any loading place is picked up by default.
var DEFAULT_PICKUP_PLACE = "KCN Sóng Thần, Dĩ An, Bình Dương";

var FORM_FIELDS = [
    "formOrderNo", "formOrderDate", "formCustomerId", "formCustomerCode", "formCustomerName",
    "formTruckId", "formTruckPlate", "formDriverName", "formDriverPhone", "formStatus",
    "formCurrency", "formExchangeRate", "formNotes", "formDepotPickup", "formPickupLocation",
    "formDeliveryLocation", "formDepotDrop", "formContainerType", "formContainerNo",
    "formSealNo", "formShippingLine", "formWeight", "formCargoDescription"
];

function pad(n, width) {
    var s = String(n);
    while (s.length < width)
        s = "0" + s;
    return s;
}

// Local calendar date as yyyy-MM-dd.
function dateText(d) {
    return d.getFullYear() + "-" + pad(d.getMonth() + 1, 2) + "-" + pad(d.getDate(), 2);
}

// "SWO" + yy + MM + a sequence of at least three digits: the loaded count
// plus one, or one more than the highest sequence of this month among
// `numbers` when that is higher. The list is capped by the fetch, so the
// count alone would hand the same number out again once the backend holds
// more orders than one list brings.
function nextOrderNumber(d, loadedCount, numbers) {
    var prefix = "SWO" + pad(d.getFullYear() % 100, 2) + pad(d.getMonth() + 1, 2);
    var next = loadedCount + 1;
    var list = numbers ? numbers : [];
    for (var i = 0; i < list.length; ++i) {
        var no = Value.text(list[i]).trim().toUpperCase();
        if (no.length < prefix.length + 3 || no.indexOf(prefix) !== 0)
            continue;
        var digits = no.substring(prefix.length);
        if (!/^[0-9]+$/.test(digits))
            continue;
        var seq = parseInt(digits, 10);
        if (seq + 1 > next)
            next = seq + 1;
    }
    return prefix + pad(next, 3);
}

// The order numbers of loaded records (orderNo, else orderCode).
function orderNumbersOf(orders) {
    var out = [];
    for (var i = 0; i < (orders ? orders.length : 0); ++i) {
        var o = orders[i];
        if (Value.isObject(o))
            out.push(Value.text(o.orderNo) || Value.text(o.orderCode));
    }
    return out;
}

// ---- Form values ------------------------------------------------------

// Form values for a stored order. `defaultUsdRate` feeds the charge lines.
function formFromOrder(ord, today, defaultUsdRate) {
    var o = Value.isObject(ord) ? ord : {};
    var customer = Value.isObject(o.customer) ? o.customer : null;
    var truck = Value.isObject(o.truck) ? o.truck : null;
    var f = {};
    f.formOrderNo = Value.text(o.orderNo) || Value.text(o.orderCode);
    // An order stored with a typed date ("20/12/2026") shows it as a day.
    var date = Dates.isoDay(o.orderDate);
    if (date === "")
        date = Value.text(o.orderDate).substring(0, 10);
    f.formOrderDate = date !== "" ? date : today;
    f.formCustomerId = Value.text(o.customerId) || (customer ? Value.text(customer.id) : "");
    f.formCustomerCode = customer ? (Value.text(customer.customerCode) || Value.text(customer.code)) : "";
    f.formCustomerName = customer ? Value.text(customer.name) : Value.text(o.customerName);
    f.formTruckId = Value.text(o.truckId) || (truck ? Value.text(truck.id) : "");
    f.formTruckPlate = truck ? Value.text(truck.plateNumber) : Value.text(o.plateNumber);
    f.formDriverName = Value.text(o.driverName) || (truck ? Value.text(truck.driverName) : "");
    f.formDriverPhone = Value.text(o.driverPhone) || (truck ? Value.text(truck.driverPhone) : "");
    f.formStatus = Value.text(o.status) || "PENDING";
    f.formCurrency = Value.text(o.currencyCode) || "VND";
    var rate = Money.nonZero(o.exchangeRate);
    f.formExchangeRate = rate === undefined ? 1 : rate;
    f.formNotes = Value.text(o.notes);

    var pickup = Packing.splitPickup(Value.text(o.pickupLocation) || Value.text(o.origin) || DEFAULT_PICKUP_PLACE);
    f.formDepotPickup = pickup.depot;
    f.formPickupLocation = pickup.place;
    var delivery = Packing.splitDelivery(Value.text(o.deliveryLocation) || Value.text(o.destination));
    f.formDeliveryLocation = delivery.place;
    f.formDepotDrop = delivery.depot;

    f.formCargoDescription = Value.text(o.cargoDescription);
    var cargo = Packing.parseCargo(f.formCargoDescription);
    f.formContainerType = cargo.containerType;
    f.formContainerNo = cargo.containerNo;
    f.formSealNo = cargo.sealNo;
    f.formShippingLine = cargo.shippingLine;
    f.formWeight = cargo.weight;

    f.chargesList = ChargePayload.linesFromStored(o.charges, {
        customerId: f.formCustomerId,
        customerCode: f.formCustomerCode,
        customerName: f.formCustomerName,
        defaultUsdRate: defaultUsdRate
    });
    return f;
}

// Form values for a new order; `numbers` are the order numbers already
// taken (see nextOrderNumber).
function newOrderForm(now, loadedCount, numbers) {
    var f = {};
    for (var i = 0; i < FORM_FIELDS.length; ++i)
        f[FORM_FIELDS[i]] = "";
    f.formOrderNo = nextOrderNumber(now, loadedCount, numbers);
    f.formOrderDate = dateText(now);
    f.formStatus = "PENDING";
    f.formCurrency = "VND";
    f.formExchangeRate = 1;
    f.chargesList = [];
    return f;
}

// ---- Save -------------------------------------------------------------

// Checks the form and builds the order payload. `form` holds the form
// properties by name. Returns {ok: false} when the order number or either
// place is blank, {ok: false, message} (in the language `isEn` names) when
// the order date is not a day or a charge line holds a refused amount, else
// {ok: true, payload} with the date as yyyy-MM-dd.
function buildOrderPayload(form, lines, isEn) {
    var orderNo = Value.text(form.formOrderNo).trim().toUpperCase();
    if (orderNo === "")
        return { ok: false };
    if (Value.text(form.formPickupLocation).trim() === "" || Value.text(form.formDeliveryLocation).trim() === "")
        return { ok: false };
    var orderDate = Dates.isoDay(form.formOrderDate);
    if (orderDate === "")
        return { ok: false, field: "formOrderDate", message: Dates.dayProblem(form.formOrderDate, isEn === true) };
    var refused = Charges.refusedProblem(lines, isEn === true);
    if (refused !== "")
        return { ok: false, field: "charges", message: refused };
    var rate = Number(form.formExchangeRate);
    if (isNaN(rate) || rate === 0)
        rate = 1;
    var payload = {
        orderNo: orderNo,
        customerId: Value.isSet(form.formCustomerId) ? form.formCustomerId : null,
        truckId: Value.isSet(form.formTruckId) ? form.formTruckId : null,
        status: form.formStatus,
        orderDate: orderDate,
        pickupLocation: Packing.composePickup(form.formDepotPickup, form.formPickupLocation),
        deliveryLocation: Packing.composeDelivery(form.formDeliveryLocation, form.formDepotDrop),
        cargoDescription: Packing.composeCargo({
            containerType: form.formContainerType,
            containerNo: form.formContainerNo,
            sealNo: form.formSealNo,
            shippingLine: form.formShippingLine,
            weight: form.formWeight
        }, form.formCargoDescription),
        currencyCode: form.formCurrency,
        exchangeRate: rate,
        notes: Value.text(form.formNotes).trim(),
        charges: ChargePayload.payloadFromLines(lines, form.formCustomerId, form.formCurrency)
    };
    return { ok: true, payload: payload };
}

// ---- Form session ----------------------------------------------------------

// The charge lines a save holds (`charges`), with each cell typed but not
// committed (`drafts`: "lineId/field" -> { lineId, field, key, text }) taken
// as committed.
function chargesWithDrafts(fields, ctx) {
    var lines = Array.isArray(fields.charges) ? fields.charges.slice() : [];
    var drafts = Value.isObject(fields.drafts) ? fields.drafts : {};
    for (var k in drafts) {
        var d = drafts[k];
        if (!Value.isObject(d))
            continue;
        for (var i = 0; i < lines.length; ++i) {
            if (lines[i] && String(lines[i].id) === String(d.lineId))
                lines[i] = Charges.withField(lines[i], d.field, Cells.commitValue(d.key, Value.text(d.text), lines[i]), ctx);
        }
    }
    return lines;
}
