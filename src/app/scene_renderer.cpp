#include "app/scene_renderer.h"

#include <QDebug>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtGui/qtguiglobal.h>

#if QT_CONFIG(opengl)
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#endif

namespace vesk {

bool isSoftwareRasterizer(const QString &glRenderer)
{
    static const char *const cpuRasterizers[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                                 "swiftshader"};
    const QString name = glRenderer.toLower();
    for (const char *r : cpuRasterizers) {
        if (name.contains(QLatin1String(r)))
            return true;
    }
    return false;
}

namespace {

// The name of the renderer behind a default OpenGL context; empty when
// none can be made.
QString openGlRendererName()
{
#if QT_CONFIG(opengl)
    QOpenGLContext context;
    if (!context.create())
        return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!context.makeCurrent(&surface))
        return {};
    const auto *name = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    const QString out = name ? QString::fromLatin1(name) : QString();
    context.doneCurrent();
    return out;
#else
    return {};
#endif
}

} // namespace

void chooseSceneRenderer()
{
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    // Qt Quick draws there through Direct3D or Metal, not OpenGL.
    return;
#else
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QMLSCENE_DEVICE")
        || qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return;
    // Platforms without windows on a screen pick their own renderer.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    const QString renderer = openGlRendererName();
    if (renderer.isEmpty() || isSoftwareRasterizer(renderer)) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        qDebug() << "[Startup] OpenGL" << (renderer.isEmpty() ? QStringLiteral("unavailable") : renderer)
                 << "- drawing with the software renderer";
    }
#endif
}

} // namespace vesk
