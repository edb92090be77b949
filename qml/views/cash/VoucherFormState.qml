import QtQuick

// The texts of the voucher form's eight fields. The view owns one and hands
// it to the form, whose fields show it and write every edit back.
// `edited` tells every change of a text the user can type.
QtObject {
    signal edited()
    // The form's popups (the partner suggestions) close: a load, a new
    // voucher (both through assign), a save.
    signal closePopups()

    property string voucherNo: ""
    property string partnerCode: ""
    property string partner: ""
    property string desc: ""
    property string currency: "VND"
    property string exRate: "1"
    property string foreignAmount: ""
    property string totalAmount: "0"

    onPartnerCodeChanged: edited()
    onPartnerChanged: edited()
    onDescChanged: edited()
    onCurrencyChanged: edited()
    onExRateChanged: edited()
    onForeignAmountChanged: edited()
    onTotalAmountChanged: edited()

    // A voucher (or a new one) fills the form: nothing of the last one's
    // popups stays open.
    function assign(values) {
        voucherNo = values.voucherNo
        partnerCode = values.partnerCode
        partner = values.partner
        desc = values.desc
        currency = values.currency
        exRate = values.exRate
        foreignAmount = values.foreignAmount
        totalAmount = values.totalAmount
        closePopups()
    }

    function values() {
        return {
            voucherNo: voucherNo, partnerCode: partnerCode, partner: partner, desc: desc,
            currency: currency, exRate: exRate, foreignAmount: foreignAmount, totalAmount: totalAmount
        }
    }
}
