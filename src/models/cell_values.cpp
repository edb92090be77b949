#include "models/cell_values.h"

#include "models/date_text.h"
#include "models/js_text.h"
#include "models/money_text.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>
#include <QSet>

#include <cmath>
#include <limits>

namespace vesk::cellvalue {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

inline int floorDiv(int a, int b)
{
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Local midnight of a calendar day given as unbounded year/month/day
// arithmetic (month 13 is January of the next year, day 0 the last day of
// the month before).
double localMidnightMs(int year, int month, int day)
{
    const int m0 = month - 1;
    int y = year + floorDiv(m0, 12);
    const int m = m0 - floorDiv(m0, 12) * 12 + 1;
    if (y <= 0)
        --y; // astronomical year 0 is 1 BC in QDate
    QDate date(y, m, 1);
    if (!date.isValid())
        return kNaN;
    date = date.addDays(day - 1);
    QDateTime dt(date, QTime(0, 0), Qt::LocalTime);
    if (!dt.isValid()) {
        // Midnight falls into a daylight-saving gap: the day starts at the
        // first instant after it.
        for (int h = 1; h <= 3 && !dt.isValid(); ++h)
            dt = QDateTime(date, QTime(h, 0), Qt::LocalTime);
        if (!dt.isValid())
            return kNaN;
    }
    return double(dt.toMSecsSinceEpoch());
}

// Marks that Vietnamese collation weighs only at the accent level (the five
// tones and every mark of other scripts) are dropped before the collation key
// is made; breve, circumflex and horn make letters of their own (ă, â, ê, ô,
// ơ, ư) and stay, as "đ" stays a letter after "d".
QString withoutAccentMarks(const QString &s)
{
    bool ascii = true;
    for (QChar c : s) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return s;
    const QString nfd = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(nfd.size());
    for (QChar c : nfd) {
        if (c.category() == QChar::Mark_NonSpacing) {
            const ushort u = c.unicode();
            if (u != 0x0302 && u != 0x0306 && u != 0x031B)
                continue;
        }
        out.append(c);
    }
    return out.normalized(QString::NormalizationForm_C);
}

QCollator &tableCollator()
{
    static QCollator collator = [] {
        QCollator c(QLocale(QLocale::Vietnamese, QLocale::Vietnam));
        c.setNumericMode(true);
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setIgnorePunctuation(false);
        return c;
    }();
    return collator;
}

QString typeFromKey(const QString &keyLower)
{
    static const QStringList enumKeys = {QStringLiteral("status"),        QStringLiteral("role"),
                                         QStringLiteral("typename"),      QStringLiteral("type"),
                                         QStringLiteral("paymentstatus"), QStringLiteral("isactive")};
    static const QStringList dateWords = {
        QStringLiteral("date"),   QStringLiteral("time"), QStringLiteral("created"), QStringLiteral("updated"),
        QStringLiteral("period"), QStringLiteral("day"),  QStringLiteral("month")};
    static const QStringList numberWords = {
        QStringLiteral("amount"), QStringLiteral("total"),  QStringLiteral("price"),   QStringLiteral("debt"),
        QStringLiteral("paid"),   QStringLiteral("remain"), QStringLiteral("balance"), QStringLiteral("revenue"),
        QStringLiteral("cost"),   QStringLiteral("profit"), QStringLiteral("weight"),  QStringLiteral("qty"),
        QStringLiteral("count"),  QStringLiteral("rate"),   QStringLiteral("fee"),     QStringLiteral("usd"),
        QStringLiteral("vnd"),    QStringLiteral("buying"), QStringLiteral("selling")};
    if (enumKeys.contains(keyLower))
        return QStringLiteral("enum");
    for (const QString &w : dateWords)
        if (keyLower.contains(w))
            return QStringLiteral("date");
    for (const QString &w : numberWords)
        if (keyLower.contains(w))
            return QStringLiteral("number");
    return QString();
}

// `samples`: at most 25 trimmed, non-blank value texts from the start of the rows.
QString typeFromSamples(const QStringList &samples, int rowCount)
{
    if (samples.isEmpty())
        return QStringLiteral("text");
    bool allDates = true;
    bool allNumbers = true;
    QSet<QString> distinct;
    for (const QString &t : samples) {
        if (allDates && std::isnan(day(t)))
            allDates = false;
        if (allNumbers && std::isnan(number(t)))
            allNumbers = false;
        distinct.insert(t);
    }
    if (allDates)
        return QStringLiteral("date");
    if (allNumbers)
        return QStringLiteral("number");
    if (distinct.size() <= 8 && rowCount >= 4)
        return QStringLiteral("enum");
    return QStringLiteral("text");
}

} // namespace

double number(const QString &text)
{
    // Money cells read as typed amounts do; beyond the exact range the value
    // still sorts and filters.
    const MoneyText::Result r = MoneyText::read(text);
    if (r.reading == MoneyText::Reading::Number || r.reading == MoneyText::Reading::TooLarge)
        return r.value;
    return kNaN;
}

double day(const QString &text)
{
    const QString t = jsTrimmed(text);
    if (t.isEmpty())
        return kNaN;
    int y = 0, m = 0, d = 0;
    if (!DateText::cellParts(t, y, m, d))
        return kNaN;
    return localMidnightMs(y, m, d);
}

int compare(const QString &a, const QString &b)
{
    return tableCollator().compare(withoutAccentMarks(a), withoutAccentMarks(b));
}

QCollatorSortKey collationKey(const QString &text)
{
    return tableCollator().sortKey(withoutAccentMarks(text));
}

QString typeByKey(const QString &key)
{
    return typeFromKey(key.toLower());
}

QString typeBySamples(const QStringList &samples, int rowCount)
{
    return typeFromSamples(samples, rowCount);
}

} // namespace vesk::cellvalue
