/*
 * Reads an amount in stages: currency marks and white space are stripped, the rest is split into
 * digit runs and the marks between them, one mark may be chosen as the decimal one, group sizes
 * are checked, and the digits are joined into a C-locale number. A stage that can't accept the
 * text ends the reading there with a refusal. The script entry point wraps the same result in a
 * map.
 */
#include "models/money_text.h"

#include "models/js_text.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace vesk {

namespace {

bool isMark(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char('.');
}

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

QString withoutCurrencyMarks(const QString &text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0x20AB || u == '$' || u == 0x20AC || u == 0x00A3 || u == '%' || isJsSpace(c))
            continue;
        s.append(c);
    }
    // The order matters: "vnđ" goes before "đ", because taking "đ" out first would leave "vn",
    // which is then refused as letters.
    static const QString words[] = {QStringLiteral("VND"), QStringLiteral("USD"), QStringLiteral("vn\u0111"),
                                    QStringLiteral("\u0111")};
    for (const QString &w : words)
        s.remove(w, Qt::CaseInsensitive);
    return s;
}

} // namespace

MoneyText::Result MoneyText::read(const QString &text, bool dong)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QString s = withoutCurrencyMarks(text);
    // Blank input is Empty, but text that held nothing except currency marks, such as "₫", is
    // Malformed.
    if (s.isEmpty())
        return {text.trimmed().isEmpty() ? Reading::Empty : Reading::Malformed, nan};

    int p = 0;
    const bool negative = s.at(0) == QLatin1Char('-');
    if (s.at(0) == QLatin1Char('+') || negative)
        ++p;

    // Digit runs and the marks between them.
    QStringList runs;
    QString marks;
    QString run;
    for (; p < s.size(); ++p) {
        const QChar c = s.at(p);
        if (isDigit(c)) {
            run.append(c);
        } else if (isMark(c)) {
            if (run.isEmpty())
                return {Reading::Malformed, nan};
            runs.append(run);
            run.clear();
            marks.append(c);
        } else {
            return {Reading::Malformed, nan};
        }
    }
    // Catches a closing mark and a sign standing alone. From here on runs has exactly one entry
    // more than marks.
    if (run.isEmpty())
        return {Reading::Malformed, nan};
    runs.append(run);

    // Which mark, if any, is the decimal one.
    int decimalAt = -1; // index into marks
    if (!marks.isEmpty()) {
        const QChar last = marks.back();
        const bool mixed = marks.count(last) != marks.size();
        if (mixed) {
            if (marks.count(last) != 1)
                return {Reading::Malformed, nan};
            decimalAt = marks.size() - 1;
        } else if (marks.size() == 1) {
            const QString &head = runs.front();
            // "0.500" has a zero-led head and "1234.500" a head of four digits, so both take the
            // mark as decimal and give 0.5 and 1234.5.
            const bool grouping = runs.back().size() == 3 && head.size() <= 3 && head.at(0) != QLatin1Char('0');
            if (!grouping)
                decimalAt = 0;
        }
    }
    // For "1.234,56" the runs are 1, 234 and 56 and decimalAt is 1, so two runs form the whole
    // part and the last one is the fraction: plain becomes "1234.56".
    const int wholeRuns = decimalAt >= 0 ? decimalAt + 1 : runs.size();
    const bool fraction = decimalAt >= 0;
    if (wholeRuns > 1) {
        if (runs.front().size() > 3)
            return {Reading::Malformed, nan};
        for (int i = 1; i < wholeRuns; ++i) {
            if (runs.at(i).size() != 3)
                return {Reading::Malformed, nan};
        }
    }
    QString plain = negative ? QStringLiteral("-") : QString();
    for (int i = 0; i < wholeRuns; ++i)
        plain += runs.at(i);
    if (decimalAt >= 0)
        plain += QLatin1Char('.') + runs.back();

    bool ok = false;
    double v = QLocale::c().toDouble(plain, &ok);
    if (!ok) // too many digits for a finite double
        v = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    // Size is tested before the fraction, so a dong amount with both problems is reported as
    // TooLarge.
    if (std::fabs(v) > kLargestExact)
        return {Reading::TooLarge, v};
    if (dong && fraction)
        return {Reading::Fraction, nan};
    // "-0" compares equal to 0 and comes out as positive zero.
    return {Reading::Number, v == 0 ? 0.0 : v};
}

QVariantMap MoneyText::readAmount(const QString &text, bool dong) const
{
    const Result r = read(text, dong);
    // Indexed by the integer value of Reading, so the words must stay in the order of that enum.
    static const char *const refusals[] = {"", "empty", "format", "tooLarge", "fraction"};
    const bool ok = r.reading == Reading::Number;
    return {{QStringLiteral("ok"), ok},
            {QStringLiteral("value"),
             r.reading == Reading::Number || r.reading == Reading::TooLarge ? r.value
                                                                            : std::numeric_limits<double>::quiet_NaN()},
            {QStringLiteral("refusal"), QString::fromLatin1(refusals[int(r.reading)])}};
}

} // namespace vesk
