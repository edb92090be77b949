pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import "tablelogic.js" as TableLogic

// One shown row: zebra, hover and selection colours, the selection bar, a
// text per column and a badge per badge column. The cells' texts come made
// from the proxy (one per column, in column order), so a row that scrolls
// in or moves after a keystroke costs no script; the table makes the row
// copy a signal hands out. A cell is one text item: rows are made and
// rebound on every change of the rows, so each item a cell saves counts.
Rectangle {
    id: rowItem

    // From the row list: display position, position in the table's model
    // and the cells' texts.
    required property int index
    required property int sourceIndex
    required property var cells
    // From the table: the columns, their widths and the badge columns
    // (position, key and left edge).
    required property var columns
    required property var widths
    required property var badges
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
            delegate: Text {
                required property var modelData
                required property int index
                readonly property bool isBadge: TableLogic.isBadgeColumn(modelData)
                width: rowItem.widths && index < rowItem.widths.length ? rowItem.widths[index] : 100
                height: 32
                leftPadding: 8
                rightPadding: 8
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                text: isBadge || !rowItem.cells ? "" : rowItem.cells[index] ?? ""
                font.pixelSize: Theme.fontSmall
                color: rowItem.isSelected ? Theme.primaryDeep : Theme.textDark
                elide: Text.ElideRight
            }
        }
    }

    Repeater {
        model: rowItem.badges
        delegate: TableBadge {
            required property var modelData
            x: modelData.x + 8
            y: 7
            key: modelData.key
            text: rowItem.cells ? rowItem.cells[modelData.index] ?? "" : ""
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
