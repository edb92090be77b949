#include "models/record_filter_proxy.h"
#include "models/record_list_model.h"

#include <QAbstractItemModelTester>
#include <QJSEngine>
#include <QtTest>

using vesk::RecordFilterProxy;
using vesk::RecordListModel;

namespace {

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

QVariantList orders()
{
    return {order("a", "DH-001", "PENDING", QString::fromUtf8("Công ty Đà Nẵng"), 1500000, "2024-05-02T08:00:00Z"),
            order("b", "DH-002", "COMPLETED", "Vinamilk", 200000, "2024-05-01"),
            order("c", "DH-003", "COMPLETED", QString::fromUtf8("CÔNG TY ĐÀ NẴNG"), 50000.5, "2024-04-30"),
            order("d", "", "", QString::fromUtf8("Hải Phòng"), 900000, "")};
}

QList<int> shown(const RecordFilterProxy &p)
{
    return p.sourceRows();
}

} // namespace

class TstRecordModels : public QObject
{
    Q_OBJECT

private slots:
    // The rows a rule makes, once per list, and what the model answers.
    void orderRows()
    {
        RecordListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRule("orders");
        model.setRecords(orders());
        QCOMPARE(model.count(), 4);
        const QVariantMap first = model.rowMap(0);
        QCOMPARE(first.value("orderNo").toString(), QString("DH-001"));
        QCOMPARE(first.value("orderDate").toString(), QString("2024-05-02"));
        QCOMPARE(first.value("sellingText").toString(), QString::fromUtf8("1,500,000 ₫"));
        QCOMPARE(first.value("profitText").toString(), QString::fromUtf8("1,499,000 ₫"));
        QCOMPARE(model.rowMap(2).value("sellingText").toString(), QString::fromUtf8("50,000.50 ₫"));
        const QVariantMap last = model.rowMap(3);
        QCOMPARE(last.value("orderNo").toString(), QString("SWO1003"));
        QCOMPARE(last.value("status").toString(), QString("PENDING"));
        QCOMPARE(last.value("truckPlate").toString(), QString::fromUtf8("Chưa phân công"));
        QVERIFY(!first.contains("_search"));
        QCOMPARE(model.indexOfId("c"), 2);
        QCOMPARE(model.indexOfText({"orderNo", "orderCode"}, " dh-002 "), 1);
        QCOMPARE(model.data(model.index(1), RecordListModel::SourceIndexRole).toInt(), 1);

        // A new list replaces the rows; the same list again changes nothing.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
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
        QTest::newRow("marks matter") << "da nang" << false << "" << none << ""
                                      << "" << QList<int>{};
        QTest::newRow("marks folded") << "da nang" << true << "" << none << ""
                                      << "" << QList<int>{0, 2};
        QTest::newRow("chip on the record's own status") << "" << false << "COMPLETED" << none << ""
                                                         << "" << QList<int>{1, 2};
        QTest::newRow("number filter") << "" << false << ""
                                       << QVariantMap{{"sellingText",
                                                       QVariantMap{{"numMode", "gte"}, {"numMin", "200,000"}}}}
                                       << ""
                                       << "" << QList<int>{0, 1, 3};
        QTest::newRow("date filter") << "" << false << ""
                                     << QVariantMap{{"orderDate",
                                                     QVariantMap{{"dateMode", "to"}, {"dateTo", "01/05/2024"}}}}
                                     << ""
                                     << "" << QList<int>{1, 2};
        QTest::newRow("values filter") << "" << false << ""
                                       << QVariantMap{{"status",
                                                       QVariantMap{{"selectedValues", QVariantList{"PENDING"}}}}}
                                       << ""
                                       << "" << QList<int>{0, 3};
        QTest::newRow("text filter, startsWith")
            << "" << false << ""
            << QVariantMap{{"customerName", QVariantMap{{"text", "công"}, {"textMode", "startsWith"}}}} << ""
            << "" << QList<int>{0, 2};
        QTest::newRow("sort by money, descending") << "" << false << "" << none << "sellingText"
                                                   << "desc" << QList<int>{0, 3, 1, 2};
        QTest::newRow("sort by text, ascending, equal rows in list order")
            << "" << false << "" << none << "customerName"
            << "asc" << QList<int>{0, 2, 3, 1};
        QTest::newRow("sort by day, unreadable last") << "" << false << "" << none << "orderDate"
                                                      << "asc" << QList<int>{2, 1, 0, 3};
    }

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
        RecordFilterProxy proxy;
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        proxy.setSource(&model);
        proxy.setColumns({QVariantMap{{"key", "customerName"}}, QVariantMap{{"key", "sellingText"}},
                          QVariantMap{{"key", "orderDate"}}});
        model.setRecords(orders());
        proxy.setSearchKeys({"_search"});
        proxy.setChipKey("_status");
        proxy.setFoldAccents(fold);
        proxy.setSearchText(search);
        proxy.setChipValue(chip);
        proxy.setColumnFilters(filters);
        proxy.setSortKey(sortKey);
        proxy.setSortDir(sortDir);
        QCOMPARE(shown(proxy), expected);
        QCOMPARE(proxy.count(), expected.size());

        // A new reply keeps the criteria; clearing them shows every row.
        model.setRecords(orders());
        QCOMPARE(shown(proxy), expected);
        proxy.setSearchText("");
        proxy.setChipValue("");
        proxy.setColumnFilters({});
        proxy.setSortDir("");
        QCOMPARE(shown(proxy), (QList<int>{0, 1, 2, 3}));
    }

    // The debts rule: money texts, the partner's fallbacks, the account
    // labels, the numbers a row carries as numbers.
    void debtRows_data()
    {
        QTest::addColumn<QVariantMap>("debt");
        QTest::addColumn<QVariantMap>("row");
        const QString fallback = QString::fromUtf8("Khách hàng / Đối tác");
        const QString payable = QString::fromUtf8("Nhà xe / NCC (331)");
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
        QCOMPARE(made.keys(), row.keys());
        for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
            if (it.value().metaType().id() == QMetaType::Double)
                QCOMPARE(made.value(it.key()).toDouble(), it.value().toDouble());
            else
                QCOMPARE(made.value(it.key()), it.value());
        }
    }

    // The fares rule: the record as it is, its activity (only false is
    // inactive), group and local name as texts; the view's criteria and the
    // running numbers on the proxy, which the table's own filters and sort
    // leave alone.
    void fareRowsAndNumbers()
    {
        RecordListModel model;
        RecordFilterProxy proxy;
        QAbstractItemModelTester modelTester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRule("fares");
        proxy.setSource(&model);
        proxy.setNumberKey("no");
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

        const auto numbers = [&proxy]() {
            QStringList out;
            for (int p = 0; p < proxy.rowCount(); ++p)
                out << proxy.data(proxy.index(p, 0), RecordListModel::RowRole).toMap().value("no").toString();
            return out;
        };
        QCOMPARE(numbers(), (QStringList{"1", "2", "3", "4"}));
        proxy.setChipKey("activityLabel");
        proxy.setChipValue("Active");
        QCOMPARE(shown(proxy), (QList<int>{0, 2, 3}));
        QCOMPARE(numbers(), (QStringList{"1", "2", "3"}));
        QCOMPARE(proxy.recordSourceRow(1), 2);
        QCOMPARE(proxy.recordSourceRow(3), -1);
        // The table's column filter and sort: rows keep their numbers.
        QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
        proxy.setColumnFilters({{"code", QVariantMap{{"text", "c"}}}});
        QCOMPARE(shown(proxy), (QList<int>{2, 3}));
        QCOMPARE(numbers(), (QStringList{"2", "3"}));
        QVERIFY(changed.count() > 0);
        proxy.setSortKey("code");
        proxy.setSortDir("asc");
        QCOMPARE(shown(proxy), (QList<int>{3, 2}));
        QCOMPARE(numbers(), (QStringList{"3", "2"}));
        QCOMPARE(proxy.recordSourceRow(0), 2);
        // The view's own search renumbers.
        proxy.setColumnFilters({});
        proxy.setSearchKeys({"name"});
        proxy.setSearchText("Term");
        QCOMPARE(shown(proxy), (QList<int>{2}));
        QCOMPARE(numbers(), (QStringList{"1"}));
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
        model.setRecords({});
        QCOMPARE(model.count(), 2);
        QCOMPARE(changed.count(), 0);
        model.setRecords({QVariantMap{{"id", "c"}}});
        QCOMPARE(model.count(), 1);
        model.clear();
        QCOMPARE(model.count(), 0);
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
        const QString split = QString::fromUtf8(
            "Tạm ứng "
            "\n[SPLIT_ACC]:[{\"creditCode\":\"11111\",\"debitCode\":\"6427\",\"memo\":1},{\"debitCode\":\"64279\","
            "\"debitName\":\"Khác\",\"creditCode\":\"11111\",\"creditName\":\"\",\"amount\":\"5\"}]");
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
        QCOMPARE(model->count(), 4);
        QVariantMap row = model->rowMap(0);
        QCOMPARE(row.value("id").toString(), QString("7"));
        QCOMPARE(row.value("typeName").toString(), QString::fromUtf8("Phiếu Thu"));
        QCOMPARE(row.value("amount").toString(), QString("1,500,000.50"));
        QCOMPARE(row.value("amountNum").toDouble(), 1500000.5);
        QCOMPARE(row.value("date").toString(), QString("2026-11-03"));
        QCOMPARE(row.value("partnerCode").toString(), QString("VNM"));
        QCOMPARE(row.value("customerId").toString(), QString("c1"));
        QCOMPARE(row.value("debitAccountName").toString(), QString());
        QCOMPARE(row.value("exchangeRate").toString(), QString("1"));
        row = model->rowMap(1);
        QCOMPARE(row.value("type").toString(), QString("PAYMENT"));
        QCOMPARE(row.value("foreignAmountNum").toDouble(), 100.0);
        QCOMPARE(row.value("desc").toString(), QString::fromUtf8("Tạm ứng"));
        QCOMPARE(row.value("partner").toString(), QString::fromUtf8("Nhà xe"));
        QCOMPARE(model->rowMap(2).value("amountNum").toDouble(), 0.0);
        QCOMPARE(model->rowAt(2).property("accountingLines").property(0).property("debitName").toString(),
                 QString("A \"B\" \\ C\nD\t"));
        QCOMPARE(model->rowMap(3).value("currencyCode").toString(), QString("VND"));

        // The stored lines in script: the form's member order, extra members kept.
        QJSValue stringify = js.globalObject().property("JSON").property("stringify");
        QCOMPARE(stringify.call({model->rowAt(1).property("accountingLines")}).toString(),
                 QString::fromUtf8(
                     "[{\"debitCode\":\"6427\",\"creditCode\":\"11111\",\"memo\":1},{\"debitCode\":\"64279\","
                     "\"debitName\":\"Khác\",\"creditCode\":\"11111\",\"creditName\":\"\",\"amount\":\"5\"}]"));

        // The chart comes: names filled, rows made again; English type names.
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        const QVariantMap chart{{"11111", QString::fromUtf8("Tiền mặt")}, {"6427", QString::fromUtf8("Dịch vụ")}};
        model->setContext({{"isEn", true}, {"accounts", chart}});
        QCOMPARE(resets.count(), 1);
        QCOMPARE(model->rowMap(0).value("debitAccountName").toString(), QString::fromUtf8("Tiền mặt"));
        QCOMPARE(model->rowMap(0).value("typeName").toString(), QString("Receipt"));
        QCOMPARE(stringify.call({model->rowAt(1).property("accountingLines")}).toString(),
                 QString::fromUtf8("[{\"debitCode\":\"6427\",\"debitName\":\"Dịch vụ\",\"creditCode\":\"11111\","
                                   "\"creditName\":\"Tiền mặt\",\"memo\":1},{\"debitCode\":\"64279\",\"debitName\":"
                                   "\"Khác\",\"creditCode\":\"11111\",\"creditName\":\"Tiền mặt\",\"amount\":\"5\"}]"));
        model->setContext({{"isEn", true}, {"accounts", chart}});
        QCOMPARE(resets.count(), 1);

        // The cash book's window by the date's text, and the sums in it.
        RecordFilterProxy book;
        QAbstractItemModelTester bookTester(&book, QAbstractItemModelTester::FailureReportingMode::QtTest);
        book.setSource(model);
        const auto window = [&](const QString &from, const QString &to) {
            book.setViewFilters({{"date", QVariantMap{{"textFrom", from}, {"textTo", to}}}});
            return shown(book);
        };
        QCOMPARE(window("", ""), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(window("", "2026-11"), (QList<int>{2, 3})); // undated rows are in
        QCOMPARE(window("2026-12", ""), (QList<int>{1}));
        QCOMPARE(window("2026-11-01", "2026-11-30"), (QList<int>{0}));
        QCOMPARE(window("2026-12-02", "2026-11-01"), (QList<int>{}));
        window("", "");
        const QVariantMap received = book.sums("amountNum", "debitAccountCode");
        QCOMPARE(received.value("11111").toDouble(), 1500000.5);
        QCOMPARE(received.value("11211").toDouble(), 2500.0);
        QCOMPARE(book.sums("amountNum", "creditAccountCode").value("11111").toDouble(), 2500.0);
        window("2026-12", "");
        QVERIFY(!book.sums("amountNum", "debitAccountCode").contains("11111"));
    }

    // Role cards: the description, else the short one the built-in roles carry.
    void roleRows()
    {
        RecordListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRule("roles");
        model.setRecords({QVariantMap{{"code", "ADMIN"}, {"name", "A"}, {"description", ""}, {"desc", "d"}},
                          QVariantMap{{"code", "X"}, {"description", "x"}, {"desc", "d"}}, QVariantMap{}});
        QCOMPARE(model.rowMap(0).value("description").toString(), QString("d"));
        QCOMPARE(model.rowMap(1).value("description").toString(), QString("x"));
        QCOMPARE(model.rowMap(2).value("description").toString(), QString());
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
        const QJSValue all = js.evaluate(
            QStringLiteral("Array.from({ length: 10 }, (v, i) => ({ id: i + 1, name: 'r' + i, hot: i % 3 === 0 }))"));
        model->setList(all);
        QCOMPARE(model->count(), 10);
        QVERIFY(model->recordAt(4).strictlyEquals(all.property(4)));
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        const QJSValue hot = js.evaluate(QStringLiteral("(function (a) { return a.filter(r => r.hot) })")).call({all});
        model->setList(hot);
        QCOMPARE(model->count(), 4);
        QCOMPARE(resets.count(), 0);
        QVERIFY(removed.count() > 0);
        QCOMPARE(model->rowMap(1).value("name").toString(), QString("r3"));
        QCOMPARE(proxy.count(), 4);
        model->setList(all);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(model->count(), 10);
    }
};

QTEST_MAIN(TstRecordModels)
#include "tst_record_models.moc"
