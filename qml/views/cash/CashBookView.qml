import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "cashbooklogic.js" as CashBook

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

    signal fromCommitted(string text)
    signal toCommitted(string text)
    signal todayClicked()
    signal allDatesClicked()
    signal openingCommitted(string code, string text)

    Column {
        id: column
        x: 12
        y: 12
        width: root.width - 24
        height: root.height - 24
        spacing: 10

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
        Text {
            text: root.isEn ? "ACCOUNT BALANCE SUMMARY (Click Opening Balance to edit)"
                            : "BẢNG CÂN ĐỐI TÀI KHOẢN TIỀN MẶT / NGÂN HÀNG (Nhập Số dư đầu kỳ trực tiếp)"
            font.pixelSize: 12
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
            objectName: "detailTitle"
            text: (root.isEn ? "ACCOUNT ARISING DETAIL (" : "CHI TIẾT PHÁT SINH THU / CHI TRONG KỲ (")
                  + root.detailCount + ")"
            font.pixelSize: 12
            font.bold: true
            color: Theme.primaryNavy
        }
        VeskTable {
            objectName: "detailTable"
            width: column.width
            height: Math.max(0, column.height - 320)
            columns: CashBook.detailColumns(root.isEn)
            model: root.details
        }
    }
}
