.pragma library
.import "../../common/money.js" as Money
.import "../../common/text.js" as Texts

// The revenue dashboard's figures and files: the built-in weekly breakdown,
// the totals a cash-flow report brings, the card texts, the breakdown table's
// columns and the PDF and CSV contents. Pure functions over plain values.

var SAMPLE_WEEKS = [
    { period: "Tuần 1 (01/11 - 07/11)", trips: "32 chuyến", revenue: "88,000,000 ₫",
      cost: "54,200,000 ₫", profit: "33,800,000 ₫", margin: "38.4%" },
    { period: "Tuần 2 (08/11 - 14/11)", trips: "41 chuyến", revenue: "115,500,000 ₫",
      cost: "71,000,000 ₫", profit: "44,500,000 ₫", margin: "38.5%" },
    { period: "Tuần 3 (15/11 - 21/11)", trips: "35 chuyến", revenue: "98,000,000 ₫",
      cost: "61,000,000 ₫", profit: "37,000,000 ₫", margin: "37.7%" },
    { period: "Tuần 4 (22/11 - 28/11)", trips: "16 chuyến", revenue: "47,000,000 ₫",
      cost: "29,000,000 ₫", profit: "18,000,000 ₫", margin: "38.2%" }
];

// The sums of the built-in weeks, shown until a report brings figures.
var SAMPLE_TOTALS = {
    revenueNum: 348500000, costNum: 215200000, profitNum: 133300000,
    revenueStr: "348,500,000 ₫", costStr: "215,200,000 ₫", profitStr: "133,300,000 ₫",
    marginStr: "38.2%"
};

var PERIOD_VI = "Kỳ báo cáo: Tháng 11/2026";
var PERIOD_EN = "Period: Nov 2026";
var TRIPS_VI = "124 Chuyến (100% On-time)";
var TRIPS_EN = "124 Trips (100% On-time)";

// A report figure: a number, or a text holding one; anything else is 0.
function reportNumber(value) {
    var n = Money.numericValue(value);
    return isFinite(n) ? n : 0;
}

function moneyText(value) {
    return Money.formatVND(value);
}

// One digit after the point; a figure that rounds to nothing carries no sign.
function percentText(ratio) {
    var t = (ratio * 100).toFixed(1);
    return (t === "-0.0" ? "0.0" : t) + "%";
}

function marginText(net, income) {
    return income > 0 ? percentText(net / income) : "0.0%";
}

// The cost share written in the donut's legend; without revenue there is
// no share to tell ("—").
function costShareText(cost, revenue) {
    return revenue > 0 ? percentText(cost / revenue) : "—";
}

// The totals a cash-flow report brings, or null when it brings neither
// income nor expense (the view then keeps what it shows). The net figure is
// taken as sent.
function totalsFromReport(report) {
    var r = report !== null && typeof report === "object" ? report : {};
    var inc = reportNumber(r.totalIncome);
    var exp = reportNumber(r.totalExpense);
    var net = reportNumber(r.netCashFlow);
    if (!(inc > 0) && !(exp > 0))
        return null;
    return {
        revenueNum: inc, costNum: exp, profitNum: net,
        revenueStr: moneyText(inc), costStr: moneyText(exp), profitStr: moneyText(net),
        marginStr: marginText(net, inc)
    };
}

// The profit card: the figure and its margin, or the figure alone when no
// margin is known (a failed report: "—", never "— ()").
function profitCardText(profitStr, marginStr) {
    return marginStr === "" ? profitStr : profitStr + " (" + marginStr + ")";
}

// What labels the built-in figures wherever they are written: the trips card,
// the breakdown and the files.
var SAMPLE_MARK = ["DỮ LIỆU MẪU", "SAMPLE DATA"];
var SAMPLE_NOTE = ["DỮ LIỆU MẪU: số liệu minh họa, không phải từ máy chủ.",
                   "SAMPLE DATA: built-in example, not from the server."];

// The trips card's title: marked while it shows the built-in figure.
function tripsTitle(isEn, sample) {
    var title = Texts.tr(isEn, "TỔNG CHUYẾN XE", "TOTAL TRIPS");
    return sample ? title + " (" + Texts.tr(isEn, SAMPLE_MARK[0], SAMPLE_MARK[1]) + ")" : title;
}

function tableColumns(isEn) {
    return [
        { key: "period", title: Texts.tr(isEn, "KỲ THỜI GIAN", "PERIOD"), width: 220, fillWidth: true },
        { key: "trips", title: Texts.tr(isEn, "SỐ CHUYẾN", "TRIPS"), width: 120 },
        { key: "revenue", title: Texts.tr(isEn, "DOANH THU", "REVENUE"), width: 150 },
        { key: "cost", title: Texts.tr(isEn, "CHI PHÍ XE", "FLEET COST"), width: 150 },
        { key: "profit", title: Texts.tr(isEn, "LỢI NHUẬN GỘP", "GROSS PROFIT"), width: 150 },
        { key: "margin", title: Texts.tr(isEn, "TỈ SUẤT LÃI (%)", "MARGIN (%)"), width: 130 }
    ];
}

var CSV_STEM = "BaoCao_TaiChinh";

var CSV_HEADERS = [
    { key: "period", title: "Kỳ báo cáo" },
    { key: "trips", title: "Số chuyến vận tải" },
    { key: "revenue", title: "Doanh thu cước" },
    { key: "cost", title: "Chi phí vận hành" },
    { key: "profit", title: "Lợi nhuận gộp" },
    { key: "margin", title: "Tỷ suất lợi nhuận" },
    { key: "source", title: "Nguồn số liệu / Source" }
];

// The breakdown as the CSV writes it: every built-in row says so in its
// own cell, in both languages, so no row reads as data wherever it goes.
function csvRows(rows) {
    var out = [];
    var list = rows || [];
    for (var i = 0; i < list.length; ++i) {
        var row = {};
        for (var k = 0; k < ROW_KEYS.length; ++k)
            row[ROW_KEYS[k]] = list[i] ? list[i][ROW_KEYS[k]] : "";
        row.source = SAMPLE_NOTE[0] + " / " + SAMPLE_NOTE[1];
        out.push(row);
    }
    return out;
}

// Why nothing is exported after a failed report, in the interface language.
function exportRefusal(isEn) {
    return Texts.tr(isEn, "Không xuất tệp: báo cáo chưa tải được, không có số liệu để ghi.",
                    "Nothing exported: the report could not be loaded, so there are no figures to write.");
}

function escapeHtml(value) {
    return String(value === undefined || value === null ? "" : value)
        .replace(/&/g, "&amp;")
        .replace(/</g, "&lt;")
        .replace(/>/g, "&gt;")
        .replace(/"/g, "&quot;")
        .replace(/'/g, "&#39;");
}

var PDF_STYLE = "body { font-family: Arial, sans-serif; margin: 20px; font-size: 13px; color: #1e293b; }"
    + " table { width: 100%; border-collapse: collapse; margin-top: 15px; }"
    + " th, td { border: 1px solid #cbd5e1; padding: 8px; text-align: left; }"
    + " th { background-color: #f1f5f9; font-weight: bold; }"
    + " .header { text-align: center; margin-bottom: 20px; }";

var PDF_HEADERS = ["Kỳ báo cáo", "Số chuyến", "Doanh thu", "Chi phí", "Lợi nhuận gộp", "Tỷ suất LN"];
var ROW_KEYS = ["period", "trips", "revenue", "cost", "profit", "margin"];

// The report's HTML: fixed heading, the summary of the shown totals and the
// breakdown, each labelled when it is the built-in sample (totalsAreSample;
// the breakdown always is). Every text that comes from a row or a report is
// escaped, so a "<" in a figure or a period name prints as itself.
function pdfHtml(totals, rows, totalsAreSample) {
    var note = "<p><b>" + SAMPLE_NOTE[0] + "</b><br/><i>" + SAMPLE_NOTE[1] + "</i></p>";
    var sep = " &nbsp;|&nbsp; ";
    var html = "<html><head><meta charset=\"utf-8\"><style>" + PDF_STYLE + "</style></head><body>";
    html += "<div class=\"header\"><h2>BÁO CÁO TÀI CHÍNH &amp; HIỆU QUẢ VẬN TẢI</h2>"
        + "<p>Vesk Varoravud ERP - Kỳ báo cáo: Tháng 11/2026</p></div>";
    html += "<p><b>Tổng doanh thu:</b> " + escapeHtml(totals.revenueStr) + sep
        + "<b>Tổng chi phí:</b> " + escapeHtml(totals.costStr) + sep
        + "<b>Lợi nhuận gộp:</b> " + escapeHtml(profitCardText(totals.profitStr, totals.marginStr)) + "</p>";
    if (totalsAreSample)
        html += note;
    var list = rows || [];
    if (list.length > 0)
        html += note;
    // The PDF writer takes a table's width from the attribute; the style
    // sheet's "width: 100%" alone leaves it as narrow as its text.
    html += "<table width=\"100%\" cellspacing=\"0\"><tr>";
    for (var h = 0; h < PDF_HEADERS.length; ++h)
        html += "<th>" + PDF_HEADERS[h] + "</th>";
    html += "</tr>";
    for (var i = 0; i < list.length; ++i) {
        var row = list[i] || {};
        html += "<tr>";
        for (var k = 0; k < ROW_KEYS.length; ++k)
            html += "<td>" + escapeHtml(row[ROW_KEYS[k]]) + "</td>";
        html += "</tr>";
    }
    html += "</table></body></html>";
    return html;
}
