import QtQuick
import VeskVaroravudERP

// A bordered white panel whose content stacks in one column inside its
// padding: the cards of the help page and the dashboard's figures and charts.
Rectangle {
    id: panel

    // Space between the border and the content.
    property real padding: 12
    property alias spacing: column.spacing
    default property alias content: column.data

    radius: 6
    color: Theme.surface
    border.width: 1
    border.color: Theme.border

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: panel.padding
        spacing: 8
    }
}
