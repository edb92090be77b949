import QtQuick

// Stands in until the real view is built.
Item {
    Text {
        anchors.centerIn: parent
        text: "ReportsView"
        font.pixelSize: 14
        color: "#64748b"
    }
}
