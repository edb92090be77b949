/*
 * Checks translation lookup, language switching and persistence of I18nManager against the real
 * dictionaries compiled in as resources. A single LocalCache lives across the tests, and each test
 * builds its own short-lived I18nManager, which finds that cache without being handed it. The link
 * between the two is the "app_language" entry: it is removed before every test function and data
 * row, so each manager starts in "vi" unless the test stores something first. The dictionary test
 * compares raw JSON, while the later ones go through t(), the language property and a JavaScript
 * engine.
 */
#include "i18n/i18n_manager.h"
#include "storage/local_cache.h"

#include <QCoreApplication>
#include <QFile>
#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Flattens nested objects into dotted paths, so a text at roles, ADMIN, name becomes
// "roles.ADMIN.name". QJsonObject iterates in sorted key order, so two dictionaries with the same
// keys give equal lists whatever the order in their files. An empty object adds no path.
QStringList keyPaths(const QJsonObject &obj, const QString &prefix = QString())
{
    QStringList out;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const QString path = prefix + it.key();
        if (it.value().isObject())
            out += keyPaths(it.value().toObject(), path + QLatin1Char('.'));
        else
            out << path;
    }
    return out;
}

// A missing resource and malformed JSON both come back as an empty object, without an error of
// their own.
QJsonObject readDictionary(const QString &lang)
{
    QFile f(QStringLiteral(":/VeskVaroravudERP/locales/%1.json").arg(lang));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

} // namespace

class TestI18n : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The names are set before the cache is built because Qt derives application data paths
        // and default settings from them.
        QCoreApplication::setOrganizationName(QStringLiteral("VeskVaroravud"));
        QCoreApplication::setApplicationName(QStringLiteral("Vesk Varoravud ERP i18n test"));
        m_cache = std::make_unique<LocalCache>();
    }

    // Tests that switch language leave their choice in the shared cache; without this removal the
    // next manager would start in that language.
    void init() { m_cache->remove(QStringLiteral("app_language")); }

    void dictionariesHoldTheSameKeys()
    {
        const QJsonObject vi = readDictionary(QStringLiteral("vi"));
        const QJsonObject en = readDictionary(QStringLiteral("en"));
        const QStringList viKeys = keyPaths(vi);
        QCOMPARE(viKeys, keyPaths(en));
        // Two dictionaries that both failed to load would compare equal above, so the fixed size
        // catches that case. It has to change whenever a key is added or removed.
        QCOMPARE(viKeys.size(), 140);
        QCOMPARE(vi.keys(), (QStringList{"auth", "common", "menu", "roles", "tabs", "users"}));

        // Every key the shell and the views look up resolves in both
        // languages to a text of its own.
        I18nManager i18n;
        // t() returns the key itself when a lookup fails, so a result different from the key
        // proves that a text was found.
        for (const QString &lang : {QStringLiteral("vi"), QStringLiteral("en")}) {
            i18n.setLanguage(lang);
            for (const QString &key : viKeys)
                QVERIFY2(i18n.t(key) != key, qPrintable(lang + QLatin1Char(' ') + key));
        }
    }

    void translate_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QString>("expected");

        const QVariantMap none;
        QTest::newRow("vi save") << "vi"
                                 << "common.save" << none << QStringLiteral("Lưu (F2)");
        QTest::newRow("en save") << "en"
                                 << "common.save" << none << "Save (F2)";
        QTest::newRow("vi menu") << "vi"
                                 << "menu.cash" << none << QStringLiteral("Sổ quỹ & Tiền mặt");
        QTest::newRow("en tab id with dash") << "en"
                                             << "tabs.change-password" << none << "Change Password";
        QTest::newRow("vi cash entries") << "vi"
                                         << "tabs.cash-entries" << none << QStringLiteral("Sổ Quỹ & Phiếu Thu Chi");
        // "cash" exists under "menu" but not under "tabs", where the entry is "cash-entries". The
        // lookup must not borrow from another group.
        QTest::newRow("vi tabs.cash is no key") << "vi"
                                                << "tabs.cash" << none << "tabs.cash";
        QTest::newRow("en tabs.cash is no key") << "en"
                                                << "tabs.cash" << none << "tabs.cash";
        // A path that stops at an object has no text to return, so the key comes back.
        QTest::newRow("group gives key") << "vi"
                                         << "users" << none << "users";
        // "common.save" is already a text, so a path going further below it cannot resolve.
        QTest::newRow("past a text") << "en"
                                     << "common.save.more" << none << "common.save.more";
        QTest::newRow("nested role name vi") << "vi"
                                             << "roles.ADMIN.name" << none << QStringLiteral("Quản trị viên");
        QTest::newRow("nested role object") << "en"
                                            << "roles.ADMIN" << none << "roles.ADMIN";
        QTest::newRow("empty part") << "en"
                                    << "common..save" << none << "common..save";
        QTest::newRow("empty key") << "en"
                                   << "" << none << "";
        QTest::newRow("case sensitive") << "en"
                                        << "Common.Save" << none << "Common.Save";
        // Parameters are filled into found texts only; a returned key keeps its braces even when a
        // matching parameter is given.
        QTest::newRow("unknown key keeps braces") << "en"
                                                  << "x.{count}" << QVariantMap{{"count", 1}} << "x.{count}";

        QTest::newRow("placeholders en") << "en"
                                         << "users.totalCount" << QVariantMap{{"count", 12}, {"active", 10}}
                                         << "Total: 12 accounts (10 active)";
        QTest::newRow("placeholders vi") << "vi"
                                         << "users.paginationInfo" << QVariantMap{{"showing", 5}, {"total", 40}}
                                         << QStringLiteral("Hiển thị 5 trên tổng số 40 tài khoản");
        QTest::newRow("missing parameter stays")
            << "en"
            << "users.totalCount" << QVariantMap{{"count", 3}} << "Total: 3 accounts ({active} active)";
        QTest::newRow("extra parameter ignored")
            << "en"
            << "users.msgCreated" << QVariantMap{{"name", "an.nguyen"}, {"other", "x"}}
            << "Staff account 'an.nguyen' created successfully.";
        QTest::newRow("parameter names are case sensitive")
            << "en"
            << "users.msgUpdated" << QVariantMap{{"Name", "x"}} << "Staff account '{name}' updated successfully.";
        // QVariantMap iterates by sorted name, so "active" is filled first and gives "Total:
        // {count} accounts ({count} active)". Then "count" replaces both placeholders with 7.
        // Filling in another order would change the result.
        QTest::newRow("value holding a placeholder, later name fills it")
            << "en"
            << "users.totalCount" << QVariantMap{{"active", "{count}"}, {"count", 7}} << "Total: 7 accounts (7 active)";
        QTest::newRow("bool and double values")
            << "en"
            << "users.paginationInfo" << QVariantMap{{"showing", true}, {"total", 2.5}}
            << "Showing true of 2.5 accounts";
    }

    void translate()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QVariantMap, params);
        QFETCH(QString, expected);
        I18nManager i18n;
        i18n.setLanguage(language);
        // Confirms that the language was accepted, so a wrong text below points to the lookup and
        // not to an ignored switch.
        QCOMPARE(i18n.language(), language);
        QCOMPARE(i18n.t(key, params), expected);
    }

    void switchAndPersist()
    {
        {
            I18nManager i18n;
            QCOMPARE(I18nManager::instance(), &i18n);
            QCOMPARE(i18n.language(), QStringLiteral("vi"));
            QSignalSpy spy(&i18n, &I18nManager::languageChanged);

            // Wrong case, an unsupported code, an empty string and the current language must all
            // leave the manager as it is, with no signal and no cache write.
            for (const QString &ignored : {QStringLiteral("EN"), QStringLiteral("fr"), QString(), QStringLiteral("vi")})
                i18n.setLanguage(ignored);
            QCOMPARE(spy.count(), 0);
            QVERIFY(m_cache->get(QStringLiteral("app_language")).isEmpty());

            // Goes through the meta-object as QML does; setProperty returns true only for a
            // declared, writable property.
            QVERIFY(i18n.setProperty("language", QStringLiteral("en")));
            QCOMPARE(spy.count(), 1);
            // takeFirst also empties the spy, so the next count covers only later signals.
            QCOMPARE(spy.takeFirst().at(0).toString(), QStringLiteral("en"));
            QCOMPARE(m_cache->get(QStringLiteral("app_language")), QStringLiteral("en"));

            i18n.setLanguage(QStringLiteral("en"));
            QCOMPARE(spy.count(), 0);

            i18n.toggleLanguage();
            QCOMPARE(spy.count(), 1);
            QCOMPARE(spy.takeFirst().at(0).toString(), QStringLiteral("vi"));
            QCOMPARE(m_cache->get(QStringLiteral("app_language")), QStringLiteral("vi"));

            // Ends on "en", the non-default language, so the restart check below cannot pass by
            // falling back to "vi".
            i18n.toggleLanguage();
            QCOMPARE(spy.count(), 1);
            QCOMPARE(i18n.t(QStringLiteral("menu.help")), QStringLiteral("Help"));
        }
        // The inner scope has destroyed the manager, which must clear the instance pointer rather
        // than leave it dangling.
        QCOMPARE(I18nManager::instance(), nullptr);

        I18nManager restarted;
        QCOMPARE(restarted.language(), QStringLiteral("en"));
    }

    void unknownStoredLanguage()
    {
        m_cache->set(QStringLiteral("app_language"), QStringLiteral("EN"), 3600);
        I18nManager i18n;
        QCOMPARE(i18n.language(), QStringLiteral("vi"));
        // Falling back to "vi" does not overwrite the stored value.
        QCOMPARE(m_cache->get(QStringLiteral("app_language")), QStringLiteral("EN"));
    }

    void expiredStoredLanguage()
    {
        // A lifetime of -1 makes the entry expired from the start, so a valid language code is
        // still not used.
        m_cache->set(QStringLiteral("app_language"), QStringLiteral("en"), -1);
        I18nManager i18n;
        QCOMPARE(i18n.language(), QStringLiteral("vi"));
    }

    void withoutCache()
    {
        // Destroys the only cache, so the manager has to start and switch languages with nowhere
        // to read or store the choice.
        m_cache.reset();
        {
            I18nManager i18n;
            QCOMPARE(i18n.language(), QStringLiteral("vi"));
            QSignalSpy spy(&i18n, &I18nManager::languageChanged);
            i18n.toggleLanguage();
            QCOMPARE(spy.count(), 1);
            QCOMPARE(i18n.t(QStringLiteral("common.new")), QStringLiteral("New (F1)"));
        }
        // Later tests need the cache again, since init() dereferences it. The new one must hold no
        // language, as the toggle above had nowhere to save it.
        m_cache = std::make_unique<LocalCache>();
        QVERIFY(m_cache->get(QStringLiteral("app_language")).isEmpty());
    }

    // Views call t() from JavaScript with an object literal for the
    // parameters; JavaScript numbers must print as whole numbers.
    void fromJavaScript()
    {
        I18nManager i18n;
        i18n.setLanguage(QStringLiteral("en"));
        QJSEngine engine;
        // A parentless object passed to newQObject would otherwise belong to the JavaScript
        // garbage collector, which could delete this stack object.
        QJSEngine::setObjectOwnership(&i18n, QJSEngine::CppOwnership);
        engine.globalObject().setProperty(QStringLiteral("i18n"), engine.newQObject(&i18n));
        QCOMPARE(engine.evaluate(QStringLiteral("i18n.t('users.totalCount', {count: 12, active: 10})")).toString(),
                 QStringLiteral("Total: 12 accounts (10 active)"));
        // Calling without a second argument checks that the parameters are optional from
        // JavaScript too.
        QCOMPARE(engine.evaluate(QStringLiteral("i18n.t('common.reset')")).toString(), QStringLiteral("Reset"));
        QCOMPARE(engine.evaluate(QStringLiteral("i18n.language")).toString(), QStringLiteral("en"));
    }

private:
    std::unique_ptr<LocalCache> m_cache;
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestI18n)
#include "tst_i18n.moc"
