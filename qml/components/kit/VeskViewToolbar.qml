pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import "../../common/text.js" as Texts

// The bar above a view: its search field on the left and its commands, from
// a table, on the right. When the commands would reach the search field they
// narrow, first dropping the key named in their label (the badge shows it),
// then keeping only the badge; the search keeps its minimum width. A view's
// own pieces (a sub-tab switcher, more search boxes, filter choices) go in
// `leading`, left of the search, or `trailing`, right of it; their room is
// kept free as well.
//
// A command: { name, vi, en, key, variant, enabled, loading, shown, run }
//   name     the button's objectName
//   vi, en   its label
//   key      its shortcut (badge), e.g. "F2"; "" for none
//   variant  the button's variant (default "secondary")
//   enabled  false: it takes no clicks (default true)
//   loading  true: it shows its spinner (default false)
//   shown    false: it is hidden and takes no room (default true)
//   run      function called on a click or its key
Rectangle {
    id: bar

    required property bool isEn
    property var commands: []
    property bool hasSearch: true
    property string searchName: "searchBox"
    property string searchInputName: "searchInput"
    // [vi, en]
    property var searchHint: ["", ""]
    property real searchMinWidth: 160
    property real searchMaxWidth: 300
    readonly property alias searchText: search.text
    readonly property alias searchInput: search.inputItem
    // 0: full labels, 1: without the key in the label, 2: key badges only.
    readonly property int level: bar._level
    property alias leading: leadingRow.data
    property alias trailing: trailingRow.data

    signal searchEdited(string text)

    property int _level: 0
    property var _measured: [0, 0, 0]

    function labelOf(command, level) {
        const full = Texts.tr(bar.isEn, command.vi, command.en)
        if (level === 0)
            return full
        const bare = full.replace(/\s*\([^()]*\)\s*$/, "")
        return level === 1 || !command.key ? bare : ""
    }

    readonly property real _leadingWidth: leadingRow.implicitWidth > 0 ? leadingRow.implicitWidth + 10 : 0
    readonly property real _trailingWidth: trailingRow.implicitWidth > 0 ? trailingRow.implicitWidth + 10 : 0
    readonly property real _room: bar.width - 24 - bar._leadingWidth - bar._trailingWidth
                                  - (bar.hasSearch ? bar.searchMinWidth + 12 : 0)

    // One step at a time, each measured with the labels of its level laid
    // out; a step taken is checked again. A wider level not measured since
    // the labels changed (a language switch) is tried again, so the bar
    // never stays narrower than it has to.
    function _fit() {
        commandRow.forceLayout()
        const measured = bar._measured.slice()
        measured[bar._level] = commandRow.implicitWidth
        bar._measured = measured
        if (commandRow.implicitWidth > bar._room && bar._level < 2) {
            bar._level += 1
            fitLater.restart()
            return
        }
        if (bar._level > 0 && measured[bar._level - 1] <= bar._room) {
            bar._level -= 1
            fitLater.restart()
        }
    }

    on_RoomChanged: fitLater.restart()

    // Measures once the row has laid out its new labels.
    Timer {
        id: fitLater
        interval: 0
        onTriggered: bar._fit()
    }
    onIsEnChanged: bar._measured = [0, 0, 0]

    color: Theme.surface

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.borderLight
    }

    Row {
        id: leadingRow
        objectName: "leadingRow"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        onImplicitWidthChanged: fitLater.restart()
    }

    VeskSearchField {
        id: search
        objectName: bar.searchName
        inputName: bar.searchInputName
        visible: bar.hasSearch
        anchors.left: parent.left
        anchors.leftMargin: 12 + bar._leadingWidth
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(bar.searchMinWidth,
                        Math.min(bar.searchMaxWidth, bar.width - 36 - commandRow.width
                                 - bar._leadingWidth - bar._trailingWidth))
        placeholder: Texts.tr(bar.isEn, bar.searchHint[0], bar.searchHint[1])
        onEdited: text => bar.searchEdited(text)
    }

    Row {
        id: trailingRow
        objectName: "trailingRow"
        x: bar.hasSearch ? search.x + search.width + 10 : 12 + bar._leadingWidth
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        onImplicitWidthChanged: fitLater.restart()
    }

    Row {
        id: commandRow
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: bar._level === 2 ? 4 : 8
        onImplicitWidthChanged: fitLater.restart()

        Repeater {
            model: bar.commands

            VeskButton {
                required property var modelData
                objectName: modelData.name
                text: bar.labelOf(modelData, bar._level)
                shortcut: modelData.key ?? ""
                buttonHeight: 28
                variant: modelData.variant ?? "secondary"
                visible: modelData.shown !== false
                enabled: modelData.enabled !== false
                loading: modelData.loading === true
                onClicked: if (typeof modelData.run === "function") modelData.run()
            }
        }
    }
}
