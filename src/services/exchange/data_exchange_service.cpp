/*
 * Moves data between the program and the desktop: CSV export and import, PDF documents, the
 * clipboard, and opening files or folders. Both export paths build a stamped name, create a new
 * file in the folder from getDownloadsPath, write it and close it through finishFile before they
 * announce it with fileWritten. Results go back as JSON objects with "success" and "message"; CSV
 * export and importCsv also emit a finished signal before they return. The desktop opener is the
 * one piece of state here, shared by all instances.
 */
#include "services/exchange/data_exchange_service.h"

#include "app/read_limits.h"

#include "services/exchange/csv_codec.h"
#include "services/exchange/csv_import_file.h"
#include "services/exchange/pdf_documents.h"

#include <QClipboard>
#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QStandardPaths>

namespace {

// Returned by reference so that setDesktopOpener can replace it in place. While it is empty,
// openWithDesktop goes to the real desktop.
DataExchangeService::DesktopOpener &desktopOpener()
{
    static DataExchangeService::DesktopOpener opener;
    return opener;
}

// Local time to the second, so names sort by time but can repeat; createUniqueFile settles the
// repeats.
QString timeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"));
}

// Entity or document title as it appears in a file name. Path separators,
// the characters Windows forbids in names and control characters become "-"
// so that a title (a voucher number from the backend, say) can never lead
// the file out of the Downloads folder or fail to name a file.
QString fileNamePart(const QString &title)
{
    static const QString forbidden = QStringLiteral("/\\<>:\"|?*");
    // " PT/01 a " becomes "PT-01_a": the ends are trimmed, the inner blank turns into "_" and the
    // slash into "-".
    QString part = title.trimmed();
    part.replace(QLatin1Char(' '), QLatin1Char('_'));
    for (QChar &c : part) {
        if (c.unicode() < 0x20 || forbidden.contains(c))
            c = QLatin1Char('-');
    }
    return part;
}

// Creates a new file "<base>.<ext>" in `folder`; when a file of that name
// exists already (two exports in the same second), "<base>_2.<ext>",
// "<base>_3.<ext>", ... so that no export replaces another. On failure
// `file` names the first candidate.
bool createUniqueFile(const QString &folder, const QString &base, const QString &ext, QFile &file)
{
    const QString first = folder + QLatin1Char('/') + base + QLatin1Char('.') + ext;
    for (int n = 1; n <= 9999; ++n) {
        const QString path = n == 1
            ? first
            : folder + QLatin1Char('/') + base + QLatin1Char('_') + QString::number(n) + QLatin1Char('.') + ext;
        file.setFileName(path);
        // NewOnly makes the existence check and the creation one step, so a file that appears in
        // between is not overwritten.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        // If the open failed and no such file exists, the name was not the problem (the folder may
        // not be writable), and further numbers would fail the same way.
        if (!QFileInfo::exists(path))
            break;
    }
    file.setFileName(first);
    return false;
}

// Closes a file that was written and tells whether everything reached it;
// a file that could not be completed is removed rather than left half
// written.
bool finishFile(QFile &file)
{
    // Buffered bytes reach the file here, so a full disk may show only now. The error is read
    // after close() so that a failure while closing counts too.
    const bool flushed = file.flush();
    file.close();
    if (flushed && file.error() == QFileDevice::NoError)
        return true;
    file.remove();
    return false;
}

QJsonObject failureResult(const QString &message)
{
    return {{QStringLiteral("success"), false}, {QStringLiteral("message"), message}};
}

} // namespace

DataExchangeService::DataExchangeService(QObject *parent)
    : QObject(parent)
{
}

DataExchangeService::~DataExchangeService() = default;

void DataExchangeService::setDesktopOpener(DesktopOpener opener)
{
    desktopOpener() = std::move(opener);
}

// An installed opener is asked first and its answer is final, even without a GUI application.
// Otherwise the platform must be one with a desktop; "offscreen" and "minimal" have none, so false
// is returned there without trying.
bool DataExchangeService::openWithDesktop(const QUrl &url)
{
    if (const DesktopOpener &opener = desktopOpener())
        return opener(url);
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return false;
    return QDesktopServices::openUrl(url);
}

QString DataExchangeService::getDownloadsPath() const
{
    // The first of Downloads, Documents and the home folder that exists or
    // can be made; a fresh account may have no Downloads folder yet, and a
    // file must not be lost for that.
    const QString candidates[] = {QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
                                  QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                  QDir::homePath()};
    for (const QString &path : candidates) {
        if (path.isEmpty())
            continue;
        if (QFileInfo(path).isDir() || QDir().mkpath(path))
            return path;
    }
    // The last resort is not tested; if it cannot be written either, createUniqueFile fails and
    // the export reports it.
    return QDir::currentPath();
}

QString DataExchangeService::escapeCsvField(const QString &field)
{
    return vesk::csv::escapeField(field);
}

// Reports an export that is turned down before any file is made: listeners get the same
// exportFinished as for a failed write, then exportRefused as well.
QJsonObject DataExchangeService::refuseExport(const QString &message)
{
    emit exportFinished(false, QString(), 0, message);
    emit exportRefused(message);
    return failureResult(message);
}

QJsonObject DataExchangeService::exportToCsv(const QString &entityName, const QJsonArray &headers,
                                             const QJsonArray &data, const QString &note)
{
    const QString base = QStringLiteral("Vesk_%1_%2").arg(fileNamePart(entityName), timeStamp());
    QFile file;
    QString failure;
    int count = 0;
    if (!createUniqueFile(getDownloadsPath(), base, QStringLiteral("csv"), file)) {
        failure = QStringLiteral("Cannot create file at %1").arg(file.fileName());
    } else {
        QByteArray bytes = vesk::csv::encode(vesk::csv::readColumns(headers), data, &count);
        // The note is one quoted-if-needed field on a line of its own after the data; `count`
        // leaves it out.
        if (!note.isEmpty())
            bytes += escapeCsvField(note).toUtf8() + "\r\n";
        const bool written = file.write(bytes) == bytes.size();
        // finishFile stands first so that the file is closed even after a short write. It may
        // still succeed then, which is why the file is removed here again.
        if (!finishFile(file) || !written) {
            file.remove();
            failure = QStringLiteral("Cannot write file at %1").arg(file.fileName());
        }
    }

    if (!failure.isEmpty()) {
        emit exportFinished(false, QString(), 0, failure);
        return failureResult(failure);
    }
    const QString filePath = file.fileName();
    const QString fileName = QFileInfo(filePath).fileName();
    const QString message = QStringLiteral("Exported %1 records to %2").arg(count).arg(fileName);
    const QJsonObject result{{QStringLiteral("success"), true},
                             {QStringLiteral("filePath"), filePath},
                             {QStringLiteral("fileName"), fileName},
                             {QStringLiteral("count"), count},
                             {QStringLiteral("message"), message}};
    emit exportFinished(true, filePath, count, message);
    emit fileWritten(filePath);
    return result;
}

QJsonObject DataExchangeService::generateTemplateCsv(const QString &entityName, const QJsonArray &columns,
                                                     const QJsonArray &sampleRows)
{
    // Entity "Customer" gives a file named Vesk_Customer_Template_<stamp>.csv, with the same
    // signals and result as an ordinary export.
    return exportToCsv(QStringLiteral("%1_Template").arg(entityName), columns, sampleRows);
}

bool DataExchangeService::openFile(const QString &filePath)
{
    if (filePath.isEmpty() || !QFileInfo(filePath).isFile())
        return false;
    return openWithDesktop(QUrl::fromLocalFile(filePath));
}

bool DataExchangeService::openFolder(const QString &filePath)
{
    if (filePath.isEmpty())
        return false;
    const QFileInfo info(filePath);
    // "/a/b/c.csv" opens "/a/b", even if the file itself is gone; a folder path opens that folder,
    // with a trailing slash removed.
    const QString folder = info.isDir() ? QDir::cleanPath(info.absoluteFilePath()) : info.absolutePath();
    return openWithDesktop(QUrl::fromLocalFile(folder));
}

QJsonObject DataExchangeService::importCsv(const QString &filePath)
{
    const vesk::csv::FileRead read = vesk::csv::readFile(filePath);
    if (!read.error.isEmpty()) {
        emit importFinished(false, 0, QJsonArray(), read.message);
        QJsonObject result = failureResult(read.message);
        // The fixed code goes only into the returned object; the signal carries just the message.
        result.insert(QStringLiteral("error"), read.error);
        return result;
    }
    // `read` is copied, not moved, because its encoding is still needed below; Qt's containers
    // share their data, so the rows are not duplicated.
    const CsvImportFile file(read);
    const QJsonArray rows = file.rows(0, file.rowCount());
    const int count = int(rows.size());
    const QString message = QStringLiteral("Imported %1 records successfully.").arg(count);
    const QJsonObject result{{QStringLiteral("success"), true},
                             {QStringLiteral("count"), count},
                             {QStringLiteral("rows"), rows},
                             {QStringLiteral("encoding"), read.table.encoding},
                             {QStringLiteral("message"), message}};
    emit importFinished(true, count, rows, message);
    return result;
}

QObject *DataExchangeService::openCsv(const QString &filePath)
{
    // A refused file also yields an object, so callers check its `success` rather than for null.
    // It has no parent: the QML engine deletes it once script no longer refers to it.
    auto *file = new CsvImportFile(vesk::csv::readFile(filePath));
    QQmlEngine::setObjectOwnership(file, QQmlEngine::JavaScriptOwnership);
    return file;
}

QJsonObject DataExchangeService::exportHtmlToPdf(const QString &docTitle, const QString &htmlContent)
{
    const QString base = QStringLiteral("Vesk_%1_%2").arg(fileNamePart(docTitle), timeStamp());
    QFile file;
    bool ok = createUniqueFile(getDownloadsPath(), base, QStringLiteral("pdf"), file);
    if (ok) {
        const bool rendered = vesk::pdf::renderHtml(htmlContent, &file);
        // finishFile must run even when rendering failed, so it comes before `rendered` in the
        // test. The removal below covers a file that closed well but was not rendered.
        ok = finishFile(file) && rendered;
        if (!ok)
            file.remove();
    }

    if (!ok)
        return failureResult(QStringLiteral("Failed to export PDF"));
    const QString filePath = file.fileName();
    const QJsonObject result{{QStringLiteral("success"), true},
                             {QStringLiteral("filePath"), filePath},
                             {QStringLiteral("message"), QStringLiteral("PDF exported to %1").arg(filePath)}};
    emit fileWritten(filePath);
    // The file was closed above, so a viewer finds it complete. Whether it opens does not change
    // the result: the PDF exists either way.
    openFile(filePath);
    return result;
}

QJsonObject DataExchangeService::printWorkOrder(const QJsonObject &orderData)
{
    // The firm's details are fetched anew for each document. Its title becomes part of the file
    // name, its HTML the content.
    const vesk::pdf::Document doc = vesk::pdf::workOrder(orderData, vesk::pdf::firmFromSettings());
    return exportHtmlToPdf(doc.title, doc.html);
}

QJsonObject DataExchangeService::printCashVoucher(const QJsonObject &voucherData)
{
    const vesk::pdf::Document doc = vesk::pdf::cashVoucher(voucherData, vesk::pdf::firmFromSettings());
    return exportHtmlToPdf(doc.title, doc.html);
}

void DataExchangeService::copyToClipboard(const QString &text)
{
    // The clipboard needs a QGuiApplication; the cast also gives null when there is no application
    // at all.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->setText(text, QClipboard::Clipboard);
    // Only the length is logged, since the text may be private.
    qDebug() << "[Clipboard] Copied" << text.size() << "characters to system clipboard.";
}

// An empty string means no GUI application, no clipboard or no text on it; callers cannot tell
// these apart.
QString DataExchangeService::getFromClipboard()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QString();
    QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text(QClipboard::Clipboard) : QString();
}
