import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views"
import "../common"

// Drafts and the question before typing is thrown away, over every form
// beside a list: what is typed survives the view being destroyed and built
// again (a tab closed, a sign-in ended), is offered back exactly as typed
// without anything sent, is stored or thrown away by the user, stays the
// owner's, survives a refused save; a row picked while the form holds
// unsaved typing asks first; fields the backend changed since are marked.
// Each form is one row of the table; every write is read from the demo
// backend's request log.
Item {
    id: top
    width: 1366
    height: 768

    Component { id: customersView; CustomersView { width: 1366; height: 768 } }
    Component { id: faresView; FareManagementView { width: 1366; height: 768 } }
    Component { id: usersView; UsersView { width: 1366; height: 768 } }
    Component { id: debtsView; DebtsView { width: 1366; height: 768 } }
    Component { id: rolesView; RolesMatrixView { width: 1366; height: 768 } }

    ViewHost { id: host; testCase: tc }

    TestCase {
        id: tc
        name: "FormDrafts"
        when: windowShown

        property var view: null

        // How each form is opened, typed into, saved and told apart.
        // inputs: what the form shows (read back after the rebuild);
        // secret: an input never kept in a draft; server: a change of the
        // record made from elsewhere, with the field the user typed over
        // (`typedKey`) and one the user left (`leftKey` = `leftValue`).
        readonly property var forms: [
            {
                tag: "customers", hasNew: true, component: customersView, tab: "customers", writes: "/api/v1/customers",
                loaded: v => v.customersList.length > 0,
                idAt: (v, i) => String(v.customerAt(i).id),
                click: (v, i) => tc.clickTableRow("custTable", i),
                type: () => tc.typeInto("txtLocalName", " Moi"),
                inputs: ["txtLocalName", "txtPhone"],
                save: v => v.saveCustomer(),
                typedKey: "txtLocalName", marksFields: true,
                server: id => ["PATCH", "/customers/" + id, { localName: "Ten May Chu", phone: "0909123456" }],
                leftKey: "txtPhone", leftValue: "0909123456"
            },
            {
                tag: "fares", hasNew: true, component: faresView, tab: "fares", writes: "/api/v1/orders/fares",
                loaded: v => v.allFares.length > 0,
                idAt: (v, i) => String(v.allFares[i].id),
                click: (v, i) => tc.clickTableRow("fareTable", i),
                type: () => tc.typeInto("txtRemark", "Ghi chu"),
                inputs: ["txtRemark", "txtLocalName"],
                save: v => v.saveFare(),
                typedKey: "txtRemark", marksFields: true,
                server: id => ["PATCH", "/orders/fares/" + id, { remark: "Tu may chu", localName: "TEN MAY CHU" }],
                leftKey: "txtLocalName", leftValue: "TEN MAY CHU"
            },
            {
                tag: "staff", hasNew: true, component: usersView, tab: "users", writes: "/api/v1/users",
                loaded: v => v.allUsers.length > 2,
                idAt: (v, i) => String(v.allUsers[i].id),
                click: (v, i) => tc.clickTableRow("usersTable", i),
                type: () => {
                    tc.typeInto("txtPassword", "Secret77")
                    tc.typeInto("txtFullName", " Moi")
                },
                inputs: ["txtFullName", "txtPhone", "txtUsername"], secret: "txtPassword",
                save: v => v.saveUser(),
                typedKey: "fullName", marksFields: false,
                server: id => ["PATCH", "/users/" + id, { fullName: "Ten May Chu", phone: "0909123456" }],
                leftKey: "phone", leftValue: "0909123456"
            },
            {
                tag: "debts", component: debtsView, tab: "debts", writes: "/api/v1/debts",
                loaded: v => !v.showingSample,
                idAt: (v, i) => String(v.shownModel.rowAt(i).id),
                click: (v, i) => tc.clickTableRow("debtsTable", i),
                type: () => {
                    tc.typeInto("txtSettleAmount", "150000")
                    tc.typeInto("txtRefNote", "UNC 77")
                },
                inputs: ["txtSettleAmount", "txtRefNote", "txtPartner"],
                save: v => v.recordPayment(),
                typedKey: "note", server: null,
                // A list that follows a stored payment goes back to the first debt.
                listMoves: true
            },
            {
                tag: "roles", component: rolesView, tab: "roles-matrix", writes: "/api/v1/roles",
                loaded: v => v.rolesList.length > 2 && v.rolesList[0].builtIn !== true,
                idAt: (v, i) => String(v.rolesList[i].id),
                click: (v, i) => tc.mouseClick(tc.child("roleCard_" + i)),
                type: () => tc.mouseClick(tc.child("perm_ORDERS_canDelete")),
                inputs: [],
                save: v => v.saveCurrentRolePermissions(),
                typedKey: "permissions", marksFields: false,
                server: id => ["PUT", "/roles/" + id + "/permissions", { permissions: tc.withFlipped(id, "CASH") }]
            }
        ]

        // The three answers to the question, over every form.
        function answers() {
            const out = []
            for (const form of forms) {
                for (const answer of ["stay", "save", "discard"])
                    out.push(Object.assign({}, form, { tag: form.tag + ":" + answer, answer: answer }))
            }
            return out
        }

        function child(name) {
            return findChild(view, name)
        }

        function session() {
            return child("discardAsk").session
        }

        function ask() {
            return child("discardAsk")
        }

        function typeInto(name, text) {
            child(name).forceActiveFocus()
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        // A click on a row: the table marks it and tells the view.
        function clickTableRow(name, index) {
            const table = child(name)
            table.selectedIndex = index
            table.rowClicked(index, table.rowAt(index))
        }

        // The permissions of a listed role with one module's delete right flipped.
        function withFlipped(id, module) {
            const role = view.rolesList.find(r => String(r.id) === id)
            return role.permissions.map(p => p.module !== module ? p : Object.assign({}, p, { canDelete: !p.canDelete }))
        }

        function writes(form) {
            return host.writesTo(form.writes)
        }

        // `anyList`: a user whose role may not read the list.
        function open(form, anyList) {
            view = form.component.createObject(top)
            session().draftDelay = 20
            if (anyList !== true)
                host.waitUntil(() => form.loaded(view), "the view loaded")
            host.settle()
        }

        // The view goes (as with its tab or the sign-in) and is built again.
        function close() {
            host.close(view)
            view = null
        }

        function rebuild(form) {
            close()
            open(form)
        }

        // What the form shows and holds, but what is never kept.
        function shown(form) {
            const texts = form.inputs.map(name => child(name).text)
            const fields = Object.assign({}, session().fields)
            delete fields.password
            return JSON.stringify({ texts: texts, fields: fields, matrix: view.permissionsMatrix ?? null })
        }

        // The form on row A with typing on it, kept as a draft.
        function typeDraft(form) {
            open(form)
            form.click(view, 1)
            compare(session().recordId, form.idAt(view, 1))
            form.type()
            verify(session().dirty)
            tryVerify(() => draftStore.views().indexOf(form.tab) >= 0, 5000)
            return { id: form.idAt(view, 1), shown: shown(form) }
        }

        function init() {
            host.startFresh("admin")
            draftStore.removeAll()
            demoBackend.clearRequestLog()
        }

        function cleanup() {
            if (view)
                close()
            host.settle()
        }

        function test_shown_again_as_typed_nothing_sent_data() { return forms }
        function test_shown_again_as_typed_nothing_sent(form) {
            const typed = typeDraft(form)
            rebuild(form)
            compare(session().recordId, typed.id)
            compare(shown(form), typed.shown)
            verify(session().dirty)
            verify(child("draftLine").visible, "the draft line offers it back")
            verify(session().draftAt.match(/^\d\d:\d\d$/))
            if (form.secret)
                compare(child(form.secret).text, "", "a password is never kept")
            compare(writes(form).length, 0, "nothing was sent without the user")
        }

        function test_save_from_the_draft_line_data() { return forms }
        function test_save_from_the_draft_line(form) {
            const typed = typeDraft(form)
            rebuild(form)
            mouseClick(child("draftSave"))
            tryVerify(() => writes(form).length === 1, 10000)
            verify(writes(form)[0].path.indexOf(typed.id) > 0, writes(form)[0].path)
            host.settle()
            tryVerify(() => !session().dirty && session().draftAt === "", 5000)
            tryVerify(() => draftStore.views().indexOf(form.tab) < 0, 5000)
            rebuild(form)
            compare(session().draftAt, "")
            verify(!session().dirty)
        }

        function test_discard_from_the_draft_line_data() { return forms }
        function test_discard_from_the_draft_line(form) {
            typeDraft(form)
            rebuild(form)
            mouseClick(child("draftDiscard"))
            verify(!session().dirty)
            compare(JSON.stringify(session().fields), JSON.stringify(session().savedFields))
            for (const name of form.inputs)
                verify(child(name).text.indexOf("Moi") < 0 && child(name).text.indexOf("UNC 77") < 0, name)
            tryVerify(() => draftStore.views().indexOf(form.tab) < 0, 5000)
            host.settle()
            compare(writes(form).length, 0)
        }

        function test_another_user_sees_nothing_data() { return forms }
        function test_another_user_sees_nothing(form) {
            const typed = typeDraft(form)
            close()
            host.signIn("ketoan")
            compare(draftStore.views().length, 0)
            open(form, true)
            compare(session().draftAt, "")
            verify(!session().dirty)
            close()
            host.signIn("admin")
            open(form)
            compare(shown(form), typed.shown, "the owner's draft is still there")
            compare(writes(form).length, 0)
        }

        function test_refused_401_keeps_the_draft_data() { return forms }
        function test_refused_401_keeps_the_draft(form) {
            const typed = typeDraft(form)
            demoBackend.failNext(form.writes, 401, "Phiên đã hết")
            form.save(view)
            tryVerify(() => !authService.isAuthenticated, 10000)
            close()
            host.signIn("admin")
            open(form)
            compare(shown(form), typed.shown)
            verify(child("draftLine").visible)
            compare(writes(form).length, 1, "only the refused save went")
        }

        function test_row_click_while_dirty_asks_data() { return answers() }
        function test_row_click_while_dirty_asks(form) {
            const typed = typeDraft(form)
            const focused = top.Window.activeFocusItem
            const other = form.idAt(view, 2)
            form.click(view, 2)
            verify(ask().open, "the question is asked")
            verify(ask().activeFocus, "the question has the keys")
            compare(session().recordId, typed.id, "nothing replaced yet")
            if (form.answer === "stay") {
                keyClick(Qt.Key_Escape)
                verify(!ask().open)
                compare(shown(form), typed.shown)
                compare(top.Window.activeFocusItem, focused, "the keys go back where they were")
                compare(writes(form).length, 0)
            } else if (form.answer === "save") {
                keyClick(Qt.Key_Return)
                tryVerify(() => !ask().open, 10000)
                compare(writes(form).length, 1)
                verify(writes(form)[0].path.indexOf(typed.id) > 0, "the typed record is stored")
                if (!form.listMoves)
                    compare(session().recordId, other, "then the row picked is shown")
                tryVerify(() => draftStore.views().indexOf(form.tab) < 0, 5000)
            } else {
                mouseClick(child("btnAskDiscard"))
                verify(!ask().open)
                compare(session().recordId, other)
                verify(!session().dirty)
                tryVerify(() => draftStore.views().indexOf(form.tab) < 0, 5000)
                compare(writes(form).length, 0)
            }
        }

        // New (F1) while the form holds unsaved typing asks too: Esc stays,
        // Discard starts the new record.
        function test_new_while_dirty_asks_data() { return forms.filter(f => f.hasNew) }
        function test_new_while_dirty_asks(form) {
            const typed = typeDraft(form)
            keyClick(Qt.Key_F1)
            verify(ask().open)
            keyClick(Qt.Key_Escape)
            verify(!ask().open)
            compare(shown(form), typed.shown)
            keyClick(Qt.Key_F1)
            mouseClick(child("btnAskDiscard"))
            verify(session().isNew)
            verify(!session().dirty)
            tryVerify(() => draftStore.views().indexOf(form.tab) < 0, 5000)
            compare(writes(form).length, 0)
        }

        function test_changed_on_the_server_marked_data() { return forms.filter(f => f.server !== null) }
        function test_changed_on_the_server_marked(form) {
            const typed = typeDraft(form)
            const typedValue = JSON.stringify(session().fields[form.typedKey])
            const change = form.server(typed.id)
            close()
            compare(demoBackend.actAs("admin", change[0], change[1], change[2]).status, 200)
            demoBackend.clearRequestLog()
            open(form)
            tryVerify(() => session().changedOnServer.indexOf(form.typedKey) >= 0, 5000)
            compare(JSON.stringify(session().fields[form.typedKey]), typedValue, "the typing stays")
            if (form.leftKey)
                compare(session().fields[form.leftKey], form.leftValue, "a field left takes the stored value")
            verify(child("draftChangedLine").visible)
            if (form.marksFields)
                verify(child(form.inputs[0]).errorText !== "", "the field is marked")
            compare(writes(form).length, 0)
        }
    }
}
