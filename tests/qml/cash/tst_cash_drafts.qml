import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views"
import "../common"

// The voucher form's session holds everything the form shows: fields taken
// from it (as a local cache would keep them, through JSON), put back into
// the session of a new view over the same record or a new voucher, bring
// the whole form back as typed, lines included, and save as typed.
Item {
    id: top
    width: 1366
    height: 760

    Component {
        id: viewComponent
        CashEntriesView { width: 1366; height: 760 }
    }

    ViewHost { id: host; testCase: tc; component: viewComponent }

    TestCase {
        id: tc
        name: "CashDrafts"
        when: windowShown

        function init() {
            i18n.language = "vi"
            host.startFresh("admin")
            demoBackend.clearRequestLog()
        }

        function makeView() {
            return host.open(v => v.cashList.length > 0 && Object.keys(v.accountMap).length > 0
                                  && v.customersList.length > 0)
        }

        // Replaces the field's text, or adds to its end (ASCII only).
        function typeInto(view, name, text, append) {
            const field = findChild(view, name)
            verify(field, name)
            field.forceActiveFocus()
            keyClick(append ? Qt.Key_End : Qt.Key_A, append ? Qt.NoModifier : Qt.ControlModifier)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        // Everything the form shows, by field.
        function shown(view) {
            waitForRendering(view)
            const out = {
                title: findChild(view, "formTitle").text,
                type: view.voucherType,
                customer: view.selectedCustomerId,
                lineCount: view.accLinesModel.count
            }
            for (const name of ["txtVoucherNo", "txtPartnerCode", "txtPartner", "txtDesc", "txtCashCurrency",
                                "txtCashExRate", "txtForeignAmount", "txtTotalAmount"])
                out[name] = findChild(view, name).text
            for (let i = 0; i < view.accLinesModel.count; ++i) {
                for (const part of ["debitCode_", "debitName_", "creditCode_", "creditName_", "lineAmount_"])
                    out[part + i] = findChild(view, part + i).text
            }
            return out
        }

        // The typing every row does after its start: texts, amounts and
        // lines by keys, a line added and one removed.
        function typeVoucher(view) {
            typeInto(view, "txtDesc", " nhap do", true)
            typeInto(view, "txtCashCurrency", "USD")
            typeInto(view, "txtForeignAmount", "120")
            typeInto(view, "txtCashExRate", "25000")
            mouseClick(findChild(view, "btnAddLine"))
            mouseClick(findChild(view, "btnAddLine"))
            waitForRendering(view)
            typeInto(view, "debitCode_1", "6427")
            typeInto(view, "lineAmount_0", "1000000")
            typeInto(view, "lineAmount_1", "2000000")
            typeInto(view, "creditName_2", "bo dong nay")
            view.removeAccountingLine(2)
            compare(view.accLinesModel.count, 2)
        }

        function test_fields_put_back_show_the_form_as_typed_data() {
            return [
                { tag: "a stored voucher", start: v => v.selectEntry(v.cashList.find(r => r.id === "ce-005")),
                  again: v => v.selectEntry(v.cashList.find(r => r.id === "ce-005")), path: "/api/v1/cash-entries/ce-005",
                  method: "PATCH", type: "EXPENSE" },
                { tag: "a new receipt", start: v => v.resetNew(), again: v => v.resetNew(),
                  path: "/api/v1/cash-entries", method: "POST", type: "INCOME" },
                { tag: "a new payment", start: v => { v.resetNew(); mouseClick(findChild(v, "typeMark_PAYMENT")) },
                  again: v => v.resetNew(), path: "/api/v1/cash-entries", method: "POST", type: "EXPENSE" }
            ]
        }

        function test_fields_put_back_show_the_form_as_typed(data) {
            let view = makeView()
            data.start(view)
            if (view.isNew) {
                typeInto(view, "txtPartnerCode", "hoaphat")
                compare(view.selectedCustomerId, "cus-002")
            } else {
                typeInto(view, "txtPartner", "Nha xe le")
                compare(view.selectedCustomerId, "")
            }
            typeVoucher(view)
            verify(view.session.dirty)
            const before = shown(view)
            compare(before.txtTotalAmount, "3,000,000")
            compare(before.debitName_1, "Chi phí dịch vụ mua ngoài")
            // As a local cache keeps them: plain JSON.
            const taken = JSON.parse(JSON.stringify(view.session.fields))
            view.destroy()
            wait(0)

            view = makeView()
            data.again(view)
            view.session.setFields(taken)
            compare(shown(view), before)
            verify(view.session.dirty)
            compare(view.isNew, data.method === "POST")

            view.saveEntry()
            host.settle()
            const sent = demoBackend.requestLog().filter(r => r.method === data.method && r.path === data.path)
            compare(sent.length, 1)
            const body = sent[0].body
            compare(body.type, data.type)
            compare([body.amount, body.foreignAmount, body.currencyCode, body.exchangeRate], [3000000, 120, "USD", 25000])
            compare(body.payerReceiver, before.txtPartner)
            verify(body.notes.indexOf(before.txtDesc.trim() + "\n[SPLIT_ACC]:") === 0, body.notes)
            compare(body.customerId === undefined ? null : body.customerId, before.customer === "" ? null : before.customer)
            const marker = "[SPLIT_ACC]:"
            const lines = JSON.parse(body.notes.substring(body.notes.indexOf(marker) + marker.length))
            compare(lines.map(l => [l.debitCode, l.debitName, l.amount]),
                    [[before.debitCode_0, before.debitName_0, "1000000"], ["6427", "Chi phí dịch vụ mua ngoài", "2000000"]])
        }
    }
}
