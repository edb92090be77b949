pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import "../../common/text.js" as Texts

// The bar above a view. On the left: its sub-tabs (from a table), what the
// view puts there (`leading`: a title, a period) and its search field; on
// the right: what the view puts before the commands (`trailing`: a month
// field, a badge) and its commands, from a table. When the commands would
// reach what is on the left they narrow, first dropping the key named in
// their label (the badge shows it), then the badge (words read better than
// keys), and only then keeping the badge alone; a narrowed command names
// itself whole on hover. The search keeps its minimum width.
//
// A command: { name, vi, en, key, variant, enabled, visible, loading, run }
//   name     the button's objectName
//   vi, en   its label
//   key      its shortcut (badge), e.g. "F2"; "" for none
//   variant  the button's variant (default "secondary")
//   enabled  false: it takes no clicks (default true)
//   visible  false: not shown, and its key is free for another (default true)
//   loading  true: it shows its spinner and takes no clicks (default false)
//   run      function called on a click or its key
//
// A tab: { name, vi, en }: its objectName and label; `currentTab` is the
// index shown as chosen, `tabChosen(index)` reports a click.
Rectangle {
    id: bar

    required property bool isEn
    property var commands: []
    property var tabs: []
    property int currentTab: 0
    // Items laid out after the tabs, before the search field.
    property alias leading: leadingRow.data
    // Items laid out just before the commands; they keep their width.
    property alias trailing: trailingRow.data
    property bool hasSearch: true
    property string searchName: "searchBox"
    property string searchInputName: "searchInput"
    // [vi, en]
    property var searchHint: ["", ""]
    property real searchMinWidth: 160
    property real searchMaxWidth: 300
    readonly property alias searchText: search.text
    // 0: full labels, 1: without the key in the label, 2: words without
    // badges, 3: key badges only.
    readonly property int level: bar._level

    readonly property alias searchInput: search.input
    // The table whose rows Down or Enter in the search goes on to.
    property VeskTable rowsTable: null

    signal searchEdited(string text)
    signal tabChosen(int index)

    property int _level: 0
    property var _measured: [0, 0, 0, 0]

    function labelOf(command, level) {
        const full = Texts.tr(bar.isEn, command.vi, command.en)
        if (level === 0)
            return full
        const bare = full.replace(/\s*\([^()]*\)\s*$/, "")
        return level < 3 || !command.key ? bare : ""
    }

    // What the left side takes, up to the search field's left edge.
    readonly property real _leftWidth: leftRow.width > 0 ? leftRow.width + 12 : 0
    readonly property real _room: bar.width - 24 - bar._leftWidth - (bar.hasSearch ? bar.searchMinWidth + 12 : 0)

    // One step at a time, each measured with the labels of its level laid
    // out; a step taken is checked again. A wider level not measured since
    // the labels changed (a language switch) is tried again, so the bar
    // never stays narrower than it has to.
    function _fit() {
        bar._layOut(commandRow)
        const measured = bar._measured.slice()
        measured[bar._level] = commandRow.implicitWidth
        bar._measured = measured
        if (commandRow.implicitWidth > bar._room && bar._level < 3) {
            bar._level += 1
            fitLater.restart()
            return
        }
        if (bar._level > 0 && measured[bar._level - 1] <= bar._room) {
            bar._level -= 1
            fitLater.restart()
        }
    }

    // Rows lay out late (before the next frame); a measure taken before
    // that reads the widths of the previous level's labels, so every row
    // inside the commands is laid out first, innermost first.
    function _layOut(item) {
        const kids = item.children
        for (let i = 0; i < kids.length; ++i)
            bar._layOut(kids[i])
        if (typeof item.forceLayout === "function")
            item.forceLayout()
    }

    on_RoomChanged: fitLater.restart()

    // Measures once the row has laid out its new labels.
    Timer {
        id: fitLater
        interval: 0
        onTriggered: bar._fit()
    }
    onIsEnChanged: bar._measured = [0, 0, 0, 0]
    // A bar measured while hidden (a view inside another's sub-tab) read
    // rows that were never laid out: measured again once shown.
    onVisibleChanged: {
        if (bar.visible) {
            bar._measured = [0, 0, 0, 0]
            fitLater.restart()
        }
    }

    color: Theme.surface

    VeskBottomRule {}

    Row {
        id: leftRow
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Repeater {
            model: bar.tabs

            VeskTabButton {
                required property var modelData
                required property int index
                objectName: modelData.name
                label: Texts.tr(bar.isEn, modelData.vi, modelData.en)
                active: index === bar.currentTab
                onChosen: bar.tabChosen(index)
            }
        }

        Row {
            id: leadingRow
            visible: leadingRow.children.length > 0
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
        }
    }

    VeskSearchField {
        id: search
        objectName: bar.searchName
        inputName: bar.searchInputName
        visible: bar.hasSearch
        anchors.left: parent.left
        anchors.leftMargin: 12 + bar._leftWidth
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(bar.searchMinWidth,
                        Math.min(bar.searchMaxWidth, bar.width - 36 - bar._leftWidth - commandRow.width))
        placeholder: Texts.tr(bar.isEn, bar.searchHint[0], bar.searchHint[1])
        onEdited: text => bar.searchEdited(text)
        onRowsWanted: {
            if (bar.rowsTable)
                bar.rowsTable.focusRows()
        }
    }

    Row {
        id: commandRow
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        onImplicitWidthChanged: fitLater.restart()

        Row {
            id: trailingRow
            visible: trailingRow.children.length > 0
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
        }

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: bar._level === 3 ? 4 : 8

            Repeater {
                model: bar.commands

                VeskButton {
                    required property var modelData
                    objectName: modelData.name
                    text: bar.labelOf(modelData, bar._level)
                    shortcut: modelData.key ?? ""
                    hint: bar._level > 0 ? bar.labelOf(modelData, 0) : ""
                    showsBadge: bar._level !== 2
                    buttonHeight: 28
                    variant: modelData.variant ?? "secondary"
                    visible: modelData.visible !== false
                    enabled: modelData.enabled !== false
                    loading: modelData.loading === true
                    onClicked: if (typeof modelData.run === "function") modelData.run()
                }
            }
        }
    }
}
