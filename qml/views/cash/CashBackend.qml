import QtQuick

// The cash view's road to the backend. Lists are broadcast: a reply to any
// view's fetch reaches every instance. Writes are this instance's own: each
// goes out under a request id no other instance uses, so only the sender
// hears how it went.
Item {
    id: root

    readonly property bool available: typeof apiClient !== "undefined" && apiClient !== null
    readonly property string idSuffix: "@" + Math.floor(Math.random() * 1e9).toString(36) + "." + Date.now().toString(36)
    // Request id -> {name, tag} of the writes in flight.
    property var pending: ({})
    readonly property bool saving: pendingCount("createCashEntry") + pendingCount("updateCashEntry") > 0
    readonly property bool deleting: pendingCount("deleteCashEntry") > 0
    property int serial: 0

    signal entriesFetched(var entries)
    signal accountsFetched(var accounts)
    signal customersFetched(var customers)
    signal created(var record, var tag)
    signal updated(var record, var tag)
    signal deleted(var tag)
    signal writeFailed(string name, string errorMsg, var tag)

    function pendingCount(name) {
        let n = 0
        for (const id in pending) {
            if (pending[id].name === name)
                ++n
        }
        return n
    }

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

    function track(name, tag) {
        const requestId = name + root.idSuffix + "#" + (++root.serial)
        const next = Object.assign({}, pending)
        next[requestId] = { name: name, tag: tag }
        pending = next
        return requestId
    }

    function create(payload, tag) {
        if (available)
            apiClient.post("cash-entries", payload, track("createCashEntry", tag))
    }

    function update(id, payload, tag) {
        if (available)
            apiClient.patch("cash-entries/" + encodeURIComponent(id), payload, track("updateCashEntry", tag))
    }

    function remove(id, tag) {
        if (available)
            apiClient.deleteResource("cash-entries/" + encodeURIComponent(id), track("deleteCashEntry", tag))
    }

    function recordOf(data) {
        if (data && typeof data === "object" && !Array.isArray(data))
            return data.data && typeof data.data === "object" && !Array.isArray(data.data) ? data.data : data
        return {}
    }

    Connections {
        target: root.available ? apiClient : null
        ignoreUnknownSignals: true

        function onCashEntriesFetched(entries) { root.entriesFetched(entries) }
        function onAccountsFetched(accounts) { root.accountsFetched(accounts) }
        function onCustomersFetched(customers) { root.customersFetched(customers) }

        function onResponseReceived(requestId, success, data, statusCode, errorMsg) {
            const sent = root.pending[requestId]
            if (!sent)
                return
            const next = Object.assign({}, root.pending)
            delete next[requestId]
            root.pending = next
            if (!success)
                root.writeFailed(sent.name, errorMsg, sent.tag)
            else if (sent.name === "createCashEntry")
                root.created(root.recordOf(data), sent.tag)
            else if (sent.name === "updateCashEntry")
                root.updated(root.recordOf(data), sent.tag)
            else
                root.deleted(sent.tag)
        }
    }
}
