#include "app/startup.h"

#include "app/app_services.h"
#include "app/app_version.h"
#include "app/log_handler.h"
#include "app/scene_renderer.h"
#include "app/settings.h"
#include "app/test_walkthrough.h"
#include "auth/auth_service.h"
#include "services/update/update_service.h"

#include <QDebug>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlError>
#include <QQuickStyle>
#include <QTimer>

#include <cstring>

namespace vesk {

QUrl defaultRootUrl()
{
    return QUrl(QStringLiteral("qrc:/VeskVaroravudERP/qml/main.qml"));
}

bool hasTestSwitch(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i] && std::strcmp(argv[i], "--test") == 0)
            return true;
    }
    return false;
}

namespace {

QPalette applicationPalette()
{
    QPalette p;
    const auto all = [&p](QPalette::ColorRole role, const char *colour) {
        p.setColor(QPalette::All, role, QColor(QLatin1String(colour)));
    };
    all(QPalette::Window, "#ffffff");
    all(QPalette::WindowText, "#1e293b");
    all(QPalette::Base, "#ffffff");
    all(QPalette::AlternateBase, "#f8fafc");
    all(QPalette::ToolTipBase, "#ffffff");
    all(QPalette::ToolTipText, "#1e293b");
    all(QPalette::Text, "#1e293b");
    all(QPalette::Button, "#f8fafc");
    all(QPalette::ButtonText, "#1e293b");
    all(QPalette::BrightText, "#0f172a");
    all(QPalette::Highlight, "#f1f5f9");
    all(QPalette::HighlightedText, "#0f172a");
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(QStringLiteral("#94a3b8")));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(QStringLiteral("#94a3b8")));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(QStringLiteral("#94a3b8")));
    return p;
}

} // namespace

int runApplication(int argc, char *argv[], const QUrl &rootUrl)
{
    // The renderer probe writes nothing else, not even the log.
    if (int probeExit = 0; runRendererProbeIfAsked(argc, argv, &probeExit))
        return probeExit;
    qInstallMessageHandler(customLogHandler);
    qDebug() << "=== 1. Vesk Varoravud ERP Starting ===";

    QQuickStyle::setStyle(QStringLiteral("Basic"));
    // The scene graph sizes its image atlas to the window by default (2048 x
    // 1024 pixels for 1366 x 768: 8 MB allocated and uploaded with the first
    // frame). The program's images are at most 128 px, so a 512-px atlas
    // holds them all. A value set in the environment still wins.
    for (const char *side : {"QSG_ATLAS_WIDTH", "QSG_ATLAS_HEIGHT"}) {
        if (!qEnvironmentVariableIsSet(side))
            qputenv(side, "512");
    }
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("VeskVaroravud"));
    QGuiApplication::setOrganizationDomain(settings::organizationDomain());
    QGuiApplication::setApplicationName(QStringLiteral("Vesk Varoravud ERP"));
    QGuiApplication::setApplicationVersion(appVersion());
    // The icon file holds PNG data under an .ico name: read as an ICO it
    // made Qt load and try every image format plugin before the first frame.
    QGuiApplication::setWindowIcon(
        QIcon(QPixmap::fromImage(QImage(QStringLiteral(":/VeskVaroravudERP/resources/app.ico"), "PNG"))));

    QFont font(QStringLiteral("Segoe UI"), 9);
    font.setStyleHint(QFont::SansSerif);
    QGuiApplication::setFont(font);
    QGuiApplication::setPalette(applicationPalette());
    chooseSceneRenderer();

    int exitCode = 0;
    {
        AppServices services;
        services.followSignInWithEventChannel();
        registerQmlTypes();

        qDebug() << "=== 3. Creating QQmlApplicationEngine ===";
        QQmlApplicationEngine engine;
        // The module lives in the resources under its URI.
        engine.addImportPath(QStringLiteral("qrc:/"));
        // Warnings reach the log once, as critical "[QML Error]" lines, not
        // also through the engine's own output.
        engine.setOutputWarningsToStandardError(false);
        QObject::connect(&engine, &QQmlEngine::warnings, [](const QList<QQmlError> &warnings) {
            for (const QQmlError &e : warnings)
                qCritical() << "[QML Error]" << e.toString();
        });
        services.publish(engine.rootContext());

        UpdateService *update = services.update();
        QTimer::singleShot(3000, update, [update]() { update->checkForUpdates(true); });

        QObject::connect(
            &engine, &QQmlApplicationEngine::objectCreated, &app,
            [rootUrl](QObject *object, const QUrl &url) {
                if (!object && url == rootUrl) {
                    qCritical() << "Failed to create root QML object from:" << url;
                    QCoreApplication::exit(-1);
                } else {
                    qDebug() << "Root QML object created successfully:" << object;
                }
            },
            Qt::QueuedConnection);

        qDebug() << "=== 4. Loading QML Url ===" << rootUrl;
        engine.load(rootUrl);

        if (hasTestSwitch(argc, argv)) {
            qDebug() << "=== AUTOMATED FULL MANUAL UI TESTING SEQUENCE ACTIVATED (--test) ===";
            QTimer::singleShot(1000, &app, [&app, &engine, &services]() {
                startTestWalkthrough(&app, &engine, services.auth(), services.dataExchange());
            });
        }

        qDebug() << "=== 5. Entering app.exec() ===";
        exitCode = app.exec();
        qDebug() << "=== 6. app.exec() exited with code:" << exitCode;
    }
    return exitCode;
}

} // namespace vesk

int qMain(int argc, char *argv[])
{
    return vesk::runApplication(argc, argv, vesk::defaultRootUrl());
}
