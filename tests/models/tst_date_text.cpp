/*
 * Runs a table of texts through the day reader and checks the ISO day, the map that script
 * receives and the reason for a refusal. Each accepted text is then read again as a table cell,
 * unless its separators are ones that cells do not read day first, and must give local midnight of
 * the same day. A last case pins down where the cell reader accepts more than the typed-day reader
 * does. The cases share no state, so their order does not matter.
 */
#include "models/cell_values.h"
#include "models/date_text.h"

#include <QDate>
#include <QDateTime>
#include <QtTest>

#include <cmath>

using vesk::DateText;

// The one reader of typed days: what it makes of the texts users type and
// of the backend's date-times, and that a table's date cells read the same
// days through it.
class TstDateText : public QObject
{
    Q_OBJECT

private slots:
    // A row fills either "iso" or "refusal" and leaves the other empty; typedDays() takes an empty
    // "iso" to mean refused.
    void typedDays_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("iso");     // "" when refused
        QTest::addColumn<QString>("refusal"); // as script sees it
        QTest::newRow("dd/MM/yyyy") << "20/12/2026"
                                    << "2026-12-20"
                                    << "";
        QTest::newRow("d/M/yyyy") << "5/1/2026"
                                  << "2026-01-05"
                                  << "";
        QTest::newRow("yyyy-MM-dd") << "2026-12-20"
                                    << "2026-12-20"
                                    << "";
        QTest::newRow("yyyy-M-d") << "2026-1-5"
                                  << "2026-01-05"
                                  << "";
        QTest::newRow("dd-MM-yyyy") << "20-12-2026"
                                    << "2026-12-20"
                                    << "";
        QTest::newRow("dd.MM.yyyy") << "20.12.2026"
                                    << "2026-12-20"
                                    << "";
        QTest::newRow("blanks around") << "  20/12/2026 "
                                       << "2026-12-20"
                                       << "";
        // The day is the one written before the T. Converting to local time could move it: 08:30
        // UTC is still 19 December ten hours west of Greenwich.
        QTest::newRow("ISO date-time, UTC") << "2026-12-20T08:30:00.000Z"
                                            << "2026-12-20"
                                            << "";
        QTest::newRow("ISO date-time, offset") << "2026-12-20T23:30:00+07:00"
                                               << "2026-12-20"
                                               << "";
        QTest::newRow("date and time with a blank") << "2026-12-20 08:30"
                                                    << "2026-12-20"
                                                    << "";
        QTest::newRow("leap day") << "29/02/2028"
                                  << "2028-02-29"
                                  << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "empty";
        QTest::newRow("blank") << "   "
                               << ""
                               << "empty";
        // "noSuchDay" is for a text of the right shape whose day the calendar lacks, "format" for
        // a text of another shape. 2026 is no leap year, so 29 February falls under the first.
        QTest::newRow("no leap day") << "29/02/2026"
                                     << ""
                                     << "noSuchDay";
        QTest::newRow("31 February") << "2026-02-31"
                                     << ""
                                     << "noSuchDay";
        // Slashes mean day first even when only month first would give a real day: this is not
        // read as 13 January.
        QTest::newRow("month 13") << "01/13/2026"
                                  << ""
                                  << "noSuchDay";
        QTest::newRow("day 0") << "0/12/2026"
                               << ""
                               << "noSuchDay";
        QTest::newRow("month only") << "2026-12"
                                    << ""
                                    << "format";
        QTest::newRow("two-digit year") << "20/12/26"
                                        << ""
                                        << "format";
        QTest::newRow("mixed separators") << "20/12-2026"
                                          << ""
                                          << "format";
        QTest::newRow("text after the day") << "20/12/2026 abc"
                                            << ""
                                            << "format";
        QTest::newRow("letters") << "hôm nay"
                                 << ""
                                 << "format";
        QTest::newRow("T without a time") << "2026-12-20T"
                                          << ""
                                          << "format";
        // The year is not cut to its first four digits, which would turn a typing slip into 2026.
        QTest::newRow("five-digit year") << "20/12/20266"
                                         << ""
                                         << "format";
    }

    // Checks the static reader and the script-facing readDay() against the same row, so the two
    // cannot drift apart.
    void typedDays()
    {
        QFETCH(QString, text);
        QFETCH(QString, iso);
        QFETCH(QString, refusal);
        QCOMPARE(DateText::iso(text), iso);
        const QVariantMap r = DateText().readDay(text);
        QCOMPARE(r.value("ok").toBool(), !iso.isEmpty());
        QCOMPARE(r.value("iso").toString(), iso);
        QCOMPARE(r.value("refusal").toString(), refusal);
        // A day typed is the same day in a date cell (cells read "/" only
        // between day, month and year).
        const bool dayFirstOther = text.contains(QLatin1Char('.')) || text.trimmed().indexOf(QLatin1Char('-')) == 2;
        // Skips "20-12-2026", whose first dash is at index 2, and texts with a dot. The date-time
        // ending in ".000Z" is skipped too because of its dot, while "2026-1-5" has its first dash
        // at index 4 and is checked.
        if (!iso.isEmpty() && !dayFirstOther) {
            const QDate d = QDate::fromString(iso, Qt::ISODate);
            QCOMPARE(vesk::cellvalue::day(text), double(QDateTime(d, QTime(0, 0)).toMSecsSinceEpoch()));
        }
    }

    // Cells stay lenient where typed days are not: a month alone is its
    // first day, and what follows the day is left aside.
    void cellDays()
    {
        // Local midnight in milliseconds, the form in which a cell holds its day.
        const auto ms = [](int y, int m, int d) {
            return double(QDateTime(QDate(y, m, d), QTime(0, 0)).toMSecsSinceEpoch());
        };
        QCOMPARE(vesk::cellvalue::day("2026-12"), ms(2026, 12, 1));
        QCOMPARE(vesk::cellvalue::day("20/12/2026 08:00"), ms(2026, 12, 20));
        QVERIFY(std::isnan(vesk::cellvalue::day("hôm nay")));
    }
};

QTEST_GUILESS_MAIN(TstDateText)
#include "tst_date_text.moc"
