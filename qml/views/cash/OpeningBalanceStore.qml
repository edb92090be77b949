import QtQuick
import "cashbooklogic.js" as CashBook

// The cash book's opening balances, kept on this machine in the local
// cache. Each view instance holds its own copy, read when it is created.
QtObject {
    id: root

    property var balances: ({})
    readonly property bool hasCache: typeof localCache !== "undefined" && localCache !== null

    function stored() {
        return hasCache ? CashBook.parseStored(localCache.get(CashBook.CACHE_KEY)) : null
    }

    // A text that is no JSON object leaves the balances as they are.
    function load() {
        const s = stored()
        if (s !== null)
            balances = s
    }

    // Balances another instance stored meanwhile are kept, not overwritten
    // by this copy. A refused text changes nothing: the caller tells why.
    function commit(code, valueText) {
        if (CashBook.openingProblem(valueText, false) !== "")
            return
        const s = stored()
        const base = s !== null ? Object.assign({}, balances, s) : balances
        balances = CashBook.withOpening(base, code, valueText)
        if (hasCache)
            localCache.set(CashBook.CACHE_KEY, JSON.stringify(balances), CashBook.CACHE_TTL)
    }
}
