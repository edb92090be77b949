/*
 * Checks a table engine's reading of numbers and days, its column type detection, filtering,
 * sorting, distinct values and reuse of rows already read. The parsers and the text comparison are
 * called directly from C++, while the row operations go through a script engine, because the rows,
 * columns and criteria are script values. Most tests pair a table of cases with a short method
 * that runs one case; the cases hold script fragments as text, and the expected orders are
 * positions in the source list joined by commas. One engine object serves the whole run, so what
 * it has read carries over between cases, and the time zone is process-wide state that is set back
 * to UTC after each case.
 */
#include "models/table_engine.h"

#include <QDateTime>
#include <QFile>
#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <cmath>
#include <ctime>

using vesk::TableEngine;

namespace {

// The zone is set for the whole process, so a test that changes it relies on cleanup() to put UTC
// back before the next case.
void useTimeZone(const QByteArray &tz)
{
    qputenv("TZ", tz);
    // Makes the C library read TZ again; without this call, changing the variable alone may leave
    // the earlier zone in force.
    tzset();
}

// The expected instants carry their own offset or Z, so the result does not depend on the zone
// under test. That keeps the expectation independent of the local-time arithmetic being checked.
qint64 utcMs(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toMSecsSinceEpoch();
}

} // namespace

// Qt Test runs the private slots in the order they are declared and feeds each test from the slot
// of the same name with _data added. The helpers stay outside the slots section so that they are
// not run as tests.
class TstTableEngine : public QObject
{
    Q_OBJECT

private:
    // Parented to the test object, which deletes it.
    QJSEngine *m_js = nullptr;
    // A plain pointer kept for direct calls to generation(). The object has no parent and belongs
    // to the script engine, which keeps it alive as long as the global `eng` refers to it.
    TableEngine *m_engine = nullptr;

    // Evaluates a script with `eng` bound to the engine under test.
    QJSValue eval(const QString &script)
    {
        // A script error does not stop the test here: it comes back as an ordinary value whose
        // text is the error message, so it shows up as a failed comparison in the caller. The
        // warning adds the full script, since the caller's message would not show it.
        const QJSValue v = m_js->evaluate(script);
        if (v.isError())
            qWarning() << "script error:" << v.toString() << script;
        return v;
    }

    // The positions in `rows` that the table would show, in order.
    QString orderOf(const QString &rows, const QString &filters, const QString &sortKey, const QString &sortDir,
                    const QString &columns = QStringLiteral("[]"))
    {
        // The arguments are pasted in as script source, so rows, columns and filters must be valid
        // expressions, while the sort key and direction go inside quotes. Each copy is stamped
        // with its position before the call, and the result is read back through that stamp:
        // showing the third row and then the first gives "2,0". An empty result gives an empty
        // string. Passing all values to one arg() call keeps a percent sign in the rows from being
        // taken for a placeholder.
        return eval(QStringLiteral("(function(){ var rows = %1;"
                                   " var set = { source: rows, copies: rows.map(function(r, i){ var c = "
                                   "Object.assign({}, r); c._sourceIndex = i; return c; }) };"
                                   " return eng.display(set, %2, %3, '%4', '%5').map(function(c){ return "
                                   "c._sourceIndex; }).join(','); })()")
                        .arg(rows, columns, filters, sortKey, sortDir))
            .toString();
    }

private slots:
    // Runs once before the first test, so the two engines and the script globals are shared by all
    // cases.
    void initTestCase()
    {
        m_js = new QJSEngine(this);
        // Created without a parent on purpose to match the wrapping below: newQObject gives a
        // parentless object to the script engine, so it must not be deleted here.
        m_engine = new TableEngine;
        m_js->globalObject().setProperty(QStringLiteral("eng"), m_js->newQObject(m_engine));
        // A second, independent engine that plays the part of a view's own engine: the
        // listOfKnownRows cases use it to pick lists which are then handed to `eng`. Having a
        // parent, it is not collected by the script engine.
        m_js->globalObject().setProperty(QStringLiteral("pk"), m_js->newQObject(new TableEngine(this)));
    }

    // Qt Test calls this after each data row, not just after each test function, so the day cases
    // in filters and sorting run in UTC even though parseDate switches zones.
    void cleanup() { useTimeZone("UTC"); }

    // NaN in the expected column means that the text must be refused as a number.
    void parseNumeric_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        const double nan = std::nan("");
        QTest::newRow("plain") << "42" << 42.0;
        // A comma is a thousands separator and the currency word is dropped, so this reads as
        // 1234567.
        QTest::newRow("thousands and VND") << "1,234,567 VND" << 1234567.0;
        QTest::newRow("percent") << "12.5%" << 12.5;
        QTest::newRow("dong sign, blanks") << "  1,500 \u20ab " << 1500.0;
        QTest::newRow("no-break space") << "1\u00a0000" << 1000.0;
        QTest::newRow("dollar, negative") << "-$3.75" << -3.75;
        QTest::newRow("euro and pound") << "\u20ac5\u00a3" << 5.0;
        QTest::newRow("plus sign") << "+7" << 7.0;
        QTest::newRow("lower vnd") << "200vnd" << 200.0;
        QTest::newRow("upper VND with stroke") << "300 VN\u0110" << 300.0;
        QTest::newRow("dong letter") << "400\u0111" << 400.0;
        QTest::newRow("USD any case") << "12 usd" << 12.0;
        // A single point is a decimal point, as in 12.5% above, but with two points they can only
        // be group separators, giving 1234567.
        QTest::newRow("dots as thousands") << "1.234.567" << 1234567.0;
        // A double cannot hold all these digits exactly; the nearest value is good enough for
        // ordering, so the text is not refused.
        QTest::newRow("beyond the exact range still sorts") << "99999999999999999999" << 1e20;
        // General number parsers accept this form and the next two. They are refused here, so a
        // code such as 1e5 in a cell is not taken for 100000.
        QTest::newRow("exponent") << "1e5" << nan;
        QTest::newRow("leading point") << ".5" << nan;
        QTest::newRow("trailing point") << "5." << nan;
        QTest::newRow("dash") << "-" << nan;
        QTest::newRow("empty") << "" << nan;
        QTest::newRow("blank") << "   " << nan;
        QTest::newRow("letters") << "12a" << nan;
        // These characters count as digits in Unicode but only 0 to 9 are accepted, so a check by
        // Unicode digit class would let them through wrongly.
        QTest::newRow("arabic-indic digits") << "\u0661\u0662" << nan;
    }

    void parseNumeric()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        const double got = TableEngine::parseNumericText(text);
        // NaN is not equal even to itself, so a refusal is tested with isnan; the message then
        // shows the number that was read instead.
        if (std::isnan(expected))
            QVERIFY2(std::isnan(got), qPrintable(QString::number(got)));
        else
            QCOMPARE(got, expected);
    }

    // The same table the script money reader (qml/common/money.js) and the
    // money reader's own test run: one set of money rules. A value beyond
    // the exact range is refused as an amount but still sorts as a number.
    void sharedMoneyCases()
    {
        // The folder comes from a macro set by the build, joined to the file name as adjacent
        // string literals.
        QFile file(QStringLiteral(VESK_SHARED_TEST_DATA "/money_cases.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray cases = QJsonDocument::fromJson(file.readAll()).array();
        // Broken JSON gives an empty array, and the loop below would then pass without checking
        // anything. The lower bound on the count turns that into a failure.
        QVERIFY(cases.size() > 10);
        for (const QJsonValue &v : cases) {
            const QJsonObject c = v.toObject();
            const double got = TableEngine::parseNumericText(c.value(QStringLiteral("text")).toString());
            const QString tag = c.value(QStringLiteral("tag")).toString();
            // This branch must come first: an amount refused as too large still has to give a
            // number here, above 2^53 - 1, whereas the null branch demands NaN. The remaining
            // cases are compared with ==, without the tolerance that QCOMPARE allows for doubles.
            if (c.value(QStringLiteral("refusal")).toString() == QLatin1String("tooLarge"))
                QVERIFY2(std::fabs(got) > 9007199254740991.0, qPrintable(tag));
            else if (c.value(QStringLiteral("value")).isNull())
                QVERIFY2(std::isnan(got), qPrintable(tag));
            else
                QVERIFY2(got == c.value(QStringLiteral("value")).toDouble(), qPrintable(tag));
        }
    }

    void parseNumericValues()
    {
        // A number member is taken as it is; null, absent and booleans are not numbers.
        QCOMPARE(eval("eng.parseNumeric(2.5)").toNumber(), 2.5);
        // The script language's own conversion turns null into 0 and true into 1. An empty cell
        // would then count as zero in filters and sorting, so both must give NaN.
        QVERIFY(std::isnan(eval("eng.parseNumeric(null)").toNumber()));
        QVERIFY(std::isnan(eval("eng.parseNumeric(undefined)").toNumber()));
        QVERIFY(std::isnan(eval("eng.parseNumeric(NaN)").toNumber()));
        QVERIFY(std::isnan(eval("eng.parseNumeric(true)").toNumber()));
        QCOMPARE(eval("eng.parseNumeric('1,000')").toNumber(), 1000.0);
    }

    // The same texts run in three zones, because a day is expected as the instant of its local
    // midnight and that differs by zone.
    void parseDate_data()
    {
        QTest::addColumn<QByteArray>("tz");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("utcInstant"); // empty: NaN
        const QList<QByteArray> zones = {"UTC", "Asia/Ho_Chi_Minh", "America/New_York"};
        // Paired with the zones by index. The New York offset is the winter one, so the expected
        // days in the shared rows must stay outside daylight saving time; a July day would need
        // -04:00 there.
        const QStringList offsets = {"Z", "+07:00", "-05:00"};
        for (int z = 0; z < zones.size(); ++z) {
            const QByteArray tz = zones.at(z);
            const QString off = offsets.at(z);
            // Builds the expected instant from the local day and the zone's offset: 2024-03-05
            // with +07:00 becomes 2024-03-05T00:00:00+07:00, which is 17:00 UTC on 4 March. An
            // empty day stays empty, meaning NaN.
            auto row = [&](const char *name, const char *text, const QString &localDay) {
                QTest::newRow(QByteArray(tz + " " + name).constData())
                    << tz << QString::fromUtf8(text) << (localDay.isEmpty() ? QString() : localDay + "T00:00:00" + off);
            };
            row("iso day", "2024-03-05", "2024-03-05");
            row("short iso", "2024-3-5", "2024-03-05");
            // Only the written day counts. In Ho Chi Minh City this instant is already midnight of
            // 6 March, yet the expected day is still the 5th, so the time and zone in the text are
            // ignored.
            row("iso with time and zone", "2024-03-05T17:00:00Z", "2024-03-05");
            // With slashes the day comes before the month, so this is 5 March and not 3 May.
            row("day first", "05/03/2024", "2024-03-05");
            row("day first short", "5/3/2024 10:00", "2024-03-05");
            row("year and month", "2024-02", "2024-02-01");
            // Days and months out of range roll over instead of being refused. February 2024 has
            // 29 days, so the 30th is 1 March.
            row("day overflow", "2024-02-30", "2024-03-01");
            row("month 13", "2024-13-01", "2025-01-01");
            // Day 0 is the day before the first, here the last of a leap February.
            row("day 0", "2024-03-00", "2024-02-29");
            // Month 0 is December of the year before.
            row("month 0", "2024-00-10", "2023-12-10");
            row("blanks around", "  2024-01-02 ", "2024-01-02");
            // A bare year is not a day, which leaves a column of such values free to be detected
            // as numbers.
            row("year alone", "2024", QString());
            // A year and month are accepted only when nothing follows them, unlike a full day,
            // which may be followed by a time.
            row("year-month with tail", "2024-05x", QString());
            row("year-month with a dangling dash", "2024-05-", QString());
            row("three-digit day first", "123/05/2024", QString());
            row("text", "tomorrow", QString());
            row("empty", "", QString());
        }
        // Midnight that does not exist: the day starts after the gap.
        QTest::newRow("Santiago gap") << QByteArray("America/Santiago") << "2024-09-08"
                                      << "2024-09-08T01:00:00-03:00";
    }

    void parseDate()
    {
        QFETCH(QByteArray, tz);
        QFETCH(QString, text);
        QFETCH(QString, utcInstant);
        // The zone has to be in place before the text is parsed, since local midnight is worked
        // out during the call.
        useTimeZone(tz);
        const double got = TableEngine::parseDateText(text);
        if (utcInstant.isEmpty()) {
            // Prints the milliseconds in full; the default format would shorten them to an
            // exponent.
            QVERIFY2(std::isnan(got), qPrintable(QString::number(got, 'f', 0)));
        } else {
            // Whole milliseconds of present-day dates fit a double exactly, so the cast loses
            // nothing and the comparison is exact.
            QCOMPARE(qint64(got), utcMs(utcInstant.toLatin1().constData()));
        }
    }

    // The column and the rows are script source. The cases follow the order of precedence: a
    // declared type first, then the words in the key, and the cell values last.
    void detectType_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no column") << "null"
                                   << "[]"
                                   << "text";
        // The key alone would make this a number column, as the amount cases in sorting_data show,
        // so the declared type has to be looked at first.
        QTest::newRow("declared type wins") << "{key:'amount', type:'text'}"
                                            << "[]"
                                            << "text";
        // With no rows there is nothing but the key to go by, in this case and the next four, and
        // its letter case does not matter.
        QTest::newRow("status is enum") << "{key:'Status'}"
                                        << "[]"
                                        << "enum";
        QTest::newRow("isActive is enum") << "{key:'isActive'}"
                                          << "[]"
                                          << "enum";
        QTest::newRow("timestamp is date") << "{key:'timestamp'}"
                                           << "[]"
                                           << "date";
        QTest::newRow("sellingText is number") << "{key:'sellingText'}"
                                               << "[]"
                                               << "number";
        // The key holds words of both kinds, so the order in which they are tried decides the
        // type.
        QTest::newRow("date word before number word") << "{key:'paidDate'}"
                                                      << "[]"
                                                      << "date";
        // Two distinct values among three cells are not yet enough repetition for an enum; the
        // next case adds a fourth cell with the same two values and becomes one.
        QTest::newRow("three rows of A B A") << "{key:'note'}"
                                             << "[{note:'A'},{note:'B'},{note:'A'}]"
                                             << "text";
        QTest::newRow("four rows make enum") << "{key:'note'}"
                                             << "[{note:'A'},{note:'B'},{note:'A'},{note:'B'}]"
                                             << "enum";
        QTest::newRow("numbers by value") << "{key:'capacity'}"
                                          << "[{capacity:15},{capacity:'20.5'}]"
                                          << "number";
        // Works because the day parser refuses a year alone, while the number parser accepts it.
        QTest::newRow("2024 is a number") << "{key:'x'}"
                                          << "[{x:'2024'}]"
                                          << "number";
        QTest::newRow("2024-05 is a day") << "{key:'x'}"
                                          << "[{x:'2024-05'}]"
                                          << "date";
        // Blank text, null and an absent member say nothing about the type, so the single filled
        // cell decides.
        QTest::newRow("blanks skipped") << "{key:'x'}"
                                        << "[{x:' '},{x:null},{},{x:'05/01/2024'}]"
                                        << "date";
        QTest::newRow("all blank") << "{key:'x'}"
                                   << "[{x:''},{x:null}]"
                                   << "text";
        // Nine different values with no repeats are too varied for a list of choices, so the
        // column stays text.
        QTest::newRow("nine distinct") << "{key:'x'}"
                                       << "[1,2,3,4,5,6,7,8,9].map(function(i){return {x:'v'+i};})"
                                       << "text";
        // Rows 0 to 24 hold the numbers 0 to 24 and the last five hold a word. Reading even the
        // 26th row would spoil the number type.
        QTest::newRow("only first 25 looked at")
            << "{key:'x'}"
            << "Array.from({length:30}, function(_, i){ return {x: i < 25 ? String(i) : 'word'}; })"
            << "number";
    }

    void detectType()
    {
        QFETCH(QString, column);
        QFETCH(QString, rows);
        QFETCH(QString, expected);
        QCOMPARE(eval(QStringLiteral("eng.detectColumnType(%1, %2)").arg(column, rows)).toString(), expected);
    }

    // The expected text lists the source positions that pass the filter, so an empty string means
    // that no row does.
    void filters_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("filters");
        QTest::addColumn<QString>("expected");
        // Positions 4 and 5, a null and an absent member, stand for the two kinds of empty cell.
        const QString codes = "[{c:'AB-12'},{c:'XAB'},{c:'ab'},{c:'\u0110\u00e0o'},{c:null},{}]";
        QTest::newRow("no filters") << codes << "({})"
                                    << "0,1,2,3,4,5";
        QTest::newRow("null criterion") << codes << "({c:null})"
                                        << "0,1,2,3,4,5";
        // Matching ignores case, so 'ab' is found in AB-12 and XAB as well as in ab.
        QTest::newRow("contains") << codes << "({c:{text:'ab'}})"
                                  << "0,1,2";
        QTest::newRow("unknown mode is contains") << codes << "({c:{textMode:'x', text:'AB'}})"
                                                  << "0,1,2";
        QTest::newRow("startsWith") << codes << "({c:{textMode:'startsWith', text:'ab'}})"
                                    << "0,2";
        QTest::newRow("equals") << codes << "({c:{textMode:'equals', text:'AB'}})"
                                << "2";
        // Filter text ignores case but not accents, which is stricter than the sort order, where
        // tones are ignored.
        QTest::newRow("accents count") << codes << "({c:{text:'dao'}})"
                                       << "";
        QTest::newRow("case of accented letters") << codes << "({c:{text:'\u0111\u00c0O'}})"
                                                  << "3";
        // The empty string in the list selects empty cells, so both the null and the absent member
        // pass.
        QTest::newRow("values list") << codes << "({c:{selectedValues:['ab','']}})"
                                     << "2,4,5";
        // An empty list means that nothing is selected and hides all rows, while null, in the next
        // case, means no condition. The two must not be confused.
        QTest::newRow("empty values list") << codes << "({c:{selectedValues:[]}})"
                                           << "";
        QTest::newRow("null values list") << codes << "({c:{selectedValues:null}})"
                                          << "0,1,2,3,4,5";
        QTest::newRow("values are case-sensitive") << codes << "({c:{selectedValues:['AB']}})"
                                                   << "";
        // Cells are compared by their text and list entries must be text already, so the number 1
        // in the list does not match even the cell holding the number 1. The next case passes '1'
        // as text and matches both rows.
        QTest::newRow("non-text value never matches") << "[{n:1},{n:'1'}]"
                                                      << "({n:{selectedValues:[1]}})"
                                                      << "";
        QTest::newRow("number value text") << "[{n:1},{n:'1'},{n:1.5}]"
                                           << "({n:{selectedValues:['1']}})"
                                           << "0,1";
        QTest::newRow("missing member and text") << "[{a:1}]"
                                                 << "({zz:{text:'x'}})"
                                                 << "";

        // Positions 3, 4 and 5 cannot be read as numbers; the cases below show when such cells
        // drop out.
        const QString amounts = "[{a:'1000'},{a:'1,500 \u20ab'},{a:999},{a:'-'},{a:''},{a:null},{a:'2,000'}]";
        // The bound is read by the same rules as the cells, so '1,000' is 1000, and the comparison
        // includes it.
        QTest::newRow("gte") << amounts << "({a:{numMode:'gte', numMin:'1,000'}})"
                             << "0,1,6";
        // The upper limit comes from numMax, so numMin is ignored in this mode and no bound is
        // left. The mode is still active, though, and drops the cells that are not numbers.
        QTest::newRow("lte with only min set") << amounts << "({a:{numMode:'lte', numMin:'1,000'}})"
                                               << "0,1,2,6";
        // The value to equal is taken from numMin. The cell '1,500 ₫' matches because numbers are
        // compared, not texts.
        QTest::newRow("eq") << amounts << "({a:{numMode:'eq', numMin:'1500'}})"
                            << "1";
        QTest::newRow("range inclusive") << amounts << "({a:{numMode:'range', numMin:'999', numMax:'1500'}})"
                                         << "0,1,2";
        QTest::newRow("range upper only") << amounts << "({a:{numMode:'range', numMin:'', numMax:'1000'}})"
                                          << "0,2";
        // A bound that cannot be read counts as not set instead of hiding all rows; only the
        // unreadable cells drop out.
        QTest::newRow("unreadable bound") << amounts << "({a:{numMode:'gte', numMin:'abc'}})"
                                          << "0,1,2,6";
        // In this mode the bounds are not looked at, and cells that are not numbers stay.
        QTest::newRow("all is no condition") << amounts << "({a:{numMode:'all', numMin:'5000'}})"
                                             << "0,1,2,3,4,5,6";

        const QString days =
            "[{d:'2024-05-31T23:59:00'},{d:'31/05/2024'},{d:'2024-06-01'},{d:'2024-03-01'},{d:'soon'},{d:''}]";
        // The first row is one minute before midnight on the last day. It passes because cells are
        // reduced to their day before they are compared with the bound.
        QTest::newRow("to keeps its last day") << days << "({d:{dateMode:'to', dateTo:'2024-05-31'}})"
                                               << "0,1,3";
        QTest::newRow("from") << days << "({d:{dateMode:'from', dateFrom:'2024-05-31'}})"
                              << "0,1,2";
        // The bound rolls over to 1 March just as a cell would, so it finds the row of that day.
        QTest::newRow("exact overflowing day") << days << "({d:{dateMode:'exact', dateFrom:'2024-02-30'}})"
                                               << "3";
        QTest::newRow("range") << days << "({d:{dateMode:'range', dateFrom:'2024-04-01', dateTo:'2024-05-31'}})"
                               << "0,1";
        // As with numbers, the unreadable bound is dropped but the cells must still be days, so
        // 'soon' and the empty cell go.
        QTest::newRow("unreadable from keeps days") << days << "({d:{dateMode:'from', dateFrom:'later'}})"
                                                    << "0,1,2,3";
        // The bound means the first of June, so 31 May is left out.
        QTest::newRow("year-month bound") << days << "({d:{dateMode:'from', dateFrom:'2024-06'}})"
                                          << "2";

        // A row must meet the conditions of all filtered columns: the first fails on its amount of
        // 5 and the second on its status.
        QTest::newRow("conditions combine") << "[{s:'ACTIVE', a:'5'},{s:'LOCKED', a:'50'},{s:'ACTIVE', a:'500'}]"
                                            << "({s:{selectedValues:['ACTIVE']}, a:{numMode:'gte', numMin:'10'}})"
                                            << "2";
        // The full criterion with each field at its neutral value must act like no filter at all.
        QTest::newRow("all nine fields, nothing set")
            << "[{a:'x'},{a:'y'}]"
            << "({a:{textMode:'contains', text:'', numMode:'all', numMin:'', numMax:'', dateMode:'all', dateFrom:'', "
               "dateTo:'', selectedValues:null}})"
            << "0,1";
    }

    // The empty sort key and direction leave the source order, so only the filter affects the
    // result.
    void filters()
    {
        QFETCH(QString, rows);
        QFETCH(QString, filters);
        QFETCH(QString, expected);
        QCOMPARE(orderOf(rows, filters, QString(), QString()), expected);
    }

    void sorting_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("sortKey");
        QTest::addColumn<QString>("sortDir");
        QTest::addColumn<QString>("expected");
        // Compared character by character, a10 would come before a9. Runs of digits are compared
        // as numbers and case is ignored, giving 2, 9, 10.
        const QString codes = "[{k:'a10'},{k:'a9'},{k:'A2'}]";
        QTest::newRow("digit runs by value") << codes << "[]"
                                             << "k"
                                             << "asc"
                                             << "2,1,0";
        QTest::newRow("descending") << codes << "[]"
                                    << "k"
                                    << "desc"
                                    << "0,1,2";
        // Only asc and desc sort; an empty or unknown direction leaves the rows in source order.
        QTest::newRow("no direction") << codes << "[]"
                                      << "k"
                                      << ""
                                      << "0,1,2";
        QTest::newRow("unknown direction") << codes << "[]"
                                           << "k"
                                           << "up"
                                           << "0,1,2";

        // Vietnamese: tones are ignored, ă/â/đ are letters of their own.
        const QString names = "[{n:'\u0110\u00e0o'},{n:'D\u01b0\u01a1ng'},{n:'\u00c1nh'},{n:'anh'},{n:'\u0102n'},{n:'"
                              "B\u00ecnh'},{n:''},{n:'\u00e2m'}]";
        // The empty name comes first, then Ánh and anh as equals in source order, then Ăn, âm,
        // Bình, Dương and Đào.
        QTest::newRow("vietnamese names") << names << "[{key:'n'}]"
                                          << "n"
                                          << "asc"
                                          << "6,2,3,4,7,5,1,0";
        // Not simply the ascending result reversed: the equal names at positions 2 and 3 keep
        // their source order in this direction too.
        QTest::newRow("vietnamese names desc") << names << "[{key:'n'}]"
                                               << "n"
                                               << "desc"
                                               << "0,1,5,7,4,2,3,6";

        const QString amounts = "[{amount:'1,000'},{amount:'abc'},{amount:999},{amount:null},{amount:'25'}]";
        QTest::newRow("numbers asc, unreadable last") << amounts << "[{key:'amount'}]"
                                                      << "amount"
                                                      << "asc"
                                                      << "4,2,0,1,3";
        // Only the readable numbers are reversed. 'abc' and null stay at the end, in source order,
        // so they do not fill the top of a descending list.
        QTest::newRow("numbers desc, unreadable last") << amounts << "[{key:'amount'}]"
                                                       << "amount"
                                                       << "desc"
                                                       << "0,2,4,1,3";
        // As text the null cell counts as empty and comes first, and 999 follows 25 by its digits.
        // '1,000' leads the filled cells because its first digit run is just 1.
        QTest::newRow("declared text sorts as text") << amounts << "[{key:'amount', type:'text'}]"
                                                     << "amount"
                                                     << "asc"
                                                     << "3,0,4,2,1";
        // A sort key missing from the columns is not put through type detection, so the word in
        // the key does not make it a number.
        QTest::newRow("no column: text") << amounts << "[]"
                                         << "amount"
                                         << "asc"
                                         << "3,0,4,2,1";

        const QString days =
            "[{shipDate:'2024-06-01'},{shipDate:'31/05/2024'},{shipDate:'x'},{shipDate:'2023-12-31T10:00'}]";
        QTest::newRow("dates asc") << days << "[{key:'shipDate'}]"
                                   << "shipDate"
                                   << "asc"
                                   << "3,1,0,2";
        // 'x' is not a day and stays last here as well, while the readable days are reversed.
        QTest::newRow("dates desc") << days << "[{key:'shipDate'}]"
                                    << "shipDate"
                                    << "desc"
                                    << "0,1,3,2";

        // A, a and á are equal to the comparison, so they keep the order 1, 2, 3 and only b moves.
        QTest::newRow("stable for equal keys") << "[{k:'b',i:0},{k:'A',i:1},{k:'a',i:2},{k:'\u00e1',i:3}]"
                                               << "[]"
                                               << "k"
                                               << "asc"
                                               << "1,2,3,0";
        QTest::newRow("detected by values") << "[{x:'10'},{x:'9'},{x:'100'}]"
                                            << "[{key:'x'}]"
                                            << "x"
                                            << "asc"
                                            << "1,0,2";
    }

    void sorting()
    {
        QFETCH(QString, rows);
        QFETCH(QString, columns);
        QFETCH(QString, sortKey);
        QFETCH(QString, sortDir);
        QFETCH(QString, expected);
        QCOMPARE(orderOf(rows, "({})", sortKey, sortDir, columns), expected);
    }

    void sortIgnoresProcessLocale()
    {
        // The default locale belongs to the whole process, so the current one is kept here and put
        // back after the loop for the tests that follow.
        const QLocale before;
        for (QLocale l : {QLocale(QLocale::English), QLocale(QLocale::German), QLocale(QLocale::Japanese)}) {
            QLocale::setDefault(l);
            QVERIFY(TableEngine::compareText("A2", "a9") < 0);
            QVERIFY(TableEngine::compareText("a9", "a10") < 0);
            // Đ is a letter after D, so this must hold even though the vowels alone would put Đào
            // first.
            QVERIFY(TableEngine::compareText("Dương", "Đào") < 0);
            QCOMPARE(TableEngine::compareText("Ánh", "anh"), 0);
        }
        QLocale::setDefault(before);
    }

    // The row sets are script globals, so the same objects, not rebuilt ones, reach the engine in
    // successive calls. The calls vary the filter and the direction and then switch sets, so
    // leftovers from an earlier call would show as wrong positions.
    void filterThenSortAndCache()
    {
        // The same row set keeps its cache; a new one is read afresh.
        eval("var rs1 = { source: [{a:'b'},{a:'a'},{a:'c'}], copies: null };"
             "rs1.copies = rs1.source.map(function(r,i){ return {a:r.a, _sourceIndex:i}; });");
        QCOMPARE(eval("eng.displayOrder(rs1, [], {a:{text:'a'}}, 'a', 'asc').join(',')").toString(), QString("1"));
        // The filter of the call before must not linger: all three rows are back, as c, b, a.
        QCOMPARE(eval("eng.displayOrder(rs1, [], {}, 'a', 'desc').join(',')").toString(), QString("2,0,1"));
        // The copies are left empty because displayOrder returns positions in the source and does
        // not need them; display returns the copies themselves.
        eval("var rs2 = { source: [{a:'z'},{a:'y'}], copies: [] };");
        QCOMPARE(eval("eng.displayOrder(rs2, [], {}, 'a', 'asc').join(',')").toString(), QString("1,0"));
        // Goes back to the first set after the second was read, so the result must not come from
        // the rows of rs2.
        QCOMPARE(eval("eng.display(rs1, [], {}, '', '').length").toInt(), 3);
        QCOMPARE(eval("eng.display(rs1, [], {}, '', '')[1]._sourceIndex").toInt(), 1);
        // A missing row set gives an empty list rather than a script error.
        QCOMPARE(eval("eng.display(null, [], {}, 'a', 'asc').length").toInt(), 0);
    }

    // A list of rows the engine has read (a view's matching rows, a sorted
    // or repeated pick) keeps what was read; any other row (a new reply, an
    // equal-looking copy) means a fresh read. Every case starts from a base
    // list just read, then hands the engine `list`.
    void listOfKnownRows_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("filters");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QString>("expected");
        // True when the engine must answer from what it has read, false when it must read the rows
        // again.
        QTest::addColumn<bool>("kept");
        // The base read touches only column n, so v has to be fetched for rows already known
        // without counting as a fresh read. The values are 20, 2 and 1, and the expected positions
        // refer to this list, not to base.
        QTest::newRow("sub-list sorted by a column never read") << "[base[4], base[0], base[2]]"
                                                                << "{}"
                                                                << "v,asc"
                                                                << "{}"
                                                                << "2,1,0" << true;
        // The filter leaves positions 0, 1 and 3, with values 3, 10 and 20, and the search then
        // drops the last. The blank before ĐÀ has to be trimmed, since no name has it in that
        // place, and case is ignored.
        QTest::newRow("sub-list, search and column filter") << "[base[3], base[1], base[0], base[4]]"
                                                            << "{v:{numMode:'gte', numMin:'3'}}"
                                                            << ","
                                                            << "{searchText:' ĐÀ', searchKeys:['n']}"
                                                            << "0,1" << true;
        QTest::newRow("search keeps accents significant") << "base.slice(1)"
                                                          << "{}"
                                                          << ","
                                                          << "{searchText:'da', searchKeys:['n']}"
                                                          << "" << true;
        // The repeated row is reported once for each place it holds, at positions 0 and 2.
        QTest::newRow("chip over a reordered list with a row twice") << "[base[4], base[1], base[4], base[0]]"
                                                                     << "{}"
                                                                     << ","
                                                                     << "{chipKey:'s', chipValue:'A'}"
                                                                     << "0,2,3" << true;
        QTest::newRow("Vietnamese text order on a sub-list") << "[base[2], base[1], base[0], base[3]]"
                                                             << "{}"
                                                             << "n,asc"
                                                             << "{}"
                                                             << "0,3,1,2" << true;
        // An empty list has no unknown row in it, so it gives no cause for a fresh read.
        QTest::newRow("empty list") << "[]"
                                    << "{}"
                                    << "n,asc"
                                    << "{}"
                                    << "" << true;
        QTest::newRow("superset with a new row") << "base.concat([{n:'Ánh', v:'0', s:'A'}])"
                                                 << "{}"
                                                 << "v,asc"
                                                 << "{}"
                                                 << "5,2,0,3,1,4" << false;
        // Rows are recognised as objects, not by their contents; a copy might be changed later on
        // its own.
        QTest::newRow("equal-looking copies are other rows") << "base.map(function(r){ return Object.assign({}, r); })"
                                                             << "{}"
                                                             << "v,desc"
                                                             << "{}"
                                                             << "4,1,3,0,2" << false;
        // A plain string has no identity by which it could be recognised as a row already read,
        // but it still takes its place in the result.
        QTest::newRow("a row that is not an object") << "[base[0], 'x']"
                                                     << "{}"
                                                     << ","
                                                     << "{}"
                                                     << "0,1" << false;
        // Lists picked by another engine (a view's) from the rows read.
        QTest::newRow("picked from the rows read") << "(pk.select({ source: base }, [], {}, '', '', "
                                                      "{chipKey:'s', chipValue:'B'}), pk.pick(base))"
                                                   << "{}"
                                                   << "n,asc"
                                                   << "{}"
                                                   << "1,0" << true;
        // The list starts as a valid pick, then one element is swapped in place. Where the list
        // came from is therefore not enough; its present rows have to be those that were read.
        QTest::newRow("picked, then a row replaced") << "(function(){ pk.select({ source: base }, [], {}, '', '');"
                                                        " var l = pk.pick(base); l[4] = {n:'Ánh', v:'0', s:'A'};"
                                                        " return l; })()"
                                                     << "{}"
                                                     << "v,asc"
                                                     << "{}"
                                                     << "4,2,0,3,1" << false;
        // A pick is tied to the list it was made from. These rows are all known, but the second
        // engine selected them from a list that `eng` did not read, so a fresh read is expected.
        QTest::newRow("picked from another list of the same rows")
            << "(function(){ var other = base.slice(1); pk.select({ source: other }, [], {}, '', '');"
               " return pk.pick(other); })()"
            << "{}"
            << "v,desc"
            << "{}"
            << "3,0,2,1" << false;
        // The second engine picks from base after a sixth row was added, and that row was not
        // there when `eng` read the list.
        QTest::newRow("picked after the rows read grew") << "(base.push({n:'Ánh', v:'0', s:'B'}), pk.select({ source: "
                                                            "base }, [], {}, '', '', {chipKey:'s', chipValue:'B'}), "
                                                            "pk.pick(base))"
                                                         << "{}"
                                                         << "v,asc"
                                                         << "{}"
                                                         << "2,1,0" << false;
        // It is the very array that was read, but it now has six rows. Recognising the array
        // object alone would miss the row at position 5.
        QTest::newRow("the same list, grown in place") << "(base.push({n:'Ánh', v:'0', s:'B'}), base)"
                                                       << "{}"
                                                       << ","
                                                       << "{chipKey:'s', chipValue:'B'}"
                                                       << "1,3,5" << false;
    }

    void listOfKnownRows()
    {
        QFETCH(QString, list);
        QFETCH(QString, filters);
        QFETCH(QString, sort);
        QFETCH(QString, criteria);
        QFETCH(QString, expected);
        QFETCH(bool, kept);
        // n: a name, v: a number as text, s: a chip value.
        eval("var base = [{n:'Hà Nội', v:'2', s:'A'}, {n:'Đà Nẵng', v:'10', s:'B'}, {n:'An Giang', v:'1', s:'A'},"
             " {n:'đà lạt', v:'3', s:'B'}, {n:'Bà Rịa', v:'20', s:'A'}];"
             "eng.displayOrder({ source: base }, [], {n: {text: 'a'}}, 'n', 'asc');");
        // Taken after the base list has been read, so any later change comes from the list under
        // test. The base rows are rebuilt for each case, which keeps a push in one case out of the
        // next.
        const quint64 before = m_engine->generation();
        // Splitting keeps empty parts, so a lone comma gives an empty key and an empty direction,
        // and both positions exist.
        const QStringList sortParts = sort.split(QLatin1Char(','));
        const QString script =
            QStringLiteral("eng.displayOrder({ source: %1 }, [{key:'v', type:'number'}], %2, '%3', '%4', %5).join(',')")
                .arg(list, filters, sortParts.at(0), sortParts.at(1), criteria);
        // Must run before the counter is compared below, since this call is what may cause a fresh
        // read. Only v is declared, as a number, so 10 sorts after 2, while n is sorted as text.
        QCOMPARE(eval(script).toString(), expected);
        QCOMPARE(m_engine->generation() == before, kept);
        // The same list again, unsorted and unfiltered: every row, in order.
        const QJSValue all = eval(QStringLiteral("(function(){ var l = %1; return eng.displayOrder({ source: l }, [], "
                                                 "{}, '', '').length === l.length; })()")
                                      .arg(list));
        // The list expression is evaluated a second time, so the cases that push add one more row.
        // The count is therefore checked against the new list's own length, not a fixed number.
        QVERIFY(all.toBool());
    }

    // Each expected entry is a value and its count, in the order returned, so both grouping and
    // sorting are checked.
    void distinctValues_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("expected");
        // Null, an absent member and empty text are counted together as one empty value, which
        // sorts first. Case is kept in the values but ignored in their order, so a comes before B.
        QTest::newRow("empty cells are one value") << "[{s:'B'},{s:null},{},{s:''},{s:'a'},{s:'B'}]"
                                                   << "s"
                                                   << "text"
                                                   << "=3|a=1|B=2";
        QTest::newRow("number and its text are one value") << "[{n:1},{n:'1'},{n:2}]"
                                                           << "n"
                                                           << "text"
                                                           << "1=2|2=1";
        // Ordered by value, while the text stays as it was written; text order would put 1,000
        // first.
        QTest::newRow("numbers by value") << "[{n:'1,000'},{n:'999'},{n:'25'}]"
                                          << "n"
                                          << "number"
                                          << "25=1|999=1|1,000=1";
        // The slashed text is the first of March and falls between the other two days, though as
        // text it would lead.
        QTest::newRow("dates by day") << "[{d:'2024-03-02'},{d:'01/03/2024'},{d:'2024-02-28'}]"
                                      << "d"
                                      << "date"
                                      << "2024-02-28=1|01/03/2024=1|2024-03-02=1";
        // Cells that are not numbers come first here, unlike in row sorting, where they go last.
        // The readable ones still follow their value, with 999 before 1,000.
        QTest::newRow("mixed number column does not fail") << "[{n:'5x'},{n:'999'},{n:'1,000'},{n:''}]"
                                                           << "n"
                                                           << "number"
                                                           << "=1|5x=1|999=1|1,000=1";
        QTest::newRow("text digit runs") << "[{k:'a10'},{k:'a9'},{k:'A2'}]"
                                         << "k"
                                         << "enum"
                                         << "A2=1|a9=1|a10=1";
    }

    // The returned objects are flattened to text inside the script, so one string comparison
    // covers values, counts and order.
    void distinctValues()
    {
        QFETCH(QString, rows);
        QFETCH(QString, key);
        QFETCH(QString, type);
        QFETCH(QString, expected);
        QCOMPARE(
            eval(QStringLiteral(
                     "eng.distinctValues(%1, '%2', '%3').map(function(e){ return e.value + '=' + e.count; }).join('|')")
                     .arg(rows, key, type))
                .toString(),
            expected);
    }
};

// Supplies the core application object that a QJSEngine must have before it is created, without
// needing a display.
QTEST_GUILESS_MAIN(TstTableEngine)
#include "tst_tableengine.moc"
