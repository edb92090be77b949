pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import VeskVaroravudERP
import "../../../common/text.js" as Texts

// The distinct values of the edited column with their counts, a quick
// search over them, and a tick per value.
Column {
    id: section

    // Every distinct value ({ value, count }) and those under the search.
    required property var values
    required property var shownValues
    required property string searchQuery
    required property bool allSelected
    required property var selectedMap
    required property bool isEn

    signal toggled(string value)
    signal selectAllRequested()
    signal clearRequested()
    signal searchEdited(string text)

    function isTicked(v) {
        return section.allSelected || section.selectedMap[v] === true
    }

    objectName: "valueSection"
    spacing: 6

    Item {
        width: section.width
        height: 18
        FilterSectionCaption {
            objectName: "valuesTitle"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: (Texts.tr(section.isEn, "GIÁ TRỊ CỤ THỂ TRONG BẢNG (", "VALUES IN TABLE ("))
                  + (section.values ? section.values.length : 0) + ")"
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            FilterSectionCaption {
                objectName: "selectAllLink"
                text: Texts.tr(section.isEn, "Chọn hết", "Select All")
                color: Theme.primary
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: section.selectAllRequested()
                }
            }
            FilterSectionCaption {
                objectName: "clearValuesLink"
                text: Texts.tr(section.isEn, "Bỏ hết", "Clear")
                color: Theme.danger
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: section.clearRequested()
                }
            }
        }
    }
    FilterInputBox {
        objectName: "valueSearchInput"
        width: section.width
        implicitHeight: 26
        fill: Theme.surfaceAlt
        fontSize: Theme.fontCaption
        placeholderSize: Theme.fontCaption
        applyOnReturn: false
        value: section.searchQuery
        placeholder: Texts.tr(section.isEn, "Tìm nhanh giá trị trong cột...", "Quick search values...")
        onEdited: (text) => section.searchEdited(text)
    }
    Rectangle {
        width: section.width
        height: 190
        radius: 3
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        ListView {
            id: valueList
            objectName: "valueList"
            anchors.fill: parent
            anchors.margins: 4
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // A count, so a long value list is not converted to variants on
            // every change.
            model: section.shownValues.length
            reuseItems: true
            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AsNeeded
            }
            delegate: Rectangle {
                id: valueRow
                required property int index
                readonly property var entry: section.shownValues[index]
                readonly property string value: entry ? entry.value : ""
                readonly property bool ticked: section.isTicked(value)
                width: valueList.width
                height: 24
                color: valueMouse.containsMouse ? Theme.surfaceMuted : "transparent"
                Row {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: 4
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 14
                        height: 14
                        radius: 2
                        border.width: 1
                        color: valueRow.ticked ? Theme.primary : Theme.surface
                        border.color: valueRow.ticked ? Theme.primary : Theme.textFaint
                        VeskVectorIcon {
                            anchors.centerIn: parent
                            visible: valueRow.ticked
                            name: "check"
                            size: 10
                            color: Theme.surface
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(0, valueRow.width - 8 - 60)
                        elide: Text.ElideRight
                        font.pixelSize: Theme.fontCaption
                        textFormat: Text.PlainText
                        text: valueRow.value === "" ? (Texts.tr(section.isEn, "(Trống)", "(Empty)")) : valueRow.value
                        color: valueRow.value === "" ? Theme.textFaint : Theme.textDark
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "(" + (valueRow.entry ? valueRow.entry.count : 0) + ")"
                        font.pixelSize: Theme.fontMicro
                        color: Theme.textSubtle
                    }
                }
                MouseArea {
                    id: valueMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: section.toggled(valueRow.value)
                }
            }
        }
    }
}
