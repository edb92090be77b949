#include "app/startup.h"
#include "first_frame_hook.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VeskVaroravudERPPlugin)
Q_COREAPP_STARTUP_FUNCTION(armFirstFrameProbe)

int main(int argc, char *argv[])
{
    return qMain(argc, argv);
}
