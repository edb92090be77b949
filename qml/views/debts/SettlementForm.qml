import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "../../common/text.js" as Texts

// Records one payment against the debt the form shows. The inputs are the
// view's payment form: every change of their text is told (`edited`), and
// the view puts back what its form holds (`show`). A refused or unanswered
// payment shows the reason below the buttons.
Flickable {
    id: form

    required property bool isEn
    required property string partnerText
    required property string remainingText
    required property string message
    required property bool messageIsError
    required property bool sending
    // A payment is a cash write: offered only where the role grants it.
    required property bool mayPay
    required property FormSession session
    readonly property alias amountInput: txtSettleAmount
    readonly property alias noteInput: txtRefNote

    signal confirmRequested()
    signal resetRequested()
    signal edited(string amount, string note)

    // Set while `show` writes the inputs: that is no edit.
    property bool showing: false

    function show(amount, note) {
        showing = true
        if (txtSettleAmount.text !== amount)
            txtSettleAmount.text = amount
        if (txtRefNote.text !== note)
            txtRefNote.text = note
        showing = false
    }

    clip: true
    contentWidth: width
    contentHeight: formColumn.height + 28
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: formColumn
        x: 14
        y: 14
        width: form.width - 28
        spacing: 12

        Text {
            text: Texts.tr(form.isEn, "Đối soát & Thanh toán công nợ", "Debt Reconciliation & Settlement")
            font.pixelSize: Theme.fontBody
            font.bold: true
            color: Theme.textStrong
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.surfaceMuted
        }
        VeskDraftLine {
            width: parent.width
            isEn: form.isEn
            session: form.session
            onSaveClicked: form.confirmRequested()
        }
        VeskInput {
            objectName: "txtPartner"
            width: parent.width
            label: Texts.tr(form.isEn, "Đối tác công nợ:", "Partner:")
            readOnly: true
            text: form.partnerText
        }
        VeskInput {
            objectName: "txtRemaining"
            width: parent.width
            label: Texts.tr(form.isEn, "Dư nợ còn lại (Remaining Debt):", "Remaining Debt:")
            readOnly: true
            text: form.remainingText
        }
        VeskInput {
            id: txtSettleAmount
            objectName: "txtSettleAmount"
            width: parent.width
            label: Texts.tr(form.isEn, "Số tiền thu / chi đợt này (VND):", "Payment Amount (VND):")
            required: true
            placeholder: Texts.tr(form.isEn, "Nhập số tiền thanh toán...", "Enter payment amount...")
            onTextChanged: {
                if (!form.showing)
                    form.edited(txtSettleAmount.text, txtRefNote.text)
            }
        }
        VeskInput {
            id: txtRefNote
            objectName: "txtRefNote"
            width: parent.width
            label: Texts.tr(form.isEn, "Số UNC / Ghi chú thanh toán:", "Ref / Payment Note:")
            placeholder: Texts.tr(form.isEn, "VD: Chuyển khoản Vietcombank đợt 2...", "e.g. Bank transfer #2...")
            onTextChanged: {
                if (!form.showing)
                    form.edited(txtSettleAmount.text, txtRefNote.text)
            }
        }
        // Reset at the left, Confirm at the right edge of the column.
        Item {
            width: parent.width
            height: Math.max(resetButton.height, confirmButton.height)

            VeskButton {
                id: resetButton
                objectName: "btnResetPayment"
                anchors.left: parent.left
                text: Texts.tr(form.isEn, "Làm mới", "Reset")
                variant: "secondary"
                onClicked: form.resetRequested()
            }
            VeskButton {
                id: confirmButton
                objectName: "btnConfirmPayment"
                anchors.right: parent.right
                text: Texts.tr(form.isEn, "Xác nhận thu nợ (F2)", "Confirm Payment (F2)")
                variant: "primary"
                shortcut: "F2"
                visible: form.mayPay
                loading: form.sending
                onClicked: form.confirmRequested()
            }
        }
        Text {
            objectName: "paymentMessage"
            width: parent.width
            visible: form.message !== ""
            text: form.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.fontSmall
            color: form.messageIsError ? Theme.dangerDeep : Theme.success
        }
        Item {
            width: 1
            height: 16
        }
    }
}
