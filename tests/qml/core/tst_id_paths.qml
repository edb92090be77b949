import QtQuick
import QtTest
import VeskVaroravudERP.Core
import "qrc:/VeskVaroravudERP/qml/views"
import "qrc:/VeskVaroravudERP/qml/views/orders"
import "../common"

// Ids from records or typed by a user reach the backend as exactly one path
// segment through every view path that puts one in a request path; an id
// that cannot be one is refused before anything is sent.
Item {
    id: top
    width: 1366
    height: 768

    Component {
        id: writesComponent
        OrderWrites { }
    }
    Component {
        id: usersComponent
        UsersView { width: 1366; height: 768 }
    }
    Component {
        id: scopeComponent
        ApiScope {
            property var replies: []
            handlers: ({ updateUser: r => replies.push(r) })
        }
    }

    ViewHost { id: host; testCase: tc }

    TestCase {
        id: tc
        name: "IdPaths"
        when: windowShown

        function init() {
            host.startFresh("admin")
        }

        // [id, the path segment the backend must see ("" when nothing is sent)]
        function ids() {
            return [["5/status", "5%2Fstatus"], ["a?b#c", "a%3Fb%23c"], ["%00", "%2500"],
                    ["", ""], ["..", ""], [".", ""], [42, "42"]]
        }

        function sent(method) {
            return demoBackend.requestLog().filter(r => r.method === method)
        }

        // Sends through `send(id)` for each id and checks what arrived.
        function checkEach(method, prefix, send, refusedMessage) {
            for (const [id, segment] of ids()) {
                demoBackend.clearRequestLog()
                const message = send(id)
                host.settle()
                const log = sent(method)
                if (segment === "") {
                    compare(log.length, 0, "nothing sent for id \"" + id + "\"")
                    verify(/^(Invalid record id|Mã bản ghi không hợp lệ)/.test(String(refusedMessage())),
                           "refused with the message: " + refusedMessage())
                } else {
                    compare(log.length, 1, "one request for id \"" + id + "\"")
                    compare(log[0].rawPath, prefix + segment)
                    compare(log[0].query, "")
                }
            }
        }

        function test_order_writes() {
            const writes = createTemporaryObject(writesComponent, top)
            let last = null
            writes.statusAnswered.connect((success, record, orderNo, errorMsg) => { last = errorMsg })
            checkEach("PATCH", "/api/v1/orders/", id => writes.setStatus(id, "COMPLETED"), () => last)
        }

        function test_user_status_toggle() {
            const view = host.open(usersComponent, v => v.allUsers.length > 0)
            const user = view.allUsers[0]
            checkEach("PATCH", "/api/v1/users/", id => {
                const copy = Object.assign({}, user)
                copy.id = id
                // The list the view shows holds just that account.
                apiClient.usersFetched([copy])
                view.toggleUserStatus(0)
            }, () => view.formErrorBannerText)
        }

        function test_typed_operation_through_a_scope() {
            const scope = createTemporaryObject(scopeComponent, top)
            checkEach("PATCH", "/api/v1/users/", id => scope.call("updateUser", [id, { fullName: "X" }]),
                      () => scope.replies.length ? scope.replies[scope.replies.length - 1].errorMsg : "")
        }
    }
}
