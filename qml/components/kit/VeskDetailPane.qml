import QtQuick
import VeskVaroravudERP

// The side beside a record list: the view's form (its content) or, while a
// column filter of the list's table is open, that filter. Kept as one
// texture while the list beside it changes.
VeskStillPanel {
    id: pane

    required property VeskTable table
    property string filterName: ""
    default property alias content: formArea.data

    Item {
        id: formArea
        anchors.fill: parent
        visible: !pane.table.filterOpen
    }

    VeskFilterPanel {
        objectName: pane.filterName
        anchors.fill: parent
        targetTable: pane.table
        visible: pane.table.filterOpen
    }
}
