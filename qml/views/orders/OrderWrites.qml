import QtQml
import VeskVaroravudERP.Core

// The orders view's road to the backend. The four lists the view shows and
// draws on arrive whoever fetched them (the accounting view's orders, the
// customer directory's customers, ...), and a fare created anywhere brings
// the fares again. The writes are the view's own: the form session sends
// the form's saves through this scope itself; status changes from the list
// come back here.
ApiScope {
    id: writes

    signal customersArrived(var customers)
    signal trucksArrived(var trucks)
    signal faresArrived(var fares)
    // A status change from the list: on refusal, the order's number and the
    // backend's reason.
    signal statusAnswered(bool success, var record, string orderNo, string errorMsg)

    // The orders list itself goes through the view's list scope, into its model.
    function loadAll() {
        call("fetchCustomers")
        call("fetchTrucks")
        call("fetchFares")
    }

    function setStatus(orderId, status, orderNo) {
        call("patch", [["orders", orderId], { status: status }, "updateOrder"], { statusOf: orderNo })
    }

    // The written order of a reply, from its "data" member or the body itself.
    function recordOf(data) {
        if (!data || typeof data !== "object")
            return null
        return data.data && typeof data.data === "object" && !Array.isArray(data.data) ? data.data : data
    }

    function replied(r) {
        statusAnswered(r.success, r.success ? recordOf(r.data) : null,
                       r.tag && r.tag.statusOf !== undefined ? String(r.tag.statusOf) : "",
                       r.errorMsg ? String(r.errorMsg) : "")
    }

    follows: ["fetchCustomers", "fetchTrucks", "fetchFares", "createFare"]
    requestIds: ["updateOrder"]
    handlers: ({
        fetchCustomers: r => { if (r.success) writes.customersArrived(r.data ? r.data : []) },
        fetchTrucks: r => { if (r.success) writes.trucksArrived(r.data ? r.data : []) },
        fetchFares: r => { if (r.success) writes.faresArrived(r.data ? r.data : []) },
        createFare: r => { if (r.success) writes.call("fetchFares") },
        updateOrder: r => writes.replied(r)
    })
}
