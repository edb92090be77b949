import QtQuick
import "ordervehicle.js" as Vehicle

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

    readonly property bool isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"

    LabeledField {
        id: truckField
        width: Math.floor(section.width * 0.22)
        caption: "Xe vận tải phụ trách"
        box.inputName: "ordTruckInput"
        box.value: section.form.formTruckPlate
        onEdited: text => section.form.setTruckPlate(text, section.trucks)

        Text {
            objectName: "ordPlateNotice"
            width: truckField.width
            visible: section.form.plateUnmatched
            text: Vehicle.plateNotice(section.isEn)
            wrapMode: Text.Wrap
            font.pixelSize: Theme.fontCaption
            color: Theme.dangerDeep
        }
    }
    LabeledField {
        id: driverField
        width: Math.floor(section.width * 0.20)
        caption: "Tài xế phụ trách"
        box.inputName: "ordDriverInput"
        box.value: section.form.formDriverName
        onEdited: text => section.form.set("formDriverName", text)
    }
    LabeledField {
        id: phoneField
        width: Math.floor(section.width * 0.18)
        caption: "Số điện thoại"
        box.inputName: "ordPhoneInput"
        box.value: section.form.formDriverPhone
        onEdited: text => section.form.set("formDriverPhone", text)
    }
    LabeledField {
        id: notesField
        width: Math.max(0, section.width - Math.floor(section.width * 0.22)
                        - Math.floor(section.width * 0.20)
                        - Math.floor(section.width * 0.18) - 30)
        caption: "Ghi chú điều vận / Tuyến đường"
        box.inputName: "ordNotesInput"
        box.value: section.form.formNotes
        onEdited: text => section.form.set("formNotes", text)
    }
}
