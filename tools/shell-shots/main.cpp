// Drives the real window against the demo backend and a local update server
// and saves one PNG per step, for looking at the shell by eye.

#include "app/app_services.h"
#include "app/scene_renderer.h"
#include "auth/auth_service.h"
#include "demo_backend.h"
#include "local_file_server.h"
#include "i18n/i18n_manager.h"
#include "services/update/update_service.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest/QTest>

#include "app/qml_modules.h"

namespace {

// Set once in main() after the QML has loaded. The helpers below use it without a check, so none
// may run earlier. The engine owns the window.
QQuickWindow *g_window = nullptr;
QString g_dir;

// The wait keeps events running for half a second so that animations and late bindings settle
// before the grab. A failed save is logged and the run goes on to the next step.
void shot(const QString &name)
{
    QTest::qWait(500);
    const QImage image = g_window->grabWindow();
    const QString path = QDir(g_dir).filePath(name + QStringLiteral(".png"));
    qInfo().noquote() << (image.save(path) ? "saved" : "FAILED") << path;
}

// Searches by objectName through the QObject parent chain and gives null when nothing matches.
// Items without such a parent need findItem() instead.
QQuickItem *find(const char *name)
{
    return g_window->findChild<QQuickItem *>(QLatin1String(name));
}

// Delegates of views are reachable only through the item tree.
QQuickItem *findItem(QQuickItem *from, const QString &name)
{
    // Lets callers pass the result of another lookup without testing it first.
    if (!from)
        return nullptr;
    if (from->objectName() == name)
        return from;
    const auto children = from->childItems();
    // Depth first, with an item tested before its children, so the first match in that order is
    // returned.
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// Runs the event loop until the condition holds and returns false after 8 seconds by default. The
// steps here do not look at the result: after a timeout the picture shows whatever state was
// reached.
bool waitFor(const std::function<bool()> &condition, int ms = 8000)
{
    return QTest::qWaitFor(condition, ms);
}

void signIn(const QString &user, const QString &password)
{
    AuthService *auth = AuthService::instance();
    // Ends the previous account's session first and waits for it. Otherwise the later wait for
    // isAuthenticated() could succeed at once on the old session.
    if (auth->isAuthenticated()) {
        auth->logout();
        waitFor([auth]() { return !auth->isAuthenticated(); });
    }
    auth->login(user, password);
    waitFor([auth]() { return auth->isAuthenticated(); });
    // Being signed in comes before the workspace has finished loading its data, so the pictures
    // get a little more time.
    QTest::qWait(800);
}

void clickAt(QQuickItem *item, Qt::MouseButton button = Qt::LeftButton)
{
    // Aims at the middle of the item in scene coordinates: an 80 by 30 item at (100, 10) is
    // clicked at (140, 25).
    const QPointF p = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(g_window, button, {}, p.toPoint());
}

} // namespace

int main(int argc, char **argv)
{
    // Comes before the application object and the servers, so a run started only as the renderer
    // probe ends with the probe's own exit code and does nothing else.
    if (int probeExit = 0; vesk::runRendererProbeIfAsked(argc, argv, &probeExit))
        return probeExit;
    // The style has to be chosen before any QML that uses Qt Quick Controls is loaded.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QGuiApplication app(argc, argv);
    // A name of its own keeps QSettings that follow the organisation name apart from those of a
    // normal run.
    QGuiApplication::setOrganizationName(QStringLiteral("VeskVaroravudShots"));
    QGuiApplication::setApplicationName(QStringLiteral("Vesk Varoravud ERP"));
    // Drawn as the program draws on this machine.
    vesk::chooseSceneRenderer();
    QFont font(QStringLiteral("Segoe UI"), 9);
    // Steers the fallback to another sans-serif font where Segoe UI is not installed.
    font.setStyleHint(QFont::SansSerif);
    QGuiApplication::setFont(font);
    // Read after QGuiApplication is built, which takes its own options such as -platform out of
    // argv. What remains first is the output folder.
    g_dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(g_dir);

    DemoBackend backend;
    // Exit code 2 means that one of the two local servers did not start.
    if (!backend.start(0))
        return 2;
    LocalFileServer updates;
    if (updates.start() == 0)
        return 2;
    // Set before AppServices is built, so that the local addresses are in place for anything that
    // reads them from the start.
    qputenv("VESK_API_BASE_URL", backend.baseUrl().toUtf8());
    qputenv("VESK_WS_URL", backend.wsUrl().toUtf8());
    qputenv("VESK_UPDATE_MANIFEST_URL", updates.url(QStringLiteral("/version.json")).toUtf8());
    qputenv("VESK_UPDATE_FALLBACK_URL", updates.url(QStringLiteral("/fallback.json")).toUtf8());

    // Declared before the engine and so destroyed after it, which keeps the objects published to
    // QML alive as long as the QML can use them.
    vesk::AppServices services;
    vesk::registerQmlTypes();
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    services.publish(engine.rootContext());
    engine.load(QUrl(QStringLiteral("qrc:/VeskVaroravudERP/qml/main.qml")));
    // load() returns nothing; a QML error shows only as an empty list of root objects. That ends
    // the run with exit code 3.
    if (engine.rootObjects().isEmpty())
        return 3;
    g_window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    QTest::qWaitForWindowExposed(g_window);
    QObject *win = g_window;
    I18nManager *i18n = I18nManager::instance();
    // The program may come up already signed in, but the first pictures need the login page.
    if (AuthService::instance()->isAuthenticated()) {
        AuthService::instance()->logout();
        waitFor([]() { return !AuthService::instance()->isAuthenticated(); });
    }
    // Fixes the language, so the first picture does not depend on the one active at start.
    i18n->setLanguage(QStringLiteral("vi"));

    shot(QStringLiteral("01_login_vi"));
    i18n->setLanguage(QStringLiteral("en"));
    AuthService::instance()->login(QStringLiteral("admin"), QStringLiteral("wrong"));
    // A refused sign-in leaves isAuthenticated() false, so there is no change to wait for, only a
    // fixed time for the error to appear.
    QTest::qWait(800);
    shot(QStringLiteral("02_login_en_refused"));
    i18n->setLanguage(QStringLiteral("vi"));

    signIn(QStringLiteral("admin"), QStringLiteral("Admin@2026"));
    shot(QStringLiteral("03_admin_workspace"));
    // Calls the QML function by name instead of clicking, so the result does not hang on where the
    // button lies.
    QMetaObject::invokeMethod(find("btnGrpOrders"), "openMenu");
    shot(QStringLiteral("04_menu_orders"));
    QMetaObject::invokeMethod(find("btnGrpCash"), "openMenu");
    shot(QStringLiteral("05_menu_cash"));
    // Untyped parameters of a QML function are QVariant, so both arguments must be passed as such
    // for the call to find it.
    QMetaObject::invokeMethod(win, "openTab", Q_ARG(QVariant, QStringLiteral("help")),
                              Q_ARG(QVariant, QStringLiteral("Hướng dẫn & Trợ giúp")));
    shot(QStringLiteral("06_help_vi"));
    QMetaObject::invokeMethod(win, "openTab", Q_ARG(QVariant, QStringLiteral("change-password")),
                              Q_ARG(QVariant, QStringLiteral("Đổi mật khẩu")));
    shot(QStringLiteral("07_change_password"));
    QMetaObject::invokeMethod(win, "openTab", Q_ARG(QVariant, QStringLiteral("update")),
                              Q_ARG(QVariant, QStringLiteral("Quản lý Cập nhật")));
    shot(QStringLiteral("08_update_view"));
    // The tab is looked up through the item tree. If it is not there, this step and its picture
    // are skipped.
    if (QQuickItem *tab = findItem(g_window->contentItem(), QStringLiteral("tab_help"))) {
        clickAt(tab, Qt::RightButton);
        shot(QStringLiteral("09_tab_context_menu"));
        // Closes the context menu so that it does not cover the pictures that follow.
        QTest::keyClick(g_window, Qt::Key_Escape);
    }
    i18n->setLanguage(QStringLiteral("en"));
    QMetaObject::invokeMethod(win, "openTab", Q_ARG(QVariant, QStringLiteral("help")), Q_ARG(QVariant, QString()));
    shot(QStringLiteral("10_help_en"));
    QMetaObject::invokeMethod(find("btnGrpUsers"), "openMenu");
    shot(QStringLiteral("11_menu_users_en"));
    // An open menu would otherwise still lie over the window when the next account signs in.
    QMetaObject::invokeMethod(find("topMenu"), "closeAllMenus");
    i18n->setLanguage(QStringLiteral("vi"));

    // From here the same workspace is shown for accounts with different rights; signIn() logs the
    // previous one out each time.
    signIn(QStringLiteral("cashonly"), QStringLiteral("Demo@2026"));
    shot(QStringLiteral("12_cashonly_workspace"));
    signIn(QStringLiteral("reportsonly"), QStringLiteral("Demo@2026"));
    shot(QStringLiteral("13_reportsonly_workspace"));
    signIn(QStringLiteral("noperm"), QStringLiteral("Demo@2026"));
    shot(QStringLiteral("14_noperm_workspace"));
    signIn(QStringLiteral("dieuvan"), QStringLiteral("DieuVan@2026"));
    shot(QStringLiteral("15_dispatcher_workspace"));

    // A newer version: the overlay covers the workspace.
    const QJsonObject manifest{
        {QStringLiteral("version"), QStringLiteral("vk-debug-026")},
        {QStringLiteral("windowsUrl"), updates.url(QStringLiteral("/setup.exe"))},
        {QStringLiteral("notes"),
         QJsonArray{QStringLiteral("Sửa lỗi in phiếu thu chi."), QStringLiteral("Tăng tốc tải danh sách đơn hàng.")}}};
    // The manifest must be in place before the check below asks for it.
    updates.setRoute(QStringLiteral("/version.json"), 200, QJsonDocument(manifest).toJson());
    UpdateService *update =
        engine.rootContext()->contextProperty(QStringLiteral("updateService")).value<UpdateService *>();
    update->checkForUpdates(false);
    waitFor([update]() { return update->status() == QLatin1String("available"); });
    shot(QStringLiteral("16_overlay_available"));
    // The body has 1,000,000 bytes against a figure of 8,000,000, a share of 0.125. That is just
    // past the 0.1 waited for below, so the picture catches a download under way.
    updates.setRoute(QStringLiteral("/setup.exe"), 200, QByteArray(1000000, 'x'), LocalFileServer::Mode::Partial,
                     8000000);
    update->downloadAndInstall();
    waitFor([update]() { return update->downloadProgress() > 0.1; });
    shot(QStringLiteral("17_overlay_downloading"));

    // Signing out with the download begun shows how the overlay looks above the login page.
    AuthService::instance()->logout();
    waitFor([]() { return !AuthService::instance()->isAuthenticated(); });
    shot(QStringLiteral("18_overlay_over_login"));
    // Reached even if a picture could not be saved; the log lines from shot() tell which ones
    // were.
    return 0;
}
