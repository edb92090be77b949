#include "app/startup.h"

#include <QtQml/qqmlextensionplugin.h>

#include "app/qml_modules.h"

// argv[1] names the root file ("quits" or "broken"); the rest are passed on.
int main(int argc, char *argv[])
{
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("quits");
    return vesk::runApplication(argc, argv, QUrl(QStringLiteral("qrc:/probe/%1.qml").arg(which)));
}
