import QtQml
import VeskVaroravudERP.Core

// The orders view's writes: saves of the form, each carrying the form
// session's ticket, and status changes from the list. A fare created
// anywhere brings the fares again (the lists go through the view's feeds).
ApiScope {
    id: writes

    // A save's reply: the ticket it was sent under, and the order written
    // (null when the reply carries none).
    signal saveAnswered(int ticket, bool success, var record, string errorMsg)
    // A status change from the list: on refusal, the order's number and the
    // backend's reason.
    signal statusAnswered(bool success, var record, string orderNo, string errorMsg)

    // Returns whether the request went.
    function create(payload, ticket) {
        return call("post", ["/orders", payload, "createOrder"], { ticket: ticket }) > 0
    }

    function update(orderId, payload, ticket) {
        return call("patch", [["orders", orderId], payload, "updateOrder"], { ticket: ticket }) > 0
    }

    function setStatus(orderId, status, orderNo) {
        call("patch", [["orders", orderId], { status: status }, "updateOrder"], { ticket: -1, statusOf: orderNo })
    }

    // The written order of a reply, from its "data" member or the body itself.
    function recordOf(data) {
        if (!data || typeof data !== "object")
            return null
        return data.data && typeof data.data === "object" && !Array.isArray(data.data) ? data.data : data
    }

    function replied(r) {
        const ticket = r.tag && r.tag.ticket !== undefined ? r.tag.ticket : -1
        const record = r.success ? recordOf(r.data) : null
        if (ticket < 0)
            statusAnswered(r.success, record, r.tag && r.tag.statusOf !== undefined ? String(r.tag.statusOf) : "",
                           r.errorMsg ? String(r.errorMsg) : "")
        else
            saveAnswered(ticket, r.success, record, r.errorMsg ? String(r.errorMsg) : "")
    }

    follows: ["createFare"]
    requestIds: ["createOrder", "updateOrder"]
    handlers: ({
        createFare: r => { if (r.success) writes.call("fetchFares") },
        createOrder: r => writes.replied(r),
        updateOrder: r => writes.replied(r)
    })
}
