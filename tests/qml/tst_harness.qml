import QtQuick
import QtTest

// The runner publishes what the program publishes, and a shown window can
// take keys and be grabbed.
Item {
    id: root
    width: 200
    height: 100

    Rectangle {
        id: box
        anchors.fill: parent
        color: "#ff0000"
        focus: true
        property int keys: 0
        Keys.onPressed: (event) => { keys++; event.accepted = true }
    }

    TestCase {
        name: "Harness"
        when: windowShown

        function test_services_published_data() {
            return [
                { tag: "apiClient", obj: apiClient },
                { tag: "authService", obj: authService },
                { tag: "i18n", obj: i18n },
                { tag: "localCache", obj: localCache },
                { tag: "webSocketClient", obj: webSocketClient },
                { tag: "dataExchangeService", obj: dataExchangeService },
                { tag: "updateService", obj: updateService },
                { tag: "demoBackend", obj: demoBackend }
            ]
        }
        function test_services_published(data) {
            verify(data.obj !== null && data.obj !== undefined, data.tag)
        }

        function test_demo_backend_log() {
            demoBackend.clearRequestLog()
            compare(demoBackend.requestLog().length, 0)
        }

        function test_keys_and_grab() {
            box.forceActiveFocus()
            keyClick(Qt.Key_A)
            compare(box.keys, 1)
            const img = grabImage(box)
            compare(img.width, 200)
            verify(Qt.colorEqual(img.pixel(10, 10), "#ff0000"))
        }
    }
}
