import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/common/money.js" as Money
import "qrc:/VeskVaroravudERP/qml/views/reports/reportslogic.js" as Logic

// The dashboard's figures: money text read back, the totals and card texts a
// report brings, and the contents of the PDF.
TestCase {
    name: "ReportsLogic"

    function test_parseMoney_data() {
        return [
            { tag: "built-in week", text: "88,000,000 ₫", expected: 88000000 },
            { tag: "negative", text: "-5,000 ₫", expected: -5000 },
            { tag: "fraction stays a fraction", text: "1,234.5 ₫", expected: 1234.5 },
            { tag: "empty", text: "", expected: 0 },
            { tag: "missing", text: undefined, expected: 0 },
            { tag: "null", text: null, expected: 0 },
            { tag: "letters only", text: "abc", expected: 0 },
            { tag: "sign not first", text: "5-000", expected: 0 },
            { tag: "dot thousands", text: "1.234.567 ₫", expected: 1234567 },
            { tag: "lone sign", text: "- ₫", expected: 0 },
            { tag: "minus zero", text: "-0 ₫", expected: 0 },
            { tag: "number passes", text: 42.5, expected: 42.5 },
            { tag: "letters between digits", text: "1a2", expected: 0 }
        ]
    }
    function test_parseMoney(data) {
        compare(Money.parseMoney(data.text), data.expected)
    }

    function test_totalsFromReport_data() {
        return [
            { tag: "spec figures", report: { totalIncome: 500000000, totalExpense: 320000000, netCashFlow: 180000000 },
              texts: ["500,000,000 ₫", "320,000,000 ₫", "180,000,000 ₫", "36.0%"] },
            { tag: "net taken as sent", report: { totalIncome: 100000000, totalExpense: 60000000, netCashFlow: 30000000 },
              texts: ["100,000,000 ₫", "60,000,000 ₫", "30,000,000 ₫", "30.0%"] },
            { tag: "no income", report: { totalIncome: 0, totalExpense: 5000000, netCashFlow: -5000000 },
              texts: ["0 ₫", "5,000,000 ₫", "-5,000,000 ₫", "0.0%"] },
            { tag: "loss", report: { totalIncome: 100000000, totalExpense: 120000000, netCashFlow: -20000000 },
              texts: ["100,000,000 ₫", "120,000,000 ₫", "-20,000,000 ₫", "-20.0%"] },
            { tag: "texts holding numbers, net missing", report: { totalIncome: "2000000", totalExpense: " 500000 " },
              texts: ["2,000,000 ₫", "500,000 ₫", "0 ₫", "0.0%"] },
            { tag: "tiny loss carries no sign", report: { totalIncome: 1000000000, totalExpense: 1, netCashFlow: -1 },
              texts: ["1,000,000,000 ₫", "1 ₫", "-1 ₫", "0.0%"] },
            { tag: "sample margin rounding", report: { totalIncome: 348500000, totalExpense: 215200000, netCashFlow: 133300000 },
              texts: ["348,500,000 ₫", "215,200,000 ₫", "133,300,000 ₫", "38.2%"] }
        ]
    }
    function test_totalsFromReport(data) {
        const t = Logic.totalsFromReport(data.report)
        verify(t !== null)
        compare([t.revenueStr, t.costStr, t.profitStr, t.marginStr], data.texts)
        compare(t.profitNum, Logic.reportNumber(data.report.netCashFlow))
    }

    function test_reportWithoutFigures_data() {
        return [
            { tag: "all zero", report: { totalIncome: 0, totalExpense: 0, netCashFlow: 0 } },
            { tag: "empty", report: {} },
            { tag: "not an object", report: [] },
            { tag: "null", report: null },
            { tag: "unreadable texts", report: { totalIncome: "many", totalExpense: "1,000", netCashFlow: 5 } },
            { tag: "negative only", report: { totalIncome: -10, totalExpense: -3, netCashFlow: -7 } }
        ]
    }
    function test_reportWithoutFigures(data) {
        compare(Logic.totalsFromReport(data.report), null)
    }

    function test_sampleTotalsAreTheWeeks() {
        let rev = 0, cost = 0, profit = 0
        for (const w of Logic.SAMPLE_WEEKS) {
            rev += Money.parseMoney(w.revenue)
            cost += Money.parseMoney(w.cost)
            profit += Money.parseMoney(w.profit)
        }
        compare([rev, cost, profit], [Logic.SAMPLE_TOTALS.revenueNum, Logic.SAMPLE_TOTALS.costNum,
                                      Logic.SAMPLE_TOTALS.profitNum])
        compare(Logic.marginText(profit, rev), Logic.SAMPLE_TOTALS.marginStr)
        compare(Logic.profitCardText("133,300,000 ₫", "38.2%"), "133,300,000 ₫ (38.2%)")
        // A failed report has no margin: the figure alone, never "— ()".
        compare(Logic.profitCardText("—", ""), "—")
    }

    function test_costShare_data() {
        return [
            { tag: "sample", cost: 215200000, revenue: 348500000, expected: "61.8%" },
            // Without revenue there is no share: never the sample's 61.8.
            { tag: "no revenue has no share", cost: 5000000, revenue: 0, expected: "—" },
            { tag: "nothing has no share", cost: 0, revenue: 0, expected: "—" },
            { tag: "over revenue", cost: 120, revenue: 100, expected: "120.0%" }
        ]
    }
    function test_costShare(data) {
        compare(Logic.costShareText(data.cost, data.revenue), data.expected)
    }

    function test_pdfText() {
        const html = Logic.pdfHtml(Logic.SAMPLE_TOTALS, Logic.SAMPLE_WEEKS, true)
        verify(html.indexOf("<meta charset=\"utf-8\">") > 0)
        verify(html.indexOf("body { font-family: Arial, sans-serif; margin: 20px; font-size: 13px; color: #1e293b; }") > 0)
        verify(html.indexOf("<h2>BÁO CÁO TÀI CHÍNH &amp; HIỆU QUẢ VẬN TẢI</h2>") > 0)
        verify(html.indexOf("<p>Vesk Varoravud ERP - Kỳ báo cáo: Tháng 11/2026</p>") > 0)
        verify(html.indexOf("<p><b>Tổng doanh thu:</b> 348,500,000 ₫ &nbsp;|&nbsp; <b>Tổng chi phí:</b> 215,200,000 ₫"
                            + " &nbsp;|&nbsp; <b>Lợi nhuận gộp:</b> 133,300,000 ₫ (38.2%)</p>") > 0)
        verify(html.indexOf("<tr><th>Kỳ báo cáo</th><th>Số chuyến</th><th>Doanh thu</th><th>Chi phí</th>"
                            + "<th>Lợi nhuận gộp</th><th>Tỷ suất LN</th></tr>") > 0)
        verify(html.indexOf("<tr><td>Tuần 4 (22/11 - 28/11)</td><td>16 chuyến</td><td>47,000,000 ₫</td>"
                            + "<td>29,000,000 ₫</td><td>18,000,000 ₫</td><td>38.2%</td></tr>") > 0)
        compare(html.split("<tr>").length - 1, 5)
        // Full page width: the PDF writer reads a table's width from its attribute only.
        verify(html.indexOf("<table width=\"100%\"") > 0)
    }

    // The built-in figures say so in the file, in both languages: the
    // breakdown always, the totals while they are the sample's.
    function test_sampleLabelledInFiles_data() {
        return [
            { tag: "sample totals", totalsAreSample: true, rows: Logic.SAMPLE_WEEKS, notes: 2 },
            { tag: "report totals", totalsAreSample: false, rows: Logic.SAMPLE_WEEKS, notes: 1 },
            { tag: "no breakdown", totalsAreSample: false, rows: [], notes: 0 }
        ]
    }
    function test_sampleLabelledInFiles(data) {
        const totals = { revenueStr: "48,747,777 ₫", costStr: "1 ₫", profitStr: "2 ₫", marginStr: "3.0%" }
        const html = Logic.pdfHtml(totals, data.rows, data.totalsAreSample)
        compare(html.split("DỮ LIỆU MẪU: số liệu minh họa, không phải từ máy chủ.").length - 1, data.notes)
        compare(html.split("SAMPLE DATA: built-in example, not from the server.").length - 1, data.notes)
        if (data.rows.length > 0)
            verify(html.indexOf("SAMPLE DATA") < html.indexOf("<table"))
        const rows = Logic.csvRows(data.rows)
        compare(rows.length, data.rows.length)
        for (const r of rows)
            compare(r.source, "DỮ LIỆU MẪU: số liệu minh họa, không phải từ máy chủ."
                              + " / SAMPLE DATA: built-in example, not from the server.")
        compare(Logic.CSV_HEADERS[Logic.CSV_HEADERS.length - 1].key, "source")
        compare(Logic.tripsTitle(false, true), "TỔNG CHUYẾN XE (DỮ LIỆU MẪU)")
        compare(Logic.tripsTitle(true, true), "TOTAL TRIPS (SAMPLE DATA)")
        compare(Logic.tripsTitle(false, false), "TỔNG CHUYẾN XE")
    }

    function test_pdfEscapesTexts() {
        const totals = Object.assign({}, Logic.SAMPLE_TOTALS, { revenueStr: "<b>1</b> & \"2\"" })
        const html = Logic.pdfHtml(totals, [{ period: "<img src=x>", trips: "a&b", revenue: "'", cost: "", profit: null }])
        verify(html.indexOf("&lt;b&gt;1&lt;/b&gt; &amp; &quot;2&quot;") > 0)
        verify(html.indexOf("<td>&lt;img src=x&gt;</td><td>a&amp;b</td><td>&#39;</td><td></td><td></td><td></td>") > 0)
        verify(html.indexOf("<img") < 0)
    }

    function test_columnsFollowLanguage() {
        compare(Logic.tableColumns(true).map(c => c.title),
                ["PERIOD", "TRIPS", "REVENUE", "FLEET COST", "GROSS PROFIT", "MARGIN (%)"])
        compare(Logic.tableColumns(false).map(c => c.title),
                ["KỲ THỜI GIAN", "SỐ CHUYẾN", "DOANH THU", "CHI PHÍ XE", "LỢI NHUẬN GỘP", "TỈ SUẤT LÃI (%)"])
        compare(Logic.tableColumns(false).map(c => c.width), [220, 120, 150, 150, 150, 130])
        verify(Logic.tableColumns(false)[0].fillWidth)
    }
}
