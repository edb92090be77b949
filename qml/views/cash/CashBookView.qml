import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "cashbooklogic.js" as CashBook
import "../../common/text.js" as Texts

// The cash-book sub-tab: the date window, the balance per cash and bank
// account and every voucher of the window.
Item {
    id: root

    required property bool isEn
    required property var summary       // the balance per account and the totals
    required property RecordFilterProxy details   // the vouchers of the window, as the table shows them
    required property int detailCount             // the vouchers of the window
    required property string dateFrom
    required property string dateTo
    // Why the vouchers could not be loaded: shown with a retry in place of
    // the balances (a balance over a missing list would read as data).
    required property string loadError
    // That the vouchers stopped at the backend's limit, beside every total.
    required property string limitNotice
    // Why the last opening balance typed was refused; "" when none was.
    property string openingMessage: ""

    signal fromCommitted(string text)
    signal toCommitted(string text)
    signal todayClicked()
    signal allDatesClicked()
    signal openingCommitted(string code, string text)
    signal retryRequested()

    TableLoadError {
        objectName: "cashBookLoadError"
        anchors.centerIn: parent
        visible: root.loadError !== ""
        isEn: root.isEn
        title: CashBook.loadFailedTitle(root.isEn)
        reason: root.loadError
        onRetryRequested: root.retryRequested()
    }

    Column {
        id: column
        x: 12
        y: 12
        width: root.width - 24
        height: root.height - 24
        spacing: 10
        visible: root.loadError === ""

        CashBookFilterBar {
            width: column.width
            isEn: root.isEn
            dateFrom: root.dateFrom
            dateTo: root.dateTo
            summary: root.summary
            onFromCommitted: text => root.fromCommitted(text)
            onToCommitted: text => root.toCommitted(text)
            onTodayClicked: root.todayClicked()
            onAllDatesClicked: root.allDatesClicked()
        }
        VeskLimitNotice {
            objectName: "cashBookLimitNotice"
            width: column.width
            text: root.limitNotice
        }
        Text {
            text: Texts.tr(root.isEn, "BẢNG CÂN ĐỐI TÀI KHOẢN TIỀN MẶT / NGÂN HÀNG (Nhập Số dư đầu kỳ trực tiếp)",
                           "ACCOUNT BALANCE SUMMARY (Click Opening Balance to edit)")
            font.pixelSize: Theme.fontLabel
            font.bold: true
            color: Theme.primaryNavy
        }
        BalanceTable {
            objectName: "balanceTable"
            width: column.width
            isEn: root.isEn
            summary: root.summary
            onOpeningCommitted: (code, text) => root.openingCommitted(code, text)
        }
        Text {
            objectName: "openingMessage"
            visible: root.openingMessage !== ""
            width: column.width
            text: root.openingMessage
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.fontSmall
            font.bold: true
            color: Theme.dangerDeep
        }
        Text {
            objectName: "detailTitle"
            text: (Texts.tr(root.isEn, "CHI TIẾT PHÁT SINH THU / CHI TRONG KỲ (", "ACCOUNT ARISING DETAIL ("))
                  + root.detailCount + ")"
            font.pixelSize: Theme.fontLabel
            font.bold: true
            color: Theme.primaryNavy
        }
        VeskTable {
            objectName: "detailTable"
            width: column.width
            height: Math.max(0, column.height - 320 - (root.limitNotice !== "" ? 24 : 0) - (root.openingMessage !== "" ? 24 : 0))
            columns: CashBook.detailColumns(root.isEn)
            model: root.details
        }
    }
}
