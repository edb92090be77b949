import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "../../common/loadfailure.js" as LoadFailure

// Feeds a view's record model from the backend: every list of `operation`,
// whoever asked for it, replaces the model's; why this view's own request
// failed is `loadError` until a list arrives. A refusal that must not leave
// rows on screen empties the model.
Item {
    id: feed

    required property string operation
    required property RecordListModel model
    required property bool isEn
    // Why the list could not be loaded; empty once a list arrives.
    property string loadError: ""

    // A list arrived (already in the model).
    signal arrived()
    // A refused list emptied the model.
    signal dropped()

    function load() {
        return api.call(feed.operation)
    }

    function replied(r) {
        if (r.own)
            feed.loadError = r.success ? "" : LoadFailure.reason(r.errorMsg, feed.isEn)
        if (r.success) {
            feed.arrived()
        } else if (LoadFailure.dropsRows(r.statusCode)) {
            feed.model.setRecords([])
            feed.dropped()
        }
    }

    ApiScope {
        id: api
        models: ({ [feed.operation]: feed.model })
        handlers: ({ [feed.operation]: r => feed.replied(r) })
    }
}
