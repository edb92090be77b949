import QtQml
import VeskVaroravudERP.Core

// The orders view's writes. The form session sends the form's saves through
// this scope itself; status changes from the list come back here. A fare
// created anywhere brings the fares again (the lists go through the view's
// feeds).
ApiScope {
    id: writes

    // A status change from the list: on refusal, the order's number and the
    // backend's reason.
    signal statusAnswered(bool success, var record, string orderNo, string errorMsg)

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

    follows: ["createFare"]
    requestIds: ["updateOrder"]
    handlers: ({
        createFare: r => { if (r.success) writes.call("fetchFares") },
        updateOrder: r => writes.replied(r)
    })
}
