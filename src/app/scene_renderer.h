#pragma once

#include <QList>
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
// QGuiApplication, with the organization and application named (the answer
// is kept in their cache folder).
//
// OpenGL is never loaded into the calling process for this: the driver,
// once loaded, stays (some 55 MB). The executable runs itself with
// kRendererProbeSwitch instead, and the answer is kept per machine and
// driver: it is asked again when the display, the graphics devices or the
// OpenGL library files the probe loaded change.
void chooseSceneRenderer();

// The hidden switch of the probe run. Every executable that calls
// chooseSceneRenderer hands its arguments to runRendererProbeIfAsked first.
inline constexpr char kRendererProbeSwitch[] = "--vesk-renderer-probe";

// With kRendererProbeSwitch as the only argument: makes an OpenGL context,
// prints its renderer's name and the library files it loaded, sets
// `exitCode` and returns true. Else returns false at once.
bool runRendererProbeIfAsked(int argc, char *argv[], int *exitCode);

// What is remembered of a probe: the machine and driver it was made on,
// and its answer.
struct RendererMemory
{
    struct FileStamp
    {
        QString path;
        QString stamp; // device, inode, size and change time; empty: gone
        bool operator==(const FileStamp &o) const { return path == o.path && stamp == o.stamp; }
    };
    QString machine; // platform, display and graphics devices
    QList<FileStamp> files;
    QString renderer; // empty: no OpenGL
    bool software = true;

    QByteArray toText() const;
    // Null for a text that is not one (damaged, cut short, too large).
    static bool fromText(const QByteArray &text, RendererMemory *out);
};

// The stamp of a file as it is now (empty when it is gone).
QString fileStamp(const QString &path);
// The machine key of this process: platform, display, graphics devices.
QString machineKey();
// Whether `memory` still holds here: same machine key and every file
// unchanged.
bool memoryHolds(const RendererMemory &memory, const QString &machine);
// Where the answer is kept.
QString rendererMemoryPath();

} // namespace vesk
