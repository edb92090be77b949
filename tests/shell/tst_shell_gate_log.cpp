// The window's tab gate writes one debug line per refused tab, through the
// process's message handler, and changes nothing else.

#include "app/app_services.h"
#include "auth/auth_service.h"
#include "demo_backend.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include "app/qml_modules.h"

namespace {
// Filled by captureDebug while it is installed, and cleared before each openTab call so that a row
// sees its own lines only.
QStringList g_debugLines;
QtMessageHandler g_previous = nullptr;

// Keeps debug messages for the test and passes every message on to the handler it replaced, so
// normal test output is not swallowed.
void captureDebug(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg)
        g_debugLines << message;
    if (g_previous)
        g_previous(type, context, message);
}
} // namespace

class TstShellGateLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void refusedTabsAreLogged_data();
    void refusedTabsAreLogged();

private:
    QStringList tabIds() const;
    void signInAs(const QString &user, const QString &password);

    // Declared in order of dependence: members are destroyed in reverse, so the engine goes before
    // the services it was given, and those before the backend.
    std::unique_ptr<DemoBackend> m_backend;
    std::unique_ptr<vesk::AppServices> m_services;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Owned by the engine, so it is not valid after m_engine is reset.
    QObject *m_window = nullptr;
};

void TstShellGateLog::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    m_backend = std::make_unique<DemoBackend>();
    QVERIFY(m_backend->start(0));
    qputenv("VESK_API_BASE_URL", m_backend->baseUrl().toUtf8());
    qputenv("VESK_WS_URL", m_backend->wsUrl().toUtf8());
    m_services = std::make_unique<vesk::AppServices>();
    vesk::registerQmlTypes();
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    m_services->publish(m_engine->rootContext());
    m_engine->load(QUrl(QStringLiteral("qrc:/VeskVaroravudERP/qml/main.qml")));
    // A load that fails leaves no root object, so this catches QML errors before m_window is used.
    QCOMPARE(m_engine->rootObjects().size(), 1);
    m_window = m_engine->rootObjects().constFirst();
    QVERIFY(qobject_cast<QQuickWindow *>(m_window));
}

// Signs out while the backend can still answer, then tears down in the reverse of the order of
// creation.
void TstShellGateLog::cleanupTestCase()
{
    if (AuthService::instance() && AuthService::instance()->isAuthenticated()) {
        AuthService::instance()->logout();
        QTRY_VERIFY(!AuthService::instance()->isAuthenticated());
    }
    m_engine.reset();
    m_services.reset();
    m_backend.reset();
}

QStringList TstShellGateLog::tabIds() const
{
    QStringList ids;
    const QVariantList tabs = m_window->property("openTabs").toList();
    for (const QVariant &tab : tabs)
        ids << tab.toMap().value(QStringLiteral("id")).toString();
    return ids;
}

// Leaves any earlier session first, so a row does not inherit the permissions of the one before
// it. An empty user means the row runs signed out.
void TstShellGateLog::signInAs(const QString &user, const QString &password)
{
    AuthService *auth = AuthService::instance();
    if (auth->isAuthenticated()) {
        auth->logout();
        QTRY_VERIFY(!auth->isAuthenticated());
    }
    if (user.isEmpty())
        return;
    // The spy is attached before login is called, so the signal cannot be missed.
    QSignalSpy ok(auth, &AuthService::loginSucceeded);
    auth->login(user, password);
    QTRY_COMPARE(ok.count(), 1);
}

void TstShellGateLog::refusedTabsAreLogged_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("tabId");
    QTest::addColumn<bool>("refused");

    QTest::newRow("signed out, help") << ""
                                      << ""
                                      << "help" << true;
    QTest::newRow("only CASH, reports") << "cashonly"
                                        << "Demo@2026"
                                        << "reports" << true;
    // An id that is not a known tab must be refused and logged like a forbidden one.
    QTest::newRow("only CASH, unknown id") << "cashonly"
                                           << "Demo@2026"
                                           << "mystery" << true;
    QTest::newRow("only CASH, period-lock") << "cashonly"
                                            << "Demo@2026"
                                            << "period-lock" << false;
    QTest::newRow("no permission, audit-logs") << "noperm"
                                               << "Demo@2026"
                                               << "audit-logs" << true;
    QTest::newRow("no permission, fares") << "noperm"
                                          << "Demo@2026"
                                          << "fares" << false;
}

void TstShellGateLog::refusedTabsAreLogged()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, tabId);
    QFETCH(bool, refused);

    // Signing in and taking the tab list come before the handler is installed, so debug lines from
    // the login are not counted.
    signInAs(user, password);
    const QStringList before = tabIds();
    g_debugLines.clear();
    g_previous = qInstallMessageHandler(captureDebug);
    // QML functions with untyped parameters take QVariant arguments. The result only says whether
    // the call was made, which keeps a missing openTab from looking like a refusal.
    const bool invoked =
        QMetaObject::invokeMethod(m_window, "openTab", Q_ARG(QVariant, tabId), Q_ARG(QVariant, QStringLiteral("T")));
    // Restored before the first check, because a failing check returns from the function at once
    // and would leave the capture installed.
    qInstallMessageHandler(g_previous);
    QVERIFY(invoked);
    const QStringList denied = g_debugLines.filter(QStringLiteral("[Access Denied]"));
    // Comparing whole lists demands exactly one line with the full text, so a duplicate fails too.
    if (refused)
        QCOMPARE(denied,
                 QStringList{QStringLiteral("[Access Denied] User does not have permission to access tab: ") + tabId});
    else
        QVERIFY2(denied.isEmpty(), qPrintable(denied.join(QLatin1Char('\n'))));
    // A refusal must leave the tab list as it was. An accepted tab must be last and current: with
    // three tabs open afterwards, the current index is 2.
    if (refused) {
        QCOMPARE(tabIds(), before);
    } else {
        QCOMPARE(tabIds().constLast(), tabId);
        QCOMPARE(m_window->property("currentTabIndex").toInt(), tabIds().size() - 1);
    }
}

QTEST_MAIN(TstShellGateLog)
#include "tst_shell_gate_log.moc"
