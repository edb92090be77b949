import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views/reports/chartgeometry.js" as Geo
import "qrc:/VeskVaroravudERP/qml/views/reports/reportslogic.js" as Logic

// Where the dashboard's bar chart and donut put their marks.
TestCase {
    name: "ReportsCharts"

    function week(revenue, cost, profit, period) {
        return { period: period === undefined ? "W" : period, revenue: revenue, cost: cost, profit: profit }
    }

    function test_scaleMaximum_data() {
        return [
            { tag: "built-in weeks", rows: Logic.SAMPLE_WEEKS, expected: 120000000 },
            { tag: "exact multiple stays", rows: [week("40,000,000 ₫", "0 ₫", "0 ₫")], expected: 40000000 },
            { tag: "just above a multiple", rows: [week("40,000,001 ₫", "", "")], expected: 60000000 },
            { tag: "never below one step", rows: [week("0 ₫", "-5,000,000 ₫", "abc")], expected: 20000000 },
            { tag: "largest series counts", rows: [week("1 ₫", "2 ₫", "250,000,000 ₫")], expected: 260000000 }
        ]
    }
    function test_scaleMaximum(data) {
        compare(Geo.scaleMaximum(data.rows), data.expected)
    }

    function test_builtInWeeksLabels() {
        const g = Geo.barChart(672, 242, Logic.SAMPLE_WEEKS)
        compare(g.maximum, 120000000)
        compare(g.grid.map(l => l.label), ["0M", "30M", "60M", "90M", "120M"])
        compare(g.grid.map(l => l.y), [214, 164, 114, 64, 14])
        compare(g.grid.map(l => l.baseLine), [true, false, false, false, false])
        compare(g.groups.map(gr => gr.bars.map(b => b.label).join(" ")),
                ["88.0M 54.2M 33.8M", "115.5M 71.0M 44.5M", "98.0M 61.0M 37.0M", "47.0M 29.0M 18.0M"])
        compare(g.groups.map(gr => gr.period), ["Tuần 1", "Tuần 2", "Tuần 3", "Tuần 4"])
        // 88 of 120 million on a 200 px plot
        fuzzyCompare(g.groups[0].bars[0].h, 88 / 120 * 200, 1e-9)
        compare(g.groups[0].bars[0].y + g.groups[0].bars[0].h, 214)
        compare(g.groups[0].bars.map(b => b.series), [0, 1, 2])
    }

    function test_barWidths_data() {
        return [
            // 600 px plot: slots of 150, bars at the upper bound, groups 32 px into their slots
            { tag: "wide", width: 672, slot: 150, bar: 26, group: 86, firstLeft: 56 + 32 },
            // 100 px plot: slots of 25, bars at the lower bound, groups 6.5 px over each side
            { tag: "narrow", width: 172, slot: 25, bar: 10, group: 38, firstLeft: 56 - 6.5 },
            // 400 px plot: slot 100, 100 * 0.68 / 3
            { tag: "between", width: 472, slot: 100, bar: 100 * 0.68 / 3, group: 3 * 100 * 0.68 / 3 + 8,
              firstLeft: 56 + (100 - (3 * 100 * 0.68 / 3 + 8)) / 2 }
        ]
    }
    function test_barWidths(data) {
        const g = Geo.barChart(data.width, 300, Logic.SAMPLE_WEEKS)
        compare(g.slot, data.slot)
        fuzzyCompare(g.barWidth, data.bar, 1e-9)
        fuzzyCompare(g.groupWidth, data.group, 1e-9)
        fuzzyCompare(g.groups[0].left, data.firstLeft, 1e-9)
        fuzzyCompare(g.groups[1].bars[2].x, data.firstLeft + data.slot + 2 * (data.bar + 4), 1e-9)
        compare(g.groups[3].periodX, 56 + 3.5 * data.slot)
    }

    function test_tooSmallOrEmptyStaysBlank_data() {
        return [
            { tag: "plot 20 wide", width: 92, height: 300, rows: Logic.SAMPLE_WEEKS },
            { tag: "plot 20 high", width: 600, height: 62, rows: Logic.SAMPLE_WEEKS },
            { tag: "no rows", width: 600, height: 300, rows: [] }
        ]
    }
    function test_tooSmallOrEmptyStaysBlank(data) {
        compare(Geo.barChart(data.width, data.height, data.rows), null)
    }

    function test_unreadableAndNegativeBars() {
        const g = Geo.barChart(672, 242, [week("abc", "-5,000,000 ₫", "0 ₫", "Kỳ đặc biệt")])
        compare(g.groups[0].bars.map(b => b.h), [2, 2, 2])
        compare(g.groups[0].bars.map(b => b.y), [212, 212, 212])
        compare(g.groups[0].bars.map(b => b.label), ["0.0M", "-5.0M", "0.0M"])
        compare(g.groups[0].period, "Kỳ đặc biệt")
        compare(Geo.periodLabel(undefined), "")
        compare(Geo.periodLabel("  Tuần 9 (x) (y)"), "Tuần 9")
    }

    function test_donutSlices_data() {
        return [
            { tag: "sample", cost: 215200000, profit: 133300000, costDeg: 215200000 / 348500000 * 360 },
            { tag: "loss is all red", cost: 120000000, profit: -20000000, costDeg: 360 },
            { tag: "no cost is all green", cost: 0, profit: 5000000, costDeg: 0 },
            { tag: "negative cost counts as 0", cost: -10, profit: 10, costDeg: 0 }
        ]
    }
    function test_donutSlices(data) {
        const d = Geo.donut(300, 200, data.cost, data.profit)
        compare([d.cx, d.cy, d.r], [150, 100, 90])
        fuzzyCompare(d.holeR, 0.58 * 90, 1e-9)
        compare(d.slices.map(s => s.kind), ["cost", "profit"])
        fuzzyCompare(d.slices[0].start, -Math.PI / 2, 1e-12)
        fuzzyCompare((d.slices[0].end - d.slices[0].start) * 180 / Math.PI, data.costDeg, 1e-9)
        fuzzyCompare(d.slices[1].start, d.slices[0].end, 1e-12)
        fuzzyCompare(d.slices[1].end, -Math.PI / 2 + 2 * Math.PI, 1e-12)
    }

    // Nothing to share out (a failed report) draws no ring at all.
    function test_donutWithNothingHasNoRing() {
        const d = Geo.donut(300, 200, 0, 0)
        compare([d.cx, d.cy, d.r], [150, 100, 90])
        compare(d.slices.length, 0)
        compare(Geo.donut(300, 200, -5, -7).slices.length, 0)
    }

    function test_donutTooSmall() {
        compare(Geo.donut(52, 52, 1, 1), null)
        verify(Geo.donut(54, 54, 1, 1) !== null)
        compare(Geo.donut(400, 40, 1, 1), null)
    }
}
