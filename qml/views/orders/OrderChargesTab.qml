import QtQuick
import "../../common/money.js" as Money

// Second tab of the order form: the USD rate and the profit bar, then the
// selling and the buying charge grids. The column widths are shared by both
// grids and live as long as the view.
Item {
    id: chargesTab

    // The orders view whose charge lines the grids edit.
    property var view: null

    readonly property bool isEn: view ? view.isEn === true : false

    // Replaced whole on every change, so every cell bound to it follows.
    property var chargeColWidths: ({
        custCode: 76, custName: 150, fare: 56, fareName: 185, taxType: 58, curr: 46, exRate: 60,
        unit: 46, qty: 42, rate: 78, foreign: 68, local: 88, vat: 68, total: 90
    })

    readonly property alias sellingGrid: sellingGrid
    readonly property alias buyingGrid: buyingGrid
    readonly property alias usdRateInput: rateInput

    readonly property real effectiveUsdRate: {
        const r = view ? Number(view.defaultUsdRate) : 25000
        return (r && isFinite(r)) ? r : 25000
    }
    readonly property real grossProfit: view ? Number(view.grossProfit) || 0 : 0

    function resizeChargeCol(key, delta) {
        const copy = {}
        for (const k in chargeColWidths)
            copy[k] = chargeColWidths[k]
        const current = copy[key] !== undefined ? copy[key] : 60
        copy[key] = Math.max(36, current + delta)
        chargeColWidths = copy
    }

    // The rate the field's text names: a whole decimal number without
    // grouping; empty, unreadable or zero text gives the standard 25000.
    function readUsdRate(text) {
        const t = String(text).trim()
        if (!/^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.test(t))
            return 25000
        const n = Number(t)
        return (isFinite(n) && n !== 0) ? n : 25000
    }

    function applyUsdRate(text) {
        if (view)
            view.defaultUsdRate = readUsdRate(text)
        // Show the rate in effect, also when it did not change.
        rateInput.text = Qt.binding(function() { return chargesTab.rateText() })
    }

    function rateText() {
        return view ? String(view.defaultUsdRate) : "25000"
    }

    function profitUsdText() {
        return (grossProfit / effectiveUsdRate).toFixed(2) + " $"
    }

    // Takes the keyboard focus out of a charge cell so that it commits its
    // text before a click changes the line list.
    function settleEditing() {
        const win = chargesTab.Window.window
        let item = win ? win.activeFocusItem : null
        for (let p = item; p; p = p.parent) {
            if (p === chargesTab) {
                chargesTab.forceActiveFocus()
                return
            }
        }
    }

    // A save reads the lines: the cell being typed in commits first.
    Connections {
        target: chargesTab.view
        ignoreUnknownSignals: true
        function onCommitPendingEdits() {
            chargesTab.settleEditing()
        }
    }

    Column {
        id: content
        anchors.fill: parent
        anchors.margins: 8
        spacing: 6

        Rectangle {
            id: chargesBar
            objectName: "chargesBar"
            width: parent.width
            height: 34
            radius: 4
            color: "#f8fafc"
            border.width: 1
            border.color: "#cbd5e1"

            Row {
                x: 10
                width: parent.width - 20
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                clip: true

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "USD Ex-Rate:"
                    font.pixelSize: 10
                    font.bold: true
                    color: "#334155"
                }

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 78
                    height: 24
                    radius: 3
                    color: "#ffffff"
                    border.width: 1
                    border.color: "#cbd5e1"

                    TextInput {
                        id: rateInput
                        objectName: "usdRateInput"
                        anchors.fill: parent
                        anchors.margins: 4
                        verticalAlignment: TextInput.AlignVCenter
                        horizontalAlignment: TextInput.AlignRight
                        clip: true
                        selectByMouse: true
                        font.pixelSize: 11
                        font.bold: true
                        color: "#0f172a"
                        text: chargesTab.rateText()
                        onEditingFinished: chargesTab.applyUsdRate(text)
                    }
                }

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 1
                    height: 18
                    color: "#cbd5e1"
                }

                Text {
                    objectName: "profitVndText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: (chargesTab.isEn ? "Profit (VND): " : "Lợi nhuận (VND): ")
                          + Money.formatVND(chargesTab.grossProfit)
                    font.pixelSize: 10
                    font.bold: true
                    color: chargesTab.grossProfit >= 0 ? "#15803d" : "#b91c1c"
                }

                Text {
                    objectName: "profitUsdText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Profit (USD): " + chargesTab.profitUsdText()
                    font.pixelSize: 10
                    font.bold: true
                    color: "#1e40af"
                }
            }
        }

        SplitChargeTable {
            id: sellingGrid
            objectName: "sellingGrid"
            width: parent.width
            height: Math.max(0, (content.height - 46) / 2)
            view: chargesTab.view
            colWidths: chargesTab.chargeColWidths
            side: "SELLING"
            sectionTitle: "SELLING (DEBIT) - DOANH THU BÁN"
            accentBg: "#ecfdf5"
            accentBorder: "#a7f3d0"
            accentText: "#065f46"
            totalColor: "#059669"
            onResizeColumn: function(key, delta) { chargesTab.resizeChargeCol(key, delta) }
            onSettleRequested: chargesTab.settleEditing()
        }

        SplitChargeTable {
            id: buyingGrid
            objectName: "buyingGrid"
            width: parent.width
            height: Math.max(0, (content.height - 46) / 2)
            view: chargesTab.view
            colWidths: chargesTab.chargeColWidths
            side: "BUYING"
            sectionTitle: "BUYING (CREDIT) - CHI PHÍ MUA"
            accentBg: "#fff1f2"
            accentBorder: "#fecdd3"
            accentText: "#9f1239"
            totalColor: "#e11d48"
            onResizeColumn: function(key, delta) { chargesTab.resizeChargeCol(key, delta) }
            onSettleRequested: chargesTab.settleEditing()
        }
    }
}
