/*
 * Checks the list model that turns backend records into table rows, the proxy that filters, sorts
 * and numbers them, and the cell readers and comparison beneath both. Records reach a model as
 * variants, shaped by a named rule, or as a script list; the proxy then reports which source
 * positions it shows, and the expected results are mostly written as such positions. Most model
 * and proxy cases run under Qt's item-model tester, which follows the signals of each change. The
 * later cases share one script engine that owns the models made for it, and the time zone is set
 * back after each case because it belongs to the whole process.
 */
#include "models/cell_values.h"
#include "models/list_rows.h"
#include "models/record_filter_proxy.h"
#include "models/record_list_model.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QFile>
#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QtTest>

#include <cmath>
#include <ctime>

using vesk::RecordFilterProxy;
using vesk::RecordListModel;
namespace cellvalue = vesk::cellvalue;

namespace {

// Changes the local time zone of the whole process: tzset() makes the C library read TZ again,
// since setting the variable alone may leave the old zone in use. cleanup() puts UTC back, so that
// a case run later does not inherit the zone.
void useTimeZone(const QByteArray &tz)
{
    qputenv("TZ", tz);
    tzset();
}

// Turns an ISO text with its offset into an instant, so an expected value does not depend on the
// zone being tested: "2024-03-05T00:00:00+07:00" is 17:00 UTC on 4 March in any zone.
qint64 utcMs(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toMSecsSinceEpoch();
}

// One backend order with a nested customer. The buying amount is fixed at 1000, so the expected
// profit is the selling amount less 1000.
QVariantMap order(const QString &id, const QString &no, const QString &status, const QString &customer, double selling,
                  const QString &date)
{
    return {{"id", id},
            {"orderNo", no},
            {"status", status},
            {"customer", QVariantMap{{"name", customer}}},
            {"totalSellingAmount", selling},
            {"totalBuyingAmount", 1000},
            {"orderDate", date}};
}

// The four orders that many expected positions refer to. 0 and 2 have the same customer name in
// different case, 2 has a fraction in its amount, and 3 has a blank number, status and date so
// that the fallbacks and the handling of blanks show. Changing or reordering them changes the
// expectations in criteria_data() as well.
QVariantList orders()
{
    return {order("a", "DH-001", "PENDING", QString::fromUtf8("Công ty Đà Nẵng"), 1500000, "2024-05-02T08:00:00Z"),
            order("b", "DH-002", "COMPLETED", "Vinamilk", 200000, "2024-05-01"),
            order("c", "DH-003", "COMPLETED", QString::fromUtf8("CÔNG TY ĐÀ NẴNG"), 50000.5, "2024-04-30"),
            order("d", "", "", QString::fromUtf8("Hải Phòng"), 900000, "")};
}

// The rows a proxy shows, in display order, given as positions in the source list; this checks
// filtering and sorting in one comparison.
QList<int> shown(const RecordFilterProxy &p)
{
    return p.sourceRows();
}

} // namespace

// Each case builds its own models and proxies. The helpers listOf(), eval() and orderOf() need
// m_js, which initTestCase() makes; cases that need script without those helpers may use an engine
// of their own.
class TstRecordModels : public QObject
{
    Q_OBJECT

private slots:
    // The rows a rule makes, once per list, and what the model answers.
    void orderRows()
    {
        RecordListModel model;
        // Made before the first change, so the tester sees every signal from the empty model
        // onwards.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRule("orders");
        model.setRecords(orders());
        QCOMPARE(model.count(), 4);
        const QVariantMap first = model.rowMap(0);
        QCOMPARE(first.value("orderNo").toString(), QString("DH-001"));
        // The record carries a time as well; the row keeps the day part alone.
        QCOMPARE(first.value("orderDate").toString(), QString("2024-05-02"));
        QCOMPARE(first.value("sellingText").toString(), QString::fromUtf8("1,500,000 ₫"));
        // The record has no profit of its own, so it is worked out: 1,500,000 less 1,000 is
        // 1,499,000.
        QCOMPARE(first.value("profitText").toString(), QString::fromUtf8("1,499,000 ₫"));
        // A whole amount is shown without decimals, a broken one with two: 50000.5 becomes
        // "50,000.50 ₫".
        QCOMPARE(model.rowMap(2).value("sellingText").toString(), QString::fromUtf8("50,000.50 ₫"));
        // The order with blanks takes the fallbacks. The number is built from the position, 1000 +
        // 3, and the missing status is shown as PENDING.
        const QVariantMap last = model.rowMap(3);
        QCOMPARE(last.value("orderNo").toString(), QString("SWO1003"));
        QCOMPARE(last.value("status").toString(), QString("PENDING"));
        QCOMPARE(last.value("truckPlate").toString(), QString::fromUtf8("Chưa phân công"));
        // Members with a leading underscore serve searching and chips and are kept out of the
        // row's own map; textAt() still reads them.
        QVERIFY(!first.contains("_search"));
        QCOMPARE(model.indexOfId("c"), 2);
        // The wanted text is trimmed and matched in any case. "orderCode" is not among the
        // fixture's members, so the match comes from "orderNo".
        QCOMPARE(model.indexOfText({"orderNo", "orderCode"}, " dh-002 "), 1);
        QCOMPARE(model.data(model.index(1), RecordListModel::SourceIndexRole).toInt(), 1);

        // A new list replaces the rows; the same list again changes nothing.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        // Held in a variable so that the second setRecords() gets the very same list. Calling
        // orders().mid(1) again would build a new list of equal records, and the single reset
        // expected below could not be relied on.
        const QVariantList next = orders().mid(1);
        model.setRecords(next);
        QCOMPARE(model.count(), 3);
        model.setRecords(next);
        QCOMPARE(resets.count(), 1);
        model.setRecords({});
        QCOMPARE(model.count(), 0);
    }

    // The proxy's criteria, each a property, checked by the model tester
    // through every change.
    // The order form's customer of a code: the first set of customerCode and
    // code, trimmed, any case; of two customers with one code the later.
    void customerOfACode()
    {
        // Row 0 has both codes set, row 1 only "code" with blanks around it, row 2 an empty
        // "customerCode", row 3 a number, and row 4 repeats the code of row 0 in upper case.
        RecordListModel model;
        model.setRecords({QVariantMap{{"customerCode", "kh1"}, {"code", "X"}}, QVariantMap{{"code", " KH1 "}},
                          QVariantMap{{"customerCode", ""}, {"code", "kh2"}}, QVariantMap{{"customerCode", 7}},
                          QVariantMap{{"customerCode", "KH1"}, {"name", "later"}}});
        const QStringList keys{"customerCode", "code"};
        // Rows 0, 1 and 4 all carry this code once trimmed and compared in any case; the search
        // from the end gives 4, the one from the start gives 0.
        QCOMPARE(model.lastIndexOfText(keys, "kh1 "), 4);
        QCOMPARE(model.indexOfText(keys, "kh1"), 0);
        // Row 0 has "X" as its "code", but its "customerCode" is set and comes first in the keys,
        // so the second key is not looked at.
        QCOMPARE(model.lastIndexOfText(keys, "x"), -1);
        // An empty first key counts as unset, so row 2 is found by its "code".
        QCOMPARE(model.lastIndexOfText(keys, "KH2"), 2);
        QCOMPARE(model.lastIndexOfText(keys, "7"), 3);
        // A blank text finds nothing, although some rows have blank or missing codes.
        QCOMPARE(model.lastIndexOfText(keys, "  "), -1);
    }

    // The columns follow the proxy's properties, and "expected" holds positions in orders(). An
    // empty text, an empty map or an empty direction means that the criterion is not set.
    void criteria_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("fold");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QVariantMap>("filters");
        QTest::addColumn<QString>("sortKey");
        QTest::addColumn<QString>("sortDir");
        QTest::addColumn<QList<int>>("expected");

        const QVariantMap none;
        QTest::newRow("all") << "" << false << "" << none << ""
                             << "" << QList<int>{0, 1, 2, 3};
        QTest::newRow("search, any case") << "  đà NẴNG " << false << "" << none << ""
                                          << "" << QList<int>{0, 2};
        // With folding off, the letters must carry the same marks. The next row runs the same
        // query with folding on and finds both names.
        QTest::newRow("marks matter") << "da nang" << false << "" << none << ""
                                      << "" << QList<int>{};
        QTest::newRow("marks folded") << "da nang" << true << "" << none << ""
                                      << "" << QList<int>{0, 2};
        // The chip reads the status the record itself holds, not the fallback that is shown. That
        // differs from the values filter further down, which goes by the shown text.
        QTest::newRow("chip on the record's own status") << "" << false << "COMPLETED" << none << ""
                                                         << "" << QList<int>{1, 2};
        // The bound and the cells are both read as numbers: "1,500,000 ₫", "200,000 ₫" and
        // "900,000 ₫" reach 200,000, while "50,000.50 ₫" does not. The bound itself is included.
        QTest::newRow("number filter") << "" << false << ""
                                       << QVariantMap{{"sellingText",
                                                       QVariantMap{{"numMode", "gte"}, {"numMin", "200,000"}}}}
                                       << ""
                                       << "" << QList<int>{0, 1, 3};
        // 1 May is typed day first and is included. Order 0 is of 2 May, and order 3 has no day,
        // so it fails any date condition.
        QTest::newRow("date filter") << "" << false << ""
                                     << QVariantMap{{"orderDate",
                                                     QVariantMap{{"dateMode", "to"}, {"dateTo", "01/05/2024"}}}}
                                     << ""
                                     << "" << QList<int>{1, 2};
        // Order 3 has no status of its own but shows PENDING, so it passes along with order 0.
        QTest::newRow("values filter") << "" << false << ""
                                       << QVariantMap{{"status",
                                                       QVariantMap{{"selectedValues", QVariantList{"PENDING"}}}}}
                                       << ""
                                       << "" << QList<int>{0, 3};
        QTest::newRow("text filter, startsWith")
            << "" << false << ""
            << QVariantMap{{"customerName", QVariantMap{{"text", "công"}, {"textMode", "startsWith"}}}} << ""
            << "" << QList<int>{0, 2};
        // Sorted by value: 1,500,000, 900,000, 200,000, 50,000.50. In text order "900,000 ₫" would
        // come first.
        QTest::newRow("sort by money, descending") << "" << false << "" << none << "sellingText"
                                                   << "desc" << QList<int>{0, 3, 1, 2};
        // Orders 0 and 2 differ only in case and so count as equal; they keep their list order.
        QTest::newRow("sort by text, ascending, equal rows in list order")
            << "" << false << "" << none << "customerName"
            << "asc" << QList<int>{0, 2, 3, 1};
        // 30 April, 1 May, 2 May, then the order without a day.
        QTest::newRow("sort by day, unreadable last") << "" << false << "" << none << "orderDate"
                                                      << "asc" << QList<int>{2, 1, 0, 3};
    }

    // Every list search ignores accents and case unless a list turns it
    // off: the typed query and the stored texts are folded alike (marks
    // dropped, đ as d), stored texts written with separate marks included.
    void searchIgnoresAccents_data()
    {
        // The expected positions refer to the names listed in searchIgnoresAccents(), so the two
        // lists must be changed together.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("no accents typed") << "Song Than" << QList<int>{0};
        QTest::newRow("accents typed") << QString::fromUtf8("sóng thần") << QList<int>{0};
        QTest::newRow("upper case") << "KCN SONG THAN 2" << QList<int>{0};
        QTest::newRow("d for đ and Đ") << "da nang" << QList<int>{1, 2};
        QTest::newRow("Đ typed") << QString::fromUtf8("Đà Nẵng") << QList<int>{1, 2};
        // Finds "Đồng" with its stroke and tone folded away as well as a plain "Dong". "Công"
        // folds to "cong" and does not match.
        QTest::newRow("d across words") << "dong" << QList<int>{3, 4};
        // The stored name has its marks as separate combining characters after plain letters.
        // Folding has to drop those too, or the mark after the "o" of "Ho" would break the match.
        QTest::newRow("decomposed stored text") << "ho chi minh" << QList<int>{5};
        QTest::newRow("decomposed query") << QString::fromUtf8("Ho\u0302\u0300 Chi\u0301") << QList<int>{5};
        QTest::newRow("no match") << "xyz" << QList<int>{};
    }

    // The fold setting is left alone here, which shows that folding is on by default; criteria()
    // sets it both ways.
    void searchIgnoresAccents()
    {
        QFETCH(QString, query);
        QFETCH(QList<int>, expected);
        const QStringList names = {QString::fromUtf8("KCN Sóng Thần 2"),
                                   QString::fromUtf8("Công ty Đà Nẵng"),
                                   QString::fromUtf8("CÔNG TY ĐÀ NẴNG"),
                                   QString::fromUtf8("Đồng Tháp"),
                                   "Cang Dong Nai",
                                   QString::fromUtf8("Ho\u0302\u0300 Chi\u0301 Minh")};
        QVariantList records;
        for (const QString &n : names)
            records.append(QVariantMap{{"name", n}});
        RecordListModel model;
        RecordFilterProxy proxy;
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        proxy.setSource(&model);
        proxy.setSearchKeys({"name"});
        // The records arrive after the proxy has its source and search keys, the order in which a
        // view is set up before its reply comes.
        model.setRecords(records);
        proxy.setSearchText(query);
        QCOMPARE(shown(proxy), expected);
        // Typing on: each keystroke reads the folded texts made for the list.
        proxy.setSearchText(query + " ");
        // The added blank is trimmed away, so the result must stay the same although the search
        // text has changed.
        QCOMPARE(shown(proxy), expected);
    }

    // Each criterion is set by its own call, so the tester follows the proxy through every state
    // in between, not just the final one. Both proxies run through the same steps and must agree.
    void criteria()
    {
        QFETCH(QString, search);
        QFETCH(bool, fold);
        QFETCH(QString, chip);
        QFETCH(QVariantMap, filters);
        QFETCH(QString, sortKey);
        QFETCH(QString, sortDir);
        QFETCH(QList<int>, expected);

        RecordListModel model;
        model.setRule("orders");
        // One proxy a list shows (the tester watches its rows as a view
        // does), one only read now and then (a view's list name), which
        // works its rows out when read.
        RecordFilterProxy proxy;
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        RecordFilterProxy unwatched;
        for (RecordFilterProxy *p : {&proxy, &unwatched}) {
            p->setSource(&model);
            // No types are declared, so for filtering and sorting the proxy has to find out by
            // itself that "sellingText" holds numbers and "orderDate" days.
            p->setColumns({QVariantMap{{"key", "customerName"}}, QVariantMap{{"key", "sellingText"}},
                           QVariantMap{{"key", "orderDate"}}});
        }
        model.setRecords(orders());
        // Reads the unwatched proxy once before any criterion is set. It therefore has rows worked
        // out already, which the changes below must make stale.
        QCOMPARE(unwatched.count(), 4);
        for (RecordFilterProxy *p : {&proxy, &unwatched}) {
            p->setSearchKeys({"_search"});
            p->setChipKey("_status");
            p->setFoldAccents(fold);
            p->setSearchText(search);
            p->setChipValue(chip);
            p->setColumnFilters(filters);
            p->setSortKey(sortKey);
            p->setSortDir(sortDir);
            QCOMPARE(shown(*p), expected);
            QCOMPARE(p->count(), expected.size());
        }

        // A new reply keeps the criteria; clearing them shows every row.
        model.setRecords(orders());
        // The second setRecords() brings a fresh list of equal records. The criteria set before
        // must apply to it without being set again.
        for (RecordFilterProxy *p : {&proxy, &unwatched}) {
            QCOMPARE(shown(*p), expected);
            p->setSearchText("");
            p->setChipValue("");
            p->setColumnFilters({});
            // The sort key stays set: without a direction it has no effect, and the rows go back
            // to list order.
            p->setSortDir("");
            QCOMPARE(shown(*p), (QList<int>{0, 1, 2, 3}));
        }
    }

    // The debts rule: money texts, the partner's fallbacks, the account
    // labels, the numbers a row carries as numbers.
    void debtRows_data()
    {
        // "row" has to name every member the rule makes, because debtRows() compares the whole set
        // of keys as well as the values.
        QTest::addColumn<QVariantMap>("debt");
        QTest::addColumn<QVariantMap>("row");
        const QString fallback = QString::fromUtf8("Khách hàng / Đối tác");
        const QString payable = QString::fromUtf8("Nhà xe / NCC (331)");
        // Each amount appears as text with the currency sign, and the remaining amount also as a
        // plain number.
        QTest::newRow("receivable with name")
            << QVariantMap{{"id", "d1"},
                           {"type", "RECEIVABLE"},
                           {"customer", QVariantMap{{"name", QString::fromUtf8("Công ty A")}, {"code", "KH01"}}},
                           {"totalAmount", 145000000},
                           {"paidAmount", 100000000},
                           {"remainingAmount", 45000000},
                           {"status", "ACTIVE"}}
            << QVariantMap{{"id", "d1"},
                           {"partner", QString::fromUtf8("Công ty A")},
                           {"type", QString::fromUtf8("Khách hàng (131)")},
                           {"totalDebt", QString::fromUtf8("145,000,000 ₫")},
                           {"paid", QString::fromUtf8("100,000,000 ₫")},
                           {"remaining", QString::fromUtf8("45,000,000 ₫")},
                           {"remainingNum", 45000000.0},
                           {"overdueDays", 0.0},
                           {"status", "ACTIVE"}};
        // The type is compared with its case, so "receivable" gets the payable label. There is no
        // customer, hence the general partner name; a null and an absent amount both give "0 ₫",
        // and an amount sent as text is read. The id stays a number.
        QTest::newRow("fallbacks, type in lower case, amount as text")
            << QVariantMap{{"id", 7},
                           {"type", "receivable"},
                           {"totalAmount", "32000000"},
                           {"remainingAmount", QVariant::fromValue(nullptr)}}
            << QVariantMap{{"id", 7},
                           {"partner", fallback},
                           {"type", payable},
                           {"totalDebt", QString::fromUtf8("32,000,000 ₫")},
                           {"paid", QString::fromUtf8("0 ₫")},
                           {"remaining", QString::fromUtf8("0 ₫")},
                           {"remainingNum", 0.0},
                           {"overdueDays", 0.0},
                           {"status", "ACTIVE"}};
        // A name of blanks counts as no name, so the code stands in for it. A text without a
        // number and an object both give 0, a negative amount keeps its sign and its fraction, and
        // the status OVERDUE yields 5 overdue days.
        QTest::newRow("code when the name is blank, overdue, unreadable amounts")
            << QVariantMap{{"id", "d3"},
                           {"type", "PAYABLE"},
                           {"customer", QVariantMap{{"name", " "}, {"code", "NX-TP"}}},
                           {"totalAmount", "abc"},
                           {"paidAmount", QVariantMap{}},
                           {"remainingAmount", -1500.5},
                           {"status", "OVERDUE"}}
            << QVariantMap{{"id", "d3"},
                           {"partner", "NX-TP"},
                           {"type", payable},
                           {"totalDebt", QString::fromUtf8("0 ₫")},
                           {"paid", QString::fromUtf8("0 ₫")},
                           {"remaining", QString::fromUtf8("-1,500.50 ₫")},
                           {"remainingNum", -1500.5},
                           {"overdueDays", 5.0},
                           {"status", "OVERDUE"}};
    }

    void debtRows()
    {
        QFETCH(QVariantMap, debt);
        QFETCH(QVariantMap, row);
        RecordListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRule("debts");
        model.setRecords({debt});
        const QVariantMap made = model.rowMap(0);
        // A QVariantMap keeps its keys sorted, so this compares the sets of members: one too many
        // or too few fails here, before any value is looked at.
        QCOMPARE(made.keys(), row.keys());
        for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
            // Numbers are compared as doubles, with QCOMPARE's tolerance; other values must be
            // equal as variants.
            if (it.value().metaType().id() == QMetaType::Double)
                QCOMPARE(made.value(it.key()).toDouble(), it.value().toDouble());
            else
                QCOMPARE(made.value(it.key()), it.value());
        }
    }

    // Every list's rule, case by case: the record sits at `position` in the
    // reply (blank records before it), and the row must hold `row`'s members
    // (hidden columns, a leading `_`, read as the search reads them).
    void ruleRows_data()
    {
        // "position" matters to rules whose fallbacks count rows, such as 1000 + position for a
        // plate. "context" is what the view gives the model besides the records. "row" lists the
        // members worth checking, not the whole row.
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<int>("position");
        QTest::addColumn<QVariantMap>("context");
        QTest::addColumn<QVariantMap>("row");
        const QVariantMap none;
        const QVariant null = QVariant::fromValue(nullptr);
        const QString partnerName = QString::fromUtf8("Đối tác Varoravud");
        const QString sampleDriver = QString::fromUtf8("Nguyễn Văn Tài");

        // Every member is set, so no fallback applies and position 4 leaves no trace. The capacity
        // number gains its unit, and the hidden texts repeat what the record holds.
        QTest::newRow("trucks: full record") << "trucks"
                                             << QVariantMap{{"id", 1},
                                                            {"plateNumber", "51C-1"},
                                                            {"payloadCapacity", 30},
                                                            {"driverName", QString::fromUtf8("Hùng")},
                                                            {"driverPhone", "0901"},
                                                            {"status", "MAINTENANCE"}}
                                             << 4 << none
                                             << QVariantMap{{"id", 1},
                                                            {"status", "MAINTENANCE"},
                                                            {"plateNumber", "51C-1"},
                                                            {"capacity", QString::fromUtf8("30 Tấn")},
                                                            {"driverName", QString::fromUtf8("Hùng")},
                                                            {"driverPhone", "0901"},
                                                            {"_plate", "51C-1"},
                                                            {"_phone", "0901"}};
        // The visible members get sample values, with the plate counted from the position: 1000 +
        // 0. The hidden ones stay empty, so a search for the sample driver does not find a truck
        // that has none.
        QTest::newRow("trucks: blank record, sample fallbacks, none searched")
            << "trucks" << QVariantMap{{"id", 2}} << 0 << none
            << QVariantMap{{"status", "ACTIVE"},
                           {"plateNumber", "29C-1000"},
                           {"capacity", QString::fromUtf8("15 Tấn")},
                           {"driverName", sampleDriver},
                           {"driverPhone", "0909123456"},
                           {"_plate", ""},
                           {"_driver", ""},
                           {"_phone", ""}};
        // The record's phone under its other name comes before the sample number.
        QTest::newRow("trucks: the record's phone, never the sample")
            << "trucks" << QVariantMap{{"payloadCapacity", 15.5}, {"phone", "0938 221 447"}} << 2 << none
            << QVariantMap{{"plateNumber", "29C-1002"},
                           {"capacity", QString::fromUtf8("15.5 Tấn")},
                           {"driverPhone", "0938 221 447"},
                           {"_phone", "0938 221 447"}};
        // An empty "driverPhone" counts as unset and gives way to "phone"; a null driver name
        // gives the sample name.
        QTest::newRow("trucks: blank driverPhone gives way to phone")
            << "trucks" << QVariantMap{{"driverPhone", ""}, {"phone", "0912"}, {"driverName", null}} << 0 << none
            << QVariantMap{{"driverPhone", "0912"}, {"driverName", sampleDriver}, {"_phone", "0912"}};
        // A capacity of 0 counts as not given and becomes the fallback of 15. The status is passed
        // on as written, in lower case.
        QTest::newRow("trucks: capacity 0 and text capacity")
            << "trucks" << QVariantMap{{"payloadCapacity", 0}, {"status", "active"}} << 1 << none
            << QVariantMap{{"capacity", QString::fromUtf8("15 Tấn")}, {"status", "active"}};
        // A capacity given as text is not parsed: the comma stays and the unit is added.
        QTest::newRow("trucks: capacity as typed") << "trucks" << QVariantMap{{"payloadCapacity", "12,5"}} << 0 << none
                                                   << QVariantMap{{"capacity", QString::fromUtf8("12,5 Tấn")}};

        // Shows which member wins when two could serve: "customerCode" over "code", and "taxId"
        // over "taxCode".
        QTest::newRow("customers: full record") << "customers" << QVariantMap{{"id", "c1"},
                                                                              {"customerCode", "VNM"},
                                                                              {"code", "X"},
                                                                              {"shortName", "V"},
                                                                              {"name", QString::fromUtf8("Sữa")},
                                                                              {"taxId", "01"},
                                                                              {"taxCode", "02"},
                                                                              {"phone", "028"},
                                                                              {"email", "a@b"},
                                                                              {"isActive", true}}
                                                << 3 << none << QVariantMap{{"id", "c1"},
                                                                            {"status", "ACTIVE"},
                                                                            {"code", "VNM"},
                                                                            {"shortName", "V"},
                                                                            {"name", QString::fromUtf8("Sữa")},
                                                                            {"taxCode", "01"},
                                                                            {"ownShortName", "V"},
                                                                            {"phone", "028"},
                                                                            {"email", "a@b"}};
        // The chains when the first choice is missing: the short name takes the code, the name
        // takes the English name. "ownShortName" stays empty, because it tells what the record
        // itself holds.
        QTest::newRow("customers: code only, tax code only")
            << "customers" << QVariantMap{{"code", "HP"}, {"englishName", "Hoa Phat"}, {"taxCode", "09"}} << 0 << none
            << QVariantMap{
                   {"code", "HP"}, {"shortName", "HP"}, {"name", "Hoa Phat"}, {"taxCode", "09"}, {"ownShortName", ""}};
        // The made-up code is 100 + position, here 107 for position 7, and serves as the short
        // name too. An empty name counts as missing.
        QTest::newRow("customers: fallback code counts the whole list")
            << "customers" << QVariantMap{{"name", ""}} << 7 << none
            << QVariantMap{{"status", "ACTIVE"},
                           {"code", "CUST-107"},
                           {"shortName", "CUST-107"},
                           {"name", partnerName},
                           {"taxCode", ""}};
        // Without "isActive" the status text decides; the code is again 100 + position.
        QTest::newRow("customers: status INACTIVE without isActive")
            << "customers" << QVariantMap{{"status", "INACTIVE"}} << 1 << none
            << QVariantMap{{"status", "INACTIVE"}, {"code", "CUST-101"}};
        // When both are present, "isActive" decides and the status text is ignored.
        QTest::newRow("customers: isActive beats status")
            << "customers" << QVariantMap{{"isActive", true}, {"status", "INACTIVE"}} << 0 << none
            << QVariantMap{{"status", "ACTIVE"}};
        QTest::newRow("customers: isActive false")
            << "customers" << QVariantMap{{"isActive", false}, {"customerCode", "Z"}} << 0 << none
            << QVariantMap{{"status", "INACTIVE"}, {"code", "Z"}, {"shortName", "Z"}};

        // The role is the code of the first entry in "roles"; a second one is not shown. With
        // neither "status" nor "isActive" the user counts as active.
        QTest::newRow("users: no status, first role's code")
            << "users"
            << QVariantMap{{"username", "an"},
                           {"fullName", "An"},
                           {"email", "an@x"},
                           {"phone", "09"},
                           {"roles", QVariantList{QVariantMap{{"code", "ADMIN"}}, QVariantMap{{"code", "STAFF"}}}}}
            << 0 << none << QVariantMap{{"status", "ACTIVE"}, {"username", "an"}, {"fullName", "An"}, {"email", "an@x"},
                                        {"phone", "09"},      {"role", "ADMIN"},  {"active", true}};
        // Here "active" is derived from the status text, since the record has no "isActive".
        QTest::newRow("users: plain role, inactive status")
            << "users" << QVariantMap{{"role", "ACCOUNTANT"}, {"status", "INACTIVE"}} << 0 << none
            << QVariantMap{{"status", "INACTIVE"}, {"role", "ACCOUNTANT"}, {"active", false}};
        // The status text and the active flag are worked out separately: "isActive" turns the flag
        // off, while the missing status still reads ACTIVE. An empty role list gives STAFF.
        QTest::newRow("users: isActive false, no role")
            << "users" << QVariantMap{{"isActive", false}, {"roles", QVariantList{}}} << 0 << none
            << QVariantMap{{"status", "ACTIVE"}, {"role", "STAFF"}, {"active", false}};
        // A first entry that is plain text has no code to read, so the role is empty. That differs
        // from an empty list, which gives the STAFF fallback.
        QTest::newRow("users: a role that is no object") << "users" << QVariantMap{{"roles", QVariantList{"ADMIN"}}}
                                                         << 0 << none << QVariantMap{{"role", ""}, {"active", true}};

        // The flat members stand in for the nested customer and truck. Bracketed tags are cut from
        // either end of a place before the route is joined. The record's own profit of 700 is used
        // instead of one worked out from the amounts, and an amount sent as text is read.
        QTest::newRow("orders: flat names, tags off the route, own profit")
            << "orders"
            << QVariantMap{{"orderCode", "OC-9"},
                           {"customerName", "Vinamilk"},
                           {"plateNumber", "51C-2"},
                           {"pickupLocation", QString::fromUtf8("[Lấy rỗng: ICD] Cát Lái")},
                           {"deliveryLocation", QString::fromUtf8("VSIP [Trả rỗng: ICD]")},
                           {"totalSellingAmount", "2000"},
                           {"profitAmount", 700},
                           {"status", "DONE"}}
            << 0 << none
            << QVariantMap{{"orderNo", "OC-9"},
                           {"customerName", "Vinamilk"},
                           {"truckPlate", "51C-2"},
                           {"route", QString::fromUtf8("Cát Lái → VSIP")},
                           {"sellingText", QString::fromUtf8("2,000 ₫")},
                           {"profitText", QString::fromUtf8("700 ₫")},
                           {"_status", "DONE"}};
        // Neither "code" nor "origin" is used for the visible number and route, which take their
        // fallbacks (1000 + 2 for the number), yet both can be searched. The search text is
        // lower-cased and its parts are parted by a control character, so a typed query does not
        // match across two neighbouring parts.
        QTest::newRow("orders: blank record")
            << "orders" << QVariantMap{{"code", "K1"}, {"origin", "Depot"}} << 2 << none
            << QVariantMap{{"status", "PENDING"},
                           {"orderNo", "SWO1002"},
                           {"customerName", partnerName},
                           {"truckPlate", QString::fromUtf8("Chưa phân công")},
                           {"route", QString::fromUtf8("Cảng Cát Lái, TP.HCM → KCN VSIP 1, Thuận An, Bình Dương")},
                           {"profitText", QString::fromUtf8("0 ₫")},
                           {"_search", QString::fromUtf8("k1\u0001\u0001depot\u0001\u0001")},
                           {"_status", ""}};

        // Besides its own members the row gets display texts; a missing local name becomes an
        // empty text.
        QTest::newRow("fares: the record's members, inactive only when false")
            << "fares" << QVariantMap{{"code", "THC"}, {"isActive", false}, {"fareGroup", "Local"}} << 0 << none
            << QVariantMap{
                   {"code", "THC"}, {"activityLabel", "Inactive"}, {"groupDisplay", "Local"}, {"localNameDisplay", ""}};
        // A null description counts as none, so the short one takes its place.
        QTest::newRow("roles: short description when none")
            << "roles" << QVariantMap{{"code", "ADMIN"}, {"name", "A"}, {"description", null}, {"desc", "d"}} << 0
            << none << QVariantMap{{"code", "ADMIN"}, {"name", "A"}, {"description", "d"}};
        // The id becomes text, and the amount is grouped without a currency sign, with a numeric
        // twin beside it. The account name is looked up in the context's chart by code, and the
        // currency falls back to VND.
        QTest::newRow("vouchers: receipt in English, the chart's names")
            << "vouchers"
            << QVariantMap{{"id", 3},
                           {"type", "RECEIPT"},
                           {"amount", 250000},
                           {"debitAccountCode", "11111"},
                           {"payerReceiver", "Ba"}}
            << 1 << QVariantMap{{"isEn", true}, {"accounts", QVariantMap{{"11111", QString::fromUtf8("Tiền mặt")}}}}
            << QVariantMap{{"id", "3"},
                           {"type", "RECEIPT"},
                           {"typeName", "Receipt"},
                           {"amount", "250,000"},
                           {"amountNum", 250000.0},
                           {"partner", "Ba"},
                           {"debitAccountName", QString::fromUtf8("Tiền mặt")},
                           {"currencyCode", "VND"}};
        QTest::newRow("debts: receivable")
            << "debts" << QVariantMap{{"type", "RECEIVABLE"}, {"remainingAmount", 10}} << 0 << none
            << QVariantMap{{"type", QString::fromUtf8("Khách hàng (131)")},
                           {"remaining", QString::fromUtf8("10 ₫")},
                           {"remainingNum", 10.0}};
    }

    // Runs one rule on one record at the wanted position. Members not named in "row" are not
    // compared, so a rule may gain members without touching the table.
    void ruleRows()
    {
        QFETCH(QString, rule);
        QFETCH(QVariantMap, record);
        QFETCH(int, position);
        QFETCH(QVariantMap, context);
        QFETCH(QVariantMap, row);
        QJSEngine js;
        // A parentless object given to newQObject() belongs to the script engine, so nothing
        // deletes it here. The tester is declared after the engine and is therefore destroyed
        // first, while the model still exists.
        auto *model = new RecordListModel;
        js.newQObject(model);
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model->setRule(rule);
        model->setContext(context);
        // Fills the list with "position" empty records, so that the record under test lands at
        // exactly that index.
        QVariantList records(position, QVariantMap{});
        records.append(record);
        model->setRecords(records);
        QCOMPARE(model->count(), position + 1);
        const QVariantMap made = model->rowMap(position);
        for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
            // Hidden members are not in the row's map and are read through textAt(), the way the
            // search reads them.
            if (it.key().startsWith(u'_'))
                QCOMPARE(model->textAt(position, it.key()), it.value().toString());
            else if (it.value().metaType().id() == QMetaType::Double)
                QCOMPARE(made.value(it.key()).toDouble(), it.value().toDouble());
            else
                QCOMPARE(made.value(it.key()), it.value());
        }
        // A record the list does not hold (a save's reply) makes the same
        // row, but for the fallbacks that number by position.
        if (position == 0)
            QCOMPARE(model->rowOf(record).toVariant().toMap(), model->rowAt(0).toVariant().toMap());
    }

    // The fares rule: the record as it is, its activity (only false is
    // inactive), group and local name as texts; the view's criteria and the
    // running numbers on the proxy, which the table's own filters and sort
    // leave alone.
    void fareRowsAndNumbers()
    {
        // Follows one list through the view's chip, the column filter, the sort and the search,
        // and checks after each step which rows show and what numbers they carry.
        RecordListModel model;
        RecordFilterProxy proxy;
        QAbstractItemModelTester modelTester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRule("fares");
        proxy.setSource(&model);
        proxy.setNumberKey("no");
        // The active flag comes in three forms: absent, false and null. Only record 1, with a
        // plain false, becomes Inactive.
        model.setRecords(
            {QVariantMap{{"id", "1"}, {"code", "TRG"}, {"name", "TRUCKING"}, {"fareGroup", "Local"}},
             QVariantMap{{"id", "2"}, {"code", "OLD"}, {"name", "OLD FEE"}, {"isActive", false}},
             QVariantMap{
                 {"id", "3"}, {"code", "THC"}, {"name", "TERMINAL"}, {"isActive", QVariant::fromValue(nullptr)}},
             QVariantMap{{"id", "4"}, {"code", "CIC"}, {"name", "IMBALANCE"}, {"localName", "Phí"}}});
        const QVariantMap old = model.rowMap(1);
        QCOMPARE(old.value("activityLabel").toString(), QString("Inactive"));
        QCOMPARE(old.value("code").toString(), QString("OLD"));
        QCOMPARE(model.rowMap(2).value("activityLabel").toString(), QString("Active"));
        QCOMPARE(model.rowMap(0).value("groupDisplay").toString(), QString("Local"));
        QCOMPARE(model.rowMap(0).value("localNameDisplay").toString(), QString());

        // Reads the running number from the row as a delegate gets it, in display order, so it
        // shows whether numbers travel with their rows.
        const auto numbers = [&proxy]() {
            QStringList out;
            for (int p = 0; p < proxy.rowCount(); ++p)
                out << proxy.data(proxy.index(p, 0), RecordListModel::RowRole).toMap().value("no").toString();
            return out;
        };
        QCOMPARE(numbers(), (QStringList{"1", "2", "3", "4"}));
        proxy.setChipKey("activityLabel");
        proxy.setChipValue("Active");
        // The chip drops record 1, and the remaining three are numbered anew without a gap.
        QCOMPARE(shown(proxy), (QList<int>{0, 2, 3}));
        QCOMPARE(numbers(), (QStringList{"1", "2", "3"}));
        // Counts among the records that pass: the second of 0, 2 and 3 is source row 2. Three
        // records pass, so position 3 is outside and gives -1.
        QCOMPARE(proxy.recordSourceRow(1), 2);
        QCOMPARE(proxy.recordSourceRow(3), -1);
        // Found among the rows that pass, by the text the cell shows.
        QCOMPARE(proxy.recordPositionOf("code", "THC"), 1);
        // The chip has left this record out, so it is not found although the model still holds it.
        QCOMPARE(proxy.recordPositionOf("code", "OLD"), -1);
        // Unlike the model's indexOfText(), this lookup heeds case.
        QCOMPARE(proxy.recordPositionOf("code", "thc"), -1);
        // The table's column filter and sort: rows keep their numbers.
        QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
        // "THC" and "CIC" contain the letter, in any case. They keep the numbers 2 and 3 that they
        // had under the chip alone.
        proxy.setColumnFilters({{"code", QVariantMap{{"text", "c"}}}});
        QCOMPARE(shown(proxy), (QList<int>{2, 3}));
        QCOMPARE(numbers(), (QStringList{"2", "3"}));
        QVERIFY(changed.count() > 0);
        proxy.setSortKey("code");
        proxy.setSortDir("asc");
        // CIC comes before THC, so the numbers now read 3, 2: they belong to the rows and not to
        // the places on screen.
        QCOMPARE(shown(proxy), (QList<int>{3, 2}));
        QCOMPARE(numbers(), (QStringList{"3", "2"}));
        // Position 0 is source row 2, the first passing record in list order, although the sort
        // shows row 3 first.
        QCOMPARE(proxy.recordSourceRow(0), 2);
        // The view's own search renumbers.
        proxy.setColumnFilters({});
        // The chip is still set, and the search comes on top of it. Being one of the view's own
        // criteria, it starts the numbers again at 1.
        proxy.setSearchKeys({"name"});
        proxy.setSearchText("Term");
        QCOMPARE(shown(proxy), (QList<int>{2}));
        QCOMPARE(numbers(), (QStringList{"1"}));
    }

    // The texts a table's cells show (the cells role, one per column) are
    // the row copy's members as text, for every kind of list: rule columns
    // (numbers, booleans, money), record members a rule carries, running
    // numbers, _sourceIndex, records without a rule and script lists.
    void cellsAreTheRowsTexts_data()
    {
        // "keys" become the proxy's columns, one cell text each and in this order.
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QVariantList>("records");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("numberKey");
        const QVariant null = QVariant::fromValue(nullptr);
        // Mixes rule columns with "_sourceIndex", a member carried over from the record, and a key
        // that no row has, which must give an empty cell.
        QTest::newRow("orders") << "orders" << orders()
                                << QStringList{"status",       "orderNo", "customerName", "sellingText",
                                               "_sourceIndex", "id",      "missing"}
                                << QString();
        QTest::newRow("fares, numbered")
            << "fares"
            << QVariantList{QVariantMap{{"id", "1"}, {"code", "TRG"}, {"isActive", false}, {"sortCode", 7.5}},
                            QVariantMap{{"id", "2"}, {"code", "THC"}, {"name", null}}}
            << QStringList{"no", "code", "name", "activityLabel", "isActive", "sortCode", "groupDisplay"} << "no";
        QTest::newRow("debts") << "debts"
                               << QVariantList{QVariantMap{{"id", "d1"},
                                                           {"type", "RECEIVABLE"},
                                                           {"totalAmount", 1500.5},
                                                           {"remainingAmount", "abc"}},
                                               QVariantMap{}}
                               << QStringList{"partner", "type", "totalDebt", "remaining", "remainingNum", "id"}
                               << QString();
        // Without a rule, the cells must turn raw values into text just as script does, for
        // instance 0.1 + 0.2, 1e21, lists with a null in them and nested objects.
        QTest::newRow("no rule") << QString()
                                 << QVariantList{QVariantMap{{"id", 3},
                                                             {"n", 0.1 + 0.2},
                                                             {"big", 1e21},
                                                             {"b", true},
                                                             {"z", null},
                                                             {"list", QVariantList{1, "a", null}},
                                                             {"map", QVariantMap{{"k", 1}}}},
                                                 QVariantMap{{"s", ""}}}
                                 << QStringList{"id",   "n",   "big", "b",       "z",
                                                "list", "map", "s",   "missing", "_sourceIndex"}
                                 << QString();
    }

    // Cell texts are made on a separate path from the row copy. Both paths are read for each cell
    // and compared, once for records held as variants and once for the same records as script
    // objects.
    void cellsAreTheRowsTexts()
    {
        QFETCH(QString, rule);
        QFETCH(QVariantList, records);
        QFETCH(QStringList, keys);
        QFETCH(QString, numberKey);
        QJSEngine js;
        auto *model = new RecordListModel;
        js.newQObject(model);
        auto *proxy = new RecordFilterProxy;
        js.newQObject(proxy);
        QAbstractItemModelTester tester(proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model->setRule(rule);
        proxy->setSource(model);
        proxy->setNumberKey(numberKey);
        QVariantList columns;
        for (const QString &k : keys)
            columns.append(QVariantMap{{"key", k}});
        proxy->setColumns(columns);
        model->setRecords(records);
        // The same records as a script list: cells read the script objects.
        auto *scriptModel = new RecordListModel;
        js.newQObject(scriptModel);
        auto *scriptProxy = new RecordFilterProxy;
        js.newQObject(scriptProxy);
        // The rule is set here too, but no number key; the expected text comes from this proxy's
        // own row copy, so the two proxies are not compared with each other.
        scriptModel->setRule(rule);
        scriptProxy->setSource(scriptModel);
        scriptProxy->setColumns(columns);
        // Turns the variants into script objects and hands them over through setList(), the
        // entrance for lists made in script.
        scriptModel->setList(js.toScriptValue(records));
        for (RecordFilterProxy *p : {proxy, scriptProxy}) {
            QCOMPARE(p->rowCount(), records.size());
            // Sorted the other way round, so display and model positions differ.
            p->setSortKey(keys.first());
            p->setSortDir("desc");
            for (int r = 0; r < p->rowCount(); ++r) {
                // The proxy takes rows by display position and rowCopy() by source position. Under
                // the descending sort the two differ, so mixing them up would show.
                const int source = p->sourceRowAt(r);
                const QJSValue copy = p->rowCopy(source);
                const QStringList cells = p->data(p->index(r, 0), RecordListModel::CellsRole).toStringList();
                QCOMPARE(cells.size(), keys.size());
                for (int k = 0; k < keys.size(); ++k) {
                    const QJSValue v = copy.property(keys.at(k));
                    // An undefined or null member must be an empty cell; toString() alone would
                    // give the words "undefined" and "null".
                    const QString expected = v.isUndefined() || v.isNull() ? QString() : v.toString();
                    QVERIFY2(cells.at(k) == expected,
                             qPrintable(QStringLiteral("row %1 %2: %3, not %4")
                                            .arg(source)
                                            .arg(keys.at(k), cells.at(k), expected)));
                }
            }
        }
    }

    // A list that keeps what it shows until one with records comes.
    void keepOnEmpty()
    {
        RecordListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRule("debts");
        model.setKeepOnEmpty(true);
        model.setRecords({QVariantMap{{"id", "a"}}, QVariantMap{{"id", "b"}}});
        QSignalSpy changed(&model, &RecordListModel::recordsChanged);
        // The empty list is ignored altogether: the two rows stay, and recordsChanged is not sent.
        model.setRecords({});
        QCOMPARE(model.count(), 2);
        QCOMPARE(changed.count(), 0);
        model.setRecords({QVariantMap{{"id", "c"}}});
        QCOMPARE(model.count(), 1);
        // clear() empties the list even though it keeps its rows when given an empty one.
        model.clear();
        QCOMPARE(model.count(), 0);
    }

    // A list reply's rows made on another thread (as the reply reader
    // does) and handed to the model while the reply is handed on: the rows
    // are those the model makes itself, searched forms included; rows made
    // for another list, or under a context or rule the model no longer
    // has, are never taken.
    void rowsMadeOnAnotherThread_data()
    {
        // "change" names what happens between the reading and the hand-over, and "taken" whether
        // the rows made on the other thread may still be used.
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QVariantList>("records");
        QTest::addColumn<QString>("change"); // what changes between the read and the hand-over
        QTest::addColumn<bool>("taken");
        const QVariantList vouchers{
            QVariantMap{{"id", 1}, {"type", "INCOME"}, {"amount", 2500.5}, {"debitAccountCode", "1111"}},
            QVariantMap{{"id", 2}, {"type", "EXPENSE"}, {"amount", "9"}, {"creditAccountCode", "1311"}}};
        QTest::newRow("orders") << "orders" << orders() << "" << true;
        QTest::newRow("vouchers") << "vouchers" << vouchers << "" << true;
        // Equal contents are not enough: the rows belong to one particular list, and a copy of it
        // is refused.
        QTest::newRow("another list of the same records") << "orders" << orders() << "copy" << false;
        QTest::newRow("the language changed meanwhile") << "vouchers" << vouchers << "context" << false;
        QTest::newRow("the rule changed meanwhile") << "orders" << orders() << "rule" << false;
    }
    // Plays the whole hand-over: a model says what it wants, another thread makes the rows, and
    // the model is given the list. Whether or not the prepared rows were taken, the final rows
    // must equal those of a model that worked alone.
    void rowsMadeOnAnotherThread()
    {
        QFETCH(QString, rule);
        QFETCH(QVariantList, records);
        QFETCH(QString, change);
        QFETCH(bool, taken);
        RecordListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRule(rule);
        model.setContext({{"isEn", false}});
        // Gives the model an earlier, shorter list, so that it has columns and one of them can be
        // marked as searched before the reply is asked for.
        model.setRecords(records.mid(1));
        const QString searched = model.columnKeys().constLast();
        // Marks the column as searched by making its folded form. The wanted rows read this need,
        // so the other thread has to prepare the folded texts too.
        model.needFolded(model.column(searched));
        QObject scope;
        vesk::ListRows::feed(&scope, {{"fetchList", &model}});
        // Taken while the model is still registered under this name. The shared pointer stays
        // usable after forget() has withdrawn the registration.
        const std::shared_ptr<vesk::ListRows> rows = vesk::ListRows::wantedFor("fetchList");
        vesk::ListRows::forget(&scope);
        QVERIFY(rows);
        const QVariant reply = QVariantMap{{"data", records}, {"total", records.size()}};
        // The lambda refers to "rows" and "reply" on this stack, so nothing may touch either until
        // wait() has returned.
        std::unique_ptr<QThread> reader(QThread::create([&]() { rows->make(reply); }));
        reader->start();
        QVERIFY(reader->wait(10000));

        // Taken out of the same reply that the thread read, so it shares that list's storage; this
        // is how the model can tell that the prepared rows are for this very list.
        QVariantList given = reply.toMap().value("data").toList();
        if (change == "copy")
            given = QVariantList(records.cbegin(), records.cend());
        else if (change == "context")
            model.setContext({{"isEn", true}});
        else if (change == "rule")
            model.setRule(rule == "orders" ? "customers" : "orders");
        {
            // The prepared rows are on offer only while this object lives, hence the narrow block
            // around the one setRecords() call.
            const vesk::ListRows::Handing handing(rows.get());
            model.setRecords(given);
        }
        QStringList folded;
        QStringList lowered;
        model.searchedForms(&folded, &lowered);
        // Tells which way was gone. The folded form is there at once if it came with the prepared
        // rows; rows the model made itself have not been folded for this column yet.
        QCOMPARE(folded.contains(searched), taken);

        // The reference takes the rule and context as they are after the change, and its records
        // come with no rows on offer, so it makes each row itself.
        RecordListModel made;
        made.setRule(model.rule());
        made.setContext(model.context());
        made.setRecords(records);
        QCOMPARE(model.count(), made.count());
        for (int i = 0; i < made.count(); ++i) {
            QCOMPARE(model.rowMap(i), made.rowMap(i));
            for (const QString &key : made.columnKeys())
                QCOMPARE(model.textAt(i, key), made.textAt(i, key));
        }
        // Asks both models for the folded form, because in the refused cases neither has it yet.
        // Where the rows were taken, this compares the other thread's folding with the model's
        // own.
        model.needFolded(model.column(searched));
        made.needFolded(made.column(searched));
        QCOMPARE(model.column(searched).folded, made.column(searched).folded);
    }

    // Voucher rows: texts made in C++ with the context the view gives (the
    // chart of accounts, the language), made again when it changes; the
    // cash book's window (text bounds) and its sums per account.
    void voucherRows()
    {
        QJSEngine js;
        auto *model = new RecordListModel;
        js.newQObject(model);
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model->setRule("vouchers");
        // Notes holding a plain text followed by a tagged JSON list of accounting lines. The first
        // line has its members out of the form's order and an extra "memo"; the second has an
        // empty "creditName" and an amount given as text.
        const QString split = QString::fromUtf8(
            "Tạm ứng "
            "\n[SPLIT_ACC]:[{\"creditCode\":\"11111\",\"debitCode\":\"6427\",\"memo\":1},{\"debitCode\":\"64279\","
            "\"debitName\":\"Khác\",\"creditCode\":\"11111\",\"creditName\":\"\",\"amount\":\"5\"}]");
        // Four kinds of record: an income, an expense with split notes, one with few members and
        // special characters in an account name, and a plain number in place of an object.
        model->setRecords({QVariantMap{{"id", 7},
                                       {"entryNo", "PT-1"},
                                       {"type", "INCOME"},
                                       {"amount", 1500000.5},
                                       {"entryDate", "2026-11-03T09:00:00Z"},
                                       {"debitAccountCode", "11111"},
                                       {"creditAccountCode", "1311"},
                                       {"customer", QVariantMap{{"id", "c1"}, {"customerCode", "VNM"}}}},
                           QVariantMap{{"id", "b"},
                                       {"type", "EXPENSE"},
                                       {"amount", "2500"},
                                       {"exchangeRate", 25},
                                       {"notes", split},
                                       {"payerReceiver", QString::fromUtf8("Nhà xe")},
                                       {"entryDate", "2026-12-01"},
                                       {"debitAccountCode", "11211"},
                                       {"creditAccountCode", "11111"}},
                           QVariantMap{{"id", "c"},
                                       {"amount", "1,000"},
                                       {"debitAccountCode", "11111"},
                                       {"debitAccountName", "A \"B\" \\ C\nD\t"},
                                       {"creditAccountCode", "1311"}},
                           QVariant(5)});
        // The entry that is no object still makes a row, so positions in the model match those in
        // the reply.
        QCOMPARE(model->count(), 4);
        QVariantMap row = model->rowMap(0);
        QCOMPARE(row.value("id").toString(), QString("7"));
        QCOMPARE(row.value("typeName").toString(), QString::fromUtf8("Phiếu Thu"));
        QCOMPARE(row.value("amount").toString(), QString("1,500,000.50"));
        QCOMPARE(row.value("amountNum").toDouble(), 1500000.5);
        QCOMPARE(row.value("date").toString(), QString("2026-11-03"));
        QCOMPARE(row.value("partnerCode").toString(), QString("VNM"));
        QCOMPARE(row.value("customerId").toString(), QString("c1"));
        // There is no name in the record and no chart yet, so the name stays empty until the
        // context arrives below.
        QCOMPARE(row.value("debitAccountName").toString(), QString());
        QCOMPARE(row.value("exchangeRate").toString(), QString("1"));
        row = model->rowMap(1);
        // The stored types are translated: EXPENSE becomes PAYMENT.
        QCOMPARE(row.value("type").toString(), QString("PAYMENT"));
        // The amount divided by the exchange rate: 2500 / 25 = 100.
        QCOMPARE(row.value("foreignAmountNum").toDouble(), 100.0);
        // The tagged part is cut from the notes and the blank before it trimmed.
        QCOMPARE(row.value("desc").toString(), QString::fromUtf8("Tạm ứng"));
        QCOMPARE(row.value("partner").toString(), QString::fromUtf8("Nhà xe"));
        // The amount "1,000" is not read as a number by this rule and counts as 0, whereas "2500"
        // in the row before is read.
        QCOMPARE(model->rowMap(2).value("amountNum").toDouble(), 0.0);
        // Without split notes the row gets one accounting line made from its own accounts. Quotes,
        // the backslash, the line break and the tab have to come through unchanged.
        QCOMPARE(model->rowAt(2).property("accountingLines").property(0).property("debitName").toString(),
                 QString("A \"B\" \\ C\nD\t"));
        // With nothing to read, the row still has its defaults.
        QCOMPARE(model->rowMap(3).value("currencyCode").toString(), QString("VND"));

        // The stored lines in script: the form's member order, extra members kept.
        QJSValue stringify = js.globalObject().property("JSON").property("stringify");
        // Comparing the JSON text checks the order of the members too: the debit comes before the
        // credit although the notes had them the other way round, and "memo" is kept after the
        // known members.
        QCOMPARE(stringify.call({model->rowAt(1).property("accountingLines")}).toString(),
                 QString::fromUtf8(
                     "[{\"debitCode\":\"6427\",\"creditCode\":\"11111\",\"memo\":1},{\"debitCode\":\"64279\","
                     "\"debitName\":\"Khác\",\"creditCode\":\"11111\",\"creditName\":\"\",\"amount\":\"5\"}]"));

        // The chart comes: names filled, rows made again; English type names.
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        const QVariantMap chart{{"11111", QString::fromUtf8("Tiền mặt")}, {"6427", QString::fromUtf8("Dịch vụ")}};
        model->setContext({{"isEn", true}, {"accounts", chart}});
        // The rows are made again in one reset, without setRecords() being called.
        QCOMPARE(resets.count(), 1);
        QCOMPARE(model->rowMap(0).value("debitAccountName").toString(), QString::fromUtf8("Tiền mặt"));
        QCOMPARE(model->rowMap(0).value("typeName").toString(), QString("Receipt"));
        // Names are filled from the chart where they are missing or empty. "Khác" is kept, being
        // already given, and 64279 is looked up as a whole code and not by its beginning 6427.
        QCOMPARE(stringify.call({model->rowAt(1).property("accountingLines")}).toString(),
                 QString::fromUtf8("[{\"debitCode\":\"6427\",\"debitName\":\"Dịch vụ\",\"creditCode\":\"11111\","
                                   "\"creditName\":\"Tiền mặt\",\"memo\":1},{\"debitCode\":\"64279\",\"debitName\":"
                                   "\"Khác\",\"creditCode\":\"11111\",\"creditName\":\"Tiền mặt\",\"amount\":\"5\"}]"));
        // An equal context changes nothing, so a view that gives the same values again does not
        // lose its rows to a reset.
        model->setContext({{"isEn", true}, {"accounts", chart}});
        QCOMPARE(resets.count(), 1);

        // The cash book's window by the date's text, and the sums in it.
        RecordFilterProxy book;
        QAbstractItemModelTester bookTester(&book, QAbstractItemModelTester::FailureReportingMode::QtTest);
        book.setSource(model);
        // The bounds are compared as plain text with the date's text, not as days; an empty bound
        // is open.
        const auto window = [&](const QString &from, const QString &to) {
            book.setViewFilters({{"date", QVariantMap{{"textFrom", from}, {"textTo", to}}}});
            return shown(book);
        };
        QCOMPARE(window("", ""), (QList<int>{0, 1, 2, 3}));
        // As text, "2026-11-03" is greater than "2026-11", so a month alone as the upper bound
        // leaves out that month's own days. An undated row has an empty text, which comes before
        // any bound.
        QCOMPARE(window("", "2026-11"), (QList<int>{2, 3})); // undated rows are in
        // As the lower bound, a month alone does take in its days; the empty texts of undated rows
        // now fall below it.
        QCOMPARE(window("2026-12", ""), (QList<int>{1}));
        QCOMPARE(window("2026-11-01", "2026-11-30"), (QList<int>{0}));
        // A start after the end gives no rows.
        QCOMPARE(window("2026-12-02", "2026-11-01"), (QList<int>{}));
        window("", "");
        const QVariantMap received = book.sums("amountNum", "debitAccountCode");
        // Row 2 has the same debit account, but its unreadable amount adds 0.
        QCOMPARE(received.value("11111").toDouble(), 1500000.5);
        QCOMPARE(received.value("11211").toDouble(), 2500.0);
        QCOMPARE(book.sums("amountNum", "creditAccountCode").value("11111").toDouble(), 2500.0);
        window("2026-12", "");
        // Sums cover the rows in the window. An account with no row there is absent from the
        // result, not present with 0.
        QVERIFY(!book.sums("amountNum", "debitAccountCode").contains("11111"));
    }

    // Role cards: the description, else the short one the built-in roles carry.
    void roleRows()
    {
        RecordListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRule("roles");
        // An empty description gives way to the short one, a given one wins over it, and a record
        // with neither shows an empty text.
        model.setRecords({QVariantMap{{"code", "ADMIN"}, {"name", "A"}, {"description", ""}, {"desc", "d"}},
                          QVariantMap{{"code", "X"}, {"description", "x"}, {"desc", "d"}}, QVariantMap{}});
        QCOMPARE(model.rowMap(0).value("description").toString(), QString("d"));
        QCOMPARE(model.rowMap(1).value("description").toString(), QString("x"));
        QCOMPARE(model.rowMap(2).value("description").toString(), QString());
        // Looks the role number up by its name, so the check does not depend on how the roles are
        // numbered.
        const int codeRole = model.roleNames().key("code");
        QCOMPARE(model.data(model.index(0), codeRole).toString(), QString("ADMIN"));
    }

    // A plain script list: the same objects come back, a shorter list of
    // the same rows removes rows instead of resetting, any other resets.
    void scriptList()
    {
        QJSEngine js;
        auto *model = new RecordListModel;
        js.newQObject(model);
        RecordFilterProxy proxy;
        proxy.setSource(model);
        QAbstractItemModelTester modelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // "hot" is true for indexes 0, 3, 6 and 9, which gives the four rows expected further
        // down.
        const QJSValue all = js.evaluate(
            QStringLiteral("Array.from({ length: 10 }, (v, i) => ({ id: i + 1, name: 'r' + i, hot: i % 3 === 0 }))"));
        model->setList(all);
        QCOMPARE(model->count(), 10);
        // Compares identity, not content: the view gets the script's own object back and not a
        // copy.
        QVERIFY(model->recordAt(4).strictlyEquals(all.property(4)));
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        // filter() makes a new array of the same row objects. Because these are rows the model
        // already holds, in the same order, it can remove the others in place.
        const QJSValue hot = js.evaluate(QStringLiteral("(function (a) { return a.filter(r => r.hot) })")).call({all});
        model->setList(hot);
        QCOMPARE(model->count(), 4);
        QCOMPARE(resets.count(), 0);
        QVERIFY(removed.count() > 0);
        QCOMPARE(model->rowMap(1).value("name").toString(), QString("r3"));
        QCOMPARE(proxy.count(), 4);
        model->setList(all);
        // The longer list is no shortening of what is held, so this time the model resets.
        QCOMPARE(resets.count(), 1);
        QCOMPARE(model->count(), 10);
    }

private:
    // One engine for the cases built on listOf() and eval(); it is a child of this object and owns
    // the models made for it.
    QJSEngine *m_js = nullptr;

    // The criteria case tables of the lists, over a plain list of rows (each
    // member a column), as a table given a script list holds them.
    RecordListModel *listOf(const QString &rows)
    {
        auto *model = new RecordListModel;
        m_js->newQObject(model); // owned by the script engine
        // The parentheses make script read a text starting with a brace as an object and not as a
        // block.
        model->setList(eval(QStringLiteral("(%1)").arg(rows)));
        return model;
    }

    // A script error is logged and the error value returned, so the case runs on and fails at its
    // own comparison, with the script's text in the output.
    QJSValue eval(const QString &script)
    {
        const QJSValue v = m_js->evaluate(script);
        if (v.isError())
            qWarning() << "script error:" << v.toString() << script;
        return v;
    }

    static QString joined(const QList<int> &rows)
    {
        QStringList out;
        for (int r : rows)
            out.append(QString::number(r));
        return out.join(u',');
    }

    // The positions of `rows` the table shows, in order, under column
    // conditions and a sort.
    QString orderOf(const QString &rows, const QString &filters, const QString &sortKey, const QString &sortDir,
                    const QString &columns = QStringLiteral("[]"))
    {
        // Without columns no type is known, so a sort treats the values as text. The proxy is
        // destroyed on return, while the model stays with the engine.
        RecordListModel *model = listOf(rows);
        RecordFilterProxy proxy;
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        proxy.setSource(model);
        proxy.setColumns(eval(QStringLiteral("(%1)").arg(columns)).toVariant().toList());
        proxy.setColumnFilters(eval(QStringLiteral("(%1)").arg(filters)).toVariant().toMap());
        proxy.setSortKey(sortKey);
        proxy.setSortDir(sortDir);
        return joined(proxy.sourceRows());
    }

private slots:
    void initTestCase() { m_js = new QJSEngine(this); }
    // Runs after every case and every data row, so a zone set by parseDate() does not reach the
    // next one.
    void cleanup() { useTimeZone("UTC"); }

    // The expected NaN marks a text that is not a number. The rows cover currency signs and words,
    // kinds of blanks and separators, and shapes that a looser parser would accept.
    void parseNumeric_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        const double nan = std::nan("");
        QTest::newRow("plain") << "42" << 42.0;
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
        // Repeated points between groups of three are thousands; the single point in "12.5%" is a
        // decimal point.
        QTest::newRow("dots as thousands") << "1.234.567" << 1234567.0;
        QTest::newRow("beyond the exact range still sorts") << "99999999999999999999" << 1e20;
        // A double parser would read this as 100000. In a table cell it is more likely a code, so
        // it stays text.
        QTest::newRow("exponent") << "1e5" << nan;
        QTest::newRow("leading point") << ".5" << nan;
        QTest::newRow("trailing point") << "5." << nan;
        QTest::newRow("dash") << "-" << nan;
        QTest::newRow("empty") << "" << nan;
        QTest::newRow("blank") << "   " << nan;
        QTest::newRow("letters") << "12a" << nan;
        // Other scripts' digits are refused although Unicode counts them as digits.
        QTest::newRow("arabic-indic digits") << "\u0661\u0662" << nan;
    }

    void parseNumeric()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        const double got = cellvalue::number(text);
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
        // The build supplies the folder as a string literal, which the compiler joins to the file
        // name.
        QFile file(QStringLiteral(VESK_SHARED_TEST_DATA "/money_cases.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray cases = QJsonDocument::fromJson(file.readAll()).array();
        // A file that fails to parse gives an empty array, and the loop would then pass without
        // testing anything.
        QVERIFY(cases.size() > 10);
        for (const QJsonValue &v : cases) {
            const QJsonObject c = v.toObject();
            const double got = cellvalue::number(c.value(QStringLiteral("text")).toString());
            const QString tag = c.value(QStringLiteral("tag")).toString();
            // The limit is 2 to the power of 53, less one: up to there a double holds every whole
            // number exactly. Such a text must still give a large number, not NaN, or it could not
            // be sorted.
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
        RecordListModel model;
        // Goes through the script-facing functions, where the kind of value matters: a number
        // passes unchanged, a text is parsed, and true is refused although script itself would
        // turn it into 1.
        QCOMPARE(model.parseNumeric(QJSValue(2.5)), 2.5);
        QVERIFY(std::isnan(model.parseNumeric(QJSValue(QJSValue::NullValue))));
        QVERIFY(std::isnan(model.parseNumeric(QJSValue())));
        QVERIFY(std::isnan(model.parseNumeric(QJSValue(std::nan("")))));
        QVERIFY(std::isnan(model.parseNumeric(QJSValue(true))));
        QCOMPARE(model.parseNumeric(QJSValue(QStringLiteral("1,000"))), 1000.0);
        QCOMPARE(model.parseDateMs(QJSValue(QStringLiteral("2024-03-05"))),
                 cellvalue::day(QStringLiteral("2024-03-05")));
        QVERIFY(std::isnan(model.parseDateMs(QJSValue(QJSValue::NullValue))));
    }

    // Repeats the same texts in three zones: one at UTC, one ahead of it and one behind. A reader
    // that slipped into UTC anywhere would be off in at least one of them.
    void parseDate_data()
    {
        QTest::addColumn<QByteArray>("tz");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("utcInstant"); // empty: NaN
        const QList<QByteArray> zones = {"UTC", "Asia/Ho_Chi_Minh", "America/New_York"};
        // Matches "zones" by index. New York is at -05:00 only outside summer time; every expected
        // day in the shared rows falls outside it, and a row with a summer day would need another
        // offset.
        const QStringList offsets = {"Z", "+07:00", "-05:00"};
        for (int z = 0; z < zones.size(); ++z) {
            const QByteArray tz = zones.at(z);
            const QString off = offsets.at(z);
            auto row = [&](const char *name, const char *text, const QString &localDay) {
                QTest::newRow(QByteArray(tz + " " + name).constData())
                    << tz << QString::fromUtf8(text) << (localDay.isEmpty() ? QString() : localDay + "T00:00:00" + off);
            };
            row("iso day", "2024-03-05", "2024-03-05");
            row("short iso", "2024-3-5", "2024-03-05");
            // The time and zone in the text are left aside. 17:00 UTC is already 6 March in Ho Chi
            // Minh City, yet the cell stays on the 5th.
            row("iso with time and zone", "2024-03-05T17:00:00Z", "2024-03-05");
            row("day first", "05/03/2024", "2024-03-05");
            row("day first short", "5/3/2024 10:00", "2024-03-05");
            row("year and month", "2024-02", "2024-02-01");
            // Days and months out of range roll over as they do in script dates: 2024 has 29 days
            // in February, so the 30th is 1 March. Typed days are stricter and refuse such a text.
            row("day overflow", "2024-02-30", "2024-03-01");
            row("month 13", "2024-13-01", "2025-01-01");
            // Day 0 is the day before the first, here 29 February; in the same way, month 0 below
            // is December of the year before.
            row("day 0", "2024-03-00", "2024-02-29");
            row("month 0", "2024-00-10", "2023-12-10");
            row("blanks around", "  2024-01-02 ", "2024-01-02");
            // Four digits alone are taken for a number, not a year, which detectType_data() relies
            // on as well.
            row("year alone", "2024", QString());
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
        // The zone has to be set before the text is read, since the result is midnight in local
        // time.
        useTimeZone(tz);
        const double got = cellvalue::day(text);
        if (utcInstant.isEmpty()) {
            QVERIFY2(std::isnan(got), qPrintable(QString::number(got, 'f', 0)));
        } else {
            QCOMPARE(qint64(got), utcMs(utcInstant.toLatin1().constData()));
        }
    }

    // The rows show the order of the decision: a declared type first, then words in the key, then
    // the values themselves.
    void detectType_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no column") << "null"
                                   << "[]"
                                   << "text";
        QTest::newRow("declared type wins") << "{key:'amount', type:'text'}"
                                            << "[]"
                                            << "text";
        // Key words are matched in any case.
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
        // The key holds both a word for money and one for dates; the date wins.
        QTest::newRow("date word before number word") << "{key:'paidDate'}"
                                                      << "[]"
                                                      << "date";
        // Two distinct values in three rows are too little to speak of a fixed set; the same two
        // values in four rows, in the next case, make an enum.
        QTest::newRow("three rows of A B A") << "{key:'note'}"
                                             << "[{note:'A'},{note:'B'},{note:'A'}]"
                                             << "text";
        QTest::newRow("four rows make enum") << "{key:'note'}"
                                             << "[{note:'A'},{note:'B'},{note:'A'},{note:'B'}]"
                                             << "enum";
        QTest::newRow("numbers by value") << "{key:'capacity'}"
                                          << "[{capacity:15},{capacity:'20.5'}]"
                                          << "number";
        // The value alone decides here: four digits are a number, while a year with a month, in
        // the next case, is a day.
        QTest::newRow("2024 is a number") << "{key:'x'}"
                                          << "[{x:'2024'}]"
                                          << "number";
        QTest::newRow("2024-05 is a day") << "{key:'x'}"
                                          << "[{x:'2024-05'}]"
                                          << "date";
        // Blank, null and missing values have no say, so the single readable one decides.
        QTest::newRow("blanks skipped") << "{key:'x'}"
                                        << "[{x:' '},{x:null},{},{x:'05/01/2024'}]"
                                        << "date";
        QTest::newRow("all blank") << "{key:'x'}"
                                   << "[{x:''},{x:null}]"
                                   << "text";
        // Nine rows with nine different texts: too varied for an enum, so plain text.
        QTest::newRow("nine distinct") << "{key:'x'}"
                                       << "[1,2,3,4,5,6,7,8,9].map(function(i){return {x:'v'+i};})"
                                       << "text";
        // Rows 0 to 24 hold numbers and the last five a word. The word lies beyond the part that
        // is looked at, so it does not turn the column into text.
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
        RecordListModel *model = listOf(rows);
        QCOMPARE(model->detectColumnType(eval(QStringLiteral("(%1)").arg(column))), expected);
    }

    // Rows and filters are script source, evaluated by orderOf(); "expected" is the shown
    // positions joined by commas, and an empty text means that no row passes.
    void filters_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("filters");
        QTest::addColumn<QString>("expected");
        // The last two rows are a null and a missing member; both count as an empty text.
        const QString codes = "[{c:'AB-12'},{c:'XAB'},{c:'ab'},{c:'\u0110\u00e0o'},{c:null},{}]";
        QTest::newRow("no filters") << codes << "({})"
                                    << "0,1,2,3,4,5";
        QTest::newRow("null criterion") << codes << "({c:null})"
                                        << "0,1,2,3,4,5";
        QTest::newRow("contains") << codes << "({c:{text:'ab'}})"
                                  << "0,1,2";
        // An unknown mode falls back to "contains" and does not drop the condition.
        QTest::newRow("unknown mode is contains") << codes << "({c:{textMode:'x', text:'AB'}})"
                                                  << "0,1,2";
        QTest::newRow("startsWith") << codes << "({c:{textMode:'startsWith', text:'ab'}})"
                                    << "0,2";
        QTest::newRow("equals") << codes << "({c:{textMode:'equals', text:'AB'}})"
                                << "2";
        // Column filters do not fold accents, unlike the list search, which does so by default.
        QTest::newRow("accents count") << codes << "({c:{text:'dao'}})"
                                       << "";
        QTest::newRow("case of accented letters") << codes << "({c:{text:'\u0111\u00c0O'}})"
                                                  << "3";
        // Values are matched whole and with their case, so "AB-12" and "XAB" stay out. The empty
        // text selects the null and the missing member.
        QTest::newRow("values list") << codes << "({c:{selectedValues:['ab','']}})"
                                     << "2,4,5";
        // An empty list means that nothing is ticked, so nothing shows; the null in the next row
        // means that there is no such condition.
        QTest::newRow("empty values list") << codes << "({c:{selectedValues:[]}})"
                                           << "";
        QTest::newRow("null values list") << codes << "({c:{selectedValues:null}})"
                                          << "0,1,2,3,4,5";
        QTest::newRow("values are case-sensitive") << codes << "({c:{selectedValues:['AB']}})"
                                                   << "";
        // A selected value has to be text. The number 1 matches neither the number nor the text in
        // the rows; the next case selects '1' and finds both.
        QTest::newRow("non-text value never matches") << "[{n:1},{n:'1'}]"
                                                      << "({n:{selectedValues:[1]}})"
                                                      << "";
        QTest::newRow("number value text") << "[{n:1},{n:'1'},{n:1.5}]"
                                           << "({n:{selectedValues:['1']}})"
                                           << "0,1";
        QTest::newRow("missing member and text") << "[{a:1}]"
                                                 << "({zz:{text:'x'}})"
                                                 << "";

        // Holds readable amounts in several forms, a dash, an empty text and a null; the last
        // three are not numbers.
        const QString amounts = "[{a:'1000'},{a:'1,500 \u20ab'},{a:999},{a:'-'},{a:''},{a:null},{a:'2,000'}]";
        QTest::newRow("gte") << amounts << "({a:{numMode:'gte', numMin:'1,000'}})"
                             << "0,1,6";
        // "lte" takes its bound from numMax, so numMin is ignored here. Without a bound every
        // readable number passes, but rows that are not numbers still drop out.
        QTest::newRow("lte with only min set") << amounts << "({a:{numMode:'lte', numMin:'1,000'}})"
                                               << "0,1,2,6";
        // "eq" reads its value from numMin; "1,500 ₫" equals 1500 once parsed.
        QTest::newRow("eq") << amounts << "({a:{numMode:'eq', numMin:'1500'}})"
                            << "1";
        QTest::newRow("range inclusive") << amounts << "({a:{numMode:'range', numMin:'999', numMax:'1500'}})"
                                         << "0,1,2";
        QTest::newRow("range upper only") << amounts << "({a:{numMode:'range', numMin:'', numMax:'1000'}})"
                                          << "0,2";
        // A bound that cannot be read is treated as not set, yet the condition still asks for a
        // number.
        QTest::newRow("unreadable bound") << amounts << "({a:{numMode:'gte', numMin:'abc'}})"
                                          << "0,1,2,6";
        // Mode "all" turns the condition off in spite of the bound, so rows without a number stay.
        QTest::newRow("all is no condition") << amounts << "({a:{numMode:'all', numMin:'5000'}})"
                                             << "0,1,2,3,4,5,6";

        const QString days =
            "[{d:'2024-05-31T23:59:00'},{d:'31/05/2024'},{d:'2024-06-01'},{d:'2024-03-01'},{d:'soon'},{d:''}]";
        // Cells are reduced to their day, so 23:59 on the last day is still inside.
        QTest::newRow("to keeps its last day") << days << "({d:{dateMode:'to', dateTo:'2024-05-31'}})"
                                               << "0,1,3";
        QTest::newRow("from") << days << "({d:{dateMode:'from', dateFrom:'2024-05-31'}})"
                              << "0,1,2";
        // The bound rolls over as a cell does: 30 February 2024 is 1 March, the day of row 3.
        QTest::newRow("exact overflowing day") << days << "({d:{dateMode:'exact', dateFrom:'2024-02-30'}})"
                                               << "3";
        QTest::newRow("range") << days << "({d:{dateMode:'range', dateFrom:'2024-04-01', dateTo:'2024-05-31'}})"
                               << "0,1";
        // As with numbers: the bound is dropped, and the rows that hold no day stay out.
        QTest::newRow("unreadable from keeps days") << days << "({d:{dateMode:'from', dateFrom:'later'}})"
                                                    << "0,1,2,3";
        // A month alone as a bound is its first day, so 31 May is out and 1 June is in.
        QTest::newRow("year-month bound") << days << "({d:{dateMode:'from', dateFrom:'2024-06'}})"
                                          << "2";

        // Row 0 fails on the amount and row 1 on the status; a row has to meet every condition.
        QTest::newRow("conditions combine") << "[{s:'ACTIVE', a:'5'},{s:'LOCKED', a:'50'},{s:'ACTIVE', a:'500'}]"
                                            << "({s:{selectedValues:['ACTIVE']}, a:{numMode:'gte', numMin:'10'}})"
                                            << "2";
        // This is what a filter box holds before the user enters anything: all its fields are
        // present, and none may count as a condition.
        QTest::newRow("all nine fields, nothing set")
            << "[{a:'x'},{a:'y'}]"
            << "({a:{textMode:'contains', text:'', numMode:'all', numMin:'', numMax:'', dateMode:'all', dateFrom:'', "
               "dateTo:'', selectedValues:null}})"
            << "0,1";
    }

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
        const QString codes = "[{k:'a10'},{k:'a9'},{k:'A2'}]";
        // Digits are compared as numbers and letters in any case: 2, 9, 10. Plain text order would
        // put a10 before a9.
        QTest::newRow("digit runs by value") << codes << "[]"
                                             << "k"
                                             << "asc"
                                             << "2,1,0";
        QTest::newRow("descending") << codes << "[]"
                                    << "k"
                                    << "desc"
                                    << "0,1,2";
        QTest::newRow("no direction") << codes << "[]"
                                      << "k"
                                      << ""
                                      << "0,1,2";
        // A direction other than "asc" or "desc" leaves the list in its own order, just as an
        // empty one does.
        QTest::newRow("unknown direction") << codes << "[]"
                                           << "k"
                                           << "up"
                                           << "0,1,2";

        // Vietnamese: tones are ignored, ă/â/đ are letters of their own.
        const QString names = "[{n:'\u0110\u00e0o'},{n:'D\u01b0\u01a1ng'},{n:'\u00c1nh'},{n:'anh'},{n:'\u0102n'},{n:'"
                              "B\u00ecnh'},{n:''},{n:'\u00e2m'}]";
        // The empty name comes first. "Ánh" and "anh" are equal and keep list order, "Ăn" and "âm"
        // follow as separate letters, then B, D and Đ.
        QTest::newRow("vietnamese names") << names << "[{key:'n'}]"
                                          << "n"
                                          << "asc"
                                          << "6,2,3,4,7,5,1,0";
        // Not the exact reverse of the row above: the equal pair 2 and 3 stays in list order in
        // both directions.
        QTest::newRow("vietnamese names desc") << names << "[{key:'n'}]"
                                               << "n"
                                               << "desc"
                                               << "0,1,5,7,4,2,3,6";

        const QString amounts = "[{amount:'1,000'},{amount:'abc'},{amount:999},{amount:null},{amount:'25'}]";
        // 25, 999, 1,000, then the rows that hold no number, in list order.
        QTest::newRow("numbers asc, unreadable last") << amounts << "[{key:'amount'}]"
                                                      << "amount"
                                                      << "asc"
                                                      << "4,2,0,1,3";
        // The readable numbers turn round, but the unreadable rows stay at the end.
        QTest::newRow("numbers desc, unreadable last") << amounts << "[{key:'amount'}]"
                                                       << "amount"
                                                       << "desc"
                                                       << "0,2,4,1,3";
        // As text the null is empty and comes first, and "abc" comes after the digits. The row
        // below gives the same order when there is no column to tell the type.
        QTest::newRow("declared text sorts as text") << amounts << "[{key:'amount', type:'text'}]"
                                                     << "amount"
                                                     << "asc"
                                                     << "3,0,4,2,1";
        QTest::newRow("no column: text") << amounts << "[]"
                                         << "amount"
                                         << "asc"
                                         << "3,0,4,2,1";

        const QString days =
            "[{shipDate:'2024-06-01'},{shipDate:'31/05/2024'},{shipDate:'x'},{shipDate:'2023-12-31T10:00'}]";
        // Both ways of writing a day are compared by the day itself; the unreadable "x" comes last
        // here and also when the order is descending.
        QTest::newRow("dates asc") << days << "[{key:'shipDate'}]"
                                   << "shipDate"
                                   << "asc"
                                   << "3,1,0,2";
        QTest::newRow("dates desc") << days << "[{key:'shipDate'}]"
                                    << "shipDate"
                                    << "desc"
                                    << "0,1,3,2";

        // The first three in the result differ by case or tone only, so they count as equal and
        // keep their list order.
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

    // The comparison has its own Vietnamese rules and must not follow the default locale. Each
    // locale would otherwise order accented letters its own way, and lists would differ between
    // computers.
    void sortIgnoresProcessLocale()
    {
        const QLocale before;
        for (QLocale l : {QLocale(QLocale::English), QLocale(QLocale::German), QLocale(QLocale::Japanese)}) {
            QLocale::setDefault(l);
            QVERIFY(cellvalue::compare("A2", "a9") < 0);
            QVERIFY(cellvalue::compare("a9", "a10") < 0);
            QVERIFY(cellvalue::compare("Dương", "Đào") < 0);
            // Exactly 0, not merely close: the stable sort relies on such names being equal.
            QCOMPARE(cellvalue::compare("Ánh", "anh"), 0);
        }
        QLocale::setDefault(before);
    }

    // Lists of rows a view hands its table: a part of a list, reordered,
    // with a row twice, grown, or equal-looking copies. Each is a list of
    // its own; the criteria run over whatever it holds.
    void subLists_data()
    {
        // "list" is a script expression over the "base" array that subLists() defines, "sort" is
        // the key and direction joined by a comma, and "expected" counts positions in the new
        // list, not in base.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("filters");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QString>("expected");
        QTest::newRow("sub-list sorted by a number column") << "[base[4], base[0], base[2]]"
                                                            << "{}"
                                                            << "v,asc"
                                                            << "{}"
                                                            << "2,1,0";
        // The column filter leaves values 3, 10 and 20; the search, trimmed and folded, then drops
        // the last name.
        QTest::newRow("sub-list, search and column filter") << "[base[3], base[1], base[0], base[4]]"
                                                            << "{v:{numMode:'gte', numMin:'3'}}"
                                                            << ","
                                                            << "{searchText:' ĐÀ', searchKeys:['n']}"
                                                            << "0,1";
        QTest::newRow("search ignores accents") << "base.slice(1)"
                                                << "{}"
                                                << ","
                                                << "{searchText:'da', searchKeys:['n']}"
                                                << "0,2";
        // The same object stands at positions 0 and 2. Both show, so rows are told apart by
        // position and not by identity.
        QTest::newRow("chip over a reordered list with a row twice") << "[base[4], base[1], base[4], base[0]]"
                                                                     << "{}"
                                                                     << ","
                                                                     << "{chipKey:'s', chipValue:'A'}"
                                                                     << "0,2,3";
        QTest::newRow("Vietnamese text order on a sub-list") << "[base[2], base[1], base[0], base[3]]"
                                                             << "{}"
                                                             << "n,asc"
                                                             << "{}"
                                                             << "0,3,1,2";
        QTest::newRow("empty list") << "[]"
                                    << "{}"
                                    << "n,asc"
                                    << "{}"
                                    << "";
        // The new name has the value 0 and comes first, although it is last in the list.
        QTest::newRow("superset with a new row") << "base.concat([{n:'Ánh', v:'0', s:'A'}])"
                                                 << "{}"
                                                 << "v,asc"
                                                 << "{}"
                                                 << "5,2,0,3,1,4";
        // The copies hold the same values but are other objects, so nothing remembered about the
        // earlier ones may be carried over.
        QTest::newRow("equal-looking copies") << "base.map(function(r){ return Object.assign({}, r); })"
                                              << "{}"
                                              << "v,desc"
                                              << "{}"
                                              << "4,1,3,0,2";
        QTest::newRow("a row that is not an object") << "[base[0], 'x']"
                                                     << "{}"
                                                     << ","
                                                     << "{}"
                                                     << "0,1";
        // The array is the very object the model already holds, with one more row. The model has
        // to look at its contents again and not stop at the identity.
        QTest::newRow("the same list, grown in place") << "(base.push({n:'Ánh', v:'0', s:'B'}), base)"
                                                       << "{}"
                                                       << ","
                                                       << "{chipKey:'s', chipValue:'B'}"
                                                       << "1,3,5";
        // A chip over interleaved values changes the rows in more runs than
        // go one by one: the whole list changes at once, in and out.
        QStringList everyFourth;
        // The letter B stands at index 2 of each group of four, so it falls on 2, 6 and so on up
        // to 198: 50 rows. Counting down gives the descending order of the values.
        for (int i = 198; i >= 0; i -= 4)
            everyFourth.append(QString::number(i));
        QTest::newRow("chip over interleaved values, sorted")
            << "Array.from({length: 200}, (x, i) => ({n: 'r' + i, v: '' + i, s: 'AABA'[i % 4]}))"
            << "{}"
            << "v,desc"
            << "{chipKey:'s', chipValue:'B'}" << everyFourth.join(u',');
    }

    // First shows the base list under a filter and a sort, then switches the list and the
    // criteria. What was worked out for the first list must not show in the second.
    void subLists()
    {
        QFETCH(QString, list);
        QFETCH(QString, filters);
        QFETCH(QString, sort);
        QFETCH(QString, criteria);
        QFETCH(QString, expected);
        // n: a name, v: a number as text, s: a chip value. The base list is
        // shown first, as a view's full list is.
        eval("var base = [{n:'Hà Nội', v:'2', s:'A'}, {n:'Đà Nẵng', v:'10', s:'B'}, {n:'An Giang', v:'1', s:'A'},"
             " {n:'đà lạt', v:'3', s:'B'}, {n:'Bà Rịa', v:'20', s:'A'}];");
        auto *model = new RecordListModel;
        m_js->newQObject(model);
        RecordFilterProxy proxy;
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        proxy.setSource(model);
        // Only "v" is declared, as a number; "n" has no column and is sorted as text.
        proxy.setColumns({QVariantMap{{"key", "v"}, {"type", "number"}}});
        model->setList(eval("base"));
        proxy.setColumnFilters(eval("({n: {text: 'a'}})").toVariant().toMap());
        proxy.setSortKey("n");
        proxy.setSortDir("asc");
        // Column filters heed accents, so just "An Giang" and "Bà Rịa", which have an unmarked
        // "a", are left.
        QCOMPARE(proxy.count(), 2); // the names with a plain "a"

        const QStringList sortParts = sort.split(QLatin1Char(','));
        const QVariantMap c = eval(QStringLiteral("(%1)").arg(criteria)).toVariant().toMap();
        // The new list arrives while the old filter and sort still apply, as in a view whose list
        // changes first. The tester follows the proxy through that state too.
        model->setList(eval(list));
        proxy.setColumnFilters(eval(QStringLiteral("(%1)").arg(filters)).toVariant().toMap());
        proxy.setSortKey(sortParts.at(0));
        proxy.setSortDir(sortParts.at(1));
        proxy.setSearchKeys(c.value("searchKeys").toStringList());
        proxy.setSearchText(c.value("searchText").toString());
        proxy.setChipKey(c.value("chipKey").toString());
        proxy.setChipValue(c.value("chipValue").toString());
        QCOMPARE(joined(proxy.sourceRows()), expected);
        // No criteria: every row of the list, in order.
        proxy.setColumnFilters({});
        proxy.setSortDir("");
        proxy.setSearchText("");
        proxy.setChipValue("");
        QCOMPARE(proxy.count(), model->count());
        // Deletes the model while the proxy still exists, so the proxy also has to cope with
        // losing its source.
        delete model;
    }

    // The expected text lists each value with its count, parted by bars, in the order in which a
    // filter box would offer them.
    void distinctValues_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("expected");
        // Null, missing and empty cells are one value, counted three times and listed first. "a"
        // comes before "B" because case is ignored.
        QTest::newRow("empty cells are one value") << "[{s:'B'},{s:null},{},{s:''},{s:'a'},{s:'B'}]"
                                                   << "s"
                                                   << "text"
                                                   << "=3|a=1|B=2";
        // Values are grouped by their text, so the number 1 and the text '1' count together.
        QTest::newRow("number and its text are one value") << "[{n:1},{n:'1'},{n:2}]"
                                                           << "n"
                                                           << "text"
                                                           << "1=2|2=1";
        // Ordered by value, while each entry keeps the text that its cell shows.
        QTest::newRow("numbers by value") << "[{n:'1,000'},{n:'999'},{n:'25'}]"
                                          << "n"
                                          << "number"
                                          << "25=1|999=1|1,000=1";
        QTest::newRow("dates by day") << "[{d:'2024-03-02'},{d:'01/03/2024'},{d:'2024-02-28'}]"
                                      << "d"
                                      << "date"
                                      << "2024-02-28=1|01/03/2024=1|2024-03-02=1";
        // A text that is no number must not upset the order of the others: 999 still comes before
        // 1,000.
        QTest::newRow("mixed number column does not fail") << "[{n:'5x'},{n:'999'},{n:'1,000'},{n:''}]"
                                                           << "n"
                                                           << "number"
                                                           << "=1|5x=1|999=1|1,000=1";
        QTest::newRow("text digit runs") << "[{k:'a10'},{k:'a9'},{k:'A2'}]"
                                         << "k"
                                         << "enum"
                                         << "A2=1|a9=1|a10=1";
    }

    void distinctValues()
    {
        QFETCH(QString, rows);
        QFETCH(QString, key);
        QFETCH(QString, type);
        QFETCH(QString, expected);
        RecordListModel *model = listOf(rows);
        // A script array of objects with "value" and "count"; it is flattened below so that order,
        // texts and counts are compared in one go.
        const QJSValue values = model->distinctValues(key, type);
        QStringList got;
        for (int i = 0, n = values.property(QStringLiteral("length")).toInt(); i < n; ++i)
            got.append(values.property(quint32(i)).property(QStringLiteral("value")).toString() + u'='
                       + values.property(quint32(i)).property(QStringLiteral("count")).toString());
        QCOMPARE(got.join(u'|'), expected);
    }
};

QTEST_MAIN(TstRecordModels)
#include "tst_record_models.moc"
