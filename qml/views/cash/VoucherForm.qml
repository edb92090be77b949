import QtQuick
import QtQuick.Controls
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "voucherformlogic.js" as Form
import "../../common/text.js" as Texts

// Right side of the vouchers sub-tab: the voucher being written or shown.
// The fields show the form session's values and write every edit into it
// (B worked out again with an edit of A, the rate or the currency); the
// type, the lines and the buttons are the view's, told through the signals.
ScrollView {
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

    signal typeChosen(string voucherType)

    // New: the keys go to the type choice first, so the type can be switched
    // before anything is typed.
    function chooseTypeByKeys() {
        typeMarks.forceActiveFocus(Qt.TabFocusReason)
    }
    signal lineEdited(int index, string field, string value)
    signal addLineClicked()
    signal removeLineClicked(int index)
    signal resetClicked()
    // Save from the draft line.
    signal saveClicked()
    signal copyClicked()

    readonly property alias partnerFields: partnerBlock

    clip: true
    contentWidth: availableWidth
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

    Column {
        id: body
        x: 14
        y: 14
        width: Math.floor(root.availableWidth - 28)
        spacing: 10

        VoucherFormHeader {
            width: body.width
            isEn: root.isEn
            isNew: root.isNew
            voucherType: root.voucherType
            formErrorMsg: root.formErrorMsg
            saveNote: root.saveNote
        }

        VeskDraftLine {
            width: body.width
            isEn: root.isEn
            session: root.form.session
            onSaveClicked: root.saveClicked()
        }

        VoucherTypeMarks {
            id: typeMarks
            objectName: "voucherTypeMarks"
            isEn: root.isEn
            voucherType: root.voucherType
            onTypeChosen: type => root.typeChosen(type)
        }

        VeskInput {
            objectName: "txtVoucherNo"
            width: body.width
            label: Texts.tr(root.isEn, "Số chứng từ:", "Voucher No:")
            placeholder: Texts.tr(root.isEn, "Tự sinh tự động", "Auto-generated")
            readOnly: true
            text: root.form.voucherNo
        }

        PartnerFields {
            id: partnerBlock
            width: body.width
            isEn: root.isEn
            form: root.form
            customers: root.customers
            customerIndex: root.customerIndex
        }

        VeskInput {
            objectName: "txtDesc"
            width: body.width
            label: Texts.tr(root.isEn, "Nội dung lý do thu / chi:", "Description / Reason:")
            placeholder: Texts.tr(root.isEn, "VD: Thu cước vận tải...", "e.g. Freight collection...")
            text: root.form.desc
            onTextEdited: newText => root.form.set("desc", newText)
        }

        Row {
            width: body.width
            spacing: 10
            VeskInput {
                objectName: "txtCashCurrency"
                width: Math.round((body.width - 10) * 0.4)
                label: Texts.tr(root.isEn, "Tiền tệ:", "Currency:")
                placeholder: "VND / USD"
                text: root.form.currency
                onTextEdited: newText => root.form.editAmounts({
                    currency: newText, exRate: Form.rateForCurrency(newText, root.form.exRate)
                })
            }
            VeskInput {
                objectName: "txtCashExRate"
                width: body.width - 10 - Math.round((body.width - 10) * 0.4)
                label: Texts.tr(root.isEn, "Tỷ giá quy đổi:", "Exchange Rate:")
                placeholder: "1"
                text: root.form.exRate
                onTextEdited: newText => root.form.editAmounts({ exRate: newText })
            }
        }

        Row {
            width: body.width
            spacing: 10
            VeskInput {
                objectName: "txtForeignAmount"
                width: Math.round((body.width - 10) * 0.45)
                label: Texts.tr(root.isEn, "Số tiền (A):", "Amount (A):")
                placeholder: Texts.tr(root.isEn, "VD: 50,000,000", "e.g. 50,000,000")
                required: true
                text: root.form.foreignAmount
                onTextEdited: newText => root.form.editAmounts({ foreignAmount: newText })
            }
            VeskInput {
                objectName: "txtTotalAmount"
                width: body.width - 10 - Math.round((body.width - 10) * 0.45)
                label: Texts.tr(root.isEn, "Tổng tiền (B = A × Tỷ giá):", "Total VND (B = A × Rate):")
                placeholder: "0"
                required: true
                text: root.form.totalAmount
                onTextEdited: newText => root.form.set("totalAmount", newText)
            }
        }

        AccountingLinesBox {
            width: body.width
            isEn: root.isEn
            linesModel: root.linesModel
            onLineEdited: (index, field, value) => root.lineEdited(index, field, value)
            onAddClicked: root.addLineClicked()
            onRemoveClicked: index => root.removeLineClicked(index)
        }

        Row {
            width: body.width
            spacing: 10
            VeskButton {
                id: resetButton
                objectName: "btnCashReset"
                variant: "secondary"
                text: Texts.tr(root.isEn, "Hủy / Làm mới", "Cancel / Reset")
                onClicked: root.resetClicked()
            }
            Item { width: Math.max(0, body.width - 240); height: 1 }
            VeskButton {
                objectName: "btnCashCopy"
                variant: "dark"
                text: Texts.tr(root.isEn, "Copy phiếu", "Copy Voucher")
                onClicked: root.copyClicked()
            }
        }

        Item { width: 1; height: 16 }
    }
}
