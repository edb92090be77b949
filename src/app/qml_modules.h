#pragma once

// The program's QML modules are static plugins: every executable that loads
// the interface includes this header once (in its main source file).
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VeskVaroravudERPPlugin)
Q_IMPORT_QML_PLUGIN(VeskVaroravudERP_CorePlugin)
