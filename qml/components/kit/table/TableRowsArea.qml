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

    // Rows that change in many places at once come as one change of the
    // whole list, which a list shows from its top. The row at the top of
    // the view stays there, as when rows come and go one run at a time; if
    // it is gone, the first of the rows then in view that stays.
    property var _inView: []
    property var _toRestore: []
    function _restoreView() {
        const rows = area._toRestore
        area._toRestore = []
        for (const row of rows) {
            const p = area.model.positionOf(row)
            if (p >= 0) {
                area.positionViewAtIndex(p, ListView.Beginning)
                return
            }
        }
    }
    // The list has made its rows again (it tells its count then).
    onCountChanged: {
        if (area._toRestore.length > 0)
            area._restoreView()
    }
    Connections {
        target: area.model
        function onLayoutAboutToBeChanged() {
            const top = area.indexAt(1, area.contentY + 1)
            const rows = []
            for (let p = top; p >= 0 && p < area.count && p <= top + area.height / 32; ++p)
                rows.push(area.model.sourceRowAt(p))
            area._inView = rows
        }
        function onLayoutChanged(parents, hint) {
            // A sort keeps the view where it is.
            area._toRestore = hint === 0 ? area._inView : []
            area._inView = []
            // Where the list made its rows before this handler ran.
            if (area._toRestore.length > 0)
                Qt.callLater(area._restoreView)
        }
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
