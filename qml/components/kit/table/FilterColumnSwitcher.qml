pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP

// One pill per column of the table: the edited column filled, the sorted or
// filtered ones tinted. A click makes that column the edited one.
Flow {
    id: switcher

    required property var columns
    required property string currentKey
    // Keys of the columns the table reports sorted or filtered.
    required property var activeKeys

    signal columnChosen(string key, string title)

    objectName: "columnSwitcher"
    spacing: 4

    Repeater {
        model: switcher.columns ? switcher.columns : []
        delegate: Rectangle {
            id: colPill
            required property var modelData
            readonly property string key: modelData && modelData.key !== undefined ? String(modelData.key) : ""
            readonly property string title: modelData && modelData.title !== undefined ? String(modelData.title) : ""
            readonly property bool current: key === switcher.currentKey
            readonly property bool active: !current && switcher.activeKeys.indexOf(key) >= 0
            objectName: "colPill_" + key
            height: 20
            width: pillText.implicitWidth + 12
            radius: 3
            border.width: 1
            color: current ? Theme.primary : active ? Theme.selection : Theme.surfaceAlt
            border.color: current ? Theme.primary : active ? Theme.primaryLine : Theme.border
            Text {
                id: pillText
                anchors.centerIn: parent
                text: colPill.title
                textFormat: Text.PlainText
                font.pixelSize: Theme.fontMicro
                font.bold: colPill.current || colPill.active
                color: colPill.current ? Theme.surface : colPill.active ? Theme.primaryHover : Theme.textMuted
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: switcher.columnChosen(colPill.key, colPill.title)
            }
        }
    }
}
