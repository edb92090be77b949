// The manager built without compiled-in dictionaries: it must find the
// plain files under "locales/" in the working directory and apply the
// fall-backs between languages.
#include "i18n/i18n_manager.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Both cases share one temporary folder, which is also the working directory, so each writes or
// removes the locale files it needs before it builds a manager.
class TestI18nFiles : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_previousDir;

    // Creates the folder if needed and replaces the whole file. A QVERIFY in a helper returns from
    // the helper alone: after a failed open the case is marked failed, but the caller runs on.
    void writeLocale(const QString &lang, const QByteArray &content)
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("locales"));
        QFile f(m_dir.path() + QStringLiteral("/locales/") + lang + QStringLiteral(".json"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

    // Each call expects one warning, and a case fails if an expected message has not come by its
    // end. The path is escaped because a bare dot would match any character.
    static void expectWarning(const QString &path)
    {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^\\[I18n\\] Failed to load locale file: \"%1\"$")
                                                    .arg(QRegularExpression::escape(path))));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_previousDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
    }

    // Leaves the temporary folder before m_dir is destroyed and removes it.
    void cleanupTestCase() { QDir::setCurrent(m_previousDir); }

    void fallBacks()
    {
        writeLocale(QStringLiteral("vi"), R"({"common": {"save": "Lưu", "empty": "", "onlyVi": "Chỉ VI", "num": 5},
                                              "g": {"twice": "{n} và {n}"}})");
        writeLocale(QStringLiteral("en"), R"({"common": {"save": "Save", "empty": "Empty EN", "onlyEn": "Only EN"},
                                              "g": {"twice": "{n} and {n}"}})");
        // Registered before the manager is built, since a message is matched when it is logged.
        expectWarning(QStringLiteral(":/VeskVaroravudERP/locales/vi.json"));
        expectWarning(QStringLiteral(":/VeskVaroravudERP/locales/en.json"));
        I18nManager i18n;

        QCOMPARE(i18n.t(QStringLiteral("common.save")), QStringLiteral("Lưu"));
        // An empty text counts as missing, so English answers.
        QCOMPARE(i18n.t(QStringLiteral("common.empty")), QStringLiteral("Empty EN"));
        QCOMPARE(i18n.t(QStringLiteral("common.onlyEn")), QStringLiteral("Only EN"));
        // The number 5 is not a text and English has no such key, so the key itself comes back.
        QCOMPARE(i18n.t(QStringLiteral("common.num")), QStringLiteral("common.num"));
        QCOMPARE(i18n.t(QStringLiteral("g.twice"), {{QStringLiteral("n"), 2}}), QStringLiteral("2 và 2"));

        i18n.setLanguage(QStringLiteral("en"));
        // The fall-back goes one way: with English chosen, a text that only the "vi" file has is
        // not borrowed.
        QCOMPARE(i18n.t(QStringLiteral("common.onlyVi")), QStringLiteral("common.onlyVi"));
        QCOMPARE(i18n.t(QStringLiteral("common.empty")), QStringLiteral("Empty EN"));
        QCOMPARE(i18n.t(QStringLiteral("g.twice"), {{QStringLiteral("n"), 2}}), QStringLiteral("2 and 2"));
    }

    void brokenAndMissingFiles()
    {
        writeLocale(QStringLiteral("vi"), R"({"common": {"save": "Lưu"}})");
        writeLocale(QStringLiteral("en"), "{ not json");
        expectWarning(QStringLiteral(":/VeskVaroravudERP/locales/vi.json"));
        expectWarning(QStringLiteral(":/VeskVaroravudERP/locales/en.json"));
        {
            I18nManager i18n;
            QCOMPARE(i18n.t(QStringLiteral("common.save")), QStringLiteral("Lưu"));
            QCOMPARE(i18n.t(QStringLiteral("common.cancel")), QStringLiteral("common.cancel"));
            i18n.setLanguage(QStringLiteral("en"));
            QCOMPARE(i18n.t(QStringLiteral("common.save")), QStringLiteral("common.save"));
        }

        QDir(m_dir.path() + QStringLiteral("/locales")).removeRecursively();
        // With the folder gone, the compiled-in path and the plain path both fail for each
        // language, which makes four warnings.
        for (const char *lang : {"vi", "en"}) {
            expectWarning(QStringLiteral(":/VeskVaroravudERP/locales/%1.json").arg(QLatin1String(lang)));
            expectWarning(QStringLiteral("locales/%1.json").arg(QLatin1String(lang)));
        }
        I18nManager empty;
        QCOMPARE(empty.t(QStringLiteral("common.save"), {{QStringLiteral("x"), 1}}), QStringLiteral("common.save"));
    }
};

QTEST_GUILESS_MAIN(TestI18nFiles)
#include "tst_i18n_files.moc"
