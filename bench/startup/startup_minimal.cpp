/*
 * Loads one QML document with a bare engine, timed by the first-frame probe.
 */
#include "first_frame_hook.h"

#include <QQmlApplicationEngine>

Q_COREAPP_STARTUP_FUNCTION(armFirstFrameProbe)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/bench/minimal.qml")));
    return app.exec();
}
