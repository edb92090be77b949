#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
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
    // The encoding the text was read in: "UTF-8", "UTF-16", "UTF-32" or
    // "Windows-1258"; empty when the bytes are text in none of them.
    QString encoding;
    bool unreadable = false;     // neither valid UTF-8 nor Windows-1258 text
    bool tooManyRows = false;    // more data lines than allowed; rows holds none
    bool tooManyColumns = false; // a header line of more columns than allowed
    // Rows (0-based) with a field longer than allowed -> the column of the
    // first such field; the row keeps only the field's first characters, one
    // more than allowed.
    QHash<int, int> overLong;
};

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// code points past U+10FFFF).
bool isValidUtf8(QByteArrayView bytes);

// Windows-1258 (Vietnamese Windows) text to Unicode, composed (NFC): the
// code page writes many accented letters as a base letter and a combining
// mark. Bytes the code page leaves undefined become U+FFFD.
QString fromWindows1258(QByteArrayView bytes);

// Whether every byte is defined text in Windows-1258: no undefined code and
// no control character but tab, CR and LF.
bool isWindows1258Text(QByteArrayView bytes);

// Reads a file's bytes. A UTF-16/32 byte-order mark selects that encoding;
// otherwise valid UTF-8 (with or without a byte-order mark) is read as UTF-8
// and anything else as Windows-1258 when every byte is text there; bytes that
// are neither are not read (`unreadable`). Quoted fields may hold commas,
// doubled quotes and line breaks; text outside quotes is trimmed. With
// maxRows >= 0, reading stops at the first data line past it (`tooManyRows`).
// With maxFieldChars >= 0 a longer field is cut one character past it and
// its row noted in `overLong`; with maxColumns >= 0 a longer header line reads no rows
// (`tooManyColumns`). A row's cells past the header's are left out. Text
// written with separate accent marks is composed (NFC) in every encoding.
Table decode(const QByteArray &bytes, qsizetype maxRows = -1, qsizetype maxFieldChars = -1, qsizetype maxColumns = -1);

} // namespace vesk::csv
