#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>

// The CSV dialect the program writes and reads: UTF-8 with a byte-order mark,
// CR LF line ends, fields quoted when they need it (RFC 4180).
namespace vesk::csv {

// Text of a JSON number without loss: whole numbers as digits, fractions
// with exactly the digits they need (2.75, 0.1), never an exponent.
QString numberText(const QJsonValue &number);

// Field text of one record member: numbers as above, booleans TRUE/FALSE,
// strings unchanged, anything else empty.
QString fieldText(const QJsonValue &value);

// Quotes a field that holds a comma, a quote or a line break, or begins or
// ends with white space (which a reader would otherwise trim away).
QString escapeField(const QString &field);

// A column list entry: {key, title} or a plain string serving as both.
struct Columns
{
    QStringList keys;
    QStringList titles;
};
Columns readColumns(const QJsonArray &headers);

// The whole file: byte-order mark, title line, one line per object element
// of `data` (other elements are skipped). `count` receives the data lines.
QByteArray encode(const Columns &columns, const QJsonArray &data, int *count);

struct Table
{
    bool empty = true; // no header line: blank first line or no text
    QStringList headers;
    QList<QStringList> rows; // blank lines already left out
};

// Reads a file's bytes. UTF-8 unless a UTF-16/32 byte-order mark says
// otherwise; malformed bytes become replacement characters. Quoted fields
// may hold commas, doubled quotes and line breaks; text outside quotes is
// trimmed.
Table decode(const QByteArray &bytes);

} // namespace vesk::csv
