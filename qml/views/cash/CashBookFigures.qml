import QtQuick
import VeskVaroravudERP.Core
import "cashbooklogic.js" as CashBook

// The cash book's figures over the voucher list: the date window, the
// opening balances kept on this machine, the sums per account (in C++, the
// few accounts in script) and the window's rows for the detail table.
QtObject {
    id: root

    required property bool isEn
    required property RecordListModel vouchers
    required property var accountMap
    required property string today

    property string dateFrom: today
    property string dateTo: today
    readonly property OpeningBalanceStore openings: OpeningBalanceStore {}
    // Why the last opening balance typed was refused; "" when it was stored.
    property string openingMessage: ""

    // One proxy the sums read, one the detail table shows (and may filter
    // and sort on its own).
    readonly property RecordFilterProxy window: RecordFilterProxy {
        source: root.vouchers
        viewFilters: CashBook.windowFilter(root.dateFrom, root.dateTo)
    }
    readonly property RecordFilterProxy details: RecordFilterProxy {
        source: root.vouchers
        viewFilters: CashBook.windowFilter(root.dateFrom, root.dateTo)
    }

    // `details` of the summary, the rows of the window, are made only when read.
    readonly property var summary: window.revision >= 0
        ? CashBook.withDetails(CashBook.accountsSummary(CashBook.accountCodes(codes()),
                                                        window.sums("amountNum", "debitAccountCode"),
                                                        window.sums("amountNum", "creditAccountCode"),
                                                        openings.balances, accountMap), window)
        : null

    // Every account code the vouchers debit or credit, once each.
    function codes() {
        return vouchers.distinctValues("debitAccountCode", "text")
            .concat(vouchers.distinctValues("creditAccountCode", "text")).map(v => v.value)
    }

    function setOpening(code, text) {
        openingMessage = CashBook.openingRefusal(code, text, isEn)
        openings.commit(code, text)
    }
}
