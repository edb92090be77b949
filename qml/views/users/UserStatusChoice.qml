pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP

// The account status radio pair: ACTIVE (blue) and LOCKED (red).
Column {
    id: choice

    required property string heading
    required property string activeLabel
    required property string lockedLabel
    required property string selectedStatus

    signal statusChosen(string code)

    spacing: 6

    Text {
        text: choice.heading
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: Theme.text
    }

    Row {
        spacing: 20
        Repeater {
            model: [
                { code: "ACTIVE", label: choice.activeLabel, tone: Theme.primary },
                { code: "LOCKED", label: choice.lockedLabel, tone: Theme.dangerBright }
            ]
            delegate: Item {
                id: item
                required property var modelData
                readonly property bool selected: choice.selectedStatus === item.modelData.code
                objectName: "statusChoice_" + item.modelData.code
                width: itemRow.implicitWidth
                height: 20

                Row {
                    id: itemRow
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 14
                        height: 14
                        radius: 7
                        color: Theme.surface
                        border.width: 1
                        border.color: item.selected ? item.modelData.tone : Theme.border
                        Rectangle {
                            anchors.centerIn: parent
                            visible: item.selected
                            width: 8
                            height: 8
                            radius: 4
                            color: item.modelData.tone
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: item.modelData.label
                        font.pixelSize: 11
                        color: Theme.textDark
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: choice.statusChosen(item.modelData.code)
                }
            }
        }
    }
}
