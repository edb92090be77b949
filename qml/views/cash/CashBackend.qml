import QtQuick
import VeskVaroravudERP.Core

// The cash view's road to the backend. Lists are shared: a reply to any
// view's fetch reaches every instance. Writes are this instance's own: they
// go through its own scope, so only the sender hears how they went.
Item {
    id: root

    readonly property bool available: typeof apiClient !== "undefined" && apiClient !== null
    readonly property bool saving: api.pendingNames.indexOf("createCashEntry") >= 0
                                   || api.pendingNames.indexOf("updateCashEntry") >= 0
    readonly property bool deleting: api.pendingNames.indexOf("deleteCashEntry") >= 0

    signal entriesFetched(var entries)
    signal accountsFetched(var accounts)
    signal customersFetched(var customers)
    signal created(var record, var tag)
    signal updated(var record, var tag)
    signal deleted(var tag)
    signal writeFailed(string name, string errorMsg, var tag)

    function loadAll() {
        if (!available)
            return
        apiClient.fetchCashEntries()
        apiClient.fetchAccounts()
        apiClient.fetchCustomers("")
    }

    function fetchEntries() {
        if (available)
            apiClient.fetchCashEntries()
    }

    function create(payload, tag) { api.call("createCashEntry", [payload], tag) }
    function update(id, payload, tag) { api.call("updateCashEntry", [id, payload], tag) }
    function remove(id, tag) { api.call("deleteCashEntry", [id], tag) }

    ApiScope {
        id: api
        handlers: ({
            createCashEntry: r => r.success ? root.created(r.data, r.tag) : root.failed(r),
            updateCashEntry: r => r.success ? root.updated(r.data, r.tag) : root.failed(r),
            deleteCashEntry: r => r.success ? root.deleted(r.tag) : root.failed(r)
        })
    }

    function failed(r) { writeFailed(r.name, r.errorMsg, r.tag) }

    Connections {
        target: root.available ? apiClient : null
        ignoreUnknownSignals: true

        function onCashEntriesFetched(entries) { root.entriesFetched(entries) }
        function onAccountsFetched(accounts) { root.accountsFetched(accounts) }
        function onCustomersFetched(customers) { root.customersFetched(customers) }
    }
}
