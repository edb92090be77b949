import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views"
import "../common"

// The same save scenarios against the order form, the cash voucher form and
// the partner payment form, with the demo backend's delay and failure
// hooks. Each form is driven through a small adapter; every row checks from
// the backend's request log that nothing typed is lost, that no write goes
// to another record, and that no message claims what was not stored.
Item {
    id: top
    width: 1400
    height: 900

    Component {
        id: ordersComponent
        OrdersView { width: 1400; height: 900 }
    }
    Component {
        id: cashComponent
        CashEntriesView { width: 1400; height: 900 }
    }
    Component {
        id: debtsComponent
        DebtsView { width: 1400; height: 900 }
    }

    ViewHost { id: host; testCase: tc }

    TestCase {
        id: tc
        name: "FormScenariosOrdersCashDebts"
        when: windowShown

        // ---- One adapter per form ------------------------------------------
        // marker: the text a scenario types (digits, so the payment amount
        // can carry it too), read back from the form and from a logged body.
        readonly property var forms: ({
            orders: {
                component: ordersComponent,
                loaded: v => v.ordersList.length > 0 && v.trucksList.length > 0,
                writePrefix: "/api/v1/orders",
                listPath: "/api/v1/orders",
                createPath: "/api/v1/orders",
                updatePath: id => "/api/v1/orders/" + id,
                startNew: v => {
                    v.initNewOrder()
                    v.setField("formPickupLocation", "Kho")
                    v.setField("formDeliveryLocation", "Cảng")
                },
                pick: (v, i) => v.selectOrder(v.ordersList[i]),
                pickedId: (v, i) => v.ordersList[i].id,
                type: (v, text) => { v.setField("formNotes", text) },
                typed: v => v.formNotes,
                save: v => v.requestSave(),
                shownId: v => v.selectedOrder ? String(v.selectedOrder.id) : "",
                isNew: v => v.isNewMode,
                message: v => v.saveError,
                marker: body => body.notes,
                // A recorded order keeps what the form holds.
                keptAfterStored: text => text
            },
            cash: {
                component: cashComponent,
                loaded: v => v.cashList.length > 0 && Object.keys(v.accountMap).length > 0,
                writePrefix: "/api/v1/cash-entries",
                listPath: "/api/v1/cash-entries",
                createPath: "/api/v1/cash-entries",
                updatePath: id => "/api/v1/cash-entries/" + id,
                startNew: v => {
                    v.resetNew()
                    v.form.set("partner", "Khach le")
                    v.form.set("totalAmount", "1000")
                },
                pick: (v, i) => v.selectEntry(v.cashList[i]),
                pickedId: (v, i) => v.cashList[i].id,
                type: (v, text) => v.form.set("desc", text),
                typed: v => v.form.desc,
                save: v => v.saveEntry(),
                shownId: v => v.selectedEntry ? String(v.selectedEntry.id) : "",
                isNew: v => v.isNew,
                message: v => v.formErrorMsg,
                marker: body => body.notes,
                keptAfterStored: text => text
            },
            debts: {
                component: debtsComponent,
                loaded: v => !v.showingSample,
                writePrefix: "/api/v1/debts",
                listPath: "/api/v1/debts",
                // A payment is always a new one, booked to the debt shown.
                createPath: null,
                updatePath: id => "/api/v1/debts/" + id + "/payments",
                startNew: v => v.selectRow(0),
                pick: (v, i) => v.selectRow(i),
                pickedId: (v, i) => v.filteredDebts[i].id,
                type: (v, text) => { v.txtSettleAmount.text = text },
                typed: v => v.txtSettleAmount.text,
                save: v => v.recordPayment(),
                shownId: v => v.selectedDebt ? String(v.selectedDebt.id) : "",
                isNew: v => true,
                // A recorded payment says so, and so does a list that could not
                // be fetched again after it; only a refusal counts here.
                message: v => v.paymentFailed && !/không tải lại được danh sách|could not be refreshed/.test(v.paymentMessage)
                             ? v.paymentMessage : "",
                marker: body => String(body.paymentAmount),
                // A recorded payment leaves the form empty for the next one.
                keptAfterStored: text => ""
            }
        })

        function initTestCase() {
            i18n.language = "vi"
        }

        function init() {
            host.startFresh("admin")
            demoBackend.clearRequestLog()
        }

        function open(f) {
            const v = host.open(f.component, f.loaded)
            demoBackend.clearRequestLog()
            return v
        }

        function writes(f) {
            return host.writesTo(f.writePrefix)
        }

        // No write went anywhere but to a create or to one of these records.
        function onlyTo(f, ids) {
            const allowed = ids.map(id => f.updatePath(id))
            for (const w of writes(f)) {
                const ok = (f.createPath !== null && w.method === "POST" && w.path === f.createPath)
                        || allowed.indexOf(w.path) >= 0
                verify(ok, "write to another record: " + w.method + " " + w.path)
            }
        }

        function delayNextWrite(f) {
            demoBackend.delayNext(f.writePrefix, 600)
        }

        function rows() {
            const out = []
            for (const form of ["orders", "cash", "debts"])
                out.push({ tag: form, form: form })
            return out
        }

        // ---- Scenarios -----------------------------------------------------

        function test_typing_during_a_pending_create_data() { return rows() }
        function test_typing_during_a_pending_create(data) {
            const f = forms[data.form]
            const v = open(f)
            f.startNew(v)
            f.type(v, "1111")
            delayNextWrite(f)
            f.save(v)
            f.type(v, "2222")
            host.settle()
            compare(f.typed(v), "2222", "typed during the create")
            compare(writes(f).length, 1)
            compare(f.marker(host.bodyOf(writes(f)[0])), "1111")
            compare(f.message(v), "")
            const id = f.shownId(v)
            verify(id !== "", "the form shows the stored record")
            // The next save goes to the record just stored.
            f.save(v)
            host.settle()
            compare(writes(f).length, 2)
            compare(writes(f)[1].path, f.updatePath(id))
            compare(f.marker(host.bodyOf(writes(f)[1])), "2222")
            onlyTo(f, [id])
        }

        function test_typing_during_a_pending_update_data() { return rows() }
        function test_typing_during_a_pending_update(data) {
            const f = forms[data.form]
            const v = open(f)
            f.pick(v, 1)
            const id = String(f.pickedId(v, 1))
            f.type(v, "1111")
            delayNextWrite(f)
            f.save(v)
            f.type(v, "2222")
            host.settle()
            compare(f.typed(v), "2222")
            compare(f.shownId(v), id)
            compare(writes(f).length, 1)
            compare(f.marker(host.bodyOf(writes(f)[0])), "1111")
            compare(f.message(v), "")
            onlyTo(f, [id])
        }

        function test_new_during_a_pending_create_data() { return rows() }
        function test_new_during_a_pending_create(data) {
            const f = forms[data.form]
            const v = open(f)
            f.startNew(v)
            f.type(v, "1111")
            delayNextWrite(f)
            f.save(v)
            f.startNew(v)
            f.type(v, "2222")
            host.settle()
            compare(f.typed(v), "2222", "the second record, untouched by the first's reply")
            verify(f.isNew(v))
            compare(writes(f).length, 1)
            f.save(v)
            host.settle()
            compare(writes(f).length, 2)
            const second = writes(f)[1]
            compare(f.marker(host.bodyOf(second)), "2222")
            if (f.createPath !== null)
                compare([second.method, second.path], ["POST", f.createPath], "a create, not an update of the first")
            compare(f.message(v), "")
            onlyTo(f, [f.shownId(v)])
        }

        function test_another_record_selected_during_a_pending_save_data() { return rows() }
        function test_another_record_selected_during_a_pending_save(data) {
            const f = forms[data.form]
            const v = open(f)
            f.pick(v, 1)
            const first = String(f.pickedId(v, 1))
            f.type(v, "1111")
            delayNextWrite(f)
            f.save(v)
            f.pick(v, 2)
            const second = String(f.pickedId(v, 2))
            f.type(v, "2222")
            host.settle()
            compare(f.shownId(v), second, "the form stays on the record chosen")
            compare(f.typed(v), "2222")
            f.save(v)
            host.settle()
            const w = writes(f)
            compare(w.length, 2)
            compare(w[0].path, f.updatePath(first))
            compare(f.marker(host.bodyOf(w[0])), "1111")
            compare(w[1].path, f.updatePath(second))
            compare(f.marker(host.bodyOf(w[1])), "2222")
            compare(f.message(v), "")
            onlyTo(f, [first, second])
        }

        function test_save_twice_during_a_save_in_flight_data() { return rows() }
        function test_save_twice_during_a_save_in_flight(data) {
            const f = forms[data.form]
            const v = open(f)
            f.pick(v, 1)
            const id = String(f.pickedId(v, 1))
            f.type(v, "1111")
            delayNextWrite(f)
            f.save(v)
            f.save(v)                 // nothing changed: the same save, not sent again
            f.type(v, "2222")
            f.save(v)                 // waits for the first
            compare(writes(f).length <= 1, true)
            f.type(v, "3333")         // still typing: the waiting save takes it
            host.settle()
            const w = writes(f)
            compare(w.length, 2, "the second save was sent after the first")
            compare(f.marker(host.bodyOf(w[0])), "1111")
            compare(f.marker(host.bodyOf(w[1])), "3333")
            compare(w[1].path, f.updatePath(id))
            compare(f.typed(v), f.keptAfterStored("3333"))
            compare(f.shownId(v), id)
            compare(f.message(v), "")
            onlyTo(f, [id])
        }

        function test_refused_save_keeps_the_form_data() { return rows() }
        function test_refused_save_keeps_the_form(data) {
            const f = forms[data.form]
            const v = open(f)
            f.pick(v, 1)
            const id = String(f.pickedId(v, 1))
            f.type(v, "1111")
            demoBackend.failNext(f.writePrefix, 409, "Kỳ kế toán đã khóa")
            f.save(v)
            host.settle()
            verify(f.message(v).indexOf("Kỳ kế toán đã khóa") >= 0, f.message(v))
            compare(f.typed(v), "1111")
            compare(f.shownId(v), id)
            compare(writes(f).length, 1)
            onlyTo(f, [id])
        }

        function test_reload_failing_after_a_save_data() { return rows() }
        function test_reload_failing_after_a_save(data) {
            const f = forms[data.form]
            const v = open(f)
            f.pick(v, 1)
            const id = String(f.pickedId(v, 1))
            f.type(v, "1111")
            demoBackend.failNextAt("GET", f.listPath, 500, "Máy chủ bận")
            f.save(v)
            host.settle()
            verify(demoBackend.requestLog().some(r => r.method === "GET" && r.path === f.listPath),
                   "the list was asked for again")
            compare(f.shownId(v), id)
            compare(f.typed(v), f.keptAfterStored("1111"))
            compare(f.message(v), "")
            compare(writes(f).length, 1)
            compare(f.marker(host.bodyOf(writes(f)[0])), "1111")
            onlyTo(f, [id])
        }
    }
}
