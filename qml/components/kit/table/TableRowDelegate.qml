pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP

// One shown row: zebra, hover and selection colours, the selection bar and
// a cell per column. The cells' texts come made from the proxy (one per
// column, in column order), so a row that scrolls in or moves after a
// keystroke costs no script; the table makes the row copy a signal hands out.
Rectangle {
    id: rowItem

    // From the row list: display position, position in the table's model
    // and the cells' texts.
    required property int index
    required property int sourceIndex
    required property var cells
    // From the table.
    required property var columns
    required property var widths
    required property int selectedIndex

    readonly property bool isSelected: rowItem.sourceIndex === rowItem.selectedIndex

    // A left or right click (a right click never counts as a click).
    signal clicked(int button, real mouseX, real mouseY)
    signal doubleClicked()

    height: 32
    color: isSelected ? Theme.selection
           : rowMouse.containsMouse ? Theme.surfaceMuted
           : (index % 2 === 0 ? Theme.surface : Theme.surfaceAlt)
    border.width: 1
    border.color: isSelected ? Theme.primarySoft : Theme.surfaceMuted

    Rectangle {
        visible: rowItem.isSelected
        width: 3
        height: parent.height
        color: Theme.primary
    }

    Row {
        Repeater {
            model: rowItem.columns
            delegate: TableCell {
                required property var modelData
                required property int index
                key: modelData && modelData.key !== undefined ? String(modelData.key) : ""
                text: rowItem.cells && index < rowItem.cells.length ? rowItem.cells[index] : ""
                selected: rowItem.isSelected
                width: rowItem.widths && index < rowItem.widths.length ? rowItem.widths[index] : 100
            }
        }
    }

    MouseArea {
        id: rowMouse
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        cursorShape: Qt.PointingHandCursor
        onClicked: (mouse) => rowItem.clicked(mouse.button, mouse.x, mouse.y)
        onDoubleClicked: (mouse) => {
            if (mouse.button === Qt.LeftButton)
                rowItem.doubleClicked()
        }
    }
}
