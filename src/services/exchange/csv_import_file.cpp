/*
 * Loads one CSV file under fixed limits and serves its rows as JSON objects. readFile checks the
 * path, reads a capped number of bytes, lets decode parse them and turns the table's flags into an
 * error code and message. CsvImportFile then takes over that result and builds each row only when
 * asked. After a failed read it holds no headers or rows, so success() tells a refusal from a file
 * that has a header line alone.
 */
#include "services/exchange/csv_import_file.h"

#include "app/read_limits.h"

#include <QFile>
#include <QFileInfo>

namespace vesk::csv {

FileRead readFile(const QString &path)
{
    FileRead read;
    // Swapping in a fresh Table drops the headers, encoding and any rows, so a caller never sees
    // part of a refused file.
    const auto fail = [&read](const char *code, const QString &message) {
        read.error = QString::fromLatin1(code);
        read.message = message;
        read.table = Table();
        return read;
    };
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || info.isDir())
        return fail("cannot_open", QStringLiteral("Cannot open CSV file for reading."));
    if (!info.isFile())
        return fail("not_regular_file", QStringLiteral("Cannot open CSV file for reading: not a regular file."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail("cannot_open", QStringLiteral("Cannot open CSV file for reading."));
    // One byte past the limit, never more: a larger file is refused without
    // being held in memory.
    QByteArray bytes = file.read(limits::kMaxImportFileBytes + 1);
    file.close();
    if (bytes.size() > limits::kMaxImportFileBytes) {
        return fail("too_large",
                    QStringLiteral("CSV file is too large: at most %1 MB can be imported.")
                        .arg(limits::kMaxImportFileBytes / (1024 * 1024)));
    }
    read.table = decode(bytes, limits::kMaxImportRows, limits::kMaxImportFieldChars, limits::kMaxImportColumns);
    bytes = QByteArray(); // the rows hold the text from here on
    // This test has to come before the one for empty: decode leaves `empty` at true when it gives
    // up on the bytes, so the other order would report an unreadable file as an empty one.
    if (read.table.unreadable) {
        return fail("unreadable",
                    QStringLiteral("CSV file is not text in UTF-8 or Windows-1258: nothing can be imported."));
    }
    if (read.table.empty)
        return fail("empty", QStringLiteral("CSV file is empty."));
    if (read.table.tooManyColumns) {
        return fail("too_many_columns",
                    QStringLiteral("CSV file has too many columns: at most %1 can be imported.")
                        .arg(limits::kMaxImportColumns));
    }
    if (read.table.tooManyRows) {
        return fail(
            "too_many_rows",
            QStringLiteral("CSV file has too many rows: at most %1 can be imported.").arg(limits::kMaxImportRows));
    }
    return read;
}

} // namespace vesk::csv

CsvImportFile::CsvImportFile(vesk::csv::FileRead read, QObject *parent)
    : QObject(parent),
      m_read(std::move(read))
{
}

int CsvImportFile::maxRows()
{
    return vesk::limits::kMaxImportRows;
}

int CsvImportFile::maxMegabytes()
{
    return int(vesk::limits::kMaxImportFileBytes / (1024 * 1024));
}

int CsvImportFile::maxFieldChars()
{
    return vesk::limits::kMaxImportFieldChars;
}

int CsvImportFile::maxColumns()
{
    return vesk::limits::kMaxImportColumns;
}

int CsvImportFile::overLongColumn(int index) const
{
    return m_read.table.overLong.value(index, -1);
}

QJsonObject CsvImportFile::row(int index) const
{
    QJsonObject record;
    if (index < 0 || index >= m_read.table.rows.size())
        return record;
    const QStringList &cells = m_read.table.rows.at(index);
    const QStringList &headers = m_read.table.headers;
    // The header line decides the keys: headers a, b, c with cells 1, 2 give a="1", b="2", c="".
    // Columns with the same header text share one key, and the last of them sets its value.
    for (qsizetype i = 0; i < headers.size(); ++i)
        record.insert(headers.at(i), i < cells.size() ? cells.at(i) : QString());
    return record;
}

QJsonArray CsvImportFile::rows(int from, int count) const
{
    QJsonArray out;
    // The end is cut to the rows there are: with 10 rows, from 8 and count 5 give min(13, 10) =
    // 10, so rows 8 and 9. A negative `from` counts as 0.
    const int end = qMin<qsizetype>(qMax(from, 0) + qMax(count, 0), m_read.table.rows.size());
    for (int i = qMax(from, 0); i < end; ++i)
        out.append(row(i));
    return out;
}
