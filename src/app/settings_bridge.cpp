/*
 * Passes a setting's name from QML to the settings lookup and returns its answer unchanged.
 */
#include "app/settings_bridge.h"

#include "app/settings.h"

QString SettingsBridge::value(const QString &name) const
{
    // The temporary UTF-8 copy lives until the call returns.
    return vesk::settings::value(name.toUtf8().constData());
}
