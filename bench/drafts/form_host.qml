import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core

// A customer form as the views build it: a session and a field form.
Item {
    id: host
    width: 640
    height: 560

    required property bool keepDrafts
    readonly property FormSession session: form

    function focusFirst() {
        return fields.focusFirst()
    }

    FormSession {
        id: form
        draftKey: host.keepDrafts ? "customers/form" : ""
    }

    VeskFieldForm {
        id: fields
        width: 600
        x: 20
        y: 20
        isEn: false
        session: form
        fields: [
            { name: "code", vi: "Mã", en: "Code" },
            { name: "englishName", vi: "Tên", en: "Name" },
            { name: "localName", vi: "Tên tiếng Việt", en: "Local name" },
            { name: "address", vi: "Địa chỉ", en: "Address" },
            { name: "taxCode", vi: "MST", en: "Tax code", width: 0.5 },
            { name: "phone", vi: "Điện thoại", en: "Phone", width: 0.5 },
            { name: "email", vi: "Email", en: "Email" },
            { name: "notes", vi: "Ghi chú", en: "Notes" }
        ]
    }
}
