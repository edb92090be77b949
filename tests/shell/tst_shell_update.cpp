// The mandatory-update overlay and the update view, bound to a real update
// service whose manifests and installers come from a small HTTP server on
// 127.0.0.1 started by the test.

#include "i18n/i18n_manager.h"
#include "services/update/installer_signature.h"
#include "services/update/update_service.h"

#include "local_file_server.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include "app/qml_modules.h"

namespace {

// Builds the version.json body the update service reads. An empty address or an empty list leaves
// its key out altogether instead of writing an empty value, so the "no installer address" case
// serves a manifest with no windowsUrl in it. A single space is not empty and is written as it
// stands, which the "blank address" row relies on.
QByteArray manifest(const QString &version, const QString &installerUrl, const QStringList &notes = {})
{
    QJsonObject m{{QStringLiteral("version"), version}};
    if (!installerUrl.isEmpty())
        m.insert(QStringLiteral("windowsUrl"), installerUrl);
    if (!notes.isEmpty())
        m.insert(QStringLiteral("notes"), QJsonArray::fromStringList(notes));
    return QJsonDocument(m).toJson(QJsonDocument::Compact);
}

// The two product screens stacked as the tests need them: the update view at the bottom, an 80 by
// 80 click counter over its top left corner, and the overlay above both through z 9999. The root's
// clicksBeneath tells whether a click got past the overlay. updateService and i18n are context
// properties, so init() has to set them before this text is instantiated.
const char *kScreens = R"(
import QtQuick
import VeskVaroravudERP

Item {
    width: 1366
    height: 768
    property int clicksBeneath: 0
    UpdateView {
        objectName: "view"
        anchors.fill: parent
    }
    MouseArea {
        objectName: "beneath"
        x: 0; y: 0; width: 80; height: 80
        onClicked: parent.clicksBeneath++
    }
    MandatoryUpdateOverlay {
        objectName: "overlay"
        anchors.fill: parent
        z: 9999
        appVer: updateService.currentVersion
    }
}
)";

} // namespace

// Each test function and each data row gets its own server, service, translations and window from
// init(), and cleanup() takes them down again. Only the style and the signing keys are shared by
// the whole run. Tests put the service into a state with bringTo() and then read the QML items by
// object name; the hooks given to the service write into m_opened and m_started instead of
// touching the system.
class TstShellUpdate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void screensPerStatus_data();
    void screensPerStatus();
    void englishTexts();
    void overlayTakesTheMouse();
    void buttonsCallTheService();
    void manifestMarkupIsShownAsText();
    void noLockOutFromAnUpdateThatCannotBeHad_data();
    void noLockOutFromAnUpdateThatCannotBeHad();

private:
    QString text(const char *objectName) const;
    QQuickItem *item(const char *objectName) const;
    QColor themeColour(const QString &role) const;
    void bringTo(const QString &state);

    std::unique_ptr<LocalFileServer> m_server;
    std::unique_ptr<QTemporaryDir> m_temp;
    std::unique_ptr<I18nManager> m_i18n;
    std::unique_ptr<UpdateService> m_update;
    // The environment init() gave the service, kept so that a test can copy it, change one field
    // and hand it back through setEnvironment() with the addresses, key and hooks unchanged.
    UpdateService::Environment m_env;
    std::unique_ptr<QQuickView> m_view;
    // One key pair per run: init() makes the public half the service's accepted key, and the tests
    // sign their fake installers with the secret half.
    QByteArray m_publicKey;
    QByteArray m_secretKey;
    // Addresses the service asked to open, in order.
    QStringList m_opened;
    // Installer paths the service asked to start. An empty list at the end of a test shows that
    // nothing was launched.
    QStringList m_started;
};

void TstShellUpdate::initTestCase()
{
    // The style has to be chosen before any QML that uses Qt Quick Controls is loaded, so it is
    // set here and not in init().
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QVERIFY(vesk::installer_signature::generateKeyPair(&m_publicKey, &m_secretKey));
}

// The order follows the dependencies: the server must be running before its addresses go into the
// environment, the service needs that environment, and the QML needs the service and the
// translations. buttonsCallTheService() also calls this by hand, so it must leave no trace of an
// earlier round; that is why both lists are cleared.
void TstShellUpdate::init()
{
    m_server = std::make_unique<LocalFileServer>();
    QVERIFY(m_server->start() != 0);
    m_temp = std::make_unique<QTemporaryDir>();
    m_opened.clear();
    m_started.clear();

    UpdateService::Environment env;
    env.manifestUrl = m_server->url(QStringLiteral("/version.json"));
    env.fallbackUrl = m_server->url(QStringLiteral("/fallback/version.json"));
    env.portalUrl = m_server->url(QStringLiteral("/portal"));
    env.tempDir = m_temp->path();
    // The service takes its keys as Base64 text, while generateKeyPair() delivers raw bytes. An
    // installer signed with m_secretKey therefore passes the check, and one without that signature
    // is refused.
    env.publicKeys = {QString::fromLatin1(m_publicKey.toBase64())};
    // Long enough that "installing" can be looked at; the hooks keep the
    // process alive and install nothing.
    env.installerStartDelayMs = 60000;
    env.startInstaller = [this](const QString &path, QString *) {
        m_started << path;
        return true;
    };
    env.quitApplication = []() {};
    env.openUrl = [this](const QUrl &url) {
        m_opened << url.toString();
        return true;
    };
    m_env = env;
    m_update = std::make_unique<UpdateService>(env);
    m_i18n = std::make_unique<I18nManager>();

    m_view = std::make_unique<QQuickView>();
    // Lets the engine find the VeskVaroravudERP module among the compiled-in resources.
    m_view->engine()->addImportPath(QStringLiteral("qrc:/"));
    // The context holds plain pointers and does not own these objects. They must outlive the view,
    // which cleanup() sees to by dropping the view first.
    m_view->rootContext()->setContextProperty(QStringLiteral("updateService"), m_update.get());
    m_view->rootContext()->setContextProperty(QStringLiteral("i18n"), m_i18n.get());
    QQmlComponent component(m_view->engine());
    // No such file is written. The address only gives the inline text a name for error messages
    // and a base for relative addresses.
    component.setData(kScreens, QUrl::fromLocalFile(m_temp->filePath(QStringLiteral("screens.qml"))));
    // Loading may finish later than setData() returns, and create() needs a component that is
    // ready. An error in the QML is then reported with its own text by the next check.
    QTRY_VERIFY2(!component.isLoading(), "screens loaded");
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    m_view->setContent(QUrl(), &component, component.create(m_view->rootContext()));
    m_view->show();
    // Mouse events and window grabs in the tests need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

// The view goes first because its bindings still point at the service and the translations. The
// service goes before the server, which may still hold one of its requests open, and the temporary
// folder goes last. Resetting an empty pointer does nothing, so this also works after an init()
// that stopped half way.
void TstShellUpdate::cleanup()
{
    m_view.reset();
    m_update.reset();
    m_i18n.reset();
    m_server.reset();
    m_temp.reset();
}

// Searches all descendants of the root by objectName, so the names used in these tests are a
// contract with the product's QML: renaming an item there breaks the tests here. The result is
// null when no item has the name.
QQuickItem *TstShellUpdate::item(const char *objectName) const
{
    return m_view->rootObject()->findChild<QQuickItem *>(QLatin1String(objectName));
}

// A missing item yields a text that names it, such as "<missing btnCheck>", so the comparison
// fails with a readable message instead of a null pointer being followed.
QString TstShellUpdate::text(const char *objectName) const
{
    QQuickItem *found = item(objectName);
    return found ? found->property("text").toString() : QStringLiteral("<missing %1>").arg(objectName);
}

// The colour the product's Theme gives a role.
QColor TstShellUpdate::themeColour(const QString &role) const
{
    // Theme is a QML type, so its value is read through a tiny object compiled in the same engine.
    // The role goes into the source as text: "selection" gives "property color c:
    // Theme.selection". If the object cannot be made, the invalid QColor returned matches no real
    // fill.
    QQmlComponent probe(m_view->engine());
    probe.setData(QStringLiteral("import QtQuick\nimport VeskVaroravudERP\nQtObject { property color c: Theme.%1 }")
                      .arg(role)
                      .toUtf8(),
                  QUrl());
    std::unique_ptr<QObject> made(probe.create());
    return made ? made->property("c").value<QColor>() : QColor();
}

// Drives the real service into a state through its own operations.
void TstShellUpdate::bringTo(const QString &state)
{
    const QString installer = m_server->url(QStringLiteral("/setup.exe"));
    if (state == QLatin1String("idle"))
        return;
    // The route is held so that the check cannot finish and "checking" stays long enough to be
    // looked at.
    if (state == QLatin1String("checking")) {
        m_server->setRoute(QStringLiteral("/version.json"), 200, {}, LocalFileServer::Mode::Hold);
        m_update->checkForUpdates(false);
        QTRY_COMPARE(m_update->status(), QStringLiteral("checking"));
        return;
    }
    // The running program counts as vk-debug-025 in these tests, so a manifest with that same
    // version means up to date, and vk-debug-026 in the branches below is one newer.
    if (state == QLatin1String("up_to_date")) {
        m_server->setRoute(QStringLiteral("/version.json"), 200, manifest(QStringLiteral("vk-debug-025"), installer));
    } else if (state == QLatin1String("check failed")) {
        // Neither manifest address answers with a manifest.
    } else if (state.startsWith(QLatin1String("error with "))) {
        // The version is part of the state's name. "error with " is 11 characters long, so mid(11)
        // turns "error with vk-debug-020" into "vk-debug-020".
        m_server->setRoute(QStringLiteral("/version.json"), 200, manifest(state.mid(11), installer));
    } else if (state == QLatin1String("no installer address")) {
        m_server->setRoute(QStringLiteral("/version.json"), 200, manifest(QStringLiteral("vk-debug-026"), QString()));
    } else {
        // Every remaining state starts from a good manifest with a newer version and two notes;
        // what sets them apart is the answer for /setup.exe chosen further down.
        m_server->setRoute(QStringLiteral("/version.json"), 200,
                           manifest(QStringLiteral("vk-debug-026"), installer,
                                    {QStringLiteral("Sửa lỗi in phiếu"), QStringLiteral("Nhanh hơn")}));
    }
    // The wait below depends on checkForUpdates() having set "checking" by the time it returns. If
    // the status were still "idle", the condition would hold at once and the test would go on
    // before the answer arrived.
    m_update->checkForUpdates(false);
    QTRY_VERIFY(m_update->status() != QLatin1String("checking"));
    if (state == QLatin1String("up_to_date") || state == QLatin1String("check failed")
        || state == QLatin1String("available"))
        return;

    // The "error with" states need the failing download as well: the check alone does not bring
    // them to "error", whatever it makes of the version.
    if (state == QLatin1String("download failed") || state.startsWith(QLatin1String("error with "))) {
        m_server->setRoute(QStringLiteral("/setup.exe"), 404, "gone");
    } else if (state == QLatin1String("installer refused")) {
        // As many bytes as the payload of the "installing" case but with no signature, so the
        // download succeeds and it is the check of the file that fails.
        m_server->setRoute(QStringLiteral("/setup.exe"), 200, QByteArray(1200000, 'u'));
    } else if (state == QLatin1String("downloading")) {
        // One eighth of the announced size arrives, then the transfer stalls.
        m_server->setRoute(QStringLiteral("/setup.exe"), 200, QByteArray(1000000, 'x'), LocalFileServer::Mode::Partial,
                           8000000);
    } else if (state == QLatin1String("installing")) {
        // The signature is made for a version as well as for the bytes, so it is given the one the
        // manifest above announces.
        const QByteArray payload(1200000, 'p');
        m_server->setRoute(
            QStringLiteral("/setup.exe"), 200,
            vesk::installer_signature::signPayload(payload, QStringLiteral("vk-debug-026"), m_secretKey));
    }
    // Called whatever the check concluded, even for a version that is not newer or a manifest
    // without an address; those cases have to end in "error" too.
    m_update->downloadAndInstall();
    // 1000000 of 8000000 bytes is 0.125, a value floating point holds exactly, so it can be
    // compared directly. The status would not do here, since it does not tell whether the bytes
    // have arrived.
    if (state == QLatin1String("downloading"))
        QTRY_COMPARE(m_update->downloadProgress(), 0.125);
    else if (state == QLatin1String("installing"))
        QTRY_COMPARE(m_update->status(), QStringLiteral("installing"));
    else
        QTRY_COMPARE(m_update->status(), QStringLiteral("error"));
}

// "state" is the name bringTo() understands, "status" what the service must then report; the other
// columns describe both screens. Seven rows share the status "error", yet the overlay is up in
// only two of them, so the status alone cannot decide whether the user is held. The values of a
// row are streamed in the order of the columns, so a new column needs a value at the same place in
// each row.
void TstShellUpdate::screensPerStatus_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("overlay");
    QTest::addColumn<QString>("overlayButton");
    QTest::addColumn<bool>("overlayButtonEnabled");
    QTest::addColumn<QString>("overlayCaption"); // empty: progress not shown
    QTest::addColumn<QString>("banner");         // banner fill: its Theme role
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("bannerTitle");
    QTest::addColumn<QString>("bannerMessage");
    QTest::addColumn<QString>("viewCaption");
    QTest::addColumn<QString>("checkText");
    QTest::addColumn<bool>("checkEnabled");
    QTest::addColumn<bool>("installShown");

    // Title of the banner in all rows but "available", which names the new version instead.
    const QString current = QStringLiteral("Phiên bản hiện tại: vk-debug-025");
    const QString check = QStringLiteral("Kiểm tra bản cập nhật mới");
    const QString failedDownload =
        QStringLiteral("Tải bản cập nhật thất bại. Vui lòng kiểm tra kết nối mạng và thử lại.");
    const QString noUrl = QStringLiteral("Không tìm thấy đường dẫn tải bộ cài cho hệ điều hành này.");

    QTest::newRow("idle") << "idle"
                          << "idle" << false << "" << false << ""
                          << "successWash"
                          << "check" << current << "Hệ thống đang hoạt động ở phiên bản vk-debug-025."
                          << "" << check << true << false;
    QTest::newRow("checking") << "checking"
                              << "checking" << false << "" << false << ""
                              << "successWash"
                              << "check" << current << "Đang kết nối máy chủ kiểm tra phiên bản mới..."
                              << ""
                              << "Đang kiểm tra..." << false << false;
    QTest::newRow("up to date") << "up_to_date"
                                << "up_to_date" << false << "" << false << ""
                                << "successWash"
                                << "check" << current << "Hệ thống đang ở phiên bản mới nhất (vk-debug-025)."
                                << "" << check << true << false;
    QTest::newRow("available") << "available"
                               << "available" << true << "Cập nhật ngay (vk-debug-026)" << true << ""
                               << "selection"
                               << "update"
                               << "Có bản cập nhật mới bắt buộc: vk-debug-026 (Hiện tại: vk-debug-025)"
                               << "Đã có phiên bản mới: vk-debug-026 (hiện tại: vk-debug-025)"
                               << "" << check << true << true;
    // No manifest was read, so no newer version is known and there is nothing to hold the user
    // for.
    QTest::newRow("check failed") << "check failed"
                                  << "error" << false << "" << false << ""
                                  << "dangerTint"
                                  << "close" << current << "Không thể kiểm tra cập nhật. Vui lòng thử lại sau."
                                  << "" << check << true << false;
    // The newer version is known and its address looked usable, so the overlay stays up after the
    // failure and its button offers another try.
    QTest::newRow("download failed") << "download failed"
                                     << "error" << true << "Thử cập nhật lại (vk-debug-026)" << true << ""
                                     << "dangerTint"
                                     << "close" << current << failedDownload << "" << check << true << false;
    // Nothing that cannot be installed here holds the user: no installer
    // address, an installer refused by its checks, a version that is not
    // newer by the service's own rule, or a text that is no version at all.
    QTest::newRow("no installer address") << "no installer address"
                                          << "error" << false << "" << false << ""
                                          << "dangerTint"
                                          << "close" << current << noUrl << "" << check << true << false;
    QTest::newRow("installer refused")
        << "installer refused"
        << "error" << false << "" << false << ""
        << "dangerTint"
        << "close" << current
        << "Bộ cài bản vk-debug-026 không vượt qua kiểm tra và đã bị xóa; bản cập nhật này được bỏ qua. "
           "Chương trình vẫn dùng được ở phiên bản hiện tại."
        << "" << check << true << false;
    // 020 is behind 025. The banner reports the same failed download as above, but the overlay
    // stays away because the version is not newer.
    QTest::newRow("error, older version") << "error with vk-debug-020"
                                          << "error" << false << "" << false << ""
                                          << "dangerTint"
                                          << "close" << current << failedDownload << "" << check << true << false;
    // The channel differs from the running vk-debug-025, and the version counts as newer although
    // 3 is less than 25: the numbers of different channels are not simply compared.
    QTest::newRow("error, release channel") << "error with vk-release-003"
                                            << "error" << true << "Thử cập nhật lại (vk-release-003)" << true << ""
                                            << "dangerTint"
                                            << "close" << current << failedDownload << "" << check << true << false;
    QTest::newRow("error, other scheme") << "error with 2.0.1"
                                         << "error" << false << "" << false << ""
                                         << "dangerTint"
                                         << "close" << current << failedDownload << "" << check << true << false;
    // The progress of 0.125 is 12.5 percent, which both screens round up to 13. The check button
    // is disabled and the install button hidden while the transfer runs.
    QTest::newRow("downloading") << "downloading"
                                 << "downloading" << true << "Đang tải bản cập nhật..." << false
                                 << "Đang tải bản cập nhật: 13%"
                                 << "warningTint"
                                 << "update" << current << "Đang tải bản cập nhật vk-debug-026..."
                                 << "Đang tải về: 13%" << check << false << false;
    QTest::newRow("installing") << "installing"
                                << "installing" << true << "Đang cài đặt..." << false
                                << "Đang khởi chạy trình cài đặt cập nhật..."
                                << "warningTint"
                                << "check" << current << "Tải hoàn tất! Đang mở trình cài đặt cập nhật..."
                                << "Đang mở trình cài đặt..." << check << false << false;
}

void TstShellUpdate::screensPerStatus()
{
    QFETCH(QString, state);
    QFETCH(QString, status);
    QFETCH(bool, overlay);
    QFETCH(QString, overlayButton);
    QFETCH(bool, overlayButtonEnabled);
    QFETCH(QString, overlayCaption);
    QFETCH(QString, banner);
    QFETCH(QString, icon);
    QFETCH(QString, bannerTitle);
    QFETCH(QString, bannerMessage);
    QFETCH(QString, viewCaption);
    QFETCH(QString, checkText);
    QFETCH(bool, checkEnabled);
    QFETCH(bool, installShown);

    bringTo(state);
    QCOMPARE(m_update->status(), status);

    QCOMPARE(item("overlay")->isVisible(), overlay);
    // The rows without an overlay leave its columns empty, so its texts are compared only when it
    // is up.
    if (overlay) {
        QCOMPARE(text("overlayTitle"), QStringLiteral("Đã có phiên bản cập nhật mới"));
        // The version comes from the service and not from a fixed text, because the vk-release-003
        // row passes through here as well.
        QCOMPARE(text("overlayVersion"),
                 QStringLiteral("Phiên bản mới: %1  •  Hiện tại: vk-debug-025").arg(m_update->latestVersion()));
        QCOMPARE(text("overlayButton"), overlayButton);
        QCOMPARE(item("overlayButton")->isEnabled(), overlayButtonEnabled);
        // The overlay repeats the banner's message, so that a user who cannot reach the view
        // underneath still learns what went wrong.
        QCOMPARE(item("overlayError")->isVisible(), status == QLatin1String("error"));
        if (status == QLatin1String("error"))
            QCOMPARE(text("overlayErrorText"), bannerMessage);
        // isVisible() gives the effective state: a caption inside a hidden parent counts as hidden
        // too.
        QCOMPARE(item("overlayProgressCaption")->isVisible(), !overlayCaption.isEmpty());
        if (!overlayCaption.isEmpty())
            QCOMPARE(text("overlayProgressCaption"), overlayCaption);
    }

    // Compared with the Theme's own value for the role, so a change of palette does not break the
    // test while a wrong role does.
    QCOMPARE(item("statusBanner")->property("color").value<QColor>(), themeColour(banner));
    QCOMPARE(item("bannerIcon")->property("name").toString(), icon);
    QCOMPARE(text("bannerTitle"), bannerTitle);
    QCOMPARE(text("bannerMessage"), bannerMessage);
    QCOMPARE(item("updProgressCaption")->isVisible(), !viewCaption.isEmpty());
    if (!viewCaption.isEmpty())
        QCOMPARE(text("updProgressCaption"), viewCaption);
    QCOMPARE(text("btnCheck"), checkText);
    QCOMPARE(item("btnCheck")->isEnabled(), checkEnabled);
    // While an update is available the install button is on show, and the check button steps back
    // to "outline"; in every other status it is the primary one.
    QCOMPARE(item("btnCheck")->property("variant").toString(),
             status == QLatin1String("available") ? QStringLiteral("outline") : QStringLiteral("primary"));
    QCOMPARE(item("btnInstall")->isVisible(), installShown);
    // The download portal is the way out when the updater itself fails, so its button must work in
    // every state.
    QVERIFY(item("btnPortal")->isEnabled());
}

void TstShellUpdate::englishTexts()
{
    m_i18n->setLanguage(QStringLiteral("en"));
    bringTo(QStringLiteral("available"));
    QCOMPARE(text("overlayTitle"), QStringLiteral("New Update Available"));
    QCOMPARE(text("overlayVersion"), QStringLiteral("New version: vk-debug-026  •  Current: vk-debug-025"));
    QCOMPARE(text("overlayButton"), QStringLiteral("Update Now (vk-debug-026)"));
    QCOMPARE(text("overlayNotesCaption"), QStringLiteral("RELEASE NOTES:"));
    QCOMPARE(text("bannerTitle"), QStringLiteral("Mandatory update available: vk-debug-026 (Current: vk-debug-025)"));
    QCOMPARE(text("btnInstall"), QStringLiteral("Download & Install (vk-debug-026)"));
    QCOMPARE(text("btnPortal"), QStringLiteral("Download Portal"));
    QCOMPARE(text("updTitle"), QStringLiteral("Software Update Center"));
    QCOMPARE(text("updSubtitle"), QStringLiteral("Vesk Varoravud ERP • Version vk-debug-025"));
    // The service's message stays Vietnamese.
    QCOMPARE(text("bannerMessage"), QStringLiteral("Đã có phiên bản mới: vk-debug-026 (hiện tại: vk-debug-025)"));

    m_server->setRoute(QStringLiteral("/setup.exe"), 200, QByteArray(1000000, 'x'), LocalFileServer::Mode::Partial,
                       8000000);
    m_update->downloadAndInstall();
    QTRY_COMPARE(m_update->downloadProgress(), 0.125);
    QCOMPARE(text("overlayProgressCaption"), QStringLiteral("Downloading update: 13%"));
    QCOMPARE(text("overlayButton"), QStringLiteral("Downloading..."));
    QCOMPARE(text("updProgressCaption"), QStringLiteral("Downloading: 13%"));
    // Once the download starts, the title falls back to the current version, as in the Vietnamese
    // rows.
    QCOMPARE(text("bannerTitle"), QStringLiteral("Current version: vk-debug-025"));
}

// The point 40, 40 is the centre of the 80 by 80 area. The first click, with the overlay hidden,
// proves that the area counts at all; without it, an unchanged count later would prove nothing.
void TstShellUpdate::overlayTakesTheMouse()
{
    QQuickItem *root = m_view->rootObject();
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, QPoint(40, 40));
    QTRY_COMPARE(root->property("clicksBeneath").toInt(), 1);

    bringTo(QStringLiteral("available"));
    QVERIFY(item("overlay")->isVisible());
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, QPoint(40, 40));
    // A count that must stay the same cannot be polled for, as the comparison would succeed at
    // once. The pause gives a click that slipped through time to be counted.
    QTest::qWait(50);
    QCOMPARE(root->property("clicksBeneath").toInt(), 1);
}

void TstShellUpdate::buttonsCallTheService()
{
    // Clicks the middle of an item through the window, so normal mouse delivery decides who
    // receives it. The portal and check buttons lie under the overlay and are therefore clicked
    // while it is hidden.
    auto click = [this](const char *name) {
        QQuickItem *button = item(name);
        QVERIFY(button);
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centre.toPoint());
    };

    click("btnPortal");
    QTRY_COMPARE(m_opened, QStringList{m_server->url(QStringLiteral("/portal"))});

    m_server->setRoute(QStringLiteral("/version.json"), 200, {}, LocalFileServer::Mode::Hold);
    click("btnCheck");
    QTRY_COMPARE(m_update->status(), QStringLiteral("checking"));

    // The overlay's button starts the download of the found version.
    cleanup();
    init();
    bringTo(QStringLiteral("download failed"));
    const QByteArray payload(1200000, 'p');
    // Replaces the 404 that made the first download fail, so the retry finds a properly signed
    // installer.
    m_server->setRoute(QStringLiteral("/setup.exe"), 200,
                       vesk::installer_signature::signPayload(payload, QStringLiteral("vk-debug-026"), m_secretKey));
    click("overlayButton");
    QTRY_COMPARE(m_update->status(), QStringLiteral("installing"));
    QCOMPARE(item("overlay")->isVisible(), true);
}

// Release notes come from a manifest that may travel over plain http: an
// <img> in them is shown as text and fetches nothing.
void TstShellUpdate::manifestMarkupIsShownAsText()
{
    // The image address points at the test server, so an attempt to load it would show up among
    // the requests seen there.
    const QString note =
        QStringLiteral("<img src=\"%1\" width=20 height=20> Sửa lỗi").arg(m_server->url(QStringLiteral("/note.png")));
    m_server->setRoute(QStringLiteral("/version.json"), 200,
                       manifest(QStringLiteral("vk-debug-026"), m_server->url(QStringLiteral("/setup.exe")), {note}));
    m_update->checkForUpdates(false);
    QTRY_COMPARE(m_update->status(), QStringLiteral("available"));
    QCOMPARE(item("overlay")->isVisible(), true);
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    // Grabbing the window forces a full rendering of the notes. Together with the pause after it,
    // this gives an image load the chance to start before the requests are looked at.
    m_view->grabWindow();
    QTest::qWait(300);
    QVERIFY(m_server->seen(QStringLiteral("/note.png")).isEmpty());
}

// A manifest whose installer cannot be had holds the window at most until the
// user's one retry; after it the overlay goes, the update view says why, and
// what lies beneath (the sign-in screen) takes clicks again.
void TstShellUpdate::noLockOutFromAnUpdateThatCannotBeHad_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("installer"); // "%1": the test server
    // False where the manifest alone already rules the update out (a blank address, an ftp
    // address, an impossible version number), true where only the download can show that the
    // installer is not to be had.
    QTest::addColumn<bool>("overlayAtFirst");
    QTest::newRow("blank address") << "vk-debug-026"
                                   << " " << false;
    QTest::newRow("ftp address") << "vk-debug-026"
                                 << "ftp://127.0.0.1/setup.exe" << false;
    // 300 digits are far beyond a 64-bit integer, which ends at 20. The address is a normal one
    // here, so the version alone must keep the overlay away.
    QTest::newRow("300-digit version") << QStringLiteral("vk-debug-") + QString(300, QLatin1Char('7')) << "%1/setup.exe"
                                       << false;
    QTest::newRow("404") << "vk-debug-026"
                         << "%1/missing.exe" << true;
    // A marker, not an address; the test replaces it with a port nobody listens on.
    QTest::newRow("closed port") << "vk-debug-026"
                                 << "closed" << true;
    QTest::newRow("stalling installer") << "vk-debug-026"
                                        << "%1/stall.exe" << true;
}

void TstShellUpdate::noLockOutFromAnUpdateThatCannotBeHad()
{
    QFETCH(QString, version);
    QFETCH(QString, installer);
    QFETCH(bool, overlayAtFirst);

    UpdateService::Environment env = m_env;
    // Keeps the stalling row short: the download is given up after 400 ms without data.
    env.installerIdleTimeoutMs = 400;
    m_update->setEnvironment(env);
    const QString base = m_server->url(QString());
    m_server->setRoute(QStringLiteral("/stall.exe"), 200, QByteArray(1200000, 's'), LocalFileServer::Mode::Stall);
    // "%1/stall.exe" becomes the server's address followed by "/stall.exe". replace() leaves texts
    // without the mark as they are, where arg() would print a warning.
    QString address = QString(installer).replace(QStringLiteral("%1"), base);
    if (installer == QLatin1String("closed")) {
        // Port 0 makes the system pick a free port. The listener closes at the end of this block,
        // so by the time of the download the connection is refused.
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress::LocalHost, 0));
        address = QStringLiteral("http://127.0.0.1:%1/setup.exe").arg(gone.serverPort());
    }
    m_server->setRoute(QStringLiteral("/version.json"), 200, manifest(version, address));

    // The silent check of start-up.
    m_update->checkForUpdates(true);
    // Seeing the request does not mean that its answer was handled. The pause lets it reach the
    // service and the bindings, which matters most for the rows that expect no overlay, because
    // the overlay is hidden before the answer too.
    QTRY_COMPARE(m_server->seen(QStringLiteral("/version.json")).size(), 1);
    QTest::qWait(100);
    QCOMPARE(item("overlay")->isVisible(), overlayAtFirst);

    auto clickOverlayButton = [this]() {
        QQuickItem *button = item("overlayButton");
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centre.toPoint());
    };
    if (overlayAtFirst) {
        clickOverlayButton();
        QTRY_COMPARE_WITH_TIMEOUT(m_update->status(), QStringLiteral("error"), 10000);
        QVERIFY(item("overlay")->isVisible());
        QCOMPARE(text("overlayButton"), QStringLiteral("Thử cập nhật lại (vk-debug-026)"));
        clickOverlayButton(); // the retry
        // The status is already "error" from the first failure, so waiting for it alone would end
        // at once. Only together with the hidden overlay does the condition show that the retry
        // has failed as well.
        QTRY_VERIFY_WITH_TIMEOUT(m_update->status() == QLatin1String("error") && !item("overlay")->isVisible(), 10000);
        QVERIFY2(text("bannerMessage").startsWith(QStringLiteral("Không tải được bộ cài bản vk-debug-026")),
                 qPrintable(text("bannerMessage")));
    }

    // This part runs for every row, with or without the clicks on the overlay's button, so the
    // count is compared with its value just before the click.
    QQuickItem *root = m_view->rootObject();
    const int before = root->property("clicksBeneath").toInt();
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, QPoint(40, 40));
    QTRY_COMPARE(root->property("clicksBeneath").toInt(), before + 1);
    QVERIFY(m_started.isEmpty());
}

// QQuickView needs a GUI application object, which this macro creates.
QTEST_MAIN(TstShellUpdate)
#include "tst_shell_update.moc"
