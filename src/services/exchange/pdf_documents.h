#pragma once

#include <QJsonObject>
#include <QString>

class QIODevice;

namespace vesk::pdf {

// Firm data printed in the document headers.
struct FirmInfo
{
    QString address;
    QString hotline;
    QString email;
    QString taxCode;
};
FirmInfo firmFromSettings();

// A printed document: its title (the basis of the file name) and its HTML.
struct Document
{
    QString title;
    QString html;
};

// The transport work-order sheet and the cash receipt/payment voucher.
// Record values are inserted as text (escaped), numbers printed as digits.
Document workOrder(const QJsonObject &orderData, const FirmInfo &firm);
Document cashVoucher(const QJsonObject &voucherData, const FirmInfo &firm);

// Lays out `html` on A4 portrait pages with 15 pt margins and writes the PDF
// to `device` (already open for writing). Images and style sheets load only
// from the program's resources, never from files or the network. Returns
// false when nothing usable was written.
bool renderHtml(const QString &html, QIODevice *device);

} // namespace vesk::pdf
