#include "app/startup.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VeskVaroravudERPPlugin)

int main(int argc, char *argv[])
{
    return qMain(argc, argv);
}
