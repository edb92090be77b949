#pragma once

#include <QString>

namespace vesk {
// The running build's version text: the application version, shown in the
// window title and status bar, and what the update service compares against.
inline QString appVersion() { return QStringLiteral("vk-debug-025"); }
}
