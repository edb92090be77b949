.pragma library
.import "../../common/value.js" as Value
.import "../../common/text.js" as Texts

// The order's truck from the fleet: a typed plate matched to a fleet truck,
// and what a plate edit does to the truck, driver and phone fields.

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
