import QtQml
import "orderlogic.js" as OrderLogic

// The order form's fields, as the orders view's root shows them under the
// same names. The general tab's sections take this object and write a field
// back on every edit by the user; loads and new orders fill it through the
// root.
QtObject {
    id: form

    property string formOrderNo: ""
    property string formOrderDate: ""
    property string formCustomerId: ""
    property string formCustomerCode: ""
    property string formCustomerName: ""
    property string formTruckId: ""
    property string formTruckPlate: ""
    property string formDriverName: ""
    property string formDriverPhone: ""
    property string formStatus: "PENDING"
    property string formCurrency: "VND"
    property real formExchangeRate: 1
    property string formNotes: ""
    property string formDepotPickup: ""
    property string formPickupLocation: ""
    property string formDeliveryLocation: ""
    property string formDepotDrop: ""
    property string formContainerType: ""
    property string formContainerNo: ""
    property string formSealNo: ""
    property string formShippingLine: ""
    property string formWeight: ""
    property string formCargoDescription: ""

    // The fields by name, as a plain object.
    function values() {
        const f = {}
        for (let i = 0; i < OrderLogic.FORM_FIELDS.length; ++i)
            f[OrderLogic.FORM_FIELDS[i]] = form[OrderLogic.FORM_FIELDS[i]]
        return f
    }

    // Takes the fields `values` names (a record of OrderLogic), in its
    // order; other keys are left to the caller.
    function apply(values) {
        for (const key in values) {
            if (OrderLogic.FORM_FIELDS.indexOf(key) >= 0)
                form[key] = values[key]
        }
    }

    // A typed plate picks the fleet truck it names (its driver and phone
    // shown); a plate that names none leaves the order without a truck, as
    // an unmatched customer code leaves it without a customer.
    function setTruckPlate(text, trucks) {
        form.formTruckPlate = text
        const truck = OrderLogic.truckForPlate(trucks, text)
        form.formTruckId = truck ? String(truck.id) : ""
        if (truck) {
            form.formDriverName = truck.driverName ? String(truck.driverName) : ""
            form.formDriverPhone = truck.driverPhone ? String(truck.driverPhone) : ""
        }
    }
}
