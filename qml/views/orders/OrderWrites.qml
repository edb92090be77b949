import QtQml
import VeskVaroravudERP.Core

// The orders view's own writes: creates, updates and the list's status
// changes. Only their replies come here, whichever other view (or other
// orders tab) saves at the same time. Each write carries the form session it
// was sent from, so a reply is told apart from one for an order no longer
// on screen.
ApiScope {
    id: writes

    // A create whose reply we wait for: the order number sent, then the id
    // the reply gave, the form session it was sent from and what the form
    // held then, so the reply lands on that order only and never over what
    // was typed since.
    property var pendingCreate: null
    // Counts the orders the form has shown: a new order or a selected one
    // starts a new session.
    property int formSession: 0

    // A write's reply: `record` is the written order (null when the reply
    // carries none); `sameOrder` says the form still shows the order it was
    // sent from.
    signal written(string requestId, bool success, var record, string errorMsg, bool sameOrder)

    function newSession() {
        formSession += 1
    }

    function create(payload, sentValues, charges) {
        pendingCreate = { orderNo: payload.orderNo, id: null, session: formSession,
                          sent: sentValues, charges: charges }
        call("post", ["/orders", payload, "createOrder"], { session: formSession })
    }

    function update(orderId, payload) {
        call("patch", [["orders", orderId], payload, "updateOrder"], { session: formSession })
    }

    function setStatus(orderId, status) {
        call("patch", [["orders", orderId], { status: status }, "updateOrder"])
    }

    function replied(requestId, r) {
        const sameOrder = (r.tag ? r.tag.session : -1) === formSession
        if (!r.success) {
            if (requestId === "createOrder")
                pendingCreate = null
            written(requestId, false, null, r.errorMsg ? String(r.errorMsg) : "", sameOrder)
            return
        }
        const data = r.data
        const record = (data && typeof data === "object")
                ? (data.data && typeof data.data === "object" && !Array.isArray(data.data) ? data.data : data) : null
        if (requestId === "createOrder") {
            const createdId = record && record.id !== undefined && record.id !== null && record.id !== "" ? record.id : null
            const p = pendingCreate
            if (p)
                pendingCreate = { orderNo: p.orderNo, id: createdId, session: p.session,
                                  sent: p.sent, charges: p.charges }
        }
        written(requestId, true, record, "", sameOrder)
    }

    requestIds: ["createOrder", "updateOrder"]
    handlers: ({
        createOrder: r => writes.replied("createOrder", r),
        updateOrder: r => writes.replied("updateOrder", r)
    })
}
