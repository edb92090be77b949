import QtQuick
import "../../components/kit"

// One charge line in a charge grid. The row stays alive while its line is
// edited (the grid keeps rows by line id), so a commit that replaces the line
// list keeps the focus and the scroll position where they are.
Rectangle {
    id: row

    required property int index
    required property string lineKey
    property var table: null

    readonly property var view: table ? table.view : null
    // Set by the grid, and only when the line record itself changes: a list
    // replaced around an unchanged line leaves a cell being typed in alone.
    property var line: undefined
    // Currency codes are compared without regard to case, as the line rules do.
    readonly property bool isUsd: line ? str(line.currencyCode).trim().toUpperCase() === "USD" : false

    // What the code and fare-code cells put into the neighbouring name cells
    // while typing; undefined when nothing is previewed. A new line value
    // (a commit) ends the preview.
    property var custNamePreview: undefined
    property var fareNamePreview: undefined

    readonly property alias custCodeCell: custCodeCell
    readonly property alias custNameCell: custNameCell
    readonly property alias fareCodeCell: fareCodeCell
    readonly property alias fareNameCell: fareNameCell
    readonly property alias taxTypeCell: taxTypeCell
    readonly property alias exRateCell: exRateCell
    readonly property alias unitCell: unitCell
    readonly property alias qtyCell: qtyCell
    readonly property alias rateCell: rateCell
    readonly property alias currencyBadge: currencyBadge
    readonly property alias deleteButton: deleteMouse

    function str(v) {
        return (v === undefined || v === null) ? "" : String(v)
    }

    function w(key) {
        return table ? table.colWidth(key) : 60
    }

    function commitField(field, value) {
        if (table && table.syncing)
            return
        if (view && line)
            view.updateChargeFieldById(line.id, field, value)
    }

    function taxText() {
        if (!line)
            return ""
        if (line.taxType !== undefined && line.taxType !== null && String(line.taxType) !== "")
            return String(line.taxType)
        return String(table.num(line.vatPercent)) + "%"
    }

    function qtyText() {
        if (!line)
            return ""
        const q = table.num(line.quantity)
        return String(q === 0 ? 1 : q)
    }

    function exRateText() {
        if (!line)
            return ""
        const r = table.num(line.exchangeRate)
        return table.fmt(r === 0 ? 1 : r)
    }

    // Moves the keyboard focus off the cells, so that a cell being typed in
    // commits before a click changes the line list.
    function settleEditing() {
        if (table)
            table.settleEditing()
    }

    Component.onCompleted: {
        line = table ? table.lineByKey[lineKey] : undefined
        const cells = [custCodeCell, custNameCell, fareCodeCell, fareNameCell, taxTypeCell,
                       exRateCell, unitCell, qtyCell, rateCell]
        for (let i = 0; i < cells.length; ++i) {
            const cell = cells[i]
            cell.activeFocusChanged.connect(function() {
                if (cell && cell.activeFocus && row.table)
                    row.table.revealCell(cell)
            })
        }
    }

    onLineChanged: {
        custNamePreview = undefined
        fareNamePreview = undefined
    }

    objectName: "chargeRow"
    height: 28
    color: index % 2 === 0 ? "#ffffff" : "#fbfcfd"
    border.width: 1
    border.color: "#f1f5f9"

    component Cell: Item {
        height: 28
    }

    Row {
        anchors.fill: parent

        Cell {
            width: 22
            VeskVectorIcon {
                anchors.centerIn: parent
                name: "close"
                size: 9
                color: deleteMouse.containsMouse ? "#dc2626" : "#94a3b8"
            }
            MouseArea {
                id: deleteMouse
                objectName: "deleteChargeButton"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    row.settleEditing()
                    if (row.view && row.line)
                        row.view.removeChargeItem(row.line.id)
                }
            }
        }

        Cell {
            width: row.w("custCode")
            ChargeCellInput {
                id: custCodeCell
                objectName: "rowCustCodeInput"
                anchors.fill: parent
                anchors.leftMargin: 3
                anchors.rightMargin: 3
                nextCell: custNameCell
                font.bold: true
                color: "#1d4ed8"
                placeholder: "Code..."
                text: row.line ? row.str(row.line.customerCode) : ""
                onTextEdited: {
                    const code = text.trim().toUpperCase()
                    if (code === "") {
                        row.custNamePreview = ""
                        return
                    }
                    const found = (row.view && row.view.lookupCustomerByCode)
                                  ? row.view.lookupCustomerByCode(code) : null
                    if (found)
                        row.custNamePreview = row.str(found.name)
                }
                onCommit: function(text) { row.commitField("customerCode", text) }
            }
        }

        Cell {
            width: row.w("custName")
            ChargeCellInput {
                id: custNameCell
                objectName: "rowCustNameInput"
                anchors.fill: parent
                anchors.leftMargin: 3
                anchors.rightMargin: 3
                prevCell: custCodeCell
                nextCell: fareCodeCell
                color: "#334155"
                text: row.custNamePreview !== undefined ? row.custNamePreview
                                                        : (row.line ? row.str(row.line.customerName) : "")
                onCommit: function(text) { row.commitField("customerName", text) }
            }
        }

        Cell {
            width: row.w("fare")
            ChargeCellInput {
                id: fareCodeCell
                objectName: "rowFareCodeInput"
                anchors.fill: parent
                anchors.leftMargin: 3
                anchors.rightMargin: 3
                prevCell: custNameCell
                nextCell: fareNameCell
                font.bold: true
                color: "#1e40af"
                text: row.line ? row.str(row.line.fareCode) : ""
                onTextEdited: {
                    const name = (row.view && row.view.lookupFareName)
                                 ? row.view.lookupFareName(text.trim().toUpperCase()) : ""
                    if (name)
                        row.fareNamePreview = name
                }
                onCommit: function(text) { row.commitField("fareCode", text) }
            }
        }

        Cell {
            width: row.w("fareName")
            ChargeCellInput {
                id: fareNameCell
                objectName: "rowFareNameInput"
                anchors.fill: parent
                anchors.leftMargin: 3
                anchors.rightMargin: 3
                prevCell: fareCodeCell
                nextCell: taxTypeCell
                color: "#0f172a"
                text: row.fareNamePreview !== undefined ? row.fareNamePreview
                                                        : (row.line ? row.str(row.line.fareName) : "")
                onCommit: function(text) { row.commitField("fareName", text) }
            }
        }

        Cell {
            width: row.w("taxType")
            ChargeCellInput {
                id: taxTypeCell
                objectName: "rowTaxTypeInput"
                anchors.fill: parent
                anchors.leftMargin: 2
                anchors.rightMargin: 2
                prevCell: fareNameCell
                nextCell: exRateCell
                horizontalAlignment: TextInput.AlignHCenter
                color: "#334155"
                text: row.line ? row.taxText() : ""
                onCommit: function(text) { row.commitField("taxType", text) }
            }
        }

        Cell {
            width: row.w("curr")
            Rectangle {
                id: currencyBadge
                objectName: "currencyBadge"
                anchors.centerIn: parent
                width: Math.max(0, Math.min(38, parent.width - 6))
                height: 20
                radius: 3
                color: row.isUsd ? "#dbeafe" : "#f1f5f9"
                Text {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    font.pixelSize: 9
                    font.bold: true
                    color: row.isUsd ? "#1d4ed8" : "#334155"
                    text: row.line && row.str(row.line.currencyCode) !== "" ? row.str(row.line.currencyCode) : "VND"
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        row.settleEditing()
                        row.commitField("currencyCode", row.isUsd ? "VND" : "USD")
                    }
                }
            }
        }

        Cell {
            width: row.w("exRate")
            ChargeCellInput {
                id: exRateCell
                objectName: "rowExRateInput"
                anchors.fill: parent
                anchors.leftMargin: 2
                anchors.rightMargin: 4
                prevCell: taxTypeCell
                nextCell: unitCell
                horizontalAlignment: TextInput.AlignRight
                color: "#334155"
                text: row.exRateText()
                onCommit: function(text) {
                    // 0 or empty is passed on: the order's rules give a USD
                    // line the order's USD rate and a VND line 1.
                    row.commitField("exchangeRate", row.table.parse(text))
                }
            }
        }

        Cell {
            width: row.w("unit")
            ChargeCellInput {
                id: unitCell
                objectName: "rowUnitInput"
                anchors.fill: parent
                anchors.leftMargin: 2
                anchors.rightMargin: 2
                prevCell: exRateCell
                nextCell: qtyCell
                horizontalAlignment: TextInput.AlignHCenter
                color: "#64748b"
                text: row.line && row.str(row.line.unit) !== "" ? row.str(row.line.unit) : "Cont"
                onCommit: function(text) { row.commitField("unit", text) }
            }
        }

        Cell {
            width: row.w("qty")
            ChargeCellInput {
                id: qtyCell
                objectName: "rowQtyInput"
                anchors.fill: parent
                anchors.leftMargin: 2
                anchors.rightMargin: 2
                prevCell: unitCell
                nextCell: rateCell
                horizontalAlignment: TextInput.AlignHCenter
                color: "#334155"
                text: row.qtyText()
                onCommit: function(text) {
                    const q = row.table.parse(text)
                    row.commitField("quantity", q === 0 ? 1 : q)
                }
            }
        }

        Cell {
            width: row.w("rate")
            ChargeCellInput {
                id: rateCell
                objectName: "rowRateInput"
                anchors.fill: parent
                anchors.leftMargin: 2
                anchors.rightMargin: 4
                prevCell: qtyCell
                horizontalAlignment: TextInput.AlignRight
                font.bold: true
                color: "#0f172a"
                text: row.line ? row.table.fmt(row.line.unitPrice) : ""
                onCommit: function(text) { row.commitField("unitPrice", row.table.parse(text)) }
            }
        }

        Cell {
            width: row.w("foreign")
            Text {
                objectName: "rowForeignText"
                anchors.fill: parent
                anchors.rightMargin: 4
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font.pixelSize: 10
                color: "#1d4ed8"
                text: row.line && row.isUsd ? row.table.fmt(row.line.foreignAmount, 2) : "0.00"
            }
        }

        Cell {
            width: row.w("local")
            Text {
                objectName: "rowLocalText"
                anchors.fill: parent
                anchors.rightMargin: 4
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font.pixelSize: 10
                color: "#334155"
                text: row.line ? row.table.fmt(row.line.localAmount) : ""
            }
        }

        Cell {
            width: row.w("vat")
            Text {
                objectName: "rowVatText"
                anchors.fill: parent
                anchors.rightMargin: 4
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font.pixelSize: 10
                color: "#64748b"
                text: row.line ? row.table.fmt(row.line.vatAmount) : ""
            }
        }

        Cell {
            width: row.w("total")
            Text {
                objectName: "rowTotalText"
                anchors.fill: parent
                anchors.rightMargin: 6
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font.pixelSize: 10
                font.bold: true
                color: row.table ? row.table.totalColor : "#334155"
                text: row.line ? row.table.fmt(row.line.totalAmount) : ""
            }
        }
    }
}
