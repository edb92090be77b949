pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// The scrolling list of shown rows, fed by the table's C++ row list, with
// the keys: Up and Down move the selection, Return and Enter open it.
ListView {
    id: area

    required property var columns
    required property var widths
    required property var badges
    required property int selectedIndex

    // A row was clicked (left or right button) or double-clicked; `position`
    // is its display position, `sourceIndex` its position in the model.
    signal rowClicked(int button, int position, int sourceIndex, Item item, real mouseX, real mouseY)
    signal rowDoubleClicked(int position, int sourceIndex)
    // Up (-1) or Down (+1) with rows shown; Return or Enter while the
    // selected row is shown (at `selectedPosition`, -1 when it is not).
    required property int selectedPosition
    signal moveRequested(int step)
    signal activateRequested()
    // The Menu key or Shift+F10 on the selected row, shown as `item`.
    signal menuRequested(Item item)

    // The keys come to the rows: the selected row stays, else the first
    // row is selected.
    function takeKeys() {
        area.forceActiveFocus(Qt.TabFocusReason)
        if (area.selectedPosition < 0 && area.count > 0)
            area.moveRequested(1)
    }

    objectName: "rowsArea"
    clip: true
    focus: true
    reuseItems: true
    keyNavigationEnabled: false
    // The selection is the table's own, drawn by its rows. The list's
    // current item would bring a stand-in highlight that glides after every
    // change of the rows, redrawing the window for seconds.
    highlightFollowsCurrentItem: false
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {
        policy: ScrollBar.AsNeeded
    }

    Keys.onPressed: (event) => {
        if ((event.key === Qt.Key_Down || event.key === Qt.Key_Up) && area.count > 0) {
            area.moveRequested(event.key === Qt.Key_Down ? 1 : -1)
            event.accepted = true
        } else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && area.selectedPosition >= 0) {
            area.activateRequested()
            event.accepted = true
        } else if ((event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier)))
                   && area.selectedPosition >= 0) {
            area.positionViewAtIndex(area.selectedPosition, ListView.Contain)
            const item = area.itemAtIndex(area.selectedPosition)
            if (item)
                area.menuRequested(item)
            event.accepted = true
        }
    }

    delegate: TableRowDelegate {
        id: rowDelegate
        width: area.width
        columns: area.columns
        widths: area.widths
        badges: area.badges
        selectedIndex: area.selectedIndex
        onClicked: (button, mouseX, mouseY) => area.rowClicked(button, rowDelegate.index, rowDelegate.sourceIndex,
                                                              rowDelegate, mouseX, mouseY)
        onDoubleClicked: area.rowDoubleClicked(rowDelegate.index, rowDelegate.sourceIndex)
    }
}
