import QtQuick

// The texts of the voucher form's eight fields. The view owns one and hands
// it to the form, whose fields show it and write every edit back.
QtObject {
    property string voucherNo: ""
    property string partnerCode: ""
    property string partner: ""
    property string desc: ""
    property string currency: "VND"
    property string exRate: "1"
    property string foreignAmount: ""
    property string totalAmount: "0"

    function assign(values) {
        voucherNo = values.voucherNo
        partnerCode = values.partnerCode
        partner = values.partner
        desc = values.desc
        currency = values.currency
        exRate = values.exRate
        foreignAmount = values.foreignAmount
        totalAmount = values.totalAmount
    }

    function values() {
        return {
            voucherNo: voucherNo, partnerCode: partnerCode, partner: partner, desc: desc,
            currency: currency, exRate: exRate, foreignAmount: foreignAmount, totalAmount: totalAmount
        }
    }
}
