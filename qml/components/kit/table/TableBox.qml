import QtQuick
import QtQuick.Controls
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "tablelogic.js" as TableLogic

// The table's box: the header and the rows (scrolling sideways together
// when the columns are wider), or the skeleton, the empty text or the load
// error in their place. It draws what the table holds and hands every
// mouse and key request back through its signals.
Rectangle {
    id: box
    objectName: "tableBox"

    required property var columns
    required property var widths
    required property real columnsWidth
    required property string sortKey
    required property string sortDir
    required property var columnFilters
    required property bool filterOpen
    required property string activeKey
    required property bool loading
    required property string loadError
    required property RecordFilterProxy proxy
    required property int selectedIndex
    required property int selectedPosition
    required property int visibleCount
    required property string emptyText
    required property bool isEn

    // The rows, for the keys and the view's position.
    readonly property alias rowsArea: rowsArea

    signal funnelClicked(string key, string title)
    signal moveRequested(int step)
    signal activateRequested()
    signal menuRequested(Item item)
    signal rowClicked(int button, int sourceIndex, Item item, real mouseX, real mouseY)
    signal rowDoubleClicked(int sourceIndex)
    signal retryRequested()

    color: Theme.surface
    border.width: 1
    border.color: Theme.border

    // Columns wider than the box scroll sideways, header and rows together.
    Flickable {
        id: sideways
        objectName: "tableScroller"
        readonly property bool scrolls: contentWidth > width + 0.5
        anchors.fill: parent
        clip: true
        contentWidth: Math.max(width, box.columnsWidth)
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: sideways.scrolls
        ScrollBar.horizontal: ScrollBar {
            policy: sideways.scrolls ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        TableHeader {
            width: parent.width
            columns: box.columns
            widths: box.widths
            sortKey: box.sortKey
            sortDir: box.sortDir
            columnFilters: box.columnFilters
            filterOpen: box.filterOpen
            activeKey: box.activeKey
            onFunnelClicked: (key, title) => box.funnelClicked(key, title)
        }

        TableRowsArea {
            id: rowsArea
            y: 28
            width: parent.width
            height: Math.max(0, parent.height - 28 - (sideways.scrolls ? 8 : 0))
            visible: !box.loading && box.loadError === ""
            model: box.proxy
            columns: box.columns
            widths: box.widths
            badges: TableLogic.badgeSlots(box.columns, box.widths)
            selectedIndex: box.selectedIndex
            selectedPosition: box.selectedPosition
            onMoveRequested: (step) => box.moveRequested(step)
            onActivateRequested: box.activateRequested()
            onMenuRequested: item => box.menuRequested(item)
            onRowClicked: (button, position, sourceIndex, item, mouseX, mouseY) =>
                          box.rowClicked(button, sourceIndex, item, mouseX, mouseY)
            onRowDoubleClicked: (position, sourceIndex) => box.rowDoubleClicked(sourceIndex)
        }

        TableSkeleton {
            y: 28
            width: parent.width
            visible: box.loading
            running: box.loading
        }
    }

    TableEmptyState {
        anchors.centerIn: parent
        visible: !box.loading && box.loadError === "" && box.visibleCount === 0
        text: box.emptyText
    }

    TableLoadError {
        anchors.centerIn: parent
        visible: !box.loading && box.loadError !== ""
        reason: box.loadError
        isEn: box.isEn
        onRetryRequested: box.retryRequested()
    }
}
