// Keyed rows under the item-model tester: every replace leaves the model
// equal to the array given, and every change of the row count is told, also
// one a later step of the same replace undoes (two lines replaced by two
// other lines: a card made between the steps must hear the final count).
#include "models/keyed_row_model.h"

#include <QAbstractItemModelTester>
#include <QJSEngine>
#include <QTest>

#include <vector>

class TestKeyedRowModel : public QObject
{
    Q_OBJECT

    QJSValue rowsOf(QJSEngine &engine, const QStringList &keys)
    {
        QJSValue out = engine.newArray(uint(keys.size()));
        for (int i = 0; i < keys.size(); ++i) {
            QJSValue row = engine.newObject();
            row.setProperty(QStringLiteral("lineKey"), keys.at(i));
            row.setProperty(QStringLiteral("amount"), keys.at(i) + QStringLiteral("-amount"));
            out.setProperty(quint32(i), row);
        }
        return out;
    }

private slots:
    void replaceTellsEveryChange_data()
    {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        const auto list = [](const char *keys) {
            return QString::fromLatin1(keys).split(QLatin1Char(','), Qt::SkipEmptyParts);
        };
        QTest::newRow("two lines for two other lines") << list("a,b") << list("c,d");
        QTest::newRow("one line for one other") << list("a") << list("b");
        QTest::newRow("same keys, reordered") << list("a,b,c") << list("c,a,b");
        QTest::newRow("one kept, one new") << list("a,b") << list("b,c");
        QTest::newRow("grows") << list("a") << list("a,b,c");
        QTest::newRow("shrinks") << list("a,b,c") << list("b");
        QTest::newRow("to none") << list("a,b") << list("");
        QTest::newRow("keys given twice") << list("a,a,b") << list("b,a,a");
    }

    void replaceTellsEveryChange()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QJSEngine engine;
        vesk::KeyedRowModel model;
        model.setKeyRole(QStringLiteral("lineKey"));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        // What each shown row last read of `count`: read when the row is
        // made, read again on every countChanged (as a binding does).
        std::vector<int> seen;
        connect(&model, &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex &, int from, int to) {
            seen.insert(seen.begin() + from, size_t(to - from + 1), model.count());
        });
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
                [&](const QModelIndex &, int from, int to) { seen.erase(seen.begin() + from, seen.begin() + to + 1); });
        connect(&model, &QAbstractItemModel::modelReset, this,
                [&]() { seen.assign(size_t(model.count()), model.count()); });
        connect(&model, &vesk::KeyedRowModel::countChanged, this,
                [&]() { std::fill(seen.begin(), seen.end(), model.count()); });

        for (const QStringList &keys : {first, second}) {
            model.replace(rowsOf(engine, keys));
            QCOMPARE(model.count(), keys.size());
            QCOMPARE(model.rowCount(), keys.size());
            for (int i = 0; i < keys.size(); ++i) {
                QCOMPARE(model.get(i).property(QStringLiteral("lineKey")).toString(), keys.at(i));
                QCOMPARE(seen.at(size_t(i)), int(keys.size()));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestKeyedRowModel)
#include "tst_keyed_row_model.moc"
