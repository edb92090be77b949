/*
 * Runs MoneyText::readAmount over a shared JSON table, reading each text first as dong and then
 * with the default mode. The data function turns each JSON object into one row, and Qt Test calls
 * the test function once per row. The expected refusal, empty for a readable text, decides how the
 * returned value is checked.
 */
#include "models/money_text.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <cmath>

using vesk::MoneyText;

// The money reader against the case table the script side runs too
// (tests/data/money_cases.json): what reads, what is refused and why.
class TestMoneyText : public QObject
{
    Q_OBJECT

private slots:
    void sharedCases_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("dongRefusal");
        QFile file(QStringLiteral(VESK_SHARED_TEST_DATA "/money_cases.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray cases = QJsonDocument::fromJson(file.readAll()).array();
        // Unparsable JSON yields an empty array, so the size check stops a broken table from
        // passing as no cases.
        QVERIFY(cases.size() > 10);
        for (const QJsonValue &v : cases) {
            const QJsonObject c = v.toObject();
            // A case without dongRefusal expects the same refusal in both modes; an explicit empty
            // string means the dong reading accepts the text.
            QTest::newRow(qPrintable(c.value(QStringLiteral("tag")).toString()))
                << c.value(QStringLiteral("text")).toString() << c.value(QStringLiteral("value"))
                << c.value(QStringLiteral("refusal")).toString()
                << c.value(QStringLiteral("dongRefusal")).toString(c.value(QStringLiteral("refusal")).toString());
        }
    }

    void sharedCases()
    {
        QFETCH(QString, text);
        QFETCH(QJsonValue, value);
        QFETCH(QString, refusal);
        QFETCH(QString, dongRefusal);
        // Read as dong: no fraction, anything else as above.
        const QVariantMap dong = MoneyText().readAmount(text, true);
        QCOMPARE(dong.value(QStringLiteral("refusal")).toString(), dongRefusal);
        if (dongRefusal.isEmpty())
            QCOMPARE(dong.value(QStringLiteral("value")).toDouble(), value.toDouble());
        const QVariantMap r = MoneyText().readAmount(text);
        QCOMPARE(r.value(QStringLiteral("refusal")).toString(), refusal);
        QCOMPARE(r.value(QStringLiteral("ok")).toBool(), refusal.isEmpty());
        // A refused text must carry NaN, except tooLarge, whose value is left unchecked.
        if (refusal.isEmpty())
            QCOMPARE(r.value(QStringLiteral("value")).toDouble(), value.toDouble());
        else if (refusal != QLatin1String("tooLarge"))
            QVERIFY(std::isnan(r.value(QStringLiteral("value")).toDouble()));
    }
};

QTEST_GUILESS_MAIN(TestMoneyText)
#include "tst_money_text.moc"
