import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views"
import "../common"

// A second Save while the first is on its way, pressed as a user does (F2),
// in every form: after a change it goes when the first answers, with the
// values of that moment, to the id the first created; without one nothing
// more is sent and the form says it is already saving. A refused first save
// keeps the waiting values unsent; a save's outcome is told on the form of
// its own record, and on a later form only by a notice naming it. Every row
// reads the demo backend's request log.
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
    Component {
        id: rolesView
        RolesMatrixView { width: 1366; height: 768 }
    }

    ViewHost { id: host; testCase: tc }

    TestCase {
        id: tc
        name: "FormSecondSave"
        when: windowShown

        property var view: null

        readonly property var forms: [
            {
                tag: "customers",
                component: customersView,
                writes: "/api/v1/customers",
                loaded: v => v.customersList.length > 0,
                field: "txtLocalName",
                nameField: "txtCode",
                fillNew: text => {
                    host.typeInto("txtCode", "KH" + Math.floor(Math.random() * 100000))
                    host.typeInto("txtEnglishName", "Cong ty")
                    host.typeInto("txtLocalName", text)
                },
                pick: (v, i) => v.selectCustomer(i, v.customerAt(i)),
                idAt: (v, i) => String(v.customerAt(i).id),
                notice: v => v.statusNotice,
                stored: (v, name) => ["Đã lưu khách hàng mới thành công!", "Đã cập nhật thông tin khách hàng!"]
                                     .indexOf(v.statusNotice) >= 0
            },
            {
                tag: "fares",
                component: faresView,
                writes: "/api/v1/orders/fares",
                loaded: v => v.allFares.length > 0,
                field: "txtRemark",
                nameField: "txtFareCode",
                fillNew: text => {
                    host.typeInto("txtFareCode", "Q" + Math.floor(Math.random() * 100000))
                    host.typeInto("txtFareName", "Phi")
                    host.typeInto("txtRemark", text)
                },
                pick: (v, i) => v.selectFare(v.filteredFares[i]),
                idAt: (v, i) => String(v.filteredFares[i].id),
                notice: v => v.statusMsg,
                stored: (v, name) => ["Đã lưu mã Fare thành công.", "Đã cập nhật mã Fare thành công."]
                                     .indexOf(v.statusMsg) >= 0
            },
            {
                tag: "staff",
                component: usersView,
                writes: "/api/v1/users",
                loaded: v => v.allUsers.length > 0,
                field: "txtFullName",
                nameField: "txtUsername",
                fillNew: text => {
                    host.typeInto("txtUsername", "nv" + Math.floor(Math.random() * 100000))
                    host.typeInto("txtPassword", "Matkhau@2026")
                    host.typeInto("txtFullName", text)
                },
                pick: (v, i) => v.chooseRow(i, false),
                idAt: (v, i) => String(v.filteredUsers[i].id),
                notice: v => v.formErrorBannerText,
                stored: (v, name) => v.formErrorBannerText === "Đã lưu " + name
            }
        ]

        function child(name) {
            return findChild(view, name)
        }

        function writes(form) {
            return host.writesTo(form.writes)
        }

        function bodyText(r) {
            return typeof r.body === "string" ? r.body : JSON.stringify(r.body)
        }

        function open(form) {
            i18n.language = "vi"
            host.startFresh("admin")
            // No typing of an earlier test is offered back.
            draftStore.removeAll()
            view = host.open(form.component, form.loaded)
            demoBackend.clearRequestLog()
        }

        function startNew() {
            keyClick(Qt.Key_F1)
        }

        function cleanup() {
            host.settle()
            i18n.language = "vi"
        }

        // Create, change, Save again: the second write follows the first's
        // reply, to the id created, with the latest values; pending, then stored.
        function test_second_save_after_a_change_follows_the_create_data() { return forms }
        function test_second_save_after_a_change_follows_the_create(form) {
            open(form)
            startNew()
            form.fillNew("Mot")
            const name = child(form.nameField).text.toUpperCase()
            demoBackend.delayNext(form.writes, 600)
            demoBackend.clearMaxInFlight()
            keyClick(Qt.Key_F2)
            const pending = form.notice(view)
            const storedWhilePending = form.stored(view, name)
            host.typeInto(form.field, "X")
            keyClick(Qt.Key_F2)
            tryVerify(() => writes(form).length === 2, 10000)
            host.settle()
            compare(demoBackend.maxInFlight(), 1, "the second went only after the first's reply")
            const w = writes(form)
            compare(w.length, 2)
            compare(w[0].method, "POST")
            verify(bodyText(w[0]).indexOf("MotX") < 0)
            compare(w[1].method, "PATCH")
            const created = view.formSession.recordId
            verify(created !== "")
            compare(w[1].path, form.writes + "/" + created, "the update goes to the id the create made")
            verify(bodyText(w[1]).indexOf("MotX") >= 0, "the second carries the latest values")
            compare(child(form.field).text, "MotX")
            verify(form.stored(view, child(form.nameField).text), "stored shown: " + form.notice(view))
            verify(pending !== "" && !storedWhilePending, "pending shown: " + pending)
        }

        function test_second_save_without_a_change_sends_nothing_data() { return forms }
        function test_second_save_without_a_change_sends_nothing(form) {
            open(form)
            form.pick(view, 0)
            const id = form.idAt(view, 0)
            host.typeInto(form.field, "A")
            demoBackend.delayNext(form.writes, 600)
            keyClick(Qt.Key_F2)
            keyClick(Qt.Key_F2)
            verify(form.notice(view).indexOf("chưa có thay đổi nào mới") >= 0, form.notice(view))
            i18n.language = "en"
            verify(view.formSession.status.state === "already")
            host.settle()
            compare(writes(form).length, 1, "one write")
            compare(writes(form)[0].path, form.writes + "/" + id)
        }

        function test_refused_first_save_keeps_the_waiting_values_data() { return forms }
        function test_refused_first_save_keeps_the_waiting_values(form) {
            open(form)
            form.pick(view, 0)
            host.typeInto(form.field, "A")
            demoBackend.delayNext(form.writes, 600)
            demoBackend.failNext(form.writes, 409, "Máy chủ bận")
            keyClick(Qt.Key_F2)
            host.typeInto(form.field, "B")
            keyClick(Qt.Key_F2)
            host.settle()
            compare(writes(form).length, 1, "the waiting save is not sent")
            verify(form.notice(view).indexOf("Máy chủ bận") >= 0, form.notice(view))
            verify(child(form.field).text.endsWith("AB"), "the waiting values stay in the form")
            verify(view.formSession.dirty)
        }

        // New during a slow create: the new form shows nothing of the earlier
        // save but a notice naming the record stored.
        function test_new_during_a_slow_save_data() { return forms }
        function test_new_during_a_slow_save(form) {
            open(form)
            startNew()
            form.fillNew("Mot")
            const name = child(form.nameField).text
            demoBackend.delayNext(form.writes, 600)
            keyClick(Qt.Key_F2)
            startNew()
            compare(form.notice(view), "", "the new form shows nothing of the earlier save")
            form.fillNew("Hai")
            host.settle()
            compare(writes(form).length, 1)
            compare(form.notice(view).toUpperCase(), ("Đã lưu " + name).toUpperCase())
            compare(child(form.field).text, "Hai")
            verify(view.formSession.isNew)
        }

        // New while a second save waits behind the first, with more typed
        // since: nothing is asked, and the waiting save carries all of it.
        function test_new_while_a_save_waits_keeps_the_typing_data() { return forms }
        function test_new_while_a_save_waits_keeps_the_typing(form) {
            open(form)
            form.pick(view, 0)
            const id = form.idAt(view, 0)
            host.typeInto(form.field, "A")
            demoBackend.delayNext(form.writes, 600)
            keyClick(Qt.Key_F2)
            host.typeInto(form.field, "B")
            keyClick(Qt.Key_F2)
            verify(view.formSession.queued)
            host.typeInto(form.field, "C")
            startNew()
            verify(!child("discardAskMessage").visible, "nothing is asked")
            verify(view.formSession.isNew)
            host.settle()
            const w = writes(form)
            compare(w.length, 2)
            compare(w[1].path, form.writes + "/" + id)
            verify(bodyText(w[1]).indexOf("ABC") >= 0, "the waiting save carries the last typing: " + bodyText(w[1]))
        }
    }

    // The roles matrix: its ticks are the form; a role is only updated.
    ViewHost { id: rolesHost; testCase: rolesCase }

    TestCase {
        id: rolesCase
        name: "RolesSecondSave"
        when: windowShown

        property var view: null

        function puts() {
            return demoBackend.requestLog().filter(r => r.method === "PUT")
        }

        function open(index) {
            i18n.language = "vi"
            rolesHost.startFresh("admin")
            // No typing of an earlier test is offered back.
            draftStore.removeAll()
            view = rolesHost.open(rolesView)
            view.selectRole(index)
            demoBackend.clearRequestLog()
        }

        function cleanup() {
            rolesHost.settle()
            i18n.language = "vi"
        }

        function test_second_tick_while_saving_goes_after_the_first() {
            open(3)
            view.togglePermission(1, "canView")
            demoBackend.delayNext("/roles/", 600)
            demoBackend.clearMaxInFlight()
            keyClick(Qt.Key_F2)
            compare(view.saveFeedback, "Đang lưu phân quyền cho STAFF...")
            view.togglePermission(2, "canView")
            keyClick(Qt.Key_F2)
            tryVerify(() => puts().length === 2, 10000)
            rolesHost.settle()
            compare(demoBackend.maxInFlight(), 1, "the second went only after the first's reply")
            const p = puts()
            compare(p[1].path, "/api/v1/roles/role-staff/permissions")
            verify(!p[0].body.permissions[2].canView && p[1].body.permissions[2].canView, "the second tick goes second")
            verify(p[1].body.permissions[1].canView)
            compare(view.saveFeedback, "Đã lưu phân quyền cho STAFF!")
            verify(!view.formSession.dirty)
        }

        function test_save_again_without_a_tick_sends_one() {
            open(3)
            view.togglePermission(1, "canView")
            demoBackend.delayNext("/roles/", 600)
            keyClick(Qt.Key_F2)
            keyClick(Qt.Key_F2)
            verify(view.saveFeedback.indexOf("chưa có thay đổi nào mới") >= 0, view.saveFeedback)
            i18n.language = "en"
            keyClick(Qt.Key_F2)
            verify(view.saveFeedback.indexOf("Already saving STAFF") === 0, view.saveFeedback)
            rolesHost.settle()
            compare(puts().length, 1)
        }

        function test_refused_first_keeps_the_waiting_tick() {
            open(3)
            view.togglePermission(1, "canView")
            demoBackend.delayNext("/roles/", 600)
            demoBackend.failNext("/roles/", 500, "Máy chủ đang bảo trì")
            keyClick(Qt.Key_F2)
            view.togglePermission(2, "canView")
            keyClick(Qt.Key_F2)
            rolesHost.settle()
            compare(puts().length, 1)
            compare(view.saveFeedback, "Lưu phân quyền thất bại: Máy chủ đang bảo trì")
            verify(view.permissionsMatrix[1].canView && view.permissionsMatrix[2].canView)
            verify(view.formSession.dirty)
        }

        function test_other_role_during_a_slow_save_is_told_by_name() {
            open(3)
            view.togglePermission(1, "canView")
            demoBackend.delayNext("/roles/", 600)
            keyClick(Qt.Key_F2)
            view.selectRole(2)
            compare(view.saveFeedback, "")
            rolesHost.settle()
            compare(puts().length, 1)
            compare(view.selectedRole.code, "ACCOUNTANT")
            compare(view.saveFeedback, "Đã lưu phân quyền cho STAFF!")
        }
    }
}
