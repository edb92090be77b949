/*
 * Reads calendar days out of text with a small digit scanner. Helpers consume digits and
 * separators from a position they move forward, and the year-first and day-first patterns are
 * built on them. The strict reader trims the text, wants the pattern to cover it or a time to
 * follow, and then checks the calendar. The cell reader accepts trailing text after a full date
 * and leaves the parts unchecked.
 */
#include "models/date_text.h"

#include "models/js_text.h"

namespace vesk {

namespace {

inline bool isAsciiDigit(QChar c)
{
    // Only ASCII digits pass: QChar::isDigit would also admit digits of other scripts, for which
    // subtracting '0' in readDigits gives a wrong value.
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Reads `minDigits` to `maxDigits` ASCII digits at `pos`; -1 when fewer.
int readDigits(const QString &s, qsizetype &pos, int minDigits, int maxDigits)
{
    int value = 0;
    int count = 0;
    // Reading stops at maxDigits even if more digits follow: "20261" read with 4, 4 gives 2026 and
    // leaves `pos` on the last "1" for the caller's next check.
    while (pos < s.size() && count < maxDigits && isAsciiDigit(s.at(pos))) {
        value = value * 10 + (s.at(pos).unicode() - '0');
        ++pos;
        ++count;
    }
    return count >= minDigits ? value : -1;
}

inline bool skipChar(const QString &s, qsizetype &pos, char c)
{
    if (pos < s.size() && s.at(pos) == QLatin1Char(c)) {
        ++pos;
        return true;
    }
    return false;
}

// yyyy-m-d at the start; `end` is left after the day.
bool yearFirst(const QString &t, int &y, int &m, int &d, qsizetype &end)
{
    qsizetype p = 0;
    y = readDigits(t, p, 4, 4);
    if (y < 0 || !skipChar(t, p, '-'))
        return false;
    m = readDigits(t, p, 1, 2);
    if (m < 0 || !skipChar(t, p, '-'))
        return false;
    d = readDigits(t, p, 1, 2);
    end = p;
    return d >= 0;
}

// d<sep>m<sep>yyyy at the start, the same separator twice.
bool dayFirst(const QString &t, const char *separators, int &y, int &m, int &d, qsizetype &end)
{
    // Each separator starts again from position 0, as a failed try has already moved `p`.
    // "1-2/2026" matches none, since both gaps need the same one.
    for (const char *sep = separators; *sep; ++sep) {
        qsizetype p = 0;
        d = readDigits(t, p, 1, 2);
        if (d < 0 || !skipChar(t, p, *sep))
            continue;
        m = readDigits(t, p, 1, 2);
        if (m < 0 || !skipChar(t, p, *sep))
            continue;
        y = readDigits(t, p, 4, 4);
        if (y < 0)
            continue;
        end = p;
        return true;
    }
    return false;
}

} // namespace

bool DateText::cellParts(const QString &t, int &y, int &m, int &d)
{
    qsizetype end = 0;
    if (yearFirst(t, y, m, d, end))
        return true;
    // Exactly yyyy-m: the first of that month.
    qsizetype p = 0;
    y = readDigits(t, p, 4, 4);
    if (y >= 0 && skipChar(t, p, '-')) {
        m = readDigits(t, p, 1, 2);
        // "2026-12" gives 2026, 12 and day 1; the end check keeps "2026-12x" from passing as a
        // month.
        if (m >= 0 && p == t.size()) {
            d = 1;
            return true;
        }
    }
    return dayFirst(t, "/", y, m, d, end);
}

DateText::Result DateText::read(const QString &text)
{
    Result r;
    const QString t = jsTrimmed(text);
    if (t.isEmpty())
        return r;
    int y = 0, m = 0, d = 0;
    qsizetype end = 0;
    bool ok = false;
    if (yearFirst(t, y, m, d, end)) {
        // A date-time: its date part (ISO's "T", or a blank before the time).
        ok = end == t.size()
            || ((t.at(end) == QLatin1Char('T') || t.at(end) == QLatin1Char(' ')) && end + 1 < t.size()
                && isAsciiDigit(t.at(end + 1)));
    } else if (dayFirst(t, "/-.", y, m, d, end)) {
        ok = end == t.size();
    }
    if (!ok) {
        r.reading = Reading::Malformed;
        return r;
    }
    const QDate day(y, m, d);
    if (!day.isValid()) {
        r.reading = Reading::NoSuchDay;
        return r;
    }
    r.reading = Reading::Day;
    r.day = day;
    return r;
}

QString DateText::iso(const QString &text)
{
    const Result r = read(text);
    return r.reading == Reading::Day ? r.day.toString(Qt::ISODate) : QString();
}

QVariantMap DateText::readDay(const QString &text) const
{
    const Result r = read(text);
    // Indexed by the value of Reading, so the order here must follow the enum's: Day, Empty,
    // Malformed, NoSuchDay.
    static const char *const refusals[] = {"", "empty", "format", "noSuchDay"};
    return {{QStringLiteral("ok"), r.reading == Reading::Day},
            {QStringLiteral("iso"), r.reading == Reading::Day ? r.day.toString(Qt::ISODate) : QString()},
            {QStringLiteral("refusal"), QString::fromLatin1(refusals[int(r.reading)])}};
}

} // namespace vesk
