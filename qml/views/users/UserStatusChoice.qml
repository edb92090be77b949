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
        font.pixelSize: Theme.fontLabel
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
            delegate: VeskRadio {
                required property var modelData
                objectName: "statusChoice_" + modelData.code
                height: 20
                label: modelData.label
                chosen: choice.selectedStatus === modelData.code
                markColor: modelData.tone
                onClicked: choice.statusChosen(modelData.code)
            }
        }
    }
}
