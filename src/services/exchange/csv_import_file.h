#pragma once

#include "services/exchange/csv_codec.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

namespace vesk::csv {

// A CSV file read for import, or why it was not. `error` is a fixed code the
// interface turns into its own words: "cannot_open", "not_regular_file",
// "too_large", "unreadable", "empty", "too_many_columns", "too_many_rows";
// empty on success.
// `message` says the same in English.
struct FileRead
{
    Table table;
    QString error;
    QString message;
};

// Refuses a path that is not a regular file before opening it (a FIFO or a
// device would block or never end), reads at most the size limit, decodes
// and parses with the row limit.
FileRead readFile(const QString &path);

} // namespace vesk::csv

// The rows of one CSV file read for import, held here so that a large file
// is never copied whole into the interface: the preview asks for the first
// rows, an import for one row at a time.
class CsvImportFile : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool success READ success CONSTANT)
    Q_PROPERTY(QString error READ error CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QString encoding READ encoding CONSTANT)
    Q_PROPERTY(QStringList headers READ headers CONSTANT)
    Q_PROPERTY(int rowCount READ rowCount CONSTANT)
    Q_PROPERTY(int maxRows READ maxRows CONSTANT)
    Q_PROPERTY(int maxMegabytes READ maxMegabytes CONSTANT)
    Q_PROPERTY(int maxFieldChars READ maxFieldChars CONSTANT)
    Q_PROPERTY(int maxColumns READ maxColumns CONSTANT)

public:
    explicit CsvImportFile(vesk::csv::FileRead read, QObject *parent = nullptr);

    bool success() const { return m_read.error.isEmpty(); }
    QString error() const { return m_read.error; }
    QString message() const { return m_read.message; }
    QString encoding() const { return m_read.table.encoding; }
    QStringList headers() const { return m_read.table.headers; }
    int rowCount() const { return int(m_read.table.rows.size()); }
    static int maxRows();
    static int maxMegabytes();
    static int maxFieldChars();
    static int maxColumns();

    // The column (0-based) of the first field of row `index` longer than
    // maxFieldChars; -1 when none. The row holds the field's first
    // maxFieldChars + 1 characters only.
    Q_INVOKABLE int overLongColumn(int index) const;

    // Row i (0-based, in file order) keyed by the header texts, every value
    // a string, "" for a missing cell; an empty object outside the rows.
    Q_INVOKABLE QJsonObject row(int index) const;
    // Up to `count` rows from `from`.
    Q_INVOKABLE QJsonArray rows(int from, int count) const;

private:
    vesk::csv::FileRead m_read;
};
