pragma ComponentBehavior: Bound
import QtQuick

import VeskVaroravudERP
import "../../common/suggest.js" as Suggest
// Suggestion list under the two customer fields. It floats over the form
// below it (nothing moves while it shows); entries are picked with the
// mouse, and Esc in either customer field closes it.
Rectangle {
    id: dropdown

    // Set by the customer edits; a pick, a code that matches, Esc, a load
    // and a save close it.
    property bool open: false
    property string codeText: ""
    property string nameText: ""
    property var customers: []

    readonly property var matches: findMatches(open, codeText, nameText, customers)

    signal picked(var customer)

    function customerCode(c) {
        if (!c)
            return ""
        if (c.customerCode !== undefined && c.customerCode !== null && String(c.customerCode) !== "")
            return String(c.customerCode)
        if (c.code !== undefined && c.code !== null)
            return String(c.code)
        return ""
    }

    // Accents and case ignored: "song than" finds "KCN Sóng Thần 2".
    // `list`: the customers, or their model, whose records are read only
    // while the list is open.
    function findMatches(isOpen, code, name, list) {
        if (!isOpen || !list)
            return []
        return Suggest.customers(Array.isArray(list) ? list : list.records, code, name)
    }

    visible: open && matches.length > 0
    height: Math.min(120, matches.length * 22 + 4)
    color: Theme.surface
    radius: 3
    border.width: 1
    border.color: Theme.primaryLine

    ListView {
        id: list
        anchors.fill: parent
        anchors.margins: 2
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: dropdown.matches

        delegate: Rectangle {
            id: entry
            required property var modelData
            required property int index
            readonly property string label: "[" + dropdown.customerCode(modelData) + "] "
                                            + ((modelData.name !== undefined && modelData.name !== null)
                                               ? String(modelData.name) : "")
            objectName: "custPopupEntry_" + index
            width: ListView.view.width
            height: 22
            color: entryMouse.containsMouse ? Theme.selection : "transparent"

            Text {
                textFormat: Text.PlainText
                anchors.fill: parent
                anchors.leftMargin: 6
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font.pixelSize: Theme.fontCaption
                color: Theme.textDark
                text: entry.label
            }

            MouseArea {
                id: entryMouse
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: dropdown.picked(entry.modelData)
            }
        }
    }
}
