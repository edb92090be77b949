import QtQuick
import QtTest

// What view tests share: a session on the demo backend, a view opened at
// the host's size, the backend's request log, and waits on conditions.
//
//     Item {
//         id: top; width: 1366; height: 768
//         Component { id: ordersView; OrdersView {} }
//         ViewHost { id: host; testCase: tc; component: ordersView }
//         TestCase {
//             id: tc; when: windowShown
//             function init() { host.startFresh("admin") }
//             function test_x() { const view = host.open(v => v.ordersList.length > 0); ... }
//         }
//     }
//
// Every wait ends on a condition (the client idle, a predicate true) within
// `timeout`, which is generous: a loaded machine only makes a test slower.
Item {
    id: host
    anchors.fill: parent

    // The test case whose checks and waits report the failures.
    required property TestCase testCase
    // The view open() creates when it is given none.
    property Component component: null
    // The view the last open() created (destroyed with the test function).
    property var view: null
    property int timeout: 20000

    // The demo backend's accounts.
    readonly property var passwords: ({
        admin: "Admin@2026",
        dieuvan: "DieuVan@2026",
        ketoan: "KeToan@2026",
        nhanvien: "NhanVien@2026",
        cashonly: "Demo@2026",
        reportsonly: "Demo@2026",
        usersonly: "Demo@2026",
        noperm: "Demo@2026"
    })

    SignalSpy { id: signedIn; target: authService; signalName: "loginSucceeded" }
    SignalSpy { id: refused; target: authService; signalName: "loginFailed" }

    // No request out, and still none once the calls queued behind the last
    // reply have run: a reply whose handler sends the next request (a save's
    // reload) counts as one exchange, not two.
    function settle() {
        do {
            testCase.tryVerify(() => !apiClient.isLoading, host.timeout, "the client went idle")
            testCase.wait(0)
        } while (apiClient.isLoading)
    }

    // Nothing under `item` waits for its layout (rows placed, sizes set):
    // clicks and geometry checks need it done.
    function polished(item) {
        waitUntil(() => !host.polishPending(item), "laid out")
    }

    function polishPending(item) {
        if (testCase.isPolishScheduled(item))
            return true
        for (let i = 0; i < item.children.length; ++i) {
            if (host.polishPending(item.children[i]))
                return true
        }
        return false
    }

    // Waits until condition() holds.
    function waitUntil(condition, message) {
        testCase.tryVerify(condition, host.timeout, message)
    }

    // The demo backend back at its seed, the request log empty, `user`
    // signed in anew and no typing of theirs kept from before: a test that
    // starts here finds what it finds whatever ran before it.
    function startFresh(user, password) {
        settle()
        demoBackend.reset()
        login(user || "admin", password)
        draftStore.removeAll()
        demoBackend.clearRequestLog()
    }

    // `user` signed in, keeping the session when it is already theirs.
    function signIn(user, password) {
        if (authService.isAuthenticated && authService.currentUsername === user) {
            settle()
            return
        }
        signOut()
        login(user, password)
    }

    function signOut() {
        settle()
        if (authService.isAuthenticated)
            authService.logout()
        waitUntil(() => !authService.isAuthenticated && !apiClient.isLoading, "signed out")
    }

    // A sign-in and its answer, whatever the session before.
    function login(user, password) {
        testCase.compare(attempt(user, password), "", "the sign-in of " + user + " is accepted")
    }

    // A sign-in that may be refused: "" once accepted, else the refusal.
    function attempt(user, password) {
        signedIn.clear()
        refused.clear()
        authService.login(user, password === undefined ? passwords[user] : password)
        waitUntil(() => signedIn.count + refused.count > 0, "the sign-in of " + user + " answered")
        settle()
        return refused.count > 0 ? String(refused.signalArguments[0][0]) : ""
    }

    // Creates the view (`component`, or the host's: open(loaded) will do), at the host's size
    // unless `properties` say otherwise, waits until loaded(view) holds and
    // the client is idle, and returns it; it also becomes `view`.
    function open(component, loaded, properties) {
        if (typeof component === "function")
            return host.open(null, component, loaded)
        const made = host.make(component || host.component, properties)
        if (loaded)
            waitUntil(() => loaded(made), "the view loaded")
        settle()
        host.view = made
        return made
    }

    // The view created, nothing waited for.
    function make(component, properties) {
        const made = testCase.createTemporaryObject(component, host,
                                                    Object.assign({ width: host.width, height: host.height },
                                                                  properties || {}))
        testCase.verify(made, "the view was created")
        return made
    }

    // Destroys `item` (a view closing, as with its tab) and waits until it
    // is gone from its parent.
    function close(item) {
        const parent = item.parent
        const before = parent.children.length
        item.destroy()
        waitUntil(() => parent.children.length < before, "the view went")
    }

    // The logged requests of `method` (any when empty), to exactly `path`
    // when one is given.
    function requests(method, path) {
        return demoBackend.requestLog().filter(r => (!method || r.method === method)
                                               && (path === undefined || r.path === path))
    }

    // The logged writes (any method but GET) to `prefix` or below it.
    function writesTo(prefix) {
        return demoBackend.requestLog().filter(r => r.method !== "GET" && r.path.indexOf(prefix) === 0)
    }

    function bodyOf(request) {
        return typeof request.body === "string" ? JSON.parse(request.body) : request.body
    }

    // Types text key by key into whatever has the focus.
    function typeText(text) {
        for (let i = 0; i < text.length; ++i)
            testCase.keyClick(text[i])
    }

    // Types text into `item` (or the view's child of that object name).
    function typeInto(item, text) {
        const target = typeof item === "string" ? testCase.findChild(host.view, item) : item
        testCase.verify(target, "typed into " + item)
        target.forceActiveFocus()
        typeText(text)
    }
}
