import QtQuick
import QtQuick.Controls

// A column that scrolls up and down inside its padding: the content of a
// record form. Its content stacks in the column (`columnWidth` wide).
Flickable {
    id: scroller

    property real padding: 14
    property alias spacing: column.spacing
    readonly property alias columnWidth: column.width
    default property alias content: column.data

    contentWidth: width
    contentHeight: column.implicitHeight + 2 * scroller.padding
    clip: true
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Column {
        id: column
        x: scroller.padding
        y: scroller.padding
        width: Math.max(0, scroller.width - 2 * scroller.padding)
        spacing: 12
    }
}
