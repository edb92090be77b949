pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import "../../../common/text.js" as Texts

// The number and the date condition of the filter panel, one block: a mode
// (all, one bound, the other bound, both) and up to two bound inputs. The
// caller names the modes, the inputs and their placeholders.
Column {
    id: section

    required property string caption
    // [{ mode, vi, en }]; the first is "no condition".
    required property var modes
    required property string mode
    required property string low
    required property string high
    // Modes that show the lower (first) and the upper (second) input.
    required property var lowModes
    required property var highModes
    required property string lowPlaceholder
    required property string highPlaceholder
    // Object-name stems: "<modePrefix><mode>" for the mode pills.
    required property string modePrefix
    required property string lowName
    required property string highName
    required property bool isEn
    property int placeholderSize: Theme.fontSmall
    // The date section's "Today" chip.
    property bool showToday: false

    signal modeChosen(string mode)
    signal lowEdited(string text)
    signal highEdited(string text)
    signal applyRequested()
    signal todayPressed()

    spacing: 6

    Row {
        spacing: 8
        FilterSectionCaption {
            anchors.verticalCenter: parent.verticalCenter
            text: section.caption
        }
        Rectangle {
            objectName: section.showToday ? "todayChip" : ""
            visible: section.showToday
            anchors.verticalCenter: parent.verticalCenter
            height: 18
            width: todayText.implicitWidth + 10
            radius: 3
            color: Theme.surfaceMuted
            border.width: 1
            border.color: Theme.border
            Text {
                id: todayText
                anchors.centerIn: parent
                text: Texts.tr(section.isEn, "Hôm nay", "Today")
                font.pixelSize: Theme.fontMicro
                font.bold: true
                color: Theme.primary
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: section.todayPressed()
            }
        }
    }
    Flow {
        width: section.width
        spacing: 6
        Repeater {
            model: section.modes
            delegate: FilterChoicePill {
                required property var modelData
                objectName: section.modePrefix + modelData.mode
                text: Texts.tr(section.isEn, modelData.vi, modelData.en)
                selected: section.mode === modelData.mode
                onClicked: section.modeChosen(modelData.mode)
            }
        }
    }
    Row {
        id: inputs
        readonly property bool both: section.lowModes.indexOf(section.mode) >= 0
                                     && section.highModes.indexOf(section.mode) >= 0
        width: section.width
        spacing: 8
        visible: section.mode !== "all"
        FilterInputBox {
            objectName: section.lowName
            visible: section.lowModes.indexOf(section.mode) >= 0
            width: inputs.both ? (inputs.width - 8) / 2 : inputs.width
            placeholderSize: section.placeholderSize
            value: section.low
            placeholder: section.lowPlaceholder
            onEdited: (text) => section.lowEdited(text)
            onApplyRequested: section.applyRequested()
        }
        FilterInputBox {
            objectName: section.highName
            visible: section.highModes.indexOf(section.mode) >= 0
            width: inputs.both ? (inputs.width - 8) / 2 : inputs.width
            placeholderSize: section.placeholderSize
            value: section.high
            placeholder: section.highPlaceholder
            onEdited: (text) => section.highEdited(text)
            onApplyRequested: section.applyRequested()
        }
    }
}
