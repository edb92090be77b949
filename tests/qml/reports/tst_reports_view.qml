import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views"
import "qrc:/VeskVaroravudERP/qml/views/reports/reportslogic.js" as Logic
import "qrc:/VeskVaroravudERP/qml/views/reports/chartgeometry.js" as Geo
import VeskVaroravudERP
import "../common"

// The dashboard against the demo backend: sample figures, reports applied or
// ignored, the charts drawn, language, and the PDF and CSV files.
Item {
    id: top
    width: 1300
    height: 760

    Component {
        id: viewComponent
        ReportsView {
            width: 1300
            height: 760
        }
    }

    ViewHost { id: host; testCase: tc; component: viewComponent }

    TestCase {
        id: tc
        name: "ReportsView"
        when: windowShown

        property var view: null

        SignalSpy {
            id: cashFlowSpy
            target: apiClient
            signalName: "cashFlowFetched"
        }

        SignalSpy {
            id: refusedSpy
            target: dataExchangeService
            signalName: "exportRefused"
        }

        SignalSpy {
            id: writtenSpy
            target: dataExchangeService
            signalName: "fileWritten"
        }

        function init() {
            i18n.language = "vi"
            host.startFresh("admin")
            cashFlowSpy.clear()
            writtenSpy.clear()
        }

        function openView() {
            cashFlowSpy.clear()
            view = host.open(() => cashFlowSpy.count > 0)
        }

        function cards() {
            return Array.from(["kpiRevenue", "kpiCost", "kpiProfit", "kpiTrips"], n => findChild(findChild(view, n), "kpiValue").text)
        }

        function replyWith(report) {
            demoBackend.replyNext("/reports/cash-flow", 200, JSON.stringify(report))
            cashFlowSpy.clear()
            view.loadData()
            cashFlowSpy.wait(10000)
        }

        function readFile(path) {
            const xhr = new XMLHttpRequest()
            xhr.open("GET", "file://" + path, false)
            xhr.responseType = "arraybuffer"
            xhr.send()
            return new Uint8Array(xhr.response)
        }

        function test_sample_until_a_report_brings_figures() {
            // A failed report shows no sample figure (a failure is not data) ...
            demoBackend.failNext("/reports/cash-flow", 500)
            view = host.open(viewComponent)
            compare(cards()[0], "—")
            compare(cards()[3], "—")
            // ... a report without figures brings the labelled sample.
            replyWith({ totalIncome: 0, totalExpense: 0, netCashFlow: 0 })
            compare(cards(), ["348,500,000 ₫", "215,200,000 ₫", "133,300,000 ₫ (38.2%)", "124 Chuyến (100% On-time)"])
            const log = demoBackend.requestLog().filter(r => r.path === "/api/v1/reports/cash-flow")
            compare(String(log[log.length - 1].query || ""), "")
            replyWith({ totalIncome: 0, totalExpense: 0, netCashFlow: 0 })
            compare(cards()[0], "348,500,000 ₫")
        }

        function test_reports_applied_and_kept_data() {
            return [
                { tag: "figures", report: { totalIncome: 500000000, totalExpense: 320000000, netCashFlow: 180000000 },
                  cards: ["500,000,000 ₫", "320,000,000 ₫", "180,000,000 ₫ (36.0%)"], share: "Chi phí (64.0%)" },
                { tag: "income 0", report: { totalIncome: 0, totalExpense: 5000000, netCashFlow: -5000000 },
                  cards: ["0 ₫", "5,000,000 ₫", "-5,000,000 ₫ (0.0%)"], share: "Chi phí (—)", loss: true },
                { tag: "texts", report: { totalIncome: "100000000", totalExpense: "120000000", netCashFlow: "-20000000" },
                  cards: ["100,000,000 ₫", "120,000,000 ₫", "-20,000,000 ₫ (-20.0%)"], share: "Chi phí (120.0%)", loss: true }
            ]
        }
        function test_reports_applied_and_kept(data) {
            openView()
            replyWith(data.report)
            compare(cards().slice(0, 3), data.cards)
            compare(findChild(view, "donutCostLegend").label, data.share)
            // A loss reads in the cost card's red, a profit in green.
            const profitValue = findChild(findChild(view, "kpiProfit"), "kpiValue")
            const costValue = findChild(findChild(view, "kpiCost"), "kpiValue")
            compare(Qt.colorEqual(profitValue.color, costValue.color), data.loss === true, String(profitValue.color))
            compare(findChild(view, "donutProfitLegend").label, "Lợi nhuận (" + view.profitMarginStr + ")")
            // An empty report afterwards keeps this report's figures, not the sample.
            replyWith({})
            compare(cards().slice(0, 3), data.cards)
            compare(view.reportData, Logic.SAMPLE_WEEKS)
            compare(cards()[3], "124 Chuyến (100% On-time)")
        }

        function test_charts_drawn_in_their_colours() {
            openView()
            replyWith({ totalIncome: 100000000, totalExpense: 60000000, netCashFlow: 40000000 })
            host.polished(view)
            const bar = findChild(view, "barChartCanvas")
            const donut = findChild(view, "donutChartCanvas")
            verify(bar.width > 300 && bar.height > 100, bar.width + "x" + bar.height)
            const image = grabImage(top)
            // The first week's revenue bar: a point in its lower half.
            const plotH = bar.height - 42
            const bw = Math.min(26, Math.max(10, (bar.width - 72) / 4 * 0.68 / 3))
            const groupLeft = 56 + ((bar.width - 72) / 4 - (3 * bw + 8)) / 2
            const p = bar.mapToItem(top, groupLeft + bw / 2, 14 + plotH - 5)
            compare(String(image.pixel(p.x, p.y)), String(Theme.primary))
            // Donut: red just right of twelve o'clock, green just left of it,
            // the hole white.
            const r = Math.min(donut.width, donut.height) / 2 - 10
            const red = donut.mapToItem(top, donut.width / 2 + 6, donut.height / 2 - r * 0.8)
            const green = donut.mapToItem(top, donut.width / 2 - 6, donut.height / 2 - r * 0.8)
            compare(String(image.pixel(red.x, red.y)), String(Theme.danger))
            compare(String(image.pixel(green.x, green.y)), String(Theme.successBright))
            // Grid lines lie on whole pixel rows: one row in the line's own
            // colour, the rows around it the card's white.
            const g = Geo.barChart(bar.width, bar.height, view.reportData)
            for (const line of g.grid.filter(l => !l.baseLine)) {
                const at = bar.mapToItem(top, line.x1 + 3, Math.floor(line.y))
                compare(at.y, Math.round(at.y), "the chart stands on a whole pixel")
                compare(String(image.pixel(at.x, at.y)), String(Theme.borderLight), "grid line at " + line.y)
                compare(String(image.pixel(at.x, at.y - 1)), String(Theme.surface), "above grid line " + line.y)
                compare(String(image.pixel(at.x, at.y + 1)), String(Theme.surface), "below grid line " + line.y)
            }
        }

        function test_language_switch() {
            openView()
            const before = cards().slice(0, 3)
            i18n.language = "en"
            compare(findChild(view, "reportPeriodLabel").text, "Period: Nov 2026")
            compare(cards()[3], "124 Trips (100% On-time)")
            compare(findChild(view, "reportBreakdownTable").columns[0].title, "PERIOD")
            compare(findChild(view, "btnRefreshReport").text, "Refresh")
            compare(cards().slice(0, 3), before)
            i18n.language = "vi"
            compare(findChild(view, "btnRefreshReport").text, "Tải lại")
        }

        function test_csv_bytes() {
            openView()
            replyWith({ totalIncome: 500000000, totalExpense: 320000000, netCashFlow: 180000000 })
            const result = view.exportToExcel()
            verify(result && result.success, JSON.stringify(result))
            verify(/^Vesk_BaoCao_TaiChinh_\d{8}_\d{6}(_\d+)?\.csv$/.test(result.fileName), result.fileName)
            const bytes = readFile(result.filePath)
            const sampleCell = "\"DỮ LIỆU MẪU: số liệu minh họa, không phải từ máy chủ."
                               + " / SAMPLE DATA: built-in example, not from the server.\"\r\n"
            let s = ""
            for (let i = 0; i < bytes.length; ++i)
                s += "%" + (bytes[i] < 16 ? "0" : "") + bytes[i].toString(16)
            compare(decodeURIComponent(s),
                    "\ufeffKỳ báo cáo,Số chuyến vận tải,Doanh thu cước,Chi phí vận hành,Lợi nhuận gộp,Tỷ suất lợi nhuận\r\n"
                    .replace("\r\n", ",Nguồn số liệu / Source\r\n")
                    + "Tuần 1 (01/11 - 07/11),32 chuyến,\"88,000,000 ₫\",\"54,200,000 ₫\",\"33,800,000 ₫\",38.4%," + sampleCell
                    + "Tuần 2 (08/11 - 14/11),41 chuyến,\"115,500,000 ₫\",\"71,000,000 ₫\",\"44,500,000 ₫\",38.5%," + sampleCell
                    + "Tuần 3 (15/11 - 21/11),35 chuyến,\"98,000,000 ₫\",\"61,000,000 ₫\",\"37,000,000 ₫\",37.7%," + sampleCell
                    + "Tuần 4 (22/11 - 28/11),16 chuyến,\"47,000,000 ₫\",\"29,000,000 ₫\",\"18,000,000 ₫\",38.2%," + sampleCell)
        }

        function test_pdf_written_with_the_shown_figures() {
            openView()
            replyWith({ totalIncome: 500000000, totalExpense: 320000000, netCashFlow: 180000000 })
            const result = view.printReportPdf()
            verify(result && result.success, JSON.stringify(result))
            verify(/Vesk_BaoCao_TaiChinh_\d{8}_\d{6}(_\d+)?\.pdf$/.test(result.filePath), result.filePath)
            const bytes = readFile(result.filePath)
            compare(String.fromCharCode(bytes[0], bytes[1], bytes[2], bytes[3]), "%PDF")
            const html = Logic.pdfHtml(view.currentTotals(), view.reportData, view.figuresSource === "sample")
            verify(html.indexOf("500,000,000 ₫") > 0 && html.indexOf("(36.0%)") > 0)
            // Real totals, the sample breakdown: labelled once, above the table.
            compare(html.split("SAMPLE DATA").length - 1, 1)
        }

        // After a refused or unreadable report: no figure, no sample ring, no
        // "— ()", and an export writes nothing and says so in both languages.
        function test_failed_report_shows_and_writes_nothing_data() {
            return [
                { tag: "403", status: 403, body: "{\"message\": \"Forbidden resource\"}" },
                { tag: "500", status: 500, body: "{}" },
                { tag: "not JSON", status: 200, body: "<html>proxy</html>" }
            ]
        }
        function test_failed_report_shows_and_writes_nothing(data) {
            demoBackend.replyNext("/reports/cash-flow", data.status, data.body)
            view = host.open(viewComponent)
            compare(view.figuresSource, "failed")
            compare(cards(), ["—", "—", "—", "—"])
            compare(findChild(view, "donutCostLegend").label, "Chi phí (—)")
            compare(findChild(view, "donutProfitLegend").label, "Lợi nhuận (—)")
            verify(findChild(view, "reportSourceLine").text.indexOf("Không tải được báo cáo") === 0)
            host.polished(view)
            const donut = findChild(view, "donutChartCanvas")
            const image = grabImage(top)
            const r = Math.min(donut.width, donut.height) / 2 - 10
            for (const dx of [6, -6]) {
                const p = donut.mapToItem(top, donut.width / 2 + dx, donut.height / 2 - r * 0.8)
                verify(!Qt.colorEqual(image.pixel(p.x, p.y), Theme.danger) && !Qt.colorEqual(image.pixel(p.x, p.y), Theme.successBright),
                       String(image.pixel(p.x, p.y)))
            }
            refusedSpy.clear()
            const csv = view.exportToExcel()
            compare(csv.success, false)
            compare(csv.message, "Không xuất tệp: báo cáo chưa tải được, không có số liệu để ghi.")
            i18n.language = "en"
            const pdf = view.printReportPdf()
            compare(pdf.success, false)
            compare(pdf.message, "Nothing exported: the report could not be loaded, so there are no figures to write.")
            compare(refusedSpy.count, 2)
            compare(writtenSpy.count, 0)
        }
    }
}
