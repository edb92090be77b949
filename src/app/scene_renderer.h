#pragma once

#include <QString>

namespace vesk {

// Whether an OpenGL renderer name is a rasterizer running on the CPU
// (Mesa's llvmpipe, softpipe and swrast, SwiftShader).
bool isSoftwareRasterizer(const QString &glRenderer);

// Picks the scene graph's renderer before the first window: where OpenGL is
// drawn by the CPU (office machines without a graphics card, virtual
// machines, remote desktops) or missing, Qt Quick's software renderer,
// which repaints only what changed; a keystroke in a list then redraws the
// rows and the search box, not the whole window. A backend chosen in the
// environment (QT_QUICK_BACKEND, QSG_RHI_BACKEND) wins. Needs the
// QGuiApplication.
void chooseSceneRenderer();

} // namespace vesk
