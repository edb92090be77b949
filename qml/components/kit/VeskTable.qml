pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import VeskVaroravudERP

// The kit's read-only list: per-column filters, one sort column, a selection
// kept as an index into `model`, a row menu and a docked filter panel.
// The row work (filters, sort, type detection, distinct values) runs in the
// C++ table engine; this file keeps the properties views bind to and draws.
Item {
    id: root

    property var columns: []
    property var model: []
    property int selectedIndex: -1
    property bool loading: false
    property string emptyText: root._isEn ? "No data to display" : "Không có dữ liệu hiển thị"
    property Menu customContextMenu: null
    property bool enableContextMenu: true
    property bool externalFilterHost: false
    property bool filterOpen: false
    property string activeFilterColKey: ""
    property string activeFilterColTitle: ""
    property string activeFilterColType: "text"
    property var columnFilters: ({})
    property string sortKey: ""
    property string sortDir: ""
    // The view's own criteria, applied by the row engine together with the
    // column filters: a search box ("contains", case-insensitive, over
    // searchKeys; every column when empty) and a chip (chipKey equals
    // chipValue; "" shows all). Views hand over all their rows once per
    // reply and never filter per keystroke themselves.
    property string searchText: ""
    property var searchKeys: []
    property string chipKey: ""
    property string chipValue: ""

    // Rows that pass every criterion, as copies carrying `_sourceIndex`, in
    // display order. The columns only matter while the rows are sorted.
    readonly property var displayModel: {
        const sorted = root.sortKey !== "" && (root.sortDir === "asc" || root.sortDir === "desc")
        const searching = root.searchText.trim() !== ""
        const shown = engine.displayWith(root._rowSet, sorted || (searching && root.searchKeys.length === 0) ? root.columns : null,
                                         root.columnFilters, root.sortKey, root.sortDir,
                                         { searchText: root.searchText, searchKeys: searching ? root.searchKeys : [],
                                           chipKey: root.chipKey, chipValue: root.chipValue })
        return shown ? shown : []
    }
    // The model positions of the rows shown, in display order, and their count.
    readonly property var visibleSourceIndexes: root.displayModel.length >= 0 ? engine.lastOrder() : []
    readonly property int visibleCount: root.displayModel.length

    readonly property var calculatedWidths: {
        const cols = root.columns
        const n = cols ? cols.length : 0
        if (!n)
            return []
        const declared = []
        let stretch = -1
        for (let i = 0; i < n; ++i) {
            const c = cols[i]
            declared.push(c && c.width ? Number(c.width) : 100)
            if (stretch < 0 && c && c.fillWidth === true)
                stretch = i
        }
        if (stretch < 0) {
            stretch = 0
            for (let j = 1; j < n; ++j) {
                if (declared[j] > declared[stretch])
                    stretch = j
            }
        }
        let others = 0
        for (let k = 0; k < n; ++k) {
            if (k !== stretch)
                others += declared[k]
        }
        const avail = Math.max(100, root._boxWidth - 2)
        const out = declared.slice()
        out[stretch] = Math.max(declared[stretch], avail - others)
        return out
    }

    signal rowClicked(int index, var rowData)
    signal rowDoubleClicked(int index, var rowData)
    signal rowRightClicked(int index, var rowData, real mouseX, real mouseY)
    signal refreshRequested()
    signal filterOpened(string columnKey, string columnTitle, string columnType)

    readonly property bool _isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"
    readonly property bool _panelDocked: root.filterOpen && !root.externalFilterHost
    readonly property real _boxWidth: root._panelDocked ? Math.max(260, root.width - 330) : root.width
    // A new object for every model assignment: the engine reads the rows
    // again whenever it sees another one.
    readonly property var _rowSet: ({ source: root.model, copies: root._makeCopies(root.model) })
    property var _previousModel: []

    function parseNumeric(val) {
        return engine.parseNumeric(val)
    }

    function parseDateMs(val) {
        return engine.parseDateMs(val)
    }

    function detectColumnType(colObj) {
        return engine.detectColumnType(colObj === undefined ? null : colObj, root.model)
    }

    function isColumnActive(colKey) {
        if (root.sortKey === colKey && root.sortDir !== "")
            return true
        const f = root.columnFilters
        return !!f && f[colKey] !== undefined && f[colKey] !== null
    }

    function openFilterForColumn(colKey, colTitle, keepOpen) {
        if (!keepOpen && root.filterOpen && root.activeFilterColKey === colKey) {
            root.filterOpen = false
            return
        }
        let col = null
        const cols = root.columns
        const n = cols ? cols.length : 0
        for (let i = 0; i < n; ++i) {
            if (cols[i] && cols[i].key === colKey) {
                col = cols[i]
                break
            }
        }
        const t = root.detectColumnType(col)
        root.activeFilterColTitle = colTitle ? colTitle : colKey
        root.activeFilterColType = t
        // The key goes last: the panel reloads when it changes and must see
        // the new title and type.
        root.activeFilterColKey = colKey
        root.filterOpen = true
        root.filterOpened(colKey, root.activeFilterColTitle, t)
    }

    function getColumnWidth(colIndex, modelData, availableWidth) {
        const w = root.calculatedWidths
        if (w && colIndex >= 0 && colIndex < w.length)
            return w[colIndex]
        return modelData && modelData.width ? modelData.width : 100
    }

    // [{value, count}] of a member over all rows of `model`, in the order the
    // filter panel lists them for a column of type `type`.
    function distinctValues(colKey, type) {
        const list = engine.distinctValues(root.model, colKey, type)
        return list ? list : []
    }

    function compareText(a, b) {
        return engine.compare(a, b)
    }

    function _makeCopies(m) {
        const out = []
        const n = m && m.length ? m.length : 0
        for (let i = 0; i < n; ++i) {
            const r = m[i]
            const c = {}
            if (r !== null && typeof r === "object") {
                const ks = Object.keys(r)
                for (let j = 0; j < ks.length; ++j)
                    c[ks[j]] = r[ks[j]]
            }
            c._sourceIndex = i
            out.push(c)
        }
        return out
    }

    function _valueText(v) {
        return v === undefined || v === null ? "" : String(v)
    }

    function _displayPosOfSelected() {
        const dm = root.displayModel
        const n = dm ? dm.length : 0
        for (let i = 0; i < n; ++i) {
            if (dm[i] && dm[i]._sourceIndex === root.selectedIndex)
                return i
        }
        return -1
    }

    function _copyText(text) {
        if (typeof dataExchangeService !== "undefined" && dataExchangeService !== null)
            dataExchangeService.copyToClipboard(text)
    }

    function _copyRowData(rowData) {
        if (!rowData)
            return
        const parts = []
        const cols = root.columns
        const n = cols ? cols.length : 0
        for (let i = 0; i < n; ++i) {
            const c = cols[i]
            if (!c)
                continue
            parts.push((c.title ? c.title : c.key) + ": " + root._valueText(rowData[c.key]))
        }
        root._copyText(parts.join(" | "))
    }

    function _copyRowJson(rowData) {
        if (!rowData)
            return
        root._copyText(JSON.stringify(rowData, null, 2))
    }

    function _rowMouse(button, index, rowData, item, x, y) {
        root.selectedIndex = index
        if (button === Qt.RightButton) {
            if (!root.enableContextMenu)
                return
            root.rowRightClicked(index, rowData, x, y)
            const menu = root.customContextMenu ? root.customContextMenu : defaultRowContextMenu
            menu.selectedRowData = rowData
            menu.selectedRowIndex = index
            if (menu.parent) {
                const p = item.mapToItem(menu.parent, x, y)
                menu.popup(p.x, p.y)
            } else {
                menu.popup()
            }
        } else {
            root.rowClicked(index, rowData)
        }
    }

    function _moveSelection(step) {
        const dm = root.displayModel
        const n = dm ? dm.length : 0
        if (n === 0)
            return false
        let p = root._displayPosOfSelected()
        let target
        if (step > 0)
            target = Math.min(n - 1, p + 1)
        else
            target = Math.max(0, (p < 0 ? 0 : p) - 1)
        const row = dm[target]
        const idx = row && row._sourceIndex !== undefined ? row._sourceIndex : target
        root.selectedIndex = idx
        rowsArea.positionViewAtIndex(target, ListView.Contain)
        root.rowClicked(idx, row)
        return true
    }

    // A refetch must not leave the selection on another record that now
    // stands at the same position.
    onModelChanged: {
        const before = root._previousModel
        root._previousModel = root.model
        if (root.selectedIndex < 0)
            return
        const i = root.selectedIndex
        const oldRow = before && i < (before.length || 0) ? before[i] : undefined
        const newRow = root.model && i < (root.model.length || 0) ? root.model[i] : undefined
        const oldId = oldRow ? oldRow.id : undefined
        const newId = newRow ? newRow.id : undefined
        if (oldId === undefined || oldId === null || newId === undefined || newId === null
                || String(oldId) !== String(newId))
            root.selectedIndex = -1
    }

    Component.onCompleted: root._previousModel = root.model

    VeskTableEngine {
        id: engine
    }

    Rectangle {
        id: tableBox
        objectName: "tableBox"
        x: 0
        width: root._boxWidth
        height: root.height
        color: "#ffffff"
        border.width: 1
        border.color: "#cbd5e1"

        Rectangle {
            id: header
            objectName: "tableHeader"
            width: parent.width
            height: 28
            color: "#f1f5f9"
            border.width: 1
            border.color: "#cbd5e1"
            clip: true

            Row {
                Repeater {
                    model: root.columns
                    delegate: Item {
                        id: headerCell
                        required property var modelData
                        required property int index
                        readonly property string colKey: modelData && modelData.key !== undefined ? String(modelData.key) : ""
                        readonly property bool colFiltered: root.isColumnActive(colKey)
                        readonly property bool colEditing: root.filterOpen && root.activeFilterColKey === colKey
                        objectName: "headerCell_" + colKey
                        width: root.getColumnWidth(index, modelData, 0)
                        height: 28

                        Text {
                            textFormat: Text.PlainText
                            anchors.left: parent.left
                            anchors.leftMargin: 8
                            anchors.right: funnel.left
                            anchors.rightMargin: 4
                            anchors.verticalCenter: parent.verticalCenter
                            text: headerCell.modelData && headerCell.modelData.title !== undefined ? String(headerCell.modelData.title) : ""
                            font.pixelSize: 10
                            font.bold: true
                            color: headerCell.colFiltered ? "#1d4ed8" : "#475569"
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
                            onClicked: root.openFilterForColumn(headerCell.colKey,
                                                                headerCell.modelData ? headerCell.modelData.title : "",
                                                                false)

                            VeskVectorIcon {
                                anchors.centerIn: parent
                                name: "filter"
                                size: 11
                                filled: headerCell.colFiltered
                                color: (headerCell.colFiltered || headerCell.colEditing) ? "#2563eb"
                                       : funnel.containsMouse ? "#334155" : "#94a3b8"
                            }
                        }

                        Rectangle {
                            visible: headerCell.index < (root.columns ? root.columns.length : 0) - 1
                            width: 1
                            height: 16
                            color: "#cbd5e1"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }
        }

        ListView {
            id: rowsArea
            objectName: "rowsArea"
            y: 28
            width: parent.width
            height: Math.max(0, parent.height - 28)
            clip: true
            visible: !root.loading
            focus: true
            // A count, not the list: handed a script array, the view would
            // convert every row to variants on each change of the list.
            model: root.displayModel.length
            reuseItems: true
            keyNavigationEnabled: false
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AsNeeded
            }

            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_Down || event.key === Qt.Key_Up) {
                    if (root._moveSelection(event.key === Qt.Key_Down ? 1 : -1))
                        event.accepted = true
                } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    const p = root._displayPosOfSelected()
                    if (p >= 0) {
                        root.rowDoubleClicked(root.selectedIndex, root.displayModel[p])
                        event.accepted = true
                    }
                }
            }

            delegate: Rectangle {
                id: rowItem
                required property int index
                readonly property var rowObj: root.displayModel[index]
                readonly property int sourceIdx: rowObj && rowObj._sourceIndex !== undefined ? rowObj._sourceIndex : index
                readonly property bool isSelected: sourceIdx === root.selectedIndex

                width: ListView.view ? ListView.view.width : 0
                height: 32
                color: isSelected ? "#eff6ff"
                       : rowMouse.containsMouse ? "#f1f5f9"
                       : (index % 2 === 0 ? "#ffffff" : "#f8fafc")
                border.width: 1
                border.color: isSelected ? "#bfdbfe" : "#f1f5f9"

                Rectangle {
                    visible: rowItem.isSelected
                    width: 3
                    height: parent.height
                    color: "#2563eb"
                }

                Row {
                    Repeater {
                        model: root.columns
                        delegate: Item {
                            id: cell
                            required property var modelData
                            required property int index
                            readonly property string key: modelData && modelData.key !== undefined ? String(modelData.key) : ""
                            readonly property string cellText: root._valueText(rowItem.rowObj ? rowItem.rowObj[key] : undefined)
                            readonly property bool isStatus: key === "status"
                            readonly property bool isRole: key === "role"
                            // "active", "locked" or "other" for the status badge.
                            readonly property string statusKind: {
                                const u = cellText.toUpperCase()
                                if (u === "ACTIVE")
                                    return "active"
                                if (u === "LOCKED" || u === "INACTIVE")
                                    return "locked"
                                return "other"
                            }
                            width: root.getColumnWidth(index, modelData, 0)
                            height: 32

                            Text {
                                textFormat: Text.PlainText
                                visible: !cell.isStatus && !cell.isRole
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.leftMargin: 8
                                anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                text: cell.cellText
                                font.pixelSize: 11
                                color: rowItem.isSelected ? "#1e40af" : "#1e293b"
                                elide: Text.ElideRight
                            }

                            Rectangle {
                                visible: cell.isStatus || cell.isRole
                                x: 8
                                anchors.verticalCenter: parent.verticalCenter
                                height: 18
                                width: badgeText.implicitWidth + 12
                                radius: 3
                                border.width: 1
                                color: !cell.isStatus ? "#f1f5f9"
                                       : cell.statusKind === "active" ? "#dcfce7"
                                       : cell.statusKind === "locked" ? "#fee2e2" : "#f1f5f9"
                                border.color: !cell.isStatus ? "#cbd5e1"
                                              : cell.statusKind === "active" ? "#86efac"
                                              : cell.statusKind === "locked" ? "#fca5a5" : "#cbd5e1"

                                Text {
                                    id: badgeText
                                    textFormat: Text.PlainText
                                    anchors.centerIn: parent
                                    font.pixelSize: 9
                                    font.bold: true
                                    text: !cell.isStatus ? cell.cellText
                                          : cell.statusKind === "active" ? "ACTIVE"
                                          : cell.statusKind === "locked" ? "LOCKED" : cell.cellText
                                    color: !cell.isStatus ? "#334155"
                                           : cell.statusKind === "active" ? "#15803d"
                                           : cell.statusKind === "locked" ? "#b91c1c" : "#334155"
                                }
                            }
                        }
                    }
                }

                MouseArea {
                    id: rowMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    cursorShape: Qt.PointingHandCursor
                    onClicked: (mouse) => root._rowMouse(mouse.button, rowItem.sourceIdx, rowItem.rowObj,
                                                         rowItem, mouse.x, mouse.y)
                    onDoubleClicked: (mouse) => {
                        if (mouse.button !== Qt.LeftButton)
                            return
                        root.selectedIndex = rowItem.sourceIdx
                        root.rowDoubleClicked(rowItem.sourceIdx, rowItem.rowObj)
                    }
                }
            }
        }

        Column {
            id: skeleton
            objectName: "loadingSkeleton"
            y: 28
            width: parent.width
            spacing: 1
            visible: root.loading

            Repeater {
                model: 8
                delegate: Rectangle {
                    required property int index
                    width: skeleton.width
                    height: 32
                    color: index % 2 === 0 ? "#ffffff" : "#f8fafc"

                    Row {
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 24

                        Repeater {
                            model: [60, 120, 160]
                            delegate: Rectangle {
                                id: bar
                                required property var modelData
                                required property int index
                                width: modelData
                                height: 14
                                radius: 3
                                color: "#e2e8f0"

                                SequentialAnimation on opacity {
                                    running: root.loading
                                    loops: Animation.Infinite
                                    NumberAnimation {
                                        from: 0.4
                                        to: 1.0
                                        duration: 600
                                        easing.type: bar.index === 1 ? Easing.InOutQuad : Easing.Linear
                                    }
                                    NumberAnimation {
                                        from: 1.0
                                        to: 0.4
                                        duration: 600
                                        easing.type: bar.index === 1 ? Easing.InOutQuad : Easing.Linear
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        Column {
            id: emptyState
            objectName: "emptyState"
            anchors.centerIn: parent
            spacing: 8
            visible: !root.loading && root.displayModel.length === 0

            VeskVectorIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "excel"
                size: 24
                color: "#cbd5e1"
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.emptyText
                font.pixelSize: 12
                color: "#94a3b8"
            }
        }
    }

    VeskFilterPanel {
        id: dockedFilterPanel
        objectName: "dockedFilterPanel"
        targetTable: root
        x: tableBox.width + 8
        width: Math.max(0, root.width - x)
        height: root.height
        visible: root._panelDocked
        border.width: 1
        border.color: "#cbd5e1"
        radius: 3
    }

    Menu {
        id: defaultRowContextMenu
        objectName: "defaultRowContextMenu"

        property var selectedRowData: null
        property int selectedRowIndex: -1

        component StyledMenuItem: MenuItem {
            id: styledItem
            implicitHeight: 28
            background: Rectangle {
                color: styledItem.highlighted ? "#f1f5f9" : "transparent"
            }
            contentItem: Text {
                textFormat: Text.PlainText
                text: styledItem.text
                leftPadding: 6
                font.pixelSize: 11
                verticalAlignment: Text.AlignVCenter
                color: !styledItem.enabled ? "#94a3b8" : styledItem.highlighted ? "#0f172a" : "#1e293b"
            }
        }

        palette.window: "#ffffff"
        palette.windowText: "#1e293b"
        palette.text: "#1e293b"
        palette.highlight: "#f1f5f9"
        palette.highlightedText: "#0f172a"

        background: Rectangle {
            implicitWidth: 220
            color: "#ffffff"
            border.width: 1
            border.color: "#cbd5e1"
            radius: 4
        }

        delegate: StyledMenuItem {}

        StyledMenuItem {
            objectName: "menuViewEdit"
            text: root._isEn ? "View / Edit Row" : "Chi tiết / Chỉnh sửa dòng này"
            onTriggered: {
                if (defaultRowContextMenu.selectedRowIndex >= 0)
                    root.rowDoubleClicked(defaultRowContextMenu.selectedRowIndex,
                                          defaultRowContextMenu.selectedRowData)
            }
        }
        StyledMenuItem {
            objectName: "menuCopyRow"
            text: root._isEn ? "Copy Row Data" : "Sao chép dòng dữ liệu (Copy)"
            onTriggered: root._copyRowData(defaultRowContextMenu.selectedRowData)
        }
        StyledMenuItem {
            objectName: "menuCopyJson"
            text: root._isEn ? "Copy Row JSON" : "Sao chép toàn bộ JSON dòng"
            onTriggered: root._copyRowJson(defaultRowContextMenu.selectedRowData)
        }
        MenuSeparator {}
        StyledMenuItem {
            objectName: "menuRefresh"
            text: root._isEn ? "Refresh List (F5)" : "Tải lại danh sách (F5)"
            onTriggered: root.refreshRequested()
        }
    }
}
