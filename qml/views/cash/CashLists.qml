import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "cashlogic.js" as Cash
import "partnerlogic.js" as Partner

// What the cash view draws on from the backend: the vouchers, the chart of
// accounts and the customers. Lists follow every reply, whichever view
// asked; `scope` carries this instance's own writes too.
Item {
    id: root

    required property bool isEn
    required property string searchText
    // The form beside the voucher list.
    required property FormSession session

    property var accountMap: ({})
    property var customersList: []
    property var customerByCode: ({})
    readonly property RecordListModel vouchers: cashModel
    // The vouchers the search leaves, as the table shows them.
    readonly property RecordFilterProxy shown: cashProxy
    readonly property ApiScope scope: api
    // Why the voucher list could not be loaded; empty once a list arrives.
    readonly property alias loadError: entries.loadError
    // The server's count of vouchers when its last list told it.
    readonly property alias serverTotal: entries.serverTotal
    readonly property bool deleting: api.pendingNames.indexOf("deleteCashEntry") >= 0

    // A voucher list arrived, and the form holds nothing of the user's.
    signal arrived()
    // A refusal emptied the voucher list, and the form holds nothing of the user's.
    signal dropped()
    // The chart came: the rows are made again with its account names.
    signal accountsArrived()
    signal deleted(var tag)
    signal deleteRefused(string errorMsg)

    function load() {
        entries.load()
        api.call("fetchAccounts")
        api.call("fetchCustomers", [""])
    }
    function loadVouchers() { entries.load() }
    function deleteVoucher(id) { api.call("deleteCashEntry", [id], { id: id }) }

    function accountsFetched(accounts) {
        if (!accounts || accounts.length === 0)
            return
        accountMap = Cash.buildAccountMap(accounts)
        accountsArrived()
    }

    function customersFetched(customers) {
        customersList = customers ? customers : []
        customerByCode = Partner.buildIndex(customersList)
    }

    ApiScope {
        id: api
        follows: ["fetchAccounts", "fetchCustomers"]
        handlers: ({
            fetchAccounts: r => { if (r.success) root.accountsFetched(r.data) },
            fetchCustomers: r => { if (r.success) root.customersFetched(r.data) },
            deleteCashEntry: r => r.success ? root.deleted(r.tag) : root.deleteRefused(r.errorMsg)
        })
    }

    // Every voucher list goes into the model. A list reselects only when
    // the form holds nothing of the user's; a refused or unreadable list is
    // shown as such, never as the old rows.
    VeskListFeed {
        id: entries
        operation: "fetchCashEntries"
        model: cashModel
        isEn: root.isEn
        session: root.session
        onArrived: root.arrived()
        onDropped: root.dropped()
    }

    // Records and rows in C++, once per list (and again when the chart or
    // the language changes the rows); the search box is a criterion of the
    // proxy the table shows.
    RecordListModel {
        id: cashModel
        rule: "vouchers"
        context: ({ isEn: root.isEn, accounts: root.accountMap })
    }
    RecordFilterProxy {
        id: cashProxy
        source: cashModel
        searchText: root.searchText
        searchKeys: Cash.SEARCH_KEYS
    }
}
