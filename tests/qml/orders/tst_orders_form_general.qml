import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views"
import "qrc:/VeskVaroravudERP/qml/common/suggest.js" as Suggest
import "../common"

// The general tab of the order form: fields writing the form model, the
// customer lookup (code, name, dropdown) and the keyboard chain.
Item {
    id: top
    width: 1400
    height: 900

    Component {
        id: viewComponent
        OrdersView {
            width: 1400
            height: 900
        }
    }

    readonly property var customers: {
        const list = [
            { id: "c1", customerCode: "ACME", name: "Acme Logistics" },
            { id: "c2", code: "BETA01", name: "Beta Trading" },
            { id: "c3", customerCode: "acx9", name: "Lowercase Co" },
            { id: "c4", customerCode: "GAMMA", name: "Công ty Đông Á" },
            { id: "c5", customerCode: "NONAME" }
        ]
        for (let i = 1; i <= 9; ++i)
            list.push({ id: "z" + i, customerCode: "Z0" + i, name: "Zeta " + i })
        for (let k = 1; k <= 5; ++k)
            list.push({ id: "k" + k, customerCode: "K0" + k, name: "Kappa " + k })
        return list
    }

    readonly property var chain: [
        "ordDateInput", "ordCustCodeInput", "ordCustNameInput",
        "ordDepotPickupInput", "ordLoadingInput", "ordUnloadingInput", "ordDepotDropInput",
        "ordContTypeInput", "ordContNoInput", "ordSealNoInput", "ordLineInput", "ordWeightInput",
        "ordTruckInput", "ordDriverInput", "ordPhoneInput", "ordNotesInput"
    ]

    ViewHost { id: host; testCase: tc; component: viewComponent }

    TestCase {
        id: tc
        name: "OrdersFormGeneral"
        when: windowShown

        property var view: null

        function init() {
            i18n.language = "vi"
            // The view's own first fetches answered before lists are fed.
            view = host.open(viewComponent)
            apiClient.customersFetched(top.customers)
            view.initNewOrder()
            compare(view.currentTab, 0)
        }

        function field(name) {
            const f = findChild(view, name)
            verify(f, name)
            return f
        }

        function popup() {
            return findChild(view, "ordCustPopup")
        }

        function typeText(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function focusField(name) {
            const f = field(name)
            f.forceActiveFocus()
            f.cursorPosition = f.length
            verify(f.activeFocus, name)
            return f
        }

        function clearField(name) {
            focusField(name)
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_Delete)
        }

        function test_field_edits_write_the_form_data() {
            return [
                { tag: "date", name: "ordDateInput", prop: "formOrderDate", typed: "tomorrow", stored: "tomorrow" },
                { tag: "depot pickup", name: "ordDepotPickupInput", prop: "formDepotPickup", typed: " Cat Lai ", stored: " Cat Lai " },
                { tag: "loading", name: "ordLoadingInput", prop: "formPickupLocation", typed: "Kho a", stored: "Kho a" },
                { tag: "unloading", name: "ordUnloadingInput", prop: "formDeliveryLocation", typed: "cang b", stored: "cang b" },
                { tag: "depot drop", name: "ordDepotDropInput", prop: "formDepotDrop", typed: "depot c", stored: "depot c" },
                { tag: "type", name: "ordContTypeInput", prop: "formContainerType", typed: "40'hc", stored: "40'hc" },
                { tag: "container no", name: "ordContNoInput", prop: "formContainerNo", typed: "msku 123", stored: "MSKU 123" },
                { tag: "seal", name: "ordSealNoInput", prop: "formSealNo", typed: "sl-9a", stored: "SL-9A" },
                { tag: "line", name: "ordLineInput", prop: "formShippingLine", typed: "maersk", stored: "maersk" },
                { tag: "weight", name: "ordWeightInput", prop: "formWeight", typed: "12 t", stored: "12 t" },
                { tag: "truck", name: "ordTruckInput", prop: "formTruckPlate", typed: "51c-123", stored: "51c-123" },
                { tag: "driver", name: "ordDriverInput", prop: "formDriverName", typed: "an", stored: "an" },
                { tag: "phone", name: "ordPhoneInput", prop: "formDriverPhone", typed: "0901", stored: "0901" },
                { tag: "notes", name: "ordNotesInput", prop: "formNotes", typed: " note ", stored: " note " }
            ]
        }
        function test_field_edits_write_the_form(data) {
            clearField(data.name)
            const f = field(data.name)
            typeText(data.typed)
            compare(view[data.prop], data.stored)
            compare(f.text, data.stored)
            // Return moves on along the chain (the last field keeps the
            // focus) and changes nothing.
            keyClick(Qt.Key_Return)
            const at = top.chain.indexOf(data.name)
            verify(field(top.chain[Math.min(at + 1, top.chain.length - 1)]).activeFocus, "Return from " + data.name)
            compare(view[data.prop], data.stored)
        }

        // The order number is the program's own: Tab passes it by and it
        // takes no typing.
        function test_order_number_is_read_only() {
            const no = field("ordNoInput")
            const number = view.formOrderNo
            verify(number !== "")
            verify(!no.activeFocusOnTab)
            no.forceActiveFocus()
            typeText("X1")
            compare(no.text, number)
            compare(view.formOrderNo, number)
            focusField("ordDateInput")
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            verify(!no.activeFocus)
        }

        function test_form_changes_refill_fields_without_edit_steps() {
            const truckId = view.formTruckId
            view.setField("formContainerNo", "lower no")
            view.setField("formOrderNo", "abc")
            compare(field("ordContNoInput").text, "lower no")
            compare(field("ordNoInput").text, "abc")
            compare(view.formContainerNo, "lower no")
            // Vehicle edits touch only their own values.
            focusField("ordTruckInput")
            typeText("29A")
            compare(view.formTruckPlate, "29A")
            compare(view.formTruckId, truckId)
        }

        function test_upper_casing_keeps_the_cursor() {
            const f = focusField("ordSealNoInput")
            typeText("ab")
            keyClick(Qt.Key_Left)
            typeText("x")
            compare(f.text, "AXB")
            compare(f.cursorPosition, 2)
        }

        function test_status_display() {
            const status = findChild(view, "ordStatusDisplay")
            compare(status.text, "PENDING")
            view.selectOrder({ id: "o1", orderNo: "SWO1", status: "IN_TRANSIT", pickupLocation: "A", deliveryLocation: "B" })
            compare(status.text, "IN_TRANSIT")
            i18n.language = "en"
            compare(status.text, "IN_TRANSIT")
        }

        function test_customer_code_links_a_whole_code() {
            focusField("ordCustCodeInput")
            typeText("acme")
            compare(field("ordCustCodeInput").text, "ACME")
            compare(view.formCustomerCode, "ACME")
            compare(view.formCustomerId, "c1")
            compare(view.formCustomerName, "Acme Logistics")
            compare(field("ordCustNameInput").text, "Acme Logistics")
            // A code that matches is chosen: the list closes.
            verify(!popup().open)
            verify(!popup().visible)

            // A code that matches no customer unlinks the previous one.
            clearField("ordCustCodeInput")
            compare(view.formCustomerId, "")
            compare(view.formCustomerName, "")
            verify(!popup().open)
            verify(!popup().visible)
            typeText("be")
            compare(view.formCustomerCode, "BE")
            compare(view.formCustomerId, "")
            compare(view.formCustomerName, "")
            verify(popup().visible)
            compare(popup().matches.map(c => c.id), ["c2"])

            // The alternative code field links too.
            typeText("ta01")
            compare(view.formCustomerId, "c2")
            compare(view.formCustomerName, "Beta Trading")
            verify(!popup().visible)

            // Blanks around the code: the lookup trims, the field keeps them.
            clearField("ordCustCodeInput")
            typeText(" acme ")
            compare(view.formCustomerCode, " ACME ")
            compare(view.formCustomerId, "c1")
        }

        function test_customer_name_edit_unlinks() {
            view.setField("formCustomerId", "c1")
            view.setField("formCustomerName", "")
            focusField("ordCustNameInput")
            typeText("z")
            compare(view.formCustomerId, "")
            compare(view.formCustomerName, "z")
            verify(!popup().open)
            typeText("e")
            verify(popup().open)
            verify(popup().visible)
            compare(popup().matches.length, 8)
            compare(popup().height, 120)
            compare(popup().matches[7].id, "z8")

            // With a code in the code field the code is what is searched.
            view.setField("formCustomerCode", "K0")
            typeText("t")
            compare(view.formCustomerId, "")
            compare(popup().matches.length, 5)
            compare(popup().height, 114)
            compare(popup().matches[0].id, "k1")
        }

        // Leaving the date field turns a day typed in any common form into
        // yyyy-MM-dd; text that is no day stays as typed and says why.
        function test_date_field_reads_days_data() {
            return [
                { tag: "dd/MM/yyyy", typed: "20/12/2026", stored: "2026-12-20", error: "" },
                { tag: "d/M/yyyy", typed: "5/1/2027", stored: "2027-01-05", error: "" },
                { tag: "yyyy-MM-dd", typed: "2026-12-20", stored: "2026-12-20", error: "" },
                { tag: "no such day", typed: "31/02/2026", stored: "31/02/2026",
                  error: "Ngày \"31/02/2026\" không có trên lịch." },
                { tag: "words", typed: "tomorrow", stored: "tomorrow",
                  error: "\"tomorrow\" không phải là ngày: hãy nhập dd/MM/yyyy hoặc yyyy-MM-dd." }
            ]
        }
        function test_date_field_reads_days(data) {
            view.saveError = ""
            clearField("ordDateInput")
            typeText(data.typed)
            compare(view.formOrderDate, data.typed)
            field("ordLoadingInput").forceActiveFocus()
            compare(view.formOrderDate, data.stored)
            compare(field("ordDateInput").text, data.stored)
            compare(view.saveError, data.error)
        }

        // Case and accents are ignored: "cong ty dong" finds "Công ty Đông Á".
        function test_matching_ignores_case_and_diacritics() {
            focusField("ordCustNameInput")
            typeText("LOWERCASE co")
            compare(popup().matches.map(c => c.id), ["c3"])
            clearField("ordCustNameInput")
            typeText("cong ty dong")
            verify(popup().open)
            compare(popup().matches.map(c => c.id), ["c4"])
            verify(popup().visible)
            clearField("ordCustNameInput")
            typeText("DONG A")
            compare(popup().matches.map(c => c.id), ["c4"])
            clearField("ordCustNameInput")
            typeText("cong ty dongx")
            compare(popup().matches.length, 0)
            verify(!popup().visible)
        }

        function test_pick_from_dropdown() {
            focusField("ordCustCodeInput")
            typeText("ACX")
            verify(popup().visible)
            const entry = findChild(popup(), "custPopupEntry_0")
            verify(entry)
            host.polished(view)
            mouseClick(entry)
            compare(view.formCustomerId, "c3")
            compare(view.formCustomerCode, "acx9")
            compare(field("ordCustCodeInput").text, "acx9")
            compare(view.formCustomerName, "Lowercase Co")
            verify(!popup().open)
            verify(!popup().visible)

            // A record without a name shows only its bracketed code.
            clearField("ordCustCodeInput")
            typeText("NONAM")
            const entry2 = findChild(popup(), "custPopupEntry_0")
            const label = entry2.children[0]
            compare(label.text, "[NONAME] ")
        }

        // The list floats over the route section: nothing below it moves,
        // and a click where it covers a field picks an entry.
        function test_dropdown_floats_over_the_sections_below() {
            const loading = field("ordLoadingInput")
            host.polished(view)
            const before = loading.mapToItem(view, 0, 0).y
            focusField("ordCustCodeInput")
            typeText("zeta")
            verify(popup().visible)
            host.polished(view)
            compare(loading.mapToItem(view, 0, 0).y, before)
            const entry = findChild(popup(), "custPopupEntry_0")
            const p = entry.mapToItem(view, 10, 11)
            mouseClick(view, p.x, p.y)
            compare(view.formCustomerId, "z1")
            verify(!popup().visible)
        }

        // Esc closes the list and leaves the field as typed; a save closes
        // it too.
        function test_dropdown_closes_on_escape_and_save() {
            focusField("ordCustCodeInput")
            typeText("Z")
            verify(popup().visible)
            keyClick(Qt.Key_Escape)
            verify(!popup().visible)
            compare(view.formCustomerCode, "Z")
            verify(field("ordCustCodeInput").activeFocus)

            view.initNewOrder()
            focusField("ordCustNameInput")
            typeText("ka")
            verify(popup().visible)
            // A new customer list reaches a shown dropdown at once.
            apiClient.customersFetched([{ id: "n1", customerCode: "KA2", name: "Other" }])
            compare(popup().matches.map(c => c.id), ["n1"])
            view.requestSave()
            verify(!popup().visible)
        }

        // Loading an order never shows the list, whatever the user left it
        // in, with the caret still in the customer field: each loaded
        // customer has suggestions, so a list left open or opened by the
        // new text would show.
        function test_a_loaded_order_never_opens_the_list_data() {
            const known = { id: "z1", customerCode: "Z01", name: "Zeta 1" }
            const unknown = { id: "x9", customerCode: "ZE", name: "Zeta Old" }
            const nameOnly = { id: "x8", name: "Kappa" }
            return [
                { tag: "list open, known code", field: "ordCustCodeInput", typed: "ze", customer: known },
                { tag: "list open, code of no listed customer", field: "ordCustCodeInput", typed: "ka", customer: unknown },
                { tag: "list open from the name", field: "ordCustNameInput", typed: "zeta", customer: nameOnly },
                { tag: "list closed by Esc", field: "ordCustCodeInput", typed: "ze", esc: true, customer: unknown },
                { tag: "nothing typed", field: "ordCustCodeInput", typed: "", customer: unknown }
            ]
        }
        function test_a_loaded_order_never_opens_the_list(data) {
            focusField(data.field)
            typeText(data.typed)
            compare(popup().visible, data.typed !== "", "the list as the user left it")
            if (data.esc)
                keyClick(Qt.Key_Escape)
            const c = data.customer
            view.selectOrder({ id: "o7", orderNo: "SWO7", pickupLocation: "A", deliveryLocation: "B", customer: c })
            const code = field("ordCustCodeInput").text
            const name = field("ordCustNameInput").text
            compare([code, name], [c.customerCode || "", c.name])
            verify(field(data.field).activeFocus)
            verify(Suggest.customers(top.customers, code, name).length > 0, "the loaded customer has suggestions")
            verify(!popup().visible, "shown right after the load")
            wait(50)
            verify(!popup().visible, "shown after the load settled")
            // The user's next edit still opens it.
            focusField("ordCustNameInput")
            keyClick(Qt.Key_A, Qt.ControlModifier)
            typeText("ka")
            verify(popup().visible, "an edit opens it again")
        }

        function test_no_customer_list() {
            apiClient.customersFetched([])
            focusField("ordCustCodeInput")
            typeText("acme")
            compare(view.formCustomerCode, "ACME")
            compare(view.formCustomerId, "")
            verify(!popup().visible)
        }

        function test_tab_chain_both_ways() {
            focusField(top.chain[0])
            for (let i = 1; i < top.chain.length; ++i) {
                keyClick(Qt.Key_Tab)
                verify(field(top.chain[i]).activeFocus, "Tab to " + top.chain[i])
            }
            for (let j = top.chain.length - 2; j >= 0; --j) {
                keyClick(Qt.Key_Tab, Qt.ShiftModifier)
                verify(field(top.chain[j]).activeFocus, "Shift+Tab to " + top.chain[j])
            }
        }

        function test_arrows_at_the_text_ends_follow_the_chain() {
            // Empty fields: the cursor stands at both ends at once.
            view.setField("formOrderDate", "")
            focusField(top.chain[0])
            for (let i = 1; i < top.chain.length; ++i) {
                keyClick(Qt.Key_Right)
                verify(field(top.chain[i]).activeFocus, "Right to " + top.chain[i])
            }
            keyClick(Qt.Key_Right)
            verify(field("ordNotesInput").activeFocus)
            for (let j = top.chain.length - 2; j >= 0; --j) {
                keyClick(Qt.Key_Left)
                verify(field(top.chain[j]).activeFocus, "Left to " + top.chain[j])
            }
            keyClick(Qt.Key_Left)
            verify(field(top.chain[0]).activeFocus)
        }

        function test_arrows_inside_the_text_move_the_cursor() {
            view.setField("formDepotPickup", "Depot")
            view.setField("formWeight", "12")
            const f = focusField("ordDepotPickupInput")
            f.cursorPosition = 2
            keyClick(Qt.Key_Right)
            verify(f.activeFocus)
            compare(f.cursorPosition, 3)
            // A selection keeps the focus at either end.
            f.select(3, 5)
            keyClick(Qt.Key_Right)
            verify(f.activeFocus)
            f.select(2, 0)
            keyClick(Qt.Key_Left)
            verify(f.activeFocus)

            // Arriving selects nothing and leaves the cursor where it was.
            const w = field("ordWeightInput")
            w.cursorPosition = 1
            focusField("ordLineInput")
            keyClick(Qt.Key_Tab)
            verify(w.activeFocus)
            compare(w.selectedText, "")
            compare(w.cursorPosition, 1)
            // Weight and truck plate join the container and vehicle rows.
            w.cursorPosition = w.length
            keyClick(Qt.Key_Right)
            verify(field("ordTruckInput").activeFocus)
            keyClick(Qt.Key_Left)
            verify(w.activeFocus)
        }

        function test_english_captions() {
            i18n.language = "en"
            verify(view.isEn)
            const texts = []
            function walk(item) {
                if (item.text !== undefined && typeof item.text === "string" && item.font !== undefined)
                    texts.push(item.text)
                for (let i = 0; i < item.children.length; ++i)
                    walk(item.children[i])
            }
            walk(findChild(view, "generalTab"))
            verify(texts.indexOf("Order No *") >= 0)
            verify(texts.indexOf("1. Empty Pickup (Depot)") >= 0)
            verify(texts.indexOf("CONTAINER, SEAL & DISPATCH VEHICLE SPECS") >= 0)
            verify(texts.indexOf("LỘ TRÌNH VẬN TẢI 4 ĐIỂM (CẤP RỖNG ➔ BỐC HÀNG ➔ HẠ BÃI / GIAO ➔ TRẢ RỖNG)") >= 0)
            verify(texts.indexOf("Số Chì (Seal No.)") >= 0)
            verify(texts.indexOf("Type code or customer name...") >= 0)
        }
    }
}
