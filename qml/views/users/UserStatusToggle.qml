import QtQuick
import VeskVaroravudERP.Core
import "userslogic.js" as Users

// The lock or activation of a listed account: asked first when the account
// is the user's own, sent through the view's scope, and shown at once in
// the list once stored (`stored` tells the view, for the form).
QtObject {
    id: toggle

    required property RecordListModel model
    required property ApiScope scope
    required property var selfConfirm

    // The account `id` now has the status of `body`.
    signal stored(var id, var body)

    function request(index, confirmed) {
        const u = toggle.model.recordAt(index)
        if (!u)
            return
        const body = Users.toggleBody(u)
        if (confirmed !== true && toggle.selfConfirm.asks(u, { status: body.status }, () => toggle.request(index, true)))
            return
        toggle.scope.call("patch", [["users", u.id], body, "updateUser"], { source: "status", id: u.id, body: body })
    }

    // The reply of a request: a stored status goes into the list.
    function replied(r) {
        if (!r.success)
            return
        const all = toggle.model.records
        const current = Users.findById(all, r.tag.id)
        if (current)
            toggle.model.setRecords(Users.replaceById(all, Users.withStatus(current, r.tag.body)))
        toggle.stored(r.tag.id, r.tag.body)
    }
}
