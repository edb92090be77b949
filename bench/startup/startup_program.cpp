/*
 * Runs the program's own qMain with the first-frame probe armed.
 */
#include "app/startup.h"
#include "first_frame_hook.h"

#include <QtQml/qqmlextensionplugin.h>

#include "app/qml_modules.h"
Q_COREAPP_STARTUP_FUNCTION(armFirstFrameProbe)

int main(int argc, char *argv[])
{
    return qMain(argc, argv);
}
