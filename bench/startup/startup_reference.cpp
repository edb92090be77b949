#include "first_frame_hook.h"

#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VeskStartupReferencePlugin)
Q_COREAPP_STARTUP_FUNCTION(armFirstFrameProbe)

// Starts the way the program does (the same style, the module compiled into
// the executable and found in the resources) and shows the reference window.
int main(int argc, char *argv[])
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/VeskStartupReference/reference.qml")));
    return app.exec();
}
