pragma ComponentBehavior: Bound
import QtQuick

import VeskVaroravudERP
// Column titles of a charge grid, after the 22 px delete column. Each cell
// drags its column's width in the width map both grids share.
Rectangle {
    id: headers

    required property string side
    required property var colWidths

    signal resizeColumn(string key, int delta)

    readonly property var columns: [
        { key: "custCode", title: headers.side === "SELLING" ? "CUST CODE" : "VEND CODE", align: Text.AlignLeft },
        { key: "custName", title: headers.side === "SELLING" ? "CUSTOMER NAME" : "VENDOR NAME", align: Text.AlignLeft },
        { key: "fare", title: "FARE", align: Text.AlignLeft },
        { key: "fareName", title: "FARE NAME", align: Text.AlignLeft },
        { key: "taxType", title: "TAX TYPE", align: Text.AlignHCenter },
        { key: "curr", title: "CURR", align: Text.AlignHCenter },
        { key: "exRate", title: "EX.RATE", align: Text.AlignRight },
        { key: "unit", title: "UNIT", align: Text.AlignHCenter },
        { key: "qty", title: "QTY", align: Text.AlignHCenter },
        { key: "rate", title: "RATE", align: Text.AlignRight },
        { key: "foreign", title: "FOREIGN", align: Text.AlignRight },
        { key: "local", title: "LOCAL (VND)", align: Text.AlignRight },
        { key: "vat", title: "VAT", align: Text.AlignRight },
        { key: "total", title: "TOTAL  ", align: Text.AlignRight, color: Theme.textStrong, fixed: true }
    ]

    height: 24
    color: Theme.surfaceMuted

    Row {
        anchors.fill: parent
        Item {
            width: 22
            height: 24
        }
        Repeater {
            model: headers.columns
            delegate: ColHeaderCell {
                required property var modelData
                objectName: "colHeader_" + modelData.key
                height: 24
                colKey: modelData.key
                title: modelData.title
                colWidth: headers.colWidths[modelData.key] !== undefined ? headers.colWidths[modelData.key] : 60
                align: modelData.align
                textColor: modelData.color !== undefined ? modelData.color : Theme.textMuted
                resizable: modelData.fixed !== true
                onResizeRequested: function(key, delta) { headers.resizeColumn(key, delta) }
            }
        }
    }
}
