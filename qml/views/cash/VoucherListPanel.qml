import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "cashlogic.js" as Cash
import "../../common/text.js" as Texts

// Left side of the vouchers sub-tab: the title with the voucher count and
// the voucher table. The table's column filter panel is placed by the view.
Item {
    id: root

    required property bool isEn
    required property RecordFilterProxy rows   // the vouchers the search leaves
    required property int totalCount    // every loaded voucher
    // Why the list could not be loaded, shown in place of the rows.
    property string loadError: ""
    // That the list stopped at the backend's limit; "" when it did not.
    property string limitNotice: ""
    readonly property alias table: cashTable

    // A click or an arrow key on a row: its position in the whole list.
    signal rowChosen(int index)
    signal retryRequested()

    Row {
        id: titleRow
        x: 10
        y: 10
        spacing: 8

        Text {
            objectName: "cashListTitle"
            text: typeof i18n !== "undefined" && i18n !== null && i18n.language !== ""
                  ? i18n.t("tabs.cash-entries") : "Cash & Ledger Management"
            font.pixelSize: Theme.fontBody
            font.bold: true
            color: Theme.textStrong
        }
        Text {
            objectName: "cashListCount"
            visible: root.loadError === ""
            anchors.baseline: parent.children[0].baseline
            text: "(" + root.totalCount + (Texts.tr(root.isEn, " phiếu thu chi)", " vouchers)"))
            font.pixelSize: Theme.fontSmall
            color: Theme.textSubtle
        }
    }

    VeskLimitNotice {
        id: limitLine
        objectName: "cashLimitNotice"
        x: 10
        y: titleRow.y + titleRow.height + 4
        width: Math.max(0, root.width - 20)
        text: root.limitNotice
    }

    VeskTable {
        id: cashTable
        objectName: "cashTable"
        x: 10
        y: titleRow.y + titleRow.height + 8 + (limitLine.visible ? limitLine.height + 4 : 0)
        width: Math.max(0, root.width - 20)
        height: Math.max(0, root.height - y - 10)
        columns: Cash.tableColumns(root.isEn)
        model: root.rows
        externalFilterHost: true
        loading: false
        loadError: root.loadError
        onRetryRequested: root.retryRequested()
        onRowClicked: (index, rowData) => root.rowChosen(index)
    }
}
