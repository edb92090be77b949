/*
 * Turns JSON records into printable HTML and HTML into PDF. The two builders, workOrder and
 * cashVoucher, read record values through the field helpers, glue them into one HTML string and
 * return it with a title; renderHtml takes such a string, or other HTML, and writes pages to an
 * open device. Values are escaped on their way into the HTML, while titles keep the raw text. No
 * state is kept between calls, so firm data has to be passed in, for instance from
 * firmFromSettings.
 */
#include "services/exchange/pdf_documents.h"

#include "app/settings.h"
#include "services/exchange/csv_codec.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QIODevice>
#include <QJsonArray>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

namespace vesk::pdf {

namespace {

// A rich-text document that refuses every resource outside the program's
// own (qrc) resources: the HTML it renders may carry record values or come
// from a view, and must not pull local files or anything remote into a PDF.
class SandboxedDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    // Qt calls this for what the HTML refers to, such as pictures and style sheets. The base
    // implementation is deliberately not called, since it would go on to look for local files.
    QVariant loadResource(int type, const QUrl &name) override
    {
        // Stays empty for a refused name. "qrc:/img/a.png" has the path "/img/a.png" and becomes
        // ":/img/a.png", the form QFile reads from the resources; ":/img/a.png" without a scheme
        // is used unchanged.
        QString path;
        if (name.scheme() == QLatin1String("qrc"))
            path = QLatin1Char(':') + name.path();
        else if (name.scheme().isEmpty() && name.path().startsWith(QLatin1String(":/")))
            path = name.path();
        QFile file(path);
        if (!path.isEmpty() && file.open(QIODevice::ReadOnly))
            return file.readAll();
        // The image handler reads the file itself when it gets nothing, so
        // a refused picture is answered with a transparent pixel instead.
        if (type == QTextDocument::ImageResource) {
            // A new QImage has undefined pixels, so the fill is needed, and the format must carry
            // alpha for the pixel to be transparent.
            QImage blank(1, 1, QImage::Format_ARGB32);
            blank.fill(Qt::transparent);
            return blank;
        }
        return {};
    }
};

// Field of a printed record: text as given, a number as its digits, the
// default for anything else.
QString rawField(const QJsonObject &record, const char *key, const QString &fallback)
{
    // A missing key yields an undefined value and takes the default, as do null, booleans, arrays
    // and objects. An empty string is still a string: it is returned as it is and prints as
    // nothing.
    const QJsonValue v = record.value(QLatin1String(key));
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return csv::numberText(v);
    return fallback;
}

// The same, escaped for insertion into the document's HTML.
QString field(const QJsonObject &record, const char *key, const QString &fallback)
{
    // The default is escaped too, so callers pass plain text and must not escape the result again:
    // "&" would end up as "&amp;amp;".
    return rawField(record, key, fallback).toHtmlEscaped();
}

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Both texts go in unescaped, which suits the literals passed here; a record value would have to
// be escaped first. The line breaks leave the space for a handwritten signature.
QString signatureCell(const QString &role, const QString &note)
{
    return QStringLiteral("<td><b>%1</b><br><br><br><br>%2</td>").arg(role, note);
}

// Qt's rich text knows only part of CSS, so a rule that works in a browser may have no effect
// here. Pixel sizes count on the 96 dpi layout set up in renderHtml.
const char kWorkOrderStyle[] =
    "body { font-family: Arial, sans-serif; margin: 20px; font-size: 13px; color: #1e293b; }"
    "table { width: 100%; border-collapse: collapse; margin-top: 15px; }"
    "th, td { border: 1px solid #cbd5e1; padding: 8px; text-align: left; }"
    "th { background-color: #f1f5f9; font-weight: bold; }"
    ".header { text-align: center; margin-bottom: 20px; }"
    ".header h2 { margin: 0; color: #0f172a; text-transform: uppercase; }"
    ".header p { margin: 4px 0; color: #64748b; font-size: 11px; }"
    ".box { border: 1px solid #cbd5e1; padding: 12px; border-radius: 4px; margin-bottom: 12px; }"
    ".sig-table td { border: none; text-align: center; padding-top: 40px; }";

const char kVoucherStyle[] = "body { font-family: Arial, sans-serif; margin: 25px; font-size: 13px; color: #1e293b; }"
                             "table { width: 100%; border-collapse: collapse; }"
                             "td { padding: 6px 4px; }"
                             ".header-table td { vertical-align: top; }"
                             ".title { text-align: center; margin: 20px 0; }"
                             ".title h2 { margin: 0; color: #0f172a; letter-spacing: 1px; }"
                             ".sig-table td { text-align: center; padding-top: 50px; font-size: 12px; }";

// Leaves body and html open; each builder closes them at the end of its last table.
QString htmlHead(const char *style)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"UTF-8\"><style>") + QString::fromUtf8(style)
        + QStringLiteral("</style></head><body>");
}

} // namespace

// The values are matched to FirmInfo by position. Its members are all strings, so reordering them
// there without changing this line would print, say, the e-mail as the hotline.
FirmInfo firmFromSettings()
{
    return {settings::firmAddress(), settings::firmHotline(), settings::firmEmail(), settings::firmTaxCode()};
}

Document workOrder(const QJsonObject &d, const FirmInfo &firm)
{
    // Kept in two forms: "A&B" must stay "A&B" in the title but become "A&amp;B" in the HTML.
    const QString orderNoRaw = rawField(d, "orderNo", QStringLiteral("ORD-XXXXXX"));
    const QString orderNo = orderNoRaw.toHtmlEscaped();
    const QString orderDate = field(d, "orderDate", today());
    const QString customer = field(d, "customerName", QStringLiteral("Khách hàng đối tác"));
    const QString origin = field(d, "origin", QStringLiteral("Điểm nhận hàng"));
    const QString destination = field(d, "destination", QStringLiteral("Điểm giao hàng"));
    const QString cargo = field(d, "cargoDescription", QStringLiteral("Hàng hóa tổng hợp"));
    const QString plate = field(d, "plateNumber", QStringLiteral("Chưa điều xe"));
    const QString driver = field(d, "driverName", QStringLiteral("Chưa phân công"));
    const QString phone = field(d, "driverPhone", QString());
    const QString total = field(d, "totalSellingAmount", QStringLiteral("0 ₫"));
    const QString notes = field(d, "notes", QStringLiteral("Không có ghi chú"));

    // Takes a value that is already escaped. The inline style is needed because the style sheet
    // gives every td a border.
    auto cell = [](const QString &label, const QString &value) {
        return QStringLiteral("<td style=\"border: none;\"><b>%1</b> %2</td>").arg(label, value);
    };
    auto row = [&](const QString &l1, const QString &v1, const QString &l2, const QString &v2) {
        return QStringLiteral("<tr style=\"border: none;\">") + cell(l1, v1) + cell(l2, v2) + QStringLiteral("</tr>");
    };

    QString html = htmlHead(kWorkOrderStyle);
    html += QStringLiteral("<div class=\"header\">"
                           "<h2>CÔNG TY TNHH VẬN TẢI &amp; VARORAVUD VESK</h2>");
    // One arg() call with three values fills the markers in a single pass. Chained calls would
    // also replace a "%2" that happened to stand in the address.
    html += QStringLiteral("<p>Địa chỉ: %1 | Hotline: %2 | Email: %3</p>")
                .arg(firm.address.toHtmlEscaped(), firm.hotline.toHtmlEscaped(), firm.email.toHtmlEscaped());
    html += QStringLiteral("<hr style=\"border: 0; border-top: 2px solid #2563eb; margin: 10px 0;\">"
                           "<h3 style=\"margin: 10px 0; color: #1e40af;\">PHIẾU LỆNH ĐIỀU ĐỘNG VẬN TẢI</h3>");
    html += QStringLiteral("<p>Số lệnh: <b>") + orderNo + QStringLiteral("</b> &nbsp;|&nbsp; Ngày lập: ") + orderDate
        + QStringLiteral("</p></div>");

    html += QStringLiteral("<div class=\"box\"><table style=\"margin: 0; border: none;\">");
    html += row(QStringLiteral("Khách hàng:"), customer, QStringLiteral("Loại hàng hóa:"), cargo);
    html += row(QStringLiteral("Lộ trình nhận:"), origin, QStringLiteral("Lộ trình giao:"), destination);
    // Driver and phone were escaped one by one when read, so the joined text goes in without
    // further escaping.
    html += row(QStringLiteral("Xe tải đảm nhận:"), plate, QStringLiteral("Tài xế lái xe:"),
                driver + QStringLiteral(" (") + phone + QLatin1Char(')'));
    html += row(QStringLiteral("Tổng cước vận tải:"), total, QStringLiteral("Ghi chú vận hành:"), notes);
    html += QStringLiteral("</table></div>");

    html +=
        QStringLiteral("<h4>HƯỚNG DẪN TÀI XẾ &amp; ĐIỀU VẬN</h4>"
                       "<p style=\"font-size: 11px; color: #475569;\">"
                       "- Tài xế có mặt tại điểm bốc hàng đúng giờ hẹn, kiểm tra niêm phong kẹp chì trước khi lăn bánh."
                       "<br>"
                       "- Mọi sự cố phát sinh trên cung đường phải báo ngay về bộ phận điều hành trung tâm."
                       "</p>");
    html += QStringLiteral("<table class=\"sig-table\" style=\"margin-top: 30px;\"><tr>");
    html += signatureCell(QStringLiteral("NGƯỜI LẬP LỆNH"), QStringLiteral("(Ký, họ tên)"));
    html += signatureCell(QStringLiteral("TÀI XẾ NHẬN LỆNH"), QStringLiteral("(Ký, họ tên)"));
    html += signatureCell(QStringLiteral("ĐIỀU PHỐI VẬN TẢI"), QStringLiteral("(Ký, họ tên)"));
    html += signatureCell(QStringLiteral("ĐẠI DIỆN KHÁCH HÀNG"), QStringLiteral("(Ký, xác nhận)"));
    html += QStringLiteral("</tr></table></body></html>");

    // The title is plain text, not HTML, hence the raw number: order 15 gives "PhieuLenh_15".
    return {QStringLiteral("PhieuLenh_") + orderNoRaw, html};
}

Document cashVoucher(const QJsonObject &d, const FirmInfo &firm)
{
    const QString voucherNoRaw = rawField(d, "voucherNo", QStringLiteral("PT-XXXXXX"));
    // Upper-cased so that "income" matches below. A record without a type counts as INCOME and so
    // becomes a receipt.
    const QString type = rawField(d, "type", QStringLiteral("INCOME")).toUpper();
    const QString typeName = rawField(d, "typeName", QString());
    // Either the type or its display name can make this a receipt: type "OTHER" named "Phiếu thu"
    // is one, through the case-insensitive "thu". With neither match it is a payment. The heading
    // and the form number both follow this flag, so they cannot disagree.
    const bool receipt = type == QLatin1String("INCOME") || type == QLatin1String("RECEIPT")
        || typeName.contains(QLatin1String("Thu"), Qt::CaseInsensitive);
    const QString heading = receipt ? QStringLiteral("PHIẾU THU") : QStringLiteral("PHIẾU CHI");
    const QString formNo = receipt ? QStringLiteral("Mẫu số 01 - TT") : QStringLiteral("Mẫu số 02 - TT");

    const QString date = field(d, "date", today());
    const QString partnerCode = field(d, "partnerCode", QString());
    const QString partnerName = field(d, "partner", QStringLiteral("Đối tác giao dịch"));
    // Code "KH01" and name "An" print as "[KH01] An"; without a code the name stands alone, with
    // no empty brackets.
    const QString partner =
        partnerCode.isEmpty() ? partnerName : QLatin1Char('[') + partnerCode + QStringLiteral("] ") + partnerName;
    const QString amount = field(d, "amount", QStringLiteral("0"));
    const QString currency = field(d, "currencyCode", QStringLiteral("VND"));
    const QString reason = field(d, "desc", QStringLiteral("Lý do thu chi"));

    QString accountingRows;
    const QJsonValue linesValue = d.value(QLatin1String("accountingLines"));
    // Anything but an array counts as no lines, which leads to the single account pair further
    // down.
    const QJsonArray lines = linesValue.isArray() ? linesValue.toArray() : QJsonArray();
    int n = 0;
    // Each entry gives one table row, numbered from 1 in array order. An entry that is not an
    // object reads as an empty record and still takes a number.
    for (const QJsonValue &lineValue : lines) {
        const QJsonObject line = lineValue.toObject();
        // Empty by default, unlike the voucher's own amount, so that a line without one drops the
        // dash as well.
        const QString lineAmount = field(line, "amount", QString());
        accountingRows += QStringLiteral("<tr><td>Hạch toán ") + QString::number(++n)
            + QStringLiteral(":</td><td>Nợ <b>") + field(line, "debitCode", QString()) + QStringLiteral("</b> (")
            + field(line, "debitName", QString()) + QStringLiteral(") / Có <b>") + field(line, "creditCode", QString())
            + QStringLiteral("</b> (") + field(line, "creditName", QString()) + QLatin1Char(')')
            + (lineAmount.isEmpty() ? QString() : QStringLiteral(" — ") + lineAmount) + QStringLiteral("</td></tr>");
    }
    // Fallback for a voucher without lines: one debit/credit pair held in the record itself. One
    // code is enough to print the row, the other side staying blank; with neither, the row is left
    // out altogether.
    if (lines.isEmpty()) {
        const QString debitCode = field(d, "debitAccountCode", QString());
        const QString creditCode = field(d, "creditAccountCode", QString());
        if (!debitCode.isEmpty() || !creditCode.isEmpty()) {
            accountingRows = QStringLiteral("<tr><td>Hạch toán TK:</td><td>Nợ <b>") + debitCode
                + QStringLiteral("</b> (") + field(d, "debitAccountName", QString()) + QStringLiteral(") / Có <b>")
                + creditCode + QStringLiteral("</b> (") + field(d, "creditAccountName", QString())
                + QStringLiteral(")</td></tr>");
        }
    }

    QString html = htmlHead(kVoucherStyle);
    html += QStringLiteral("<table class=\"header-table\" style=\"width: 100%;\"><tr>"
                           "<td style=\"width: 60%;\"><b>CÔNG TY TNHH VESK VARORAVUD</b><br>")
        + firm.address.toHtmlEscaped() + QStringLiteral("<br>Mã số thuế: ") + firm.taxCode.toHtmlEscaped()
        + QStringLiteral("</td>");
    // The voucher number was read raw for the title, so this is the place where it gets escaped.
    html += QStringLiteral("<td style=\"width: 40%; text-align: right;\"><b>") + formNo
        + QStringLiteral("</b><br><span style=\"font-size: 10px; color: #64748b;\">"
                         "(Ban hành theo TT số 200/2014/TT-BTC)</span><br><br>Số: <b>")
        + voucherNoRaw.toHtmlEscaped() + QStringLiteral("</b></td></tr></table>");
    html += QStringLiteral("<div class=\"title\"><h2>") + heading
        + QStringLiteral("</h2><p style=\"margin: 4px 0; font-size: 12px; color: #64748b;\">Ngày lập chứng từ: ") + date
        + QStringLiteral("</p></div>");
    // This table stays open until after the accounting rows, which is why those are built as bare
    // tr elements of two cells and must go in before the closing tag.
    html += QStringLiteral("<table style=\"margin-top: 15px; font-size: 13px; line-height: 1.8;\">");
    html += QStringLiteral("<tr><td style=\"width: 150px;\">Họ và tên người nộp/nhận:</td><td><b>") + partner
        + QStringLiteral("</b></td></tr>");
    html += QStringLiteral("<tr><td>Lý do nộp/chi:</td><td>") + reason + QStringLiteral("</td></tr>");
    html += QStringLiteral("<tr><td>Số tiền:</td><td><b style=\"font-size: 15px; color: #1e40af;\">") + amount
        + QStringLiteral(" (") + currency + QStringLiteral(")</b></td></tr>");
    html += accountingRows;
    // A dotted line of 100 characters, to be filled in by hand.
    html += QStringLiteral("<tr><td>Kèm theo chứng từ gốc:</td><td>") + QString(100, QLatin1Char('.'))
        + QStringLiteral("</td></tr></table>");
    html += QStringLiteral("<table class=\"sig-table\" style=\"width: 100%; margin-top: 30px;\"><tr>");
    html += signatureCell(QStringLiteral("GIÁM ĐỐC"), QStringLiteral("(Ký, đóng dấu)"));
    html += signatureCell(QStringLiteral("KẾ TOÁN TRƯỞNG"), QStringLiteral("(Ký, họ tên)"));
    html += signatureCell(QStringLiteral("NGƯỜI LẬP PHIẾU"), QStringLiteral("(Ký, họ tên)"));
    html += signatureCell(QStringLiteral("NGƯỜI NỘP/NHẬN"), QStringLiteral("(Ký, họ tên)"));
    html += signatureCell(QStringLiteral("THỦ QUỸ"), QStringLiteral("(Ký, họ tên)"));
    html += QStringLiteral("</tr></table></body></html>");

    // Only the spaces go, the accents stay: "PHIẾU THU" with number PT-7 gives the title
    // "PHIẾUTHU_PT-7".
    QString compactHeading = heading;
    compactHeading.remove(QLatin1Char(' '));
    return {compactHeading + QLatin1Char('_') + voucherNoRaw, html};
}

bool renderHtml(const QString &html, QIODevice *device)
{
    // Success is measured from here, so a device that already holds data works too. It must be one
    // with a real position: a sequential device reports 0 throughout and the result would be
    // false.
    const qint64 startPos = device->pos();
    {
        // The writer lives in this inner block so that it is done with the device before the
        // position is compared at the end.
        QPdfWriter writer(device);
        // Page size and margins are in points, 72 to the inch. A4 is 595 x 842 pt, which leaves
        // 565 x 812 pt to print on.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                         QPageLayout::Point, QMarginsF(0, 0, 0, 0)));

        // Lay the text out on pages of its own in CSS pixels (1/96 inch) so
        // that "13px" means what it does in a browser; printing then scales
        // each page onto the writer's paint area. Left to itself the printer
        // would take pixels at its own 1200 dpi, add 2 cm of margin and
        // stamp page numbers.
        constexpr qreal cssDpi = 96.0;
        // Nothing is painted on this image; it only lends its resolution to the layout. QImage
        // counts dots per metre, and 96 / 0.0254 rounds to 3780.
        QImage reference(1, 1, QImage::Format_ARGB32);
        reference.setDotsPerMeterX(qRound(cssDpi / 0.0254));
        reference.setDotsPerMeterY(qRound(cssDpi / 0.0254));

        // Declared after the reference image, so it is destroyed first and its layout never points
        // to a dead paint device.
        SandboxedDocument document;
        // Set before the HTML is loaded, so that the text is measured at 96 dpi from the start.
        document.documentLayout()->setPaintDevice(&reference);
        document.setHtml(html);
        // The printable area converted from points to CSS pixels: 565 x 812 pt times 96/72 is
        // about 753 x 1083 px. It has the proportions of the writer's paint area, so pages scale
        // without distortion.
        document.setPageSize(writer.pageLayout().paintRect(QPageLayout::Point).size() * (cssDpi / 72.0));
        document.print(&writer);
    }
    return device->pos() > startPos;
}

} // namespace vesk::pdf
