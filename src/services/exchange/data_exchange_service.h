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

    // A non-empty note (a list cut at the backend's limit, say) is written
    // as one last line of a single field, after the records; it is no record
    // and is not counted.
    Q_INVOKABLE QJsonObject exportToCsv(const QString &entityName, const QJsonArray &headers, const QJsonArray &data,
                                        const QString &note = QString());
    Q_INVOKABLE bool openFile(const QString &filePath);
    Q_INVOKABLE bool openFolder(const QString &filePath);
    Q_INVOKABLE QJsonObject importCsv(const QString &filePath);
    // The file read for an import, kept in C++ (a CsvImportFile owned by the
    // caller's script engine): its rows are taken one at a time.
    Q_INVOKABLE QObject *openCsv(const QString &filePath);
    Q_INVOKABLE QJsonObject generateTemplateCsv(const QString &entityName, const QJsonArray &columns,
                                                const QJsonArray &sampleRows);
    // An export the view will not write (its figures failed to load): no file,
    // a failed result with this message, and the workspace says so instead
    // of naming a file.
    Q_INVOKABLE QJsonObject refuseExport(const QString &message);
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
    // Every export refused by refuseExport, with its message.
    void exportRefused(QString message);

private:
    QString getDownloadsPath() const;
    static QString escapeCsvField(const QString &field);
    static bool openWithDesktop(const QUrl &url);
};
