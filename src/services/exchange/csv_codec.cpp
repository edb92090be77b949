#include "services/exchange/csv_codec.h"

#include <QJsonObject>
#include <QLocale>
#include <QStringConverter>
#include <QStringDecoder>
#include <QVariant>

#include <cmath>

namespace vesk::csv {

QString numberText(const QJsonValue &number)
{
    const QVariant v = number.toVariant();
    if (v.typeId() == QMetaType::LongLong)
        return QString::number(v.toLongLong());
    const double d = number.toDouble();
    if (d == 0.0)
        return QStringLiteral("0"); // also folds -0
    if (std::trunc(d) == d && std::fabs(d) < 9.0e15)
        return QString::number(static_cast<qint64>(d));
    return QString::number(d, 'f', QLocale::FloatingPointShortest);
}

QString fieldText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return numberText(value);
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default:
        return QString();
    }
}

// Only a comma, a double quote or a line break needs quotes; blanks at
// either end are written as they are (the statement's indented sub-lines
// stay plain cells).
QString escapeField(const QString &field)
{
    bool quote = false;
    for (const QChar c : field) {
        if (quote)
            break;
        quote = c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
    }
    if (!quote)
        return field;
    QString out;
    out.reserve(field.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : field) {
        if (c == QLatin1Char('"'))
            out += QLatin1Char('"');
        out += c;
    }
    out += QLatin1Char('"');
    return out;
}

Columns readColumns(const QJsonArray &headers)
{
    Columns cols;
    cols.keys.reserve(headers.size());
    cols.titles.reserve(headers.size());
    for (const QJsonValue &h : headers) {
        if (h.isString()) {
            cols.keys << h.toString();
            cols.titles << h.toString();
        } else if (h.isObject()) {
            const QJsonObject o = h.toObject();
            const QJsonValue key = o.value(QLatin1String("key"));
            const QJsonValue title = o.value(QLatin1String("title"));
            cols.keys << (key.isString() ? key.toString() : QString());
            cols.titles << (title.isString() ? title.toString() : QString());
        } else {
            cols.keys << QString();
            cols.titles << QString();
        }
    }
    return cols;
}

QByteArray encode(const Columns &columns, const QJsonArray &data, int *count)
{
    static const QLatin1String crlf("\r\n");
    QString text;
    text.reserve(64 + data.size() * qMax<qsizetype>(1, columns.keys.size()) * 12);
    for (qsizetype i = 0; i < columns.titles.size(); ++i) {
        if (i)
            text += QLatin1Char(',');
        text += escapeField(columns.titles.at(i));
    }
    text += crlf;

    int lines = 0;
    for (const QJsonValue &element : data) {
        if (!element.isObject())
            continue;
        const QJsonObject record = element.toObject();
        for (qsizetype i = 0; i < columns.keys.size(); ++i) {
            if (i)
                text += QLatin1Char(',');
            const QString field = fieldText(record.value(columns.keys.at(i)));
            // A line of one empty or blank field would be a blank line,
            // which readers skip: quoting it keeps the record.
            if (columns.keys.size() == 1 && field.trimmed().isEmpty())
                text += QLatin1Char('"') + field + QLatin1Char('"');
            else
                text += escapeField(field);
        }
        text += crlf;
        ++lines;
    }
    if (count)
        *count = lines;
    return QByteArray("\xEF\xBB\xBF", 3) + text.toUtf8();
}

namespace {

// Windows-1258 from 0x80 up; 0 marks a byte the code page leaves undefined.
// Between 0xA0 and 0xFF it is Latin-1 except for the Vietnamese letters and
// the five combining tone marks.
constexpr char16_t kWindows1258High[128] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0,      0x2039, 0x0152, 0,      0,      0,      // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0,      0x203A, 0x0153, 0,      0,      0x0178, // 98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, // B8
    0x00C0, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x00C5, 0x00C6, 0x00C7, // C0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x0300, 0x00CD, 0x00CE, 0x00CF, // C8
    0x0110, 0x00D1, 0x0309, 0x00D3, 0x00D4, 0x01A0, 0x00D6, 0x00D7, // D0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x01AF, 0x0303, 0x00DF, // D8
    0x00E0, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x00E5, 0x00E6, 0x00E7, // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0301, 0x00ED, 0x00EE, 0x00EF, // E8
    0x0111, 0x00F1, 0x0323, 0x00F3, 0x00F4, 0x01A1, 0x00F6, 0x00F7, // F0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x01B0, 0x20AB, 0x00FF, // F8
};

inline bool isControl(uchar b)
{
    return b < 0x20 && b != '\t' && b != '\r' && b != '\n';
}

inline bool isInlineSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

using CellDecoder = QString (*)(QByteArrayView);

// A cell as it is: a byte-order mark at its start is text of the cell (the
// file's own mark is gone by now), which QString::fromUtf8 would drop. UTF-8
// written with separate accent marks (as some editors and macOS write it) is
// composed, so that a name typed normally finds it.
QString cellFromUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString s = decoder.decode(bytes);
    for (const QChar c : s) {
        if (c.unicode() >= 0x0300 && c.isMark())
            return s.normalized(QString::NormalizationForm_C);
    }
    return s;
}

QString cellFrom1258(QByteArrayView bytes)
{
    return fromWindows1258(bytes);
}

// How much of a record is kept: `maxCells` cells (the rest of the line is
// read past), each at most `maxChars` characters; a longer field keeps its
// first `maxChars` + 1 (so that its length still tells it is over) and is
// reported in `overLong` (its column; the first such field only). Negative
// bounds set none.
struct RecordBounds
{
    qsizetype maxCells = -1;
    qsizetype maxChars = -1;
    int overLong = -1;
};

// Parses one record starting at `i`; leaves `i` after its line end. Works on
// the bytes: every character that shapes a record is ASCII, which neither
// UTF-8 nor a single-byte code page uses inside another character.
// `blank` tells whether the record is a blank line (one empty, unquoted cell).
// Memory stays within the record's kept part whatever its fields hold.
QStringList parseRecord(QByteArrayView text, qsizetype &i, bool &blank, CellDecoder cellText, RecordBounds &bounds)
{
    const qsizetype n = text.size();
    // A character takes at most four bytes in UTF-8 (and one in Windows-1258).
    const qsizetype maxBytes = bounds.maxChars < 0 ? -1 : 4 * bounds.maxChars + 8;
    const auto keep = [maxBytes](QByteArray &cell, QByteArrayView part, bool &cut) {
        if (maxBytes >= 0 && cell.size() + part.size() > maxBytes) {
            part = part.first(qMax<qsizetype>(0, maxBytes - cell.size()));
            cut = true;
        }
        cell += part;
    };
    QStringList cells;
    bool anyQuoted = false;
    QByteArray cell;
    bounds.overLong = -1;
    for (;;) {
        bool cut = false;
        QString value;
        while (i < n && isInlineSpace(text[i]))
            ++i;
        if (i < n && text[i] == '"') {
            anyQuoted = true;
            ++i;
            cell.clear();
            qsizetype runStart = i;
            while (i < n) {
                if (text[i] == '"') {
                    keep(cell, text.sliced(runStart, i - runStart), cut);
                    if (i + 1 < n && text[i + 1] == '"') {
                        keep(cell, QByteArrayView("\"", 1), cut);
                        i += 2;
                        runStart = i;
                        continue;
                    }
                    ++i;
                    runStart = -1;
                    break;
                }
                ++i;
            }
            if (runStart >= 0) // unclosed quote: the field runs to the end
                keep(cell, text.sliced(runStart, i - runStart), cut);
            // Stray text after the closing quote is kept rather than lost.
            const qsizetype tailStart = i;
            while (i < n && text[i] != ',' && text[i] != '\n')
                ++i;
            QByteArray tail;
            keep(tail, text.sliced(tailStart, i - tailStart), cut);
            value = cellText(cell) + cellText(tail).trimmed();
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != ',' && text[i] != '\n')
                ++i;
            QByteArrayView raw = text.sliced(start, i - start);
            if (maxBytes >= 0 && raw.size() > maxBytes) {
                raw = raw.first(maxBytes);
                cut = true;
            }
            value = cellText(raw).trimmed();
        }
        if (bounds.maxChars >= 0 && value.size() > bounds.maxChars) {
            value.truncate(bounds.maxChars + 1);
            cut = true;
        }
        if (bounds.maxCells < 0 || cells.size() < bounds.maxCells) {
            if (cut && bounds.overLong < 0)
                bounds.overLong = int(cells.size());
            cells << value;
        }
        if (i < n && text[i] == ',') {
            ++i;
            continue;
        }
        if (i < n) // line feed (a CR before it was trimmed with the cell)
            ++i;
        break;
    }
    blank = !anyQuoted && cells.size() == 1 && cells.front().isEmpty();
    return cells;
}

} // namespace

bool isValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const uchar b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
            min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
            min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
            min = 0x10000;
        } else {
            return false;
        }
        if (i + extra >= n) // cut short at the end
            return false;
        for (int k = 1; k <= extra; ++k) {
            const uchar c = p[i + k];
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

bool isWindows1258Text(QByteArrayView bytes)
{
    for (const char c : bytes) {
        const uchar b = uchar(c);
        if (isControl(b) || (b >= 0x80 && kWindows1258High[b - 0x80] == 0))
            return false;
    }
    return true;
}

QString fromWindows1258(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    bool combining = false;
    for (const char c : bytes) {
        const uchar b = uchar(c);
        char16_t u = b;
        if (b >= 0x80) {
            u = kWindows1258High[b - 0x80];
            if (u == 0)
                u = 0xFFFD;
            combining = combining || (u >= 0x0300 && u <= 0x0323);
        }
        *d++ = QChar(u);
    }
    return combining ? out.normalized(QString::NormalizationForm_C) : out;
}

Table decode(const QByteArray &bytes, qsizetype maxRows, qsizetype maxFieldChars, qsizetype maxColumns)
{
    Table table;
    QByteArray converted; // UTF-8 of a file written in UTF-16 or UTF-32
    QByteArrayView text(bytes);
    CellDecoder cellText = cellFromUtf8;
    bool markRead = false;
    const auto marked = QStringConverter::encodingForData(bytes);
    // A NUL is no text in any encoding: the file is refused whichever it is
    // written in.
    if (marked && *marked != QStringConverter::Utf8) {
        // The decoder drops the file's mark.
        QStringDecoder decoder(*marked);
        converted = QString(decoder(bytes)).toUtf8();
        if (converted.contains('\0')) {
            table.unreadable = true;
            return table;
        }
        text = converted;
        markRead = true;
        const bool wide = *marked == QStringConverter::Utf32 || *marked == QStringConverter::Utf32LE
            || *marked == QStringConverter::Utf32BE;
        table.encoding = wide ? QStringLiteral("UTF-32") : QStringLiteral("UTF-16");
    } else if (isValidUtf8(bytes) && !bytes.contains('\0')) {
        table.encoding = QStringLiteral("UTF-8");
    } else if (isWindows1258Text(bytes)) {
        table.encoding = QStringLiteral("Windows-1258");
        cellText = cellFrom1258;
    } else {
        table.unreadable = true;
        return table;
    }
    // A UTF-8 mark (a UTF-16/32 one went with the decoding); a second mark
    // is the first cell's own text.
    if (!markRead && text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);

    qsizetype i = 0;
    bool blank = true;
    RecordBounds bounds;
    bounds.maxCells = maxColumns < 0 ? -1 : maxColumns + 1;
    bounds.maxChars = maxFieldChars;
    const QStringList header = parseRecord(text, i, blank, cellText, bounds);
    if (blank)
        return table;
    table.empty = false;
    if (maxColumns >= 0 && header.size() > maxColumns) {
        table.tooManyColumns = true;
        return table;
    }
    table.headers = header;
    // A row's cells past the header's are never read: they are not kept.
    bounds.maxCells = header.size();
    while (i < text.size()) {
        QStringList cells = parseRecord(text, i, blank, cellText, bounds);
        if (blank)
            continue;
        if (maxRows >= 0 && table.rows.size() >= maxRows) {
            table.tooManyRows = true;
            table.rows.clear();
            table.overLong.clear();
            break;
        }
        if (bounds.overLong >= 0)
            table.overLong.insert(int(table.rows.size()), bounds.overLong);
        table.rows << std::move(cells);
    }
    return table;
}

} // namespace vesk::csv
