/*
 * Hands the command line to qMain and returns its result.
 */
#include "app/startup.h"

#include <QtQml/qqmlextensionplugin.h>

#include "app/qml_modules.h"

int main(int argc, char *argv[])
{
    return qMain(argc, argv);
}
