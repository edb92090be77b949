pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import "qrc:/VeskVaroravudERP/qml/views/orders/orderlistlogic.js" as ListLogic

// The yardstick: the same rows in a plain C++ QSortFilterProxyModel (search
// by setFilterFixedString over a lower-case search role), drawn by a list
// with the table's row delegate (same size, cells, texts and status badge).
Window {
    id: win
    width: 1366
    height: 768
    visible: true

    required property var proxy
    required property bool customers
    // Another list's columns ({key, width}); empty: the orders or customers columns.
    property var listColumns: []
    // Where the view under comparison draws its rows; empty: a list below
    // the search box.
    property rect rowsRect: Qt.rect(0, 0, 0, 0)
    readonly property bool placed: rowsRect.width > 0 && rowsRect.height > 0
    // The view's column widths and which of its columns are badges (1);
    // empty: the widths above and a badge for "status".
    property var viewWidths: []
    property var viewBadges: []
    readonly property var ownColumns: listColumns.length > 0 ? listColumns : customers
        ? [{ key: "status", width: 90 }, { key: "code", width: 100 }, { key: "shortName", width: 120 },
           { key: "name", width: 240, fillWidth: true }, { key: "taxCode", width: 120 }, { key: "phone", width: 110 },
           { key: "email", width: 180 }]
        : ListLogic.tableColumns(false)
    // As many columns as the view shows.
    readonly property var columns: viewWidths.length > 0 ? ownColumns.slice(0, viewWidths.length) : ownColumns
    readonly property real fixedWidth: columns.reduce((s, c) => s + (c.fillWidth ? 0 : c.width), 0)

    function isBadge(c, i) {
        return i < win.viewBadges.length ? win.viewBadges[i] === 1 : String(c.key) === "status"
    }
    // The badge columns and their left edges, once per list.
    readonly property var badgeSlots: {
        const out = []
        let x = 0
        for (let i = 0; i < win.columns.length; ++i) {
            if (win.isBadge(win.columns[i], i))
                out.push({ key: String(win.columns[i].key), x: x })
            x += win.columnWidth(win.columns[i], i)
        }
        return out
    }

    function columnWidth(c, i) {
        if (i < win.viewWidths.length)
            return win.viewWidths[i]
        return c.fillWidth ? Math.max(c.width, list.width - win.fixedWidth) : c.width
    }

    Rectangle {
        id: toolbar
        width: parent.width
        height: 40
        Rectangle {
            x: 12
            y: 6
            width: 260
            height: 28
            radius: 3
            border.width: 1
            border.color: searchInput.activeFocus ? "#2563eb" : "#cbd5e1"
            TextInput {
                id: searchInput
                objectName: "searchInput"
                x: 28
                width: parent.width - 36
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: 11
                color: "#0f172a"
                onTextChanged: win.proxy.setFilterFixedString(text.trim().toLowerCase())
            }
        }
    }

    ListView {
        id: list
        x: win.placed ? win.rowsRect.x : 8
        y: win.placed ? win.rowsRect.y : toolbar.height + 316
        width: win.placed ? win.rowsRect.width : parent.width - 16
        height: win.placed ? win.rowsRect.height : parent.height - y - 8
        clip: true
        reuseItems: true
        // No highlight: its default stand-in item would animate its width
        // for seconds after the rows change, keeping the window drawing, so
        // a keystroke's frame would come early. The table's list has none
        // running either.
        highlightFollowsCurrentItem: false
        model: win.proxy
        delegate: Rectangle {
            id: rowItem
            required property int index
            required property var model
            width: ListView.view ? ListView.view.width : 0
            height: 32
            color: index % 2 === 0 ? "#ffffff" : "#f8fafc"
            border.width: 1
            border.color: "#f1f5f9"
            Row {
                Repeater {
                    model: win.columns
                    delegate: Text {
                        required property var modelData
                        required property int index
                        readonly property bool badge: win.isBadge(modelData, index)
                        width: win.columnWidth(modelData, index)
                        height: 32
                        leftPadding: 8
                        rightPadding: 8
                        verticalAlignment: Text.AlignVCenter
                        textFormat: Text.PlainText
                        text: {
                            const v = rowItem.model[String(modelData.key)]
                            return badge || v === undefined || v === null ? "" : String(v)
                        }
                        font.pixelSize: 11
                        color: "#1e293b"
                        elide: Text.ElideRight
                    }
                }
            }
            Repeater {
                model: win.badgeSlots
                delegate: Rectangle {
                    id: badge
                    required property var modelData
                    x: modelData.x + 8
                    y: 7
                    height: 18
                    width: badgeText.implicitWidth + 12
                    radius: 3
                    border.width: 1
                    color: "#f1f5f9"
                    border.color: "#cbd5e1"
                    Text {
                        id: badgeText
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: {
                            const v = rowItem.model[badge.modelData.key]
                            return v === undefined || v === null ? "" : String(v)
                        }
                        font.pixelSize: 9
                        font.bold: true
                        color: "#334155"
                    }
                }
            }
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton | Qt.RightButton
            }
        }
    }
}
