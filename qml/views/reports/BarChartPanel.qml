pragma ComponentBehavior: Bound

import QtQuick
import VeskVaroravudERP
import "chartgeometry.js" as Geo
import "../../common/text.js" as Texts

// Revenue, cost and profit of each period of the breakdown as grouped bars.
// The marks come from the geometry module; this file only draws them.
VeskPanel {
    id: panel

    required property bool isEn
    required property var rows
    readonly property alias canvas: barChartCanvas

    readonly property var seriesColors: [Theme.primary, Theme.danger, Theme.successBright]

    Item {
        width: parent.width
        height: 16

        Text {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - legend.width
            text: Texts.tr(panel.isEn, "BIỂU ĐỒ DOANH THU, CHI PHÍ & LỢI NHUẬN THEO KỲ", "REVENUE, COST & PROFIT BY PERIOD")
            font.pixelSize: Theme.fontSmall
            font.bold: true
            color: Theme.text
            elide: Text.ElideRight
        }
        Row {
            id: legend
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            Repeater {
                model: Geo.SERIES
                ChartLegendEntry {
                    required property var modelData
                    required property int index
                    markColor: panel.seriesColors[index]
                    label: modelData.legend
                }
            }
        }
    }

    VeskChartCanvas {
        id: barChartCanvas
        objectName: "barChartCanvas"
        width: parent.width
        height: Math.max(0, parent.height - 24)

        onDraw: ctx => {
            const g = Geo.barChart(barChartCanvas.width, barChartCanvas.height, panel.rows)
            if (!g)
                return
            ctx.font = Theme.fontCaption + "px \"Segoe UI\", sans-serif"
            ctx.textAlign = "right"
            ctx.textBaseline = "middle"
            for (const line of g.grid) {
                ctx.strokeStyle = line.baseLine ? Theme.textFaint : Theme.borderLight
                ctx.lineWidth = 1
                // A 1 px line through a pixel row's middle covers that row
                // alone: drawn on the row's edge it would blur into two.
                const rowMiddle = Math.floor(line.y) + 0.5
                ctx.beginPath()
                ctx.moveTo(line.x1, rowMiddle)
                ctx.lineTo(line.x2, rowMiddle)
                ctx.stroke()
                ctx.fillStyle = Theme.textSubtle
                ctx.fillText(line.label, line.labelX, line.y)
            }
            for (const group of g.groups) {
                for (const bar of group.bars) {
                    ctx.fillStyle = panel.seriesColors[bar.series]
                    ctx.fillRect(bar.x, bar.y, bar.w, bar.h)
                    ctx.font = Theme.fontMicro + "px \"Segoe UI\", sans-serif"
                    ctx.fillStyle = Theme.textMuted
                    ctx.textAlign = "center"
                    ctx.textBaseline = "bottom"
                    ctx.fillText(bar.label, bar.labelX, bar.labelY)
                }
                ctx.font = Theme.fontSmall + "px \"Segoe UI\", sans-serif"
                ctx.fillStyle = Theme.text
                ctx.textAlign = "center"
                ctx.textBaseline = "top"
                ctx.fillText(group.period, group.periodX, group.periodY)
            }
        }
    }
}
