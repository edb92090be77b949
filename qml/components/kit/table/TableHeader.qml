pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import "tablelogic.js" as TableLogic

// The table's header row: each column's title and the funnel that opens its
// filter. A title is blue and a funnel filled while its column is sorted or
// filtered; the funnel of the column being edited is blue.
Rectangle {
    id: header

    required property var columns
    required property var widths
    required property string sortKey
    required property string sortDir
    required property var columnFilters
    required property bool filterOpen
    required property string activeKey

    // The funnel of a column was clicked.
    signal funnelClicked(string key, string title)

    objectName: "tableHeader"
    height: 28
    color: Theme.surfaceMuted
    border.width: 1
    border.color: Theme.border
    clip: true

    Row {
        Repeater {
            model: header.columns
            delegate: Item {
                id: headerCell
                required property var modelData
                required property int index
                readonly property string colKey: modelData && modelData.key !== undefined ? String(modelData.key) : ""
                readonly property string colTitle: modelData && modelData.title !== undefined ? String(modelData.title) : ""
                readonly property bool colFiltered: TableLogic.isColumnActive(colKey, header.sortKey, header.sortDir,
                                                                              header.columnFilters)
                readonly property bool colEditing: header.filterOpen && header.activeKey === colKey
                objectName: "headerCell_" + colKey
                width: header.widths && index < header.widths.length ? header.widths[index] : 100
                height: 28

                Text {
                    textFormat: Text.PlainText
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.right: funnel.left
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    text: headerCell.colTitle
                    font.pixelSize: Theme.fontCaption
                    font.bold: true
                    color: headerCell.colFiltered ? Theme.primaryHover : Theme.textMuted
                    elide: Text.ElideRight
                }

                MouseArea {
                    id: funnel
                    objectName: "funnel_" + headerCell.colKey
                    width: 16
                    height: 20
                    anchors.right: parent.right
                    anchors.rightMargin: 5
                    anchors.verticalCenter: parent.verticalCenter
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: header.funnelClicked(headerCell.colKey, headerCell.colTitle)

                    VeskVectorIcon {
                        anchors.centerIn: parent
                        name: "filter"
                        size: 11
                        filled: headerCell.colFiltered
                        color: (headerCell.colFiltered || headerCell.colEditing) ? Theme.primary
                               : funnel.containsMouse ? Theme.text : Theme.textFaint
                    }
                }

                Rectangle {
                    visible: headerCell.index < (header.columns ? header.columns.length : 0) - 1
                    width: 1
                    height: 16
                    color: Theme.border
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }
}
