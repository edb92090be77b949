import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core

// The vouchers sub-tab: the voucher list on the left, a fixed line, and on
// the right the voucher form, or the list's column filter while one is open.
Item {
    id: root

    required property bool isEn
    required property bool isNew
    required property string voucherType
    required property string formErrorMsg
    required property string saveNote
    required property VoucherFields form
    required property var customers
    required property var customerIndex
    required property KeyedRowModel linesModel
    required property RecordFilterProxy rows   // the vouchers the search leaves
    required property int totalCount
    readonly property alias formPanel: formPanel
    property string loadError: ""
    // That the list stopped at the backend's limit; "" when it did not.
    property string limitNotice: ""

    readonly property alias table: listPanel.table
    readonly property alias voucherForm: formPanel

    signal rowChosen(int index)
    signal retryRequested()
    signal saveClicked()

    VoucherListPanel {
        id: listPanel
        // Whole pixels: the form's fields keep their right border.
        width: Math.round(root.width * 0.56)
        height: root.height
        isEn: root.isEn
        rows: root.rows
        totalCount: root.totalCount
        loadError: root.loadError
        limitNotice: root.limitNotice
        onRowChosen: index => root.rowChosen(index)
        onRetryRequested: root.retryRequested()
    }
    Rectangle {
        id: split
        x: listPanel.width
        width: 1
        height: root.height
        color: Theme.borderLight
    }
    VoucherForm {
        id: formPanel
        objectName: "voucherForm"
        x: split.x + 1
        width: Math.max(0, root.width - x)
        height: root.height
        visible: !listPanel.table.filterOpen
        isEn: root.isEn
        isNew: root.isNew
        voucherType: root.voucherType
        formErrorMsg: root.formErrorMsg
        saveNote: root.saveNote
        form: root.form
        customers: root.customers
        customerIndex: root.customerIndex
        linesModel: root.linesModel
        onSaveClicked: root.saveClicked()
    }
    VeskFilterPanel {
        objectName: "cashFilterPanel"
        x: formPanel.x
        width: formPanel.width
        height: root.height
        visible: listPanel.table.filterOpen
        targetTable: listPanel.table
    }
}
