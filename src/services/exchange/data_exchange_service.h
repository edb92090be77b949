#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

// CSV export, import templates and import; PDF documents rendered from HTML
// (any HTML text, the work-order sheet and the cash voucher); the clipboard.
// Files go to the user's Downloads folder under generated names; every call
// is synchronous and answers with a result object.
class DataExchangeService : public QObject
{
    Q_OBJECT
public:
    explicit DataExchangeService(QObject *parent = nullptr);
    ~DataExchangeService() override;

    Q_INVOKABLE QJsonObject exportToCsv(const QString &entityName, const QJsonArray &headers, const QJsonArray &data);
    Q_INVOKABLE bool openFile(const QString &filePath);
    Q_INVOKABLE bool openFolder(const QString &filePath);
    Q_INVOKABLE QJsonObject importCsv(const QString &filePath);
    Q_INVOKABLE QJsonObject generateTemplateCsv(const QString &entityName, const QJsonArray &columns,
                                                const QJsonArray &sampleRows);
    Q_INVOKABLE QJsonObject exportHtmlToPdf(const QString &docTitle, const QString &htmlContent);
    Q_INVOKABLE QJsonObject printWorkOrder(const QJsonObject &orderData);
    Q_INVOKABLE QJsonObject printCashVoucher(const QJsonObject &voucherData);
    Q_INVOKABLE void copyToClipboard(const QString &text);
    Q_INVOKABLE QString getFromClipboard();

    // Every request to open a file or folder with the desktop passes through
    // here. Tests install an opener to see the requests; without one, the
    // desktop is asked, except on a headless platform (offscreen, minimal)
    // where nothing is launched. An empty function restores the default.
    using DesktopOpener = std::function<bool(const QUrl &)>;
    static void setDesktopOpener(DesktopOpener opener);

signals:
    void exportFinished(bool success, QString filePath, int count, QString message);
    void importFinished(bool success, int count, QJsonArray rows, QString message);
    // Every CSV or PDF file written (exports, templates, prints), so the
    // workspace can tell the user where it went.
    void fileWritten(QString filePath);

private:
    QString getDownloadsPath() const;
    static QString escapeCsvField(const QString &field);
    static bool openWithDesktop(const QUrl &url);
};
