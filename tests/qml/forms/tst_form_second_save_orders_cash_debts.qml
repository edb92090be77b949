import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views"
import "../common"

// The second-Save rule in the order form, the cash voucher form and the
// partner payment form, pressed as F2 with the demo backend's writes held
// back or refused: after a change the second write follows the first's reply
// with the latest values, to the record the first made; without one nothing
// more goes and the form says it is already saving; a refused first keeps
// the waiting values unsent; a later form hears of an earlier save only by a
// notice naming it. Each row reads the request log.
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
        name: "FormSecondSaveOrdersCashDebts"
        when: windowShown

        readonly property var forms: ({
            orders: {
                component: ordersComponent,
                loaded: v => v.ordersList.length > 0 && v.trucksList.length > 0,
                writePrefix: "/api/v1/orders",
                updatePath: id => "/api/v1/orders/" + id,
                creates: true,
                fill: v => {
                    v.setField("formPickupLocation", "Kho Q")
                    v.setField("formDeliveryLocation", "Cảng")
                },
                pick: (v, i) => v.selectOrder(v.ordersList[i]),
                type: (v, text) => { v.setField("formNotes", text) },
                typed: v => v.formNotes,
                marker: body => body.notes,
                name: v => v.formOrderNo,
                refusal: v => v.saveError,
                shownId: v => v.selectedOrder ? String(v.selectedOrder.id) : ""
            },
            cash: {
                component: cashComponent,
                loaded: v => v.cashList.length > 0 && Object.keys(v.accountMap).length > 0,
                writePrefix: "/api/v1/cash-entries",
                updatePath: id => "/api/v1/cash-entries/" + id,
                creates: true,
                fill: v => {
                    v.form.set("partner", "Khach le")
                    v.form.set("totalAmount", "1000")
                },
                pick: (v, i) => v.selectEntry(v.cashList[i]),
                type: (v, text) => v.form.set("desc", text),
                typed: v => v.form.desc,
                marker: body => body.notes,
                name: v => v.form.voucherNo,
                refusal: v => v.formErrorMsg,
                shownId: v => v.selectedEntry ? String(v.selectedEntry.id) : ""
            },
            debts: {
                component: debtsComponent,
                loaded: v => !v.showingSample,
                writePrefix: "/api/v1/debts",
                updatePath: id => "/api/v1/debts/" + id + "/payments",
                creates: false,
                pick: (v, i) => v.selectRow(i),
                type: (v, text) => { v.txtSettleAmount.text = text },
                typed: v => v.txtSettleAmount.text,
                marker: body => String(body.paymentAmount),
                refusal: v => v.paymentFailed ? v.paymentMessage : "",
                shownId: v => v.selectedDebt ? String(v.selectedDebt.id) : ""
            }
        })

        function rows(names) {
            return names.map(n => ({ tag: n, form: n }))
        }

        function open(f) {
            i18n.language = "vi"
            host.startFresh("admin")
            const v = host.open(f.component, f.loaded)
            demoBackend.clearRequestLog()
            return v
        }

        function writes(f) {
            return host.writesTo(f.writePrefix)
        }

        function note(v) {
            const n = findChild(v, "saveNoteText")
            return n && n.visible ? n.text : ""
        }

        // Typing an earlier test left in a view is no draft of this one.
        function init() {
            draftStore.removeAll()
        }

        function cleanup() {
            host.settle()
            i18n.language = "vi"
        }

        function test_second_save_after_a_change_follows_the_first_data() { return rows(["orders", "cash", "debts"]) }
        function test_second_save_after_a_change_follows_the_first(data) {
            const f = forms[data.form]
            const v = open(f)
            if (f.creates) {
                keyClick(Qt.Key_F1)
                f.fill(v)
            } else {
                f.pick(v, 1)
            }
            f.type(v, "1111")
            demoBackend.delayNext(f.writePrefix, 600)
            demoBackend.clearMaxInFlight()
            keyClick(Qt.Key_F2)
            const pending = [note(v), f.creates ? "Đang lưu " + f.name(v) + "..." : note(v)]
            f.type(v, "2222")
            keyClick(Qt.Key_F2)
            tryVerify(() => writes(f).length === 2, 10000)
            host.settle()
            compare(demoBackend.maxInFlight(), 1, "the second went only after the first's reply")
            const w = writes(f)
            compare(w.length, 2)
            compare([f.marker(host.bodyOf(w[0])), f.marker(host.bodyOf(w[1]))], ["1111", "2222"])
            const id = f.shownId(v)
            verify(id !== "")
            compare(w[1].path, f.updatePath(id), "the second goes to the record the first made")
            if (f.creates) {
                compare(w[0].method, "POST")
                compare(note(v), "Đã lưu " + f.name(v), "stored shown, naming the record")
                compare(f.typed(v), "2222")
            }
            compare(f.refusal(v), "")
            compare(pending[0], pending[1], "pending shown")
        }

        function test_second_save_without_a_change_sends_nothing_data() { return rows(["orders", "cash", "debts"]) }
        function test_second_save_without_a_change_sends_nothing(data) {
            const f = forms[data.form]
            const v = open(f)
            f.pick(v, 1)
            f.type(v, "1111")
            demoBackend.delayNext(f.writePrefix, 600)
            keyClick(Qt.Key_F2)
            keyClick(Qt.Key_F2)
            if (f.creates)
                verify(note(v).indexOf("chưa có thay đổi nào mới") >= 0, note(v))
            host.settle()
            compare(writes(f).length, 1)
            compare(f.marker(host.bodyOf(writes(f)[0])), "1111")
        }

        function test_refused_first_keeps_the_waiting_values_data() { return rows(["orders", "cash", "debts"]) }
        function test_refused_first_keeps_the_waiting_values(data) {
            const f = forms[data.form]
            const v = open(f)
            f.pick(v, 1)
            f.type(v, "1111")
            demoBackend.delayNext(f.writePrefix, 600)
            demoBackend.failNext(f.writePrefix, 409, "Kỳ kế toán đã khóa")
            keyClick(Qt.Key_F2)
            f.type(v, "2222")
            keyClick(Qt.Key_F2)
            host.settle()
            compare(writes(f).length, 1, "the waiting save is not sent")
            verify(f.refusal(v).indexOf("Kỳ kế toán đã khóa") >= 0, f.refusal(v))
            compare(f.typed(v), "2222")
        }

        function test_new_during_a_slow_save_data() { return rows(["orders", "cash"]) }
        function test_new_during_a_slow_save(data) {
            const f = forms[data.form]
            const v = open(f)
            keyClick(Qt.Key_F1)
            f.fill(v)
            f.type(v, "1111")
            const first = f.name(v)
            demoBackend.delayNext(f.writePrefix, 600)
            keyClick(Qt.Key_F2)
            keyClick(Qt.Key_F1)
            compare(note(v), "", "the new form shows nothing of the earlier save")
            f.fill(v)
            f.type(v, "2222")
            host.settle()
            compare(writes(f).length, 1)
            if (data.form === "orders")
                compare(note(v), "Đã lưu " + first, "the earlier record's outcome, by its name")
            else // a voucher's number is the backend's: the notice names the stored one
                verify(/^Đã lưu PT-\S+$/.test(note(v)) && note(v) !== "Đã lưu " + first, note(v))
            compare(f.refusal(v), "")
            compare(f.typed(v), "2222")
            compare(f.shownId(v), "")
        }
    }
}
