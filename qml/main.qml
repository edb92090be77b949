import QtQuick
import QtQuick.Controls

ApplicationWindow {
    id: window
    width: 1366
    height: 768
    minimumWidth: 1024
    minimumHeight: 640
    visible: true
    title: "Vesk Varoravud ERP - " + Qt.application.version
    color: "#f8fafc"

    readonly property bool signedIn: typeof authService !== "undefined" && authService !== null
                                     && authService.isAuthenticated

    Rectangle {
        anchors.fill: parent
        color: "#f1f5f9"
        visible: !window.signedIn

        Column {
            anchors.centerIn: parent
            spacing: 12
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                source: "qrc:/VeskVaroravudERP/resources/logo.png"
                width: 96
                height: 96
                fillMode: Image.PreserveAspectFit
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Vesk Varoravud ERP"
                color: "#0f172a"
                font.pixelSize: 24
                font.bold: true
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: Qt.application.version
                color: "#64748b"
                font.pixelSize: 13
            }
        }
    }
}
