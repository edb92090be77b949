import QtQuick
import VeskVaroravudERP
import "../../common/text.js" as Texts

// The container's particulars: type, number, seal, shipping line and gross
// weight. Its title also heads the vehicle row under it.
Column {
    id: section

    required property OrderForm form
    required property bool isEn

    readonly property alias contTypeBox: contTypeField.box
    readonly property alias contNoBox: contNoField.box
    readonly property alias sealBox: sealField.box
    readonly property alias lineBox: lineField.box
    readonly property alias weightBox: weightField.box

    spacing: 8

    FormSectionHeader {
        width: section.width
        title: Texts.tr(section.isEn, "QUY CÁCH CONTAINER, NIÊM CHÌ & PHƯƠNG TIỆN ĐIỀU PHỐI",
                        "CONTAINER, SEAL & DISPATCH VEHICLE SPECS")
    }

    Row {
        id: containerRow
        width: section.width
        spacing: 10
        LabeledField {
            id: contTypeField
            width: Math.floor(containerRow.width * 0.16)
            caption: Texts.tr(section.isEn, "Loại Cont / Xe", "Cont / Truck Type")
            box.inputName: "ordContTypeInput"
            box.value: section.form.formContainerType
            onEdited: text => section.form.set("formContainerType", text)
        }
        LabeledField {
            id: contNoField
            width: Math.floor(containerRow.width * 0.20)
            caption: "Số Container (Cont No.)"
            box.inputName: "ordContNoInput"
            box.upperCase: true
            box.value: section.form.formContainerNo
            onEdited: text => section.form.set("formContainerNo", text)
        }
        LabeledField {
            id: sealField
            width: Math.floor(containerRow.width * 0.18)
            caption: "Số Chì (Seal No.)"
            box.inputName: "ordSealNoInput"
            box.upperCase: true
            box.value: section.form.formSealNo
            onEdited: text => section.form.set("formSealNo", text)
        }
        LabeledField {
            id: lineField
            width: Math.floor(containerRow.width * 0.18)
            caption: "Hãng tàu (Line)"
            box.inputName: "ordLineInput"
            box.value: section.form.formShippingLine
            onEdited: text => section.form.set("formShippingLine", text)
        }
        LabeledField {
            id: weightField
            width: Math.max(0, containerRow.width - Math.floor(containerRow.width * 0.16)
                            - Math.floor(containerRow.width * 0.20)
                            - 2 * Math.floor(containerRow.width * 0.18) - 40)
            caption: "Trọng lượng (Gross Wt)"
            box.inputName: "ordWeightInput"
            box.value: section.form.formWeight
            onEdited: text => section.form.set("formWeight", text)
        }
    }
}
