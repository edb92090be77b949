import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views"
import "../common"

// The same scenarios against every form, with the demo backend's replies
// held back or refused: nothing typed is lost, no write goes to another
// record, and no success is told for an edit that was not sent. Each form is
// one row: how to open it, start a new record, pick a listed one, type and
// save, and which requests its writes are.
Item {
    id: top
    width: 1366
    height: 768

    Component {
        id: customersView
        CustomersView { width: 1366; height: 768 }
    }

    Component {
        id: faresView
        FareManagementView { width: 1366; height: 768 }
    }

    Component {
        id: usersView
        UsersView { width: 1366; height: 768 }
    }

    ViewHost { id: host; testCase: tc }

    TestCase {
        id: tc
        name: "FormScenarios"
        when: windowShown

        property var view: null
        property var notices: []

        // One row per form.
        readonly property var forms: [
            {
                tag: "customers",
                component: customersView,
                writes: "/api/v1/customers",
                listPath: "/api/v1/customers",
                loaded: v => v.customersList.length > 0,
                field: "txtLocalName",
                startNew: v => v.resetNew(),
                fillNew: text => {
                    host.typeInto("txtCode", "KH" + text.length + Math.floor(Math.random() * 100000))
                    host.typeInto("txtEnglishName", "Cong ty")
                    host.typeInto("txtLocalName", text)
                },
                pick: (v, i) => v.selectCustomer(i, v.customerAt(i)),
                idAt: (v, i) => String(v.customerAt(i).id),
                save: v => v.saveCustomer(),
                notice: v => v.statusNotice,
                isNew: v => v.isNew,
                successes: ["Đã lưu khách hàng mới thành công!", "Đã cập nhật thông tin khách hàng!"]
            },
            {
                tag: "fares",
                component: faresView,
                writes: "/api/v1/orders/fares",
                listPath: "/api/v1/orders/fares/list",
                loaded: v => v.allFares.length > 0,
                field: "txtRemark",
                startNew: v => v.resetNew(),
                fillNew: text => {
                    host.typeInto("txtFareCode", "Q" + text.length + Math.floor(Math.random() * 100000))
                    host.typeInto("txtFareName", "Phi")
                    host.typeInto("txtRemark", text)
                },
                pick: (v, i) => v.selectFare(v.filteredFares[i]),
                idAt: (v, i) => String(v.filteredFares[i].id),
                save: v => v.saveFare(),
                notice: v => v.statusMsg,
                isNew: v => v.isNew,
                successes: ["Đã lưu mã Fare thành công.", "Đã cập nhật mã Fare thành công."]
            },
            {
                tag: "staff",
                component: usersView,
                writes: "/api/v1/users",
                listPath: "/api/v1/users",
                loaded: v => v.allUsers.length > 0,
                field: "txtFullName",
                startNew: v => v.resetToNew(),
                fillNew: text => {
                    host.typeInto("txtUsername", "nv" + Math.floor(Math.random() * 100000))
                    host.typeInto("txtPassword", "Matkhau@2026")
                    host.typeInto("txtFullName", text)
                },
                pick: (v, i) => v.chooseRow(i, false),
                idAt: (v, i) => String(v.filteredUsers[i].id),
                save: v => v.saveUser(),
                notice: v => v.formErrorBannerText,
                isNew: v => v.isCreatingNew,
                successes: []
            }
        ]

        function child(name) {
            return findChild(view, name)
        }

        function writes(form) {
            return host.writesTo(form.writes)
        }

        function open(form) {
            i18n.language = "vi"
            host.startFresh("admin")
            view = host.open(form.component, form.loaded)
            demoBackend.clearRequestLog()
            notices = []
            // Every notice with the writes sent when it showed.
            const changed = view.statusNoticeChanged || view.statusMsgChanged || view.formErrorBannerTextChanged
            changed.connect(() => tc.notices.push({ text: form.notice(view), sent: tc.writes(form).length }))
        }

        // A success notice shows only once every write is out.
        function checkSuccessesFollowWrites(form) {
            const all = writes(form).length
            for (const n of notices) {
                if (form.successes.indexOf(n.text) >= 0)
                    compare(n.sent, all, "success told before the last write went: " + n.text)
            }
        }

        function cleanup() {
            host.settle()
        }


        function test_typing_during_pending_create_data() { return forms }
        function test_typing_during_pending_create(form) {
            open(form)
            form.startNew(view)
            form.fillNew("Tan")
            demoBackend.delayNext(form.writes, 400)
            form.save(view)
            host.typeInto(form.field, " Phu")
            host.settle()
            compare(child(form.field).text, "Tan Phu")
            compare(writes(form).length, 1)
            compare(writes(form)[0].method, "POST")
            verify(!form.isNew(view), "the created record is the one shown")
            checkSuccessesFollowWrites(form)
            // The next save updates what was created, with all that was typed.
            form.save(view)
            tryVerify(() => writes(form).length === 2, 10000)
            compare(writes(form)[1].method, "PATCH")
            verify(writes(form)[1].path.indexOf(form.writes + "/") === 0)
            host.settle()
            compare(child(form.field).text, "Tan Phu")
        }

        function test_typing_during_pending_update_data() { return forms }
        function test_typing_during_pending_update(form) {
            open(form)
            form.pick(view, 1)
            const id = form.idAt(view, 1)
            const before = child(form.field).text
            host.typeInto(form.field, "A")
            demoBackend.delayNext(form.writes, 400)
            form.save(view)
            host.typeInto(form.field, "B")
            host.settle()
            compare(child(form.field).text, before + "AB")
            compare(writes(form).length, 1)
            compare(writes(form)[0].path, form.writes + "/" + id)
            checkSuccessesFollowWrites(form)
        }

        function test_new_during_pending_create_data() { return forms }
        function test_new_during_pending_create(form) {
            open(form)
            form.startNew(view)
            form.fillNew("Mot")
            demoBackend.delayNext(form.writes, 400)
            form.save(view)
            form.startNew(view)
            form.fillNew("Hai")
            host.settle()
            verify(form.isNew(view), "the reply left the new record alone")
            compare(child(form.field).text, "Hai")
            form.save(view)
            host.settle()
            const w = writes(form)
            compare(w.length, 2)
            compare(w[0].method, "POST")
            compare(w[1].method, "POST", "the second record is created, never written over the first")
        }

        function test_other_record_during_pending_save_data() { return forms }
        function test_other_record_during_pending_save(form) {
            open(form)
            form.pick(view, 0)
            const first = form.idAt(view, 0)
            host.typeInto(form.field, "X")
            demoBackend.delayNext(form.writes, 400)
            form.save(view)
            form.pick(view, 1)
            const shown = child(form.field).text
            host.settle()
            compare(child(form.field).text, shown, "the reply for the first record left the second alone")
            compare(form.idAt(view, 1) !== first, true)
            const w = writes(form)
            compare(w.length, 1)
            compare(w[0].path, form.writes + "/" + first)
            checkSuccessesFollowWrites(form)
        }

        function test_save_twice_during_save_data() { return forms }
        function test_save_twice_during_save(form) {
            open(form)
            form.pick(view, 0)
            const id = form.idAt(view, 0)
            const before = child(form.field).text
            host.typeInto(form.field, "1")
            demoBackend.delayNext(form.writes, 400)
            form.save(view)
            host.typeInto(form.field, "2")
            form.save(view)
            host.typeInto(form.field, "3")
            form.save(view)
            host.settle()
            const w = writes(form)
            compare(w.length, 2, "one save in flight, one queued behind it")
            compare(w[0].path, form.writes + "/" + id)
            compare(w[1].path, form.writes + "/" + id)
            verify(JSON.stringify(host.bodyOf(w[1])).indexOf(before + "123") >= 0, "the second carries the latest text")
            compare(child(form.field).text, before + "123")
            if (form.successes.length > 0)
                verify(form.successes.indexOf(form.notice(view)) >= 0, form.notice(view))
            checkSuccessesFollowWrites(form)
        }

        function test_refused_save_data() { return forms }
        function test_refused_save(form) {
            open(form)
            form.pick(view, 0)
            const id = form.idAt(view, 0)
            host.typeInto(form.field, "Z")
            const typed = child(form.field).text
            demoBackend.failNext(form.writes, 409, "Máy chủ bận")
            form.save(view)
            host.settle()
            verify(form.notice(view).indexOf("Máy chủ bận") >= 0)
            compare(child(form.field).text, typed)
            compare(form.idAt(view, 0), id)
            verify(form.successes.indexOf(form.notice(view)) < 0)
            compare(writes(form).length, 1)
        }

        function test_reload_failing_after_save_data() { return forms }
        function test_reload_failing_after_save(form) {
            open(form)
            form.pick(view, 0)
            const id = form.idAt(view, 0)
            host.typeInto(form.field, "R")
            const typed = child(form.field).text
            demoBackend.failNextAt("GET", form.listPath, 500)
            form.save(view)
            host.settle()
            compare(child(form.field).text, typed)
            host.typeInto(form.field, "S")
            form.save(view)
            host.settle()
            const w = writes(form)
            compare(w.length, 2)
            compare(w[1].path, form.writes + "/" + id)
            compare(child(form.field).text, typed + "S")
        }
    }
}
