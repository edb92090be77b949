import QtQuick
import VeskVaroravudERP
import "chartgeometry.js" as Geo
import "../../common/text.js" as Texts

// How the current figures split into cost and profit, with the margin in
// the middle of the ring.
VeskPanel {
    id: panel

    required property bool isEn
    required property real costNum
    required property real profitNum
    required property string marginStr
    required property string costShareStr
    readonly property alias canvas: donutChartCanvas

    Text {
        width: parent.width
        height: 16
        verticalAlignment: Text.AlignVCenter
        text: Texts.tr(panel.isEn, "CƠ CẤU CHI PHÍ & LỢI NHUẬN", "COST & PROFIT STRUCTURE")
        font.pixelSize: Theme.fontSmall
        font.bold: true
        color: Theme.text
        elide: Text.ElideRight
    }

    Item {
        width: parent.width
        height: Math.max(0, parent.height - 54)

        VeskChartCanvas {
            id: donutChartCanvas
            objectName: "donutChartCanvas"
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height)
            height: width

            onDraw: ctx => {
                const d = Geo.donut(donutChartCanvas.width, donutChartCanvas.height, panel.costNum, panel.profitNum)
                if (!d)
                    return
                for (const slice of d.slices) {
                    ctx.beginPath()
                    ctx.moveTo(d.cx, d.cy)
                    ctx.arc(d.cx, d.cy, d.r, slice.start, slice.end, false)
                    ctx.closePath()
                    ctx.fillStyle = slice.kind === "cost" ? Theme.danger : Theme.successBright
                    ctx.fill()
                }
                ctx.beginPath()
                ctx.arc(d.cx, d.cy, d.holeR, 0, 2 * Math.PI, false)
                ctx.fillStyle = Theme.surface
                ctx.fill()
                ctx.textAlign = "center"
                ctx.textBaseline = "middle"
                // A small ring (the smallest window) keeps only the
                // margin, in a smaller type, inside its hole.
                const roomy = d.holeR >= 30
                ctx.font = "bold " + (roomy ? Theme.fontBody : Theme.fontCaption) + "px \"Segoe UI\", sans-serif"
                ctx.fillStyle = Theme.textStrong
                ctx.fillText(panel.marginStr, d.cx, roomy ? d.cy - 6 : d.cy)
                if (!roomy)
                    return
                ctx.font = Theme.fontCaption + "px \"Segoe UI\", sans-serif"
                ctx.fillStyle = Theme.textSubtle
                ctx.fillText("Tỷ suất lãi", d.cx, d.cy + 10)
            }
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        height: 14
        spacing: 16
        ChartLegendEntry {
            objectName: "donutCostLegend"
            markColor: Theme.danger
            markRadius: 5
            gap: 5
            label: "Chi phí (" + panel.costShareStr + ")"
        }
        ChartLegendEntry {
            objectName: "donutProfitLegend"
            markColor: Theme.successBright
            markRadius: 5
            gap: 5
            label: "Lợi nhuận (" + (panel.marginStr !== "" ? panel.marginStr : "—") + ")"
        }
    }
}
