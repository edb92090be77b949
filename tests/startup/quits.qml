import QtQuick

Window {
    width: 200
    height: 100
    visible: true
    // Quits once the event loop runs, after the window is shown.
    Timer {
        running: true
        interval: 0
        onTriggered: Qt.quit()
    }
}
