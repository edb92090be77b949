import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core

// The debts screen: the toolbar, then the list on the left and the
// settlement form on the right. It draws what the debts view holds and
// hands every request back through its signals.
Item {
    id: frame

    required property bool isEn
    // Empty while no dictionary is loaded: the labels keep their own text.
    required property string language
    required property var granted
    required property int totalCount
    required property string limitNotice
    required property RecordFilterProxy rows
    required property int highlightIndex
    required property bool showingSample
    required property string loadError
    required property var selectedDebt
    required property string message
    required property bool messageIsError
    required property bool sending
    required property FormSession session

    readonly property alias table: listPane.table
    readonly property alias searchInput: toolbar.searchInput
    readonly property alias amountInput: form.amountInput
    readonly property alias noteInput: form.noteInput

    signal searchEdited(string text)
    signal exportRequested()
    signal refreshRequested()
    signal rowChosen(int index)
    signal confirmRequested()
    signal resetRequested()
    signal edited(string amount, string note)

    function label(key, fallback, lang) {
        return lang !== "" ? i18n.t(key) : fallback
    }

    // The form shows what the payment being typed holds.
    function showPayment(amount, note) {
        form.show(amount, note)
    }

    DebtsToolbar {
        id: toolbar
        rowsTable: listPane.table
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        isEn: frame.isEn
        refreshText: frame.label("common.refresh", "Tải lại", frame.language)
        granted: frame.granted
        onSearchEdited: text => frame.searchEdited(text)
        onExportRequested: frame.exportRequested()
        onRefreshRequested: frame.refreshRequested()
    }

    DebtsListPane {
        id: listPane
        anchors.left: parent.left
        anchors.top: toolbar.bottom
        anchors.bottom: parent.bottom
        // Whole pixels: the form's fields keep their right border.
        width: Math.round(frame.width * 0.6)
        isEn: frame.isEn
        titleText: frame.label("tabs.debts", "Quản lý Công nợ Đối tác", frame.language)
        totalCount: frame.totalCount
        limitNotice: frame.limitNotice
        rows: frame.rows
        highlightIndex: frame.highlightIndex
        showingSample: frame.showingSample
        loadError: frame.loadError
        onRetryRequested: frame.refreshRequested()
        onRowChosen: index => frame.rowChosen(index)
    }

    Rectangle {
        id: divider
        anchors.left: listPane.right
        anchors.top: toolbar.bottom
        anchors.bottom: parent.bottom
        width: 1
        color: Theme.borderLight
    }

    VeskDetailPane {
        id: rightPane
        anchors.left: divider.right
        anchors.right: parent.right
        anchors.top: toolbar.bottom
        anchors.bottom: parent.bottom
        table: listPane.table

        SettlementForm {
            id: form
            anchors.fill: parent
            isEn: frame.isEn
            partnerText: frame.selectedDebt && frame.selectedDebt.partner !== undefined ? String(frame.selectedDebt.partner) : ""
            remainingText: frame.selectedDebt && frame.selectedDebt.remaining !== undefined ? String(frame.selectedDebt.remaining) : ""
            message: frame.message
            messageIsError: frame.messageIsError
            sending: frame.sending
            mayPay: frame.granted.create
            session: frame.session
            onConfirmRequested: frame.confirmRequested()
            onResetRequested: frame.resetRequested()
            onEdited: (amount, note) => frame.edited(amount, note)
        }
    }
}
