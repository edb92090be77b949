.pragma library
.import "../../common/value.js" as Value
.import "../../common/money.js" as Money
.import "../../common/dates.js" as Dates
.import "orderchargelogic.js" as Charges
.import "chargecells.js" as Cells
.import "../../common/text.js" as Texts

// The work order as the form holds it: reading a stored order into form
// values, the route tags and packed cargo text that ride inside ordinary
// order fields, new order numbers, and the save payload.

var PICKUP_TAG_LABEL = "[Lấy rỗng: ";
var RETURN_TAG_LABEL = " [Trả rỗng: ";
// Where an order without any loading place is picked up by default.
var DEFAULT_PICKUP_PLACE = "KCN Sóng Thần, Dĩ An, Bình Dương";

var PICKUP_TAG = /\[lấy rỗng:\s*([^\]]+)\]/i;
var RETURN_TAG = /\[trả rỗng:\s*([^\]]+)\]/i;

var TYPE_PREFIXES = ["20'", "40'", "45'", "cont", "xe"];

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

// A plate as it is compared: letter case, blanks and the separators "-"
// and "." do not count ("51D 678.90" is "51D-678.90").
function plateKey(plate) {
    return Value.text(plate).replace(/[\s.\-]+/g, "").toLowerCase();
}

// The fleet truck whose plate is `plate` by plateKey; null when none
// matches or the plate is blank.
function truckForPlate(trucks, plate) {
    var key = plateKey(plate);
    if (key === "")
        return null;
    for (var i = 0; i < (trucks ? trucks.length : 0); ++i) {
        var t = trucks[i];
        if (Value.isObject(t) && plateKey(t.plateNumber) === key)
            return t;
    }
    return null;
}

function findTruck(trucks, id) {
    if (Value.text(id) === "")
        return null;
    for (var i = 0; i < (trucks ? trucks.length : 0); ++i) {
        if (Value.isObject(trucks[i]) && Value.text(trucks[i].id) === Value.text(id))
            return trucks[i];
    }
    return null;
}

// What a typed plate does to the vehicle fields: {truckId, driverName,
// driverPhone, unmatched}. A fleet truck brings its driver and phone. With
// none, the order has no truck; a driver or phone that came from the
// previous truck goes with it, one the user typed stays; `unmatched` says a
// typed plate names no fleet truck.
function afterPlateEdit(trucks, plate, previousTruckId, driverName, driverPhone) {
    var truck = truckForPlate(trucks, plate);
    if (truck)
        return { truckId: Value.text(truck.id), driverName: Value.text(truck.driverName),
                 driverPhone: Value.text(truck.driverPhone), unmatched: false };
    var previous = findTruck(trucks, previousTruckId);
    var fromPrevious = function (value, truckValue) {
        return previous !== null && Value.text(value) !== "" && Value.text(value) === Value.text(truckValue);
    };
    return {
        truckId: "",
        driverName: fromPrevious(driverName, previous && previous.driverName) ? "" : Value.text(driverName),
        driverPhone: fromPrevious(driverPhone, previous && previous.driverPhone) ? "" : Value.text(driverPhone),
        unmatched: plateKey(plate) !== ""
    };
}

function plateNotice(isEn) {
    return Texts.tr(isEn, "không có xe mang biển số này trong đội xe: đơn hàng được lưu không kèm xe",
                    "no truck with this plate in the fleet: the order is saved without a truck");
}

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

    var pickup = splitPickup(Value.text(o.pickupLocation) || Value.text(o.origin) || DEFAULT_PICKUP_PLACE);
    f.formDepotPickup = pickup.depot;
    f.formPickupLocation = pickup.place;
    var delivery = splitDelivery(Value.text(o.deliveryLocation) || Value.text(o.destination));
    f.formDeliveryLocation = delivery.place;
    f.formDepotDrop = delivery.depot;

    f.formCargoDescription = Value.text(o.cargoDescription);
    var cargo = parseCargo(f.formCargoDescription);
    f.formContainerType = cargo.containerType;
    f.formContainerNo = cargo.containerNo;
    f.formSealNo = cargo.sealNo;
    f.formShippingLine = cargo.shippingLine;
    f.formWeight = cargo.weight;

    f.chargesList = Charges.linesFromStored(o.charges, {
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
        pickupLocation: composePickup(form.formDepotPickup, form.formPickupLocation),
        deliveryLocation: composeDelivery(form.formDeliveryLocation, form.formDepotDrop),
        cargoDescription: composeCargo({
            containerType: form.formContainerType,
            containerNo: form.formContainerNo,
            sealNo: form.formSealNo,
            shippingLine: form.formShippingLine,
            weight: form.formWeight
        }, form.formCargoDescription),
        currencyCode: form.formCurrency,
        exchangeRate: rate,
        notes: Value.text(form.formNotes).trim(),
        charges: Charges.payloadFromLines(lines, form.formCustomerId, form.formCurrency)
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
