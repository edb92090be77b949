pragma ComponentBehavior: Bound
import QtQuick

// The reference's refresh button and, for orders, the chips that show
// every order or the completed ones: plain rectangles that a click reaches,
// named as the program names its own.
Item {
    id: controls

    required property bool chips

    signal refreshClicked()
    signal chipClicked(string value)

    x: parent ? parent.width - width - 12 : 0
    y: 6
    width: row.width
    height: 28

    component Control: Rectangle {
        id: control
        required property string label
        signal activated()
        width: caption.implicitWidth + 20
        height: 28
        radius: 3
        border.width: 1
        border.color: "#cbd5e1"
        color: "#f8fafc"
        Text {
            id: caption
            anchors.centerIn: parent
            text: control.label
            font.pixelSize: 11
            color: "#1e293b"
        }
        MouseArea {
            anchors.fill: parent
            onClicked: control.activated()
        }
    }

    Row {
        id: row
        spacing: 6

        Control {
            objectName: "statusChip_ALL"
            visible: controls.chips
            label: "All"
            onActivated: controls.chipClicked("")
        }
        Control {
            objectName: "statusChip_COMPLETED"
            visible: controls.chips
            label: "Completed"
            onActivated: controls.chipClicked("COMPLETED")
        }
        Control {
            objectName: "btnRefresh"
            label: "Refresh"
            onActivated: controls.refreshClicked()
        }
    }
}
