import QtQuick

// Stands in until the real view is built.
Item {
    Text {
        anchors.centerIn: parent
        text: "PeriodLockView"
        font.pixelSize: 14
        color: "#64748b"
    }
}
