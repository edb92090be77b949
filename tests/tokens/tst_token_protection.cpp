// Protection of the sign-in tokens at rest.
#include "auth/token_protection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestTokenProtection : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString keyPath(const QString &name) const { return m_dir.filePath(name + QStringLiteral("/token.key")); }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("token");
        QTest::newRow("jwt-like") << QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ1c3ItMDAxIn0.c2lnbmF0dXJl");
        QTest::newRow("hex") << QStringLiteral("572afefec1696c9e96aa8a41715b15397364912172630884a7263eed0cb153f1");
        QTest::newRow("one char") << QStringLiteral("x");
        QTest::newRow("non-ASCII") << QStringLiteral("mã-truy-cập-Đội-Xe");
    }

    void roundTrip()
    {
        QFETCH(QString, token);
        const TokenProtector protector(keyPath(QStringLiteral("a")));
        const QString sealed = protector.protect(token);
        QVERIFY(!sealed.isEmpty());
        if (token.size() > 4)
            QVERIFY(!sealed.contains(token));
        QCOMPARE(protector.unprotect(sealed), token);
        // A fresh nonce per value: the same token never looks the same twice.
        QVERIFY(protector.protect(token) != sealed);
    }

    void emptyInEmptyOut()
    {
        const TokenProtector protector(keyPath(QStringLiteral("empty")));
        QCOMPARE(protector.protect(QString()), QString());
        QCOMPARE(protector.unprotect(QString()), QString());
        // Nothing to protect creates no key either.
        QVERIFY(!QFile::exists(protector.keyFilePath()));
    }

    void tamperedOrForeignTextGivesNothing_data()
    {
        QTest::addColumn<QString>("text");
        const TokenProtector protector(keyPath(QStringLiteral("a")));
        const QString sealed = protector.protect(QStringLiteral("access-token-abc"));
        QString flipped = sealed;
        const int at = flipped.size() - 5;
        flipped[at] = flipped.at(at) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
        QTest::newRow("one character changed") << flipped;
        QTest::newRow("cut short") << sealed.left(sealed.size() - 8);
        QTest::newRow("plain token") << QStringLiteral("access-token-abc");
        QTest::newRow("prefix only") << QStringLiteral("v1.");
        QTest::newRow("not base64") << QStringLiteral("v1.!!!not-base64!!!");
        QTest::newRow("too short to hold a nonce")
            << QStringLiteral("v1.") + QString::fromLatin1(QByteArray(20, 'k').toBase64());
    }

    void tamperedOrForeignTextGivesNothing()
    {
        QFETCH(QString, text);
        const TokenProtector protector(keyPath(QStringLiteral("a")));
        QCOMPARE(protector.unprotect(text), QString());
    }

    void otherKeyGivesNothing()
    {
        const TokenProtector mine(keyPath(QStringLiteral("mine")));
        const TokenProtector theirs(keyPath(QStringLiteral("theirs")));
        const QString sealed = mine.protect(QStringLiteral("refresh-token-xyz"));
        QCOMPARE(theirs.protect(QStringLiteral("warm-up")).isEmpty(), false); // theirs has its own key now
        QCOMPARE(theirs.unprotect(sealed), QString());
        QCOMPARE(mine.unprotect(sealed), QStringLiteral("refresh-token-xyz"));

        // A lost key file: what was sealed under it stays sealed, and a new
        // key is made for what comes next.
        QVERIFY(QFile::remove(mine.keyFilePath()));
        QCOMPARE(mine.unprotect(sealed), QString());
        const QString again = mine.protect(QStringLiteral("next"));
        QCOMPARE(mine.unprotect(again), QStringLiteral("next"));
    }

    void keyFileIsPrivate()
    {
        const TokenProtector protector(keyPath(QStringLiteral("private")));
        QVERIFY(!protector.protect(QStringLiteral("t")).isEmpty());
        const QFileInfo key(protector.keyFilePath());
        QCOMPARE(key.size(), 32);
        QCOMPARE(key.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        const QFileInfo folder(key.absolutePath());
        QCOMPARE(folder.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        // Rights widened behind our back are narrowed on the next use.
        QFile::setPermissions(key.filePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        QVERIFY(!protector.protect(QStringLiteral("t")).isEmpty());
        QCOMPARE(QFileInfo(key.filePath()).permissions() & QFile::ReadOther, QFile::Permissions());
    }

    // A broken key file (wrong length) is replaced instead of being used.
    void brokenKeyFileIsReplaced()
    {
        const QString path = keyPath(QStringLiteral("broken"));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("short");
        f.close();
        const TokenProtector protector(path);
        const QString sealed = protector.protect(QStringLiteral("tok"));
        QVERIFY(!sealed.isEmpty());
        QCOMPARE(QFileInfo(path).size(), 32);
        QCOMPARE(protector.unprotect(sealed), QStringLiteral("tok"));
    }

    // No usable key (the folder cannot be made): nothing is stored in the clear.
    void noKeyNoClearText()
    {
        QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const TokenProtector protector(m_dir.filePath(QStringLiteral("blocker/sub/token.key")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("key folder"));
        QCOMPARE(protector.protect(QStringLiteral("secret")), QString());
    }

    void defaultKeyLivesInApplicationData()
    {
        QCOMPARE(TokenProtector().keyFilePath(), TokenProtector::defaultKeyFilePath());
        QVERIFY(TokenProtector::defaultKeyFilePath().startsWith(
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    }
};

QTEST_GUILESS_MAIN(TestTokenProtection)
#include "tst_token_protection.moc"
