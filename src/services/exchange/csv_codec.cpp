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
            // A line of one empty field would be a blank line, which readers
            // skip: quoting it keeps the record.
            if (field.isEmpty() && columns.keys.size() == 1)
                text += QLatin1String("\"\"");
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

inline bool isInlineSpace(QChar c)
{
    return c != QLatin1Char('\n') && c.isSpace();
}

// Parses one record starting at `i`; leaves `i` after its line end.
// `blank` tells whether the record is a blank line (one empty, unquoted cell).
QStringList parseRecord(QStringView text, qsizetype &i, bool &blank)
{
    const qsizetype n = text.size();
    QStringList cells;
    bool anyQuoted = false;
    for (;;) {
        while (i < n && isInlineSpace(text[i]))
            ++i;
        if (i < n && text[i] == QLatin1Char('"')) {
            anyQuoted = true;
            ++i;
            QString cell;
            qsizetype runStart = i;
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    cell += text.mid(runStart, i - runStart);
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        cell += QLatin1Char('"');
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
                cell += text.mid(runStart, i - runStart);
            // Stray text after the closing quote is kept rather than lost.
            const qsizetype tailStart = i;
            while (i < n && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\n'))
                ++i;
            cell += text.mid(tailStart, i - tailStart).trimmed();
            cells << cell;
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\n'))
                ++i;
            cells << text.mid(start, i - start).trimmed().toString();
        }
        if (i < n && text[i] == QLatin1Char(',')) {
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

Table decode(const QByteArray &bytes)
{
    const auto encoding = QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8);
    QStringDecoder decoder(encoding);
    QString text = decoder(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    Table table;
    const QStringView view(text);
    qsizetype i = 0;
    bool blank = true;
    const QStringList header = parseRecord(view, i, blank);
    if (blank)
        return table;
    table.empty = false;
    table.headers = header;
    while (i < view.size()) {
        QStringList cells = parseRecord(view, i, blank);
        if (!blank)
            table.rows << std::move(cells);
    }
    return table;
}

} // namespace vesk::csv
