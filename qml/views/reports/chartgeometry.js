.pragma library
.import "../../common/money.js" as Money

// Where the dashboard's two charts put their marks. The canvases only draw
// what these functions return, so every size, label and angle can be checked
// without a screen.

// The series in drawing order within a period; the canvas colours them
// (revenue blue, cost red, profit green).
var SERIES = [
    { key: "revenue", legend: "Doanh thu" },
    { key: "cost", legend: "Chi phí" },
    { key: "profit", legend: "Lợi nhuận" }
];

var PLOT_LEFT = 56;
var PLOT_RIGHT = 16;
var PLOT_TOP = 14;
var PLOT_BOTTOM = 28;
var SCALE_STEP = 20000000;
var BAR_GAP = 4;

// The smallest multiple of 20 million not below any figure (and not below 1).
function scaleMaximum(rows) {
    var top = 1;
    var list = rows || [];
    for (var j = 0; j < list.length; ++j) {
        for (var s = 0; s < SERIES.length; ++s)
            top = Math.max(top, Money.parseMoney(list[j] ? list[j][SERIES[s].key] : ""));
    }
    return Math.ceil(top / SCALE_STEP) * SCALE_STEP;
}

function barWidth(slot) {
    return Math.min(26, Math.max(10, slot * 0.68 / 3));
}

function millions(value, digits) {
    var t = (value / 1000000).toFixed(digits);
    return (Number(t) === 0 ? (0).toFixed(digits) : t) + "M";
}

// The text before the first "(", without blanks at either end.
function periodLabel(period) {
    var t = period === undefined || period === null ? "" : String(period);
    var open = t.indexOf("(");
    return (open >= 0 ? t.substring(0, open) : t).trim();
}

// The grouped bar chart on a canvas of the given size: null when the plot
// would be 20 px or less either way (or there are no rows), else the grid
// lines with their labels, the bars with their value labels and the period
// labels, in drawing order.
function barChart(width, height, rows) {
    var list = rows || [];
    var plotW = width - PLOT_LEFT - PLOT_RIGHT;
    var plotH = height - PLOT_TOP - PLOT_BOTTOM;
    if (list.length === 0 || plotW <= 20 || plotH <= 20)
        return null;
    var maximum = scaleMaximum(list);
    var base = PLOT_TOP + plotH;
    var grid = [];
    for (var s = 0; s <= 4; ++s) {
        var y = base - s / 4 * plotH;
        grid.push({ x1: PLOT_LEFT, x2: PLOT_LEFT + plotW, y: y,
                    baseLine: s === 0,
                    label: Math.round(maximum * s / 4 / 1000000) + "M", labelX: PLOT_LEFT - 8 });
    }
    var slot = plotW / list.length;
    var bw = barWidth(slot);
    var groupW = 3 * bw + 2 * BAR_GAP;
    var groups = [];
    for (var j = 0; j < list.length; ++j) {
        var row = list[j] || {};
        var left = PLOT_LEFT + j * slot + (slot - groupW) / 2;
        var bars = [];
        for (var k = 0; k < SERIES.length; ++k) {
            var value = Money.parseMoney(row[SERIES[k].key]);
            var h = Math.max(2, value / maximum * plotH);
            var x = left + k * (bw + BAR_GAP);
            bars.push({ x: x, y: base - h, w: bw, h: h, series: k,
                        label: millions(value, 1), labelX: x + bw / 2, labelY: base - h - 2 });
        }
        groups.push({ left: left, bars: bars, period: periodLabel(row.period),
                      periodX: PLOT_LEFT + j * slot + slot / 2, periodY: base + 8 });
    }
    return { plotW: plotW, plotH: plotH, maximum: maximum, slot: slot, barWidth: bw,
             groupWidth: groupW, grid: grid, groups: groups };
}

// The donut on a canvas of the given size: null when its radius would be
// 16 px or less, else the centre, radius, the two slices (cost first, from
// twelve o'clock clockwise; none when both are 0) and the hole. Negative
// figures count as 0.
function donut(width, height, costNum, profitNum) {
    var cx = width / 2;
    var cy = height / 2;
    var r = Math.min(cx, cy) - 10;
    if (!(r > 16))
        return null;
    var cost = Math.max(0, Number(costNum) || 0);
    var profit = Math.max(0, Number(profitNum) || 0);
    var total = cost + profit;
    var start = -Math.PI / 2;
    var costAngle = total > 0 ? cost / total * 2 * Math.PI : 0;
    return {
        cx: cx, cy: cy, r: r, holeR: 0.58 * r,
        // Nothing to share out (a failed report): no ring, never a full one.
        slices: total === 0 ? [] : [
            { kind: "cost", start: start, end: start + costAngle },
            { kind: "profit", start: start + costAngle, end: start + 2 * Math.PI }
        ]
    };
}
