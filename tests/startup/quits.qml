import QtQuick

Window {
    width: 200
    height: 100
    visible: true
    Component.onCompleted: Qt.callLater(Qt.quit)
}
