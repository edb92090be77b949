import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "userslogic.js" as Users

// The staff list: the accounts of the last list (held in C++), those the
// search leaves as the table shows them, the counts above the table and
// the feed that loads them. A list reselects only when the form holds
// nothing of the user's.
Item {
    id: list

    required property bool isEn
    required property string searchText
    // The account form beside the list.
    required property FormSession session

    readonly property RecordListModel accounts: usersModel
    readonly property RecordFilterProxy shown: usersProxy
    // Why the list could not be loaded; empty once a list arrives.
    readonly property alias loadError: feed.loadError
    // How many accounts the server holds, when its last list told.
    readonly property var serverTotal: feed.serverTotal
    // The row rule's "active" column holds the same reading as
    // Users.isActiveNow, counted in C++: no script copy of the list per reply.
    readonly property int activeCount: usersModel.revision >= 0 ? usersModel.countOf("active", "true") : 0
    readonly property var counts: ({ count: usersModel.count, active: list.activeCount, showing: usersProxy.count,
                                     total: usersModel.count })

    // A list arrived, and the form holds nothing of the user's.
    signal arrived()
    // A list arrived while the form holds the user's typing.
    signal arrivedWhileHeld()
    // A refusal emptied the list, and the form holds nothing of the user's.
    signal dropped()

    function load() { feed.load() }

    RecordListModel {
        id: usersModel
        rule: "users"
    }
    RecordFilterProxy {
        id: usersProxy
        source: usersModel
        searchText: list.searchText
        searchKeys: Users.SEARCH_KEYS
    }

    VeskListFeed {
        id: feed
        operation: "fetchUsers"
        model: usersModel
        isEn: list.isEn
        session: list.session
        fieldsOf: u => Users.formFromUser(u)
        onArrived: list.arrived()
        onArrivedWhileHeld: list.arrivedWhileHeld()
        onDropped: list.dropped()
    }
}
