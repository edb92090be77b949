import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "reports"
import "../common/money.js" as Money
import "reports/reportslogic.js" as Logic
import "../common/loadfailure.js" as LoadFailure
import "../common/rights.js" as Rights
import "../common/text.js" as Texts

// Revenue and cash-flow dashboard: KPI cards, the charts and the weekly
// breakdown, with its PDF report and CSV export. The figures start as the
// built-in sample and follow the last cash-flow report that brings income or
// expense; the breakdown is always the built-in weeks. Whatever is sample
// says so; once the backend has refused or answered with something
// unreadable, no sample figure is shown at all (a failure is not data). Only
// while no backend answers (the walkthrough) does the sample stay.
Item {
    id: root

    readonly property bool isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"

    property var reportData: Logic.SAMPLE_WEEKS
    property string totalRevenueStr: Logic.SAMPLE_TOTALS.revenueStr
    property string totalCostStr: Logic.SAMPLE_TOTALS.costStr
    property string totalProfitStr: Logic.SAMPLE_TOTALS.profitStr
    property string profitMarginStr: Logic.SAMPLE_TOTALS.marginStr
    property real totalRevenueNum: Logic.SAMPLE_TOTALS.revenueNum
    property real totalCostNum: Logic.SAMPLE_TOTALS.costNum
    property real totalProfitNum: Logic.SAMPLE_TOTALS.profitNum
    // "sample" until a report brings figures ("report"); "failed" once the
    // backend refused or answered badly.
    property string figuresSource: "sample"
    // Why the report could not be loaded; empty once one arrives.
    property string loadError: ""
    readonly property bool failed: figuresSource === "failed"

    readonly property string refreshText: typeof i18n !== "undefined" && i18n !== null && i18n.language !== ""
                                          ? i18n.t("common.refresh") : "Tải lại"

    function parseMoney(str) { return Money.parseMoney(str) }

    function loadData() {
        api.call("fetchCashFlow", [])
    }

    function onCashFlowFailed(statusCode, errorMsg) {
        loadError = LoadFailure.reason(errorMsg, isEn)
        if (statusCode === 0)
            return
        figuresSource = "failed"
        reportData = []
        totalRevenueNum = 0
        totalCostNum = 0
        totalProfitNum = 0
        totalRevenueStr = "—"
        totalCostStr = "—"
        totalProfitStr = "—"
        profitMarginStr = ""
        barPanel.canvas.requestPaint()
        donutPanel.canvas.requestPaint()
    }

    function onCashFlowFetched(report) {
        loadError = ""
        if (figuresSource === "failed") {
            // The breakdown is the built-in one again, with its label.
            figuresSource = "sample"
            reportData = Logic.SAMPLE_WEEKS
            const s = Logic.SAMPLE_TOTALS
            totalRevenueNum = s.revenueNum
            totalCostNum = s.costNum
            totalProfitNum = s.profitNum
            totalRevenueStr = s.revenueStr
            totalCostStr = s.costStr
            totalProfitStr = s.profitStr
            profitMarginStr = s.marginStr
            barPanel.canvas.requestPaint()
            donutPanel.canvas.requestPaint()
        }
        const t = Logic.totalsFromReport(report)
        if (!t)
            return
        figuresSource = "report"
        totalRevenueNum = t.revenueNum
        totalCostNum = t.costNum
        totalProfitNum = t.profitNum
        totalRevenueStr = t.revenueStr
        totalCostStr = t.costStr
        totalProfitStr = t.profitStr
        profitMarginStr = t.marginStr
        barPanel.canvas.requestPaint()
        donutPanel.canvas.requestPaint()
    }

    function currentTotals() {
        return { revenueStr: totalRevenueStr, costStr: totalCostStr, profitStr: totalProfitStr,
                 marginStr: profitMarginStr }
    }

    // Both writers answer with their result object; after a failed report
    // they write nothing and the workspace says why.
    function printReportPdf() {
        if (typeof dataExchangeService === "undefined" || dataExchangeService === null)
            return null
        if (failed)
            return dataExchangeService.refuseExport(Logic.exportRefusal(isEn))
        return dataExchangeService.exportHtmlToPdf(Logic.CSV_STEM,
                                                   Logic.pdfHtml(currentTotals(), reportData, figuresSource === "sample"))
    }

    function exportToExcel() {
        if (typeof dataExchangeService === "undefined" || dataExchangeService === null)
            return null
        if (failed)
            return dataExchangeService.refuseExport(Logic.exportRefusal(isEn))
        return dataExchangeService.exportToCsv(Logic.CSV_STEM, Logic.CSV_HEADERS, Logic.csvRows(reportData))
    }

    ApiScope {
        id: api
        handlers: ({
            fetchCashFlow: r => r.success ? root.onCashFlowFetched(r.data) : root.onCashFlowFailed(r.statusCode, r.errorMsg)
        })
    }

    Component.onCompleted: loadData()

    ReportsToolbar {
        id: toolbar
        objectName: "reportsToolbar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        isEn: root.isEn
        refreshText: root.refreshText
        mayExport: Rights.on(typeof authService !== "undefined" ? authService : null, "REPORTS").export
        onPrintRequested: root.printReportPdf()
        onExportRequested: root.exportToExcel()
        onRefreshRequested: root.loadData()
    }

    Column {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: toolbar.bottom
        anchors.bottom: parent.bottom
        anchors.margins: 14
        spacing: 14

        ReportSourceLine {
            id: sourceLine
            width: parent.width
            isEn: root.isEn
            figuresSource: root.figuresSource
            loadError: root.loadError
        }

        Row {
            id: kpiRow
            width: parent.width
            spacing: 12
            readonly property real cardWidth: (width - 36) / 4

            KpiCard {
                objectName: "kpiRevenue"
                width: kpiRow.cardWidth
                title: Texts.tr(root.isEn, "TỔNG DOANH THU", "TOTAL REVENUE")
                value: root.totalRevenueStr
                valueColor: Theme.primaryNavy
            }
            KpiCard {
                objectName: "kpiCost"
                width: kpiRow.cardWidth
                title: Texts.tr(root.isEn, "TỔNG CHI PHÍ VẬN TẢI", "TOTAL FLEET COST")
                value: root.totalCostStr
                valueColor: Theme.dangerDeep
            }
            KpiCard {
                objectName: "kpiProfit"
                width: kpiRow.cardWidth
                title: Texts.tr(root.isEn, "LỢI NHUẬN GỘP", "GROSS PROFIT")
                value: Logic.profitCardText(root.totalProfitStr, root.profitMarginStr)
                // A loss in the cost card's red.
                valueColor: root.totalProfitNum < 0 ? Theme.dangerDeep : Theme.success
            }
            KpiCard {
                objectName: "kpiTrips"
                width: kpiRow.cardWidth
                title: Logic.tripsTitle(root.isEn, !root.failed)
                value: root.failed ? "—" : (Texts.tr(root.isEn, Logic.TRIPS_VI, Logic.TRIPS_EN))
                valueColor: Theme.textStrong
            }
        }

        Row {
            id: chartsRow
            width: parent.width
            // At the smallest window the charts give way, so the breakdown below
            // them stays whole.
            height: Math.max(150, content.height - 275 - sourceLine.height - content.spacing)
            spacing: 12

            BarChartPanel {
                id: barPanel
                width: (chartsRow.width - 12) * 0.65
                height: chartsRow.height
                isEn: root.isEn
                rows: root.reportData
            }
            DonutChartPanel {
                id: donutPanel
                width: (chartsRow.width - 12) * 0.35
                height: chartsRow.height
                isEn: root.isEn
                costNum: root.totalCostNum
                profitNum: root.totalProfitNum
                marginStr: root.profitMarginStr
                costShareStr: Logic.costShareText(root.totalCostNum, root.totalRevenueNum)
            }
        }

        VeskTable {
            id: breakdownTable
            objectName: "reportBreakdownTable"
            width: parent.width
            height: 175
            loading: false
            model: root.reportData
            loadError: root.failed ? root.loadError : ""
            onRetryRequested: root.loadData()
            columns: Logic.tableColumns(root.isEn)
        }
    }
}
