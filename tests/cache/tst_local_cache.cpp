/*
 * Exercises the cache through its public calls on a real SQLite file, and looks at the table
 * directly where the calls cannot show whether a row exists. One LocalCache object in m_cache
 * serves the run; init() empties it before each test and data row. insertRaw() and rowCount()
 * borrow that object's connection by name, so they need it alive and open. Opening and closing
 * follow the object's lifetime, which is why two tests destroy and rebuild it. The last test
 * leaves m_cache null, so a test added after it would crash in init().
 */
#include "storage/local_cache.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QDir>
#include <QJSEngine>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <memory>

class TestLocalCache : public QObject
{
    Q_OBJECT

private:
    // Call reset() before make_unique when reopening: a plain assignment would build the new cache
    // while the old one still exists.
    std::unique_ptr<LocalCache> m_cache;

    // Writes a row straight into the table, bypassing the class, to set up
    // expired entries.
    static void insertRaw(const QString &key, const QString &value, qint64 expiresAt)
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("VeskLocalCacheConnection"));
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT OR REPLACE INTO app_cache (key, value, expires_at) VALUES (?, ?, ?)"));
        q.addBindValue(key);
        q.addBindValue(value);
        q.addBindValue(expiresAt);
        // QVERIFY returns from this helper only; the calling test is marked failed but runs on.
        QVERIFY(q.exec());
    }

    static int rowCount(const QString &key)
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("VeskLocalCacheConnection")));
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM app_cache WHERE key = ?"));
        q.addBindValue(key);
        q.exec();
        q.next();
        return q.value(0).toInt();
    }

private slots:
    void initTestCase()
    {
        // Both names are part of the folder path, so they must be set before databaseFilePath() is
        // first asked.
        QCoreApplication::setOrganizationName(QStringLiteral("VeskVaroravud"));
        QCoreApplication::setApplicationName(QStringLiteral("Vesk Varoravud ERP"));
        // Removing the file of an earlier run makes the constructor create it anew, with the
        // permissions tested below.
        QFile::remove(LocalCache::databaseFilePath());
        m_cache = std::make_unique<LocalCache>();
        QCOMPARE(LocalCache::instance(), m_cache.get());
        QVERIFY(m_cache->initDatabase()); // second call: already open
    }

    void init() { m_cache->clear(); }

    void fileAndFolderAreOwnerOnly()
    {
        const QFileInfo file(LocalCache::databaseFilePath());
        QVERIFY(file.exists());
        // Qt may report the current user's rights beside the owner's, so the User bits are masked
        // off; an execute, group or other bit would still fail the comparison.
        QCOMPARE(file.permissions() & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(
            file.absoluteFilePath().endsWith(QStringLiteral("VeskVaroravud/Vesk Varoravud ERP/vesk_erp_cache.sqlite")));
        const QFileInfo folder(file.absolutePath());
        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(folder.permissions() & others, QFileDevice::Permissions());
    }

    void lifetimes_data()
    {
        QTest::addColumn<int>("ttl");
        QTest::addColumn<bool>("readable");
        QTest::newRow("one day") << 86400 << true;
        // The expiry equals the current second here, so the entry must still count as valid when
        // expiry and now are equal; with -1 the expiry is one second behind now.
        QTest::newRow("zero: valid within the second") << 0 << true;
        QTest::newRow("negative: gone at once") << -1 << false;
    }
    void lifetimes()
    {
        QFETCH(int, ttl);
        QFETCH(bool, readable);
        // Stay clear of a second boundary so "now" is the same for write and read.
        while (QDateTime::currentMSecsSinceEpoch() % 1000 > 800)
            QThread::msleep(20);
        // The loop above leaves about 200 ms of the current second for this write and the read
        // after it.
        m_cache->set(QStringLiteral("k"), QStringLiteral("v"), ttl);
        QCOMPARE(m_cache->get(QStringLiteral("k")), readable ? QStringLiteral("v") : QString());
    }

    void replaceKeepsNewValueAndExpiry()
    {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        insertRaw(QStringLiteral("k"), QStringLiteral("old"), now - 100);
        QCOMPARE(m_cache->get(QStringLiteral("k")), QString()); // expired, row still there
        QCOMPARE(rowCount(QStringLiteral("k")), 1);
        // The new expiry must replace the old one too: a row with the new value but the expiry of
        // 100 seconds ago would read back empty.
        m_cache->set(QStringLiteral("k"), QStringLiteral("new"), 60);
        QCOMPARE(m_cache->get(QStringLiteral("k")), QStringLiteral("new"));
        m_cache->remove(QStringLiteral("k"));
        QCOMPARE(rowCount(QStringLiteral("k")), 0);
    }

    void emptyValueIsStored()
    {
        m_cache->set(QStringLiteral("empty"), QString(), 60);
        // get() gives an empty string for a missing key as well, so the row count proves that the
        // entry was stored.
        QCOMPARE(rowCount(QStringLiteral("empty")), 1);
        QCOMPARE(m_cache->get(QStringLiteral("empty")), QString());
    }

    void jsonRoundTrip()
    {
        QVariantMap map{{QStringLiteral("b"), 2},
                        {QStringLiteral("a"), QStringLiteral("Đà Nẵng")},
                        {QStringLiteral("list"), QVariantList{1, true, QStringLiteral("x")}}};
        m_cache->setJson(QStringLiteral("m"), map, 60);
        // QVariantMap sorts its keys, so "a" is written first although "b" was inserted first; the
        // text is compact and leaves non-ASCII letters unescaped.
        QCOMPARE(m_cache->get(QStringLiteral("m")),
                 QStringLiteral("{\"a\":\"Đà Nẵng\",\"b\":2,\"list\":[1,true,\"x\"]}"));
        QCOMPARE(m_cache->getJson(QStringLiteral("m")).toMap(), map);

        m_cache->setJson(QStringLiteral("l"), QVariantList{1, 2}, 60);
        QCOMPARE(m_cache->getJson(QStringLiteral("l")).toList(), (QVariantList{1, 2}));
    }

    void jsonFromQml()
    {
        // A value handed over from QML arrives wrapped in a QJSValue.
        QJSEngine engine;
        engine.globalObject().setProperty(QStringLiteral("cache"), engine.newQObject(m_cache.get()));
        // An object without a parent would otherwise belong to the engine, which could delete it
        // while m_cache still owns it.
        QQmlEngine::setObjectOwnership(m_cache.get(), QQmlEngine::CppOwnership);
        QJSValue r = engine.evaluate(
            QStringLiteral("cache.setJson('cash_opening_balances', {'1111': 5000000, '1121': 2.5}, 86400*365);"
                           "cache.setJson('arr', [1, 'a'], 60); 0"));
        QVERIFY2(!r.isError(), qPrintable(r.toString()));
        QCOMPARE(m_cache->get(QStringLiteral("cash_opening_balances")),
                 QStringLiteral("{\"1111\":5000000,\"1121\":2.5}"));
        QCOMPARE(m_cache->get(QStringLiteral("arr")), QStringLiteral("[1,\"a\"]"));
    }

    void jsonRefusesScalarsAndReadsOnlyDocuments()
    {
        m_cache->set(QStringLiteral("lang"), QStringLiteral("vi"), 60);
        // The key already holds text, so a scalar that was stored or that erased the entry would
        // show in the next read.
        m_cache->setJson(QStringLiteral("lang"), 42, 60);
        m_cache->setJson(QStringLiteral("lang"), true, 60);
        QCOMPARE(m_cache->get(QStringLiteral("lang")), QStringLiteral("vi")); // untouched
        QVERIFY(!m_cache->getJson(QStringLiteral("lang")).isValid());         // plain text
        QVERIFY(!m_cache->getJson(QStringLiteral("missing")).isValid());
        m_cache->set(QStringLiteral("broken"), QStringLiteral("{\"a\":"), 60);
        QVERIFY(!m_cache->getJson(QStringLiteral("broken")).isValid());
    }

    void clearForgetsEverything()
    {
        m_cache->set(QStringLiteral("access_token"), QStringLiteral("x"), 60);
        m_cache->set(QStringLiteral("app_language"), QStringLiteral("en"), 60);
        m_cache->clear();
        QCOMPARE(m_cache->get(QStringLiteral("access_token")), QString());
        QCOMPARE(m_cache->get(QStringLiteral("app_language")), QString());
    }

    void purgeAtOpen()
    {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        insertRaw(QStringLiteral("stale"), QStringLiteral("x"), now - 10);
        m_cache->set(QStringLiteral("fresh"), QStringLiteral("y"), 60);
        // insertRaw() had to run before this point, as it needs the open connection; the rebuilt
        // cache then meets the stale row while opening.
        m_cache.reset();
        QCOMPARE(LocalCache::instance(), nullptr);
        m_cache = std::make_unique<LocalCache>();
        QCOMPARE(rowCount(QStringLiteral("stale")), 0);
        QCOMPARE(m_cache->get(QStringLiteral("fresh")), QStringLiteral("y"));
    }

    void closedDatabaseIsANoOp()
    {
        m_cache.reset();
        // A folder where the file should be: the database cannot open.
        const QString path = LocalCache::databaseFilePath();
        QFile::remove(path);
        QVERIFY(QDir().mkpath(path));
        // Must be registered before the constructor runs; the test also fails if the warning does
        // not appear.
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("^\\[LocalCache\\] Failed to open SQLite cache database:")));
        m_cache = std::make_unique<LocalCache>();
        m_cache->set(QStringLiteral("k"), QStringLiteral("v"), 60);
        QCOMPARE(m_cache->get(QStringLiteral("k")), QString());
        QVERIFY(!m_cache->getJson(QStringLiteral("k")).isValid());
        m_cache.reset();
        // Clears the folder away so that a later run can create the database file at this path.
        QVERIFY(QDir(path).removeRecursively());
    }
};

QTEST_GUILESS_MAIN(TestLocalCache)
#include "tst_local_cache.moc"
