import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "../../common/loadfailure.js" as LoadFailure

// A view's list from the backend: every list of `operation`, whoever asked
// for it (only this view's own with `ownOnly`), goes once into the model.
// Why this view's own request failed is `loadError` until a list arrives;
// a refusal that must not leave rows on screen empties the model. While
// the form beside the list holds the user's input (`session.holdsInput`),
// a list never refills the form: `arrived` and `dropped` wait for a form
// that holds nothing of the user's.
Item {
    id: feed

    required property string operation
    required property RecordListModel model
    required property bool isEn
    // What the request carries besides the operation.
    property var args: []
    // The form beside the list, if any.
    property FormSession session: null
    // (record) => the form's fields made from it. Given, a list that brings
    // the record the user is typing over, changed on the backend, shows it
    // in the form under the typing (`FormSession.compareWith`).
    property var fieldsOf: null
    // Take only the lists this view asked for (a list asked for with other
    // arguments elsewhere is not this one).
    property bool ownOnly: false
    // An empty list leaves the rows shown; a refusal still empties them.
    property bool keepOnEmpty: false
    // Why the list could not be loaded; empty once a list arrives.
    property string loadError: ""
    // How many records the server holds, when its last list told (the
    // reply's `total`); undefined otherwise.
    property var serverTotal: undefined
    // This view's request for the list is on its way.
    readonly property bool loading: (api.loading[feed.operation] || 0) > 0
    // What a count beside the list shows: the records listed, or nothing
    // (-1) while the list could not be loaded.
    readonly property int shownCount: feed.loadError !== "" ? -1 : feed.model.count

    // A list arrived (already in the model), and the form holds nothing of
    // the user's: show the record shown as now listed, else the first.
    signal arrived()
    // A list arrived while the form holds the user's input.
    signal arrivedWhileHeld()
    // A refusal emptied the model, and the form holds nothing of the user's.
    signal dropped()
    // This view's own request failed (`loadError` already says why).
    signal failed(int statusCode, string errorMsg)

    function load() {
        return api.call(feed.operation, feed.args)
    }

    function held() {
        return feed.session !== null && feed.session.holdsInput
    }

    function compareHeld() {
        const make = feed.fieldsOf
        if (typeof make !== "function" || feed.session.recordId === "")
            return
        const row = feed.model.indexOfId(feed.session.recordId)
        if (row < 0)
            return
        const record = feed.model.recordAt(row)
        feed.session.compareWith(record, make(record))
    }

    function replied(r) {
        if (r.success) {
            feed.loadError = ""
            feed.serverTotal = r.total
            if (feed.held()) {
                feed.compareHeld()
                feed.arrivedWhileHeld()
            } else
                feed.arrived()
            return
        }
        if (!r.own)
            return
        feed.loadError = LoadFailure.reason(r.errorMsg, feed.isEn)
        if (LoadFailure.dropsRows(r.statusCode)) {
            feed.model.clear()
            if (!feed.held())
                feed.dropped()
        }
        feed.failed(r.statusCode, r.errorMsg ? String(r.errorMsg) : "")
    }

    Binding {
        target: feed.model
        property: "keepOnEmpty"
        value: feed.keepOnEmpty
    }

    ApiScope {
        id: api
        models: ({ [feed.operation]: feed.model })
        ownLists: feed.ownOnly ? [feed.operation] : []
        handlers: ({ [feed.operation]: r => feed.replied(r) })
    }
}
