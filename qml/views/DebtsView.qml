import QtQuick

// Stands in until the real view is built.
Item {
    Text {
        anchors.centerIn: parent
        text: "DebtsView"
        font.pixelSize: 14
        color: "#64748b"
    }
}
