import QtQuick

import VeskVaroravudERP
// The dispatch vehicle (a plate of the fleet brings its driver and phone)
// and the dispatch notes.
Row {
    id: section

    required property OrderForm form
    required property var trucks

    readonly property alias truckBox: truckField.box
    readonly property alias driverBox: driverField.box
    readonly property alias phoneBox: phoneField.box
    readonly property alias notesBox: notesField.box

    spacing: 10

    LabeledField {
        id: truckField
        width: Math.floor(section.width * 0.22)
        caption: "Xe vận tải phụ trách"
        box.inputName: "ordTruckInput"
        box.value: section.form.formTruckPlate
        onEdited: text => section.form.setTruckPlate(text, section.trucks)
    }
    LabeledField {
        id: driverField
        width: Math.floor(section.width * 0.20)
        caption: "Tài xế phụ trách"
        box.inputName: "ordDriverInput"
        box.value: section.form.formDriverName
        onEdited: text => section.form.formDriverName = text
    }
    LabeledField {
        id: phoneField
        width: Math.floor(section.width * 0.18)
        caption: "Số điện thoại"
        box.inputName: "ordPhoneInput"
        box.value: section.form.formDriverPhone
        onEdited: text => section.form.formDriverPhone = text
    }
    LabeledField {
        id: notesField
        width: Math.max(0, section.width - Math.floor(section.width * 0.22)
                        - Math.floor(section.width * 0.20)
                        - Math.floor(section.width * 0.18) - 30)
        caption: "Ghi chú điều vận / Tuyến đường"
        box.inputName: "ordNotesInput"
        box.value: section.form.formNotes
        onEdited: text => section.form.formNotes = text
    }
}
