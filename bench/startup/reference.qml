import QtQuick
import QtQuick.Controls

// The yardstick: an application window of the program's size holding one
// line of text, compiled ahead like the program's own QML.
ApplicationWindow {
    width: 1366
    height: 768
    visible: true
    color: "#f8fafc"
    title: "Reference"

    Text {
        anchors.centerIn: parent
        text: "Vesk Varoravud ERP"
        font.pixelSize: 13
        color: "#1e293b"
    }
}
