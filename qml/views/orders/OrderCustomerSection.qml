import QtQuick
import VeskVaroravudERP
import "../../common/text.js" as Texts
import "../../common/value.js" as Value
import "../../common/dates.js" as Dates
import "../../common/suggest.js" as Suggest
import "orderlistlogic.js" as ListLogic

// First row of the general tab: order number and date, the customer by code
// and name with its suggestion list, and the order's status (shown, never
// edited here).
Row {
    id: section

    required property OrderForm form
    required property bool isEn
    required property var customers
    required property var customerByCode

    readonly property alias noBox: noField.box
    readonly property alias dateBox: dateField.box
    readonly property alias custCodeBox: custCodeBox
    readonly property alias custNameBox: custNameBox
    readonly property alias custPopup: custPopup

    function onCustomerCodeEdited(text) {
        const found = ListLogic.lookupCustomer(customerByCode, text)
        // A code that matches no loaded customer must not leave the previous
        // customer linked under another code.
        form.setMany({ formCustomerCode: text.toUpperCase(), formCustomerId: found ? Value.text(found.id) : "",
                       formCustomerName: found ? Value.text(found.name) : "" })
        custPopup.open = Suggest.openAfterCodeEdit(text, found)
    }

    function onCustomerNameEdited(text) {
        form.setMany({ formCustomerName: text, formCustomerId: "" })
        custPopup.open = Suggest.openAfterNameEdit(text)
    }

    // Leaving the date field: a day typed in any common form shows (and is
    // kept) as yyyy-MM-dd; text that is no day stays and says why.
    function onDateLeft() {
        const typed = form.formOrderDate
        const iso = Dates.isoDay(typed)
        if (iso === "")
            form.saveError = Dates.dayProblem(typed, isEn)
        else if (iso !== typed)
            form.set("formOrderDate", iso)
    }

    function pickCustomer(c) {
        form.setMany({ formCustomerId: Value.text(c ? c.id : undefined), formCustomerCode: custPopup.customerCode(c),
                       formCustomerName: Value.text(c ? c.name : undefined) })
        custPopup.open = false
    }

    spacing: 10

    Connections {
        target: section.form
        function onClosePopups() { custPopup.open = false }
    }

    LabeledField {
        id: noField
        width: Math.floor(section.width * 0.22)
        caption: Texts.tr(section.isEn, "Mã vận đơn (Order No) *", "Order No *")
        box.inputName: "ordNoInput"
        box.color: Theme.surfaceAlt
        // Numbered by the program: shown, not typed.
        box.readOnly: true
        box.marked: section.form.isMarked("formOrderNo", section.form.formOrderNo)
        box.boldText: true
        box.upperCase: true
        box.value: section.form.formOrderNo
        onEdited: text => section.form.set("formOrderNo", text)
    }

    LabeledField {
        id: dateField
        width: Math.floor(section.width * 0.18)
        caption: Texts.tr(section.isEn, "Ngày lập đơn *", "Order Date *")
        box.inputName: "ordDateInput"
        box.value: section.form.formOrderDate
        onEdited: text => section.form.set("formOrderDate", text)
        Connections {
            target: dateField.box.input
            function onActiveFocusChanged() {
                if (!dateField.box.input.activeFocus)
                    section.onDateLeft()
            }
        }
    }

    Column {
        width: Math.max(0, section.width - 2 * Math.floor(section.width * 0.18)
                        - Math.floor(section.width * 0.22) - 30)
        spacing: 3
        FormCaption {
            text: Texts.tr(section.isEn, "Khách hàng & Đối tác vận chuyển (Mã & Tên) *",
                           "Customer / Partner (Code & Name) *")
        }
        Item {
            width: parent.width
            height: 26
            OrderFieldBox {
                id: custCodeBox
                width: 110
                inputName: "ordCustCodeInput"
                boldText: true
                upperCase: true
                textColor: Theme.primaryHover
                placeholder: Texts.tr(section.isEn, "Mã KH...", "Code...")
                value: section.form.formCustomerCode
                popupOpen: custPopup.visible
                onEdited: text => section.onCustomerCodeEdited(text)
                onEscaped: custPopup.open = false
            }
            // Floats over the form below; the row keeps its height.
            OrderCustomerDropdown {
                id: custPopup
                objectName: "ordCustPopup"
                y: 28
                z: 10
                width: parent.width
                codeText: custCodeBox.input.text
                nameText: custNameBox.input.text
                customers: section.customers ? section.customers : []
                onPicked: customer => section.pickCustomer(customer)
            }
            OrderFieldBox {
                id: custNameBox
                x: 116
                width: Math.max(0, parent.width - 116)
                inputName: "ordCustNameInput"
                placeholder: Texts.tr(section.isEn, "Nhập mã hoặc tên khách hàng...", "Type code or customer name...")
                value: section.form.formCustomerName
                popupOpen: custPopup.visible
                onEdited: text => section.onCustomerNameEdited(text)
                onEscaped: custPopup.open = false
            }
        }
    }

    Column {
        width: Math.floor(section.width * 0.18)
        spacing: 3
        FormCaption {
            text: "Trạng thái vận đơn"
        }
        Rectangle {
            width: parent.width
            height: 26
            radius: 3
            color: Theme.surfaceAlt
            border.width: 1
            border.color: Theme.border
            Text {
                objectName: "ordStatusDisplay"
                textFormat: Text.PlainText
                anchors.fill: parent
                anchors.margins: 4
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font.pixelSize: Theme.fontSmall
                font.bold: true
                color: Theme.primaryDeep
                text: section.form.formStatus
            }
        }
    }
}
