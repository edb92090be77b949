/*
 * Decides at startup whether Qt Quick draws with OpenGL or in software. chooseSceneRenderer first
 * looks for a remembered answer, read by RendererMemory::fromText and checked by memoryHolds
 * against the machine key and the stamps of the driver files. Failing that, runProbe starts this
 * same program with a switch; there runRendererProbeIfAsked makes an OpenGL context and prints the
 * renderer's name and the loaded graphics files, which the parent stores with fresh stamps. A
 * driver that crashes or hangs in the probe thus takes down the child and not the program.
 */
#include "app/scene_renderer.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSGRendererInterface>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtGui/qtguiglobal.h>

#if QT_CONFIG(opengl)
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#endif

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace vesk {

// Looks for a known name anywhere in the text, letter case aside, so "llvmpipe (LLVM)" matches. An
// empty name gives false; the caller has to test for that itself.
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

// A remembered answer is a few hundred bytes; anything far larger is not one.
constexpr qint64 kMaxMemoryBytes = 64 * 1024;
// What the probe may print, and how long it may take (a driver that hangs
// costs the start this once, and is not remembered).
constexpr qint64 kMaxProbeOutput = 64 * 1024;
constexpr int kProbeTimeoutMs = 10000;
constexpr char kMemoryHeader[] = "vesk-renderer 1";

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

// The library files of OpenGL and its driver that this process has loaded,
// and the folders they lie in (a driver added next to them changes the
// folder).
QStringList loadedGraphicsFiles()
{
    static const char *const parts[] = {"libGL",   "libEGL",  "libGLX", "libOpenGL", "libglapi",   "libgallium",
                                        "_dri.so", "libLLVM", "nvidia", "libdrm",    "swiftshader"};
    QStringList files;
    // Read as a stream: the file's size reads as 0.
    FILE *maps = std::fopen("/proc/self/maps", "r");
    if (!maps)
        return files;
    char buffer[8192];
    // Bounded: a process has some thousand mappings.
    for (int lines = 0; lines < 100000 && std::fgets(buffer, sizeof buffer, maps); ++lines) {
        const QByteArray line = QByteArray(buffer).trimmed();
        // Mappings without a file, such as the heap, have no slash. One library is mapped in
        // several pieces, hence the contains() tests below.
        const qsizetype slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QString path = QString::fromLocal8Bit(line.mid(slash));
        const QString name = QFileInfo(path).fileName();
        for (const char *p : parts) {
            if (name.contains(QLatin1String(p))) {
                if (!files.contains(path))
                    files << path;
                const QString folder = QFileInfo(path).absolutePath();
                if (!files.contains(folder))
                    files << folder;
                break;
            }
        }
    }
    std::fclose(maps);
    return files;
}

struct ProbeAnswer
{
    // True once a renderer line was read, even one with an empty name: that no OpenGL context can
    // be made is an answer too, and is remembered.
    bool ok = false;
    QString renderer;
    QStringList files;
};

ProbeAnswer runProbe(const QString &platform)
{
    ProbeAnswer answer;
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child uses the same platform plugin as this process, so it meets the same driver.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    probe.setProcessEnvironment(env);
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kRendererProbeSwitch)});
    if (!probe.waitForFinished(kProbeTimeoutMs)) {
        probe.kill();
        probe.waitForFinished(1000);
        return answer;
    }
    if (probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return answer;
    const QByteArray out = probe.read(kMaxProbeOutput);
    bool named = false;
    for (const QByteArray &line : out.split('\n')) {
        if (line.startsWith("renderer ")) {
            answer.renderer = QString::fromUtf8(line.mid(9)).trimmed();
            named = true;
        } else if (line.startsWith("file ")) {
            answer.files << QString::fromLocal8Bit(line.mid(5));
        }
    }
    answer.ok = named;
    return answer;
}

} // namespace

bool runRendererProbeIfAsked(int argc, char *argv[], int *exitCode)
{
    // Must run before the program makes its own application object, since it makes one here; on
    // true the caller ends with *exitCode.
    if (argc != 2 || !argv[1] || std::strcmp(argv[1], kRendererProbeSwitch) != 0)
        return false;
    QGuiApplication app(argc, argv);
    const QString renderer = openGlRendererName();
    // simplified() turns line breaks into spaces, so the name stays on one line for the parent's
    // parser.
    std::printf("renderer %s\n", renderer.simplified().toUtf8().constData());
    // Listed after the name was asked for, since making the context is what loads the driver.
    for (const QString &f : loadedGraphicsFiles())
        std::printf("file %s\n", f.toLocal8Bit().constData());
    std::fflush(stdout);
    *exitCode = 0;
    return true;
}

QString fileStamp(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    // Device, inode, size and change time: device 8, inode 131, 4096 bytes, changed at 900 s and 5
    // ns gives 8:131:4096:900.5. The change time also moves when a file is replaced by one with an
    // older modification time, and for a folder when an entry is added.
    return QStringLiteral("%1:%2:%3:%4.%5")
        .arg(qulonglong(st.st_dev))
        .arg(qulonglong(st.st_ino))
        .arg(qlonglong(st.st_size))
        .arg(qlonglong(st.st_ctim.tv_sec))
        .arg(qlonglong(st.st_ctim.tv_nsec));
}

QString machineKey()
{
    QStringList parts{QGuiApplication::platformName()};
    // The display, and what picks another driver for the same display.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER",
                             "MESA_LOADER_DRIVER_OVERRIDE", "__GLX_VENDOR_LIBRARY_NAME", "QT_XCB_GL_INTEGRATION"})
        parts << QString::fromLocal8Bit(qgetenv(name));
    // The graphics devices: a card put in or taken out.
    QStringList devices =
        QDir(QStringLiteral("/dev/dri")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    // Device nodes are listed only with QDir::System; sorting the joined list keeps the key the
    // same whatever order the folders give.
    devices << QDir(QStringLiteral("/dev")).entryList({QStringLiteral("nvidia*")}, QDir::AllEntries | QDir::System);
    devices.sort();
    parts << devices.join(u',');
    return parts.join(u'|').simplified();
}

QByteArray RendererMemory::toText() const
{
    QByteArray out = QByteArray(kMemoryHeader) + '\n';
    out += "machine " + machine.toUtf8() + '\n';
    out += "renderer " + renderer.simplified().toUtf8() + '\n';
    out += software ? "software 1\n" : "software 0\n";
    // The stamp comes before the path because it holds no spaces, so the first space ends it even
    // when the path has some.
    for (const FileStamp &f : files)
        out += "file " + f.stamp.toUtf8() + ' ' + f.path.toUtf8() + '\n';
    out += "end\n";
    return out;
}

// *out is written only when the whole text is accepted.
bool RendererMemory::fromText(const QByteArray &text, RendererMemory *out)
{
    if (text.size() > kMaxMemoryBytes)
        return false;
    const QList<QByteArray> lines = text.split('\n');
    // Header, machine, renderer, software and end are the least a whole text has; there may be no
    // file lines.
    if (lines.size() < 5 || lines.first() != kMemoryHeader)
        return false;
    RendererMemory m;
    bool machine = false, renderer = false, software = false, end = false;
    // Stops at the end line, so the empty piece after its line break is not taken for an unknown
    // line.
    for (qsizetype i = 1; i < lines.size() && !end; ++i) {
        const QByteArray &line = lines.at(i);
        if (line.startsWith("machine ")) {
            m.machine = QString::fromUtf8(line.mid(8));
            machine = true;
        } else if (line.startsWith("renderer ")) {
            m.renderer = QString::fromUtf8(line.mid(9));
            renderer = true;
        } else if (line == "software 1" || line == "software 0") {
            m.software = line.endsWith('1');
            software = true;
        } else if (line.startsWith("file ")) {
            const qsizetype space = line.indexOf(' ', 5);
            if (space < 0)
                return false;
            // In "file 8:131:4096:900.5 /a b" the space is at 21, so 16 characters from 5 are the
            // stamp and "/a b" is the path. A file that vanished before it was stamped has an
            // empty stamp, which fails the form and voids the whole answer.
            const QString stamp = QString::fromUtf8(line.mid(5, space - 5));
            static const QRegularExpression stampForm(QStringLiteral("^\\d+:\\d+:\\d+:\\d+\\.\\d+$"));
            if (!stampForm.match(stamp).hasMatch())
                return false;
            m.files.append({QString::fromUtf8(line.mid(space + 1)), stamp});
        } else if (line == "end") {
            end = true;
        } else {
            return false;
        }
    }
    // Cut short: a half-written answer is no answer.
    if (!(machine && renderer && software && end))
        return false;
    *out = m;
    return true;
}

bool memoryHolds(const RendererMemory &memory, const QString &machine)
{
    if (memory.machine != machine)
        return false;
    for (const RendererMemory::FileStamp &f : memory.files) {
        // A missing file stamps as empty, so without the first test one missing both times would
        // pass as unchanged.
        if (f.stamp.isEmpty() || fileStamp(f.path) != f.stamp)
            return false;
    }
    return true;
}

QString rendererMemoryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/scene-renderer");
}

// Call after the application object exists, whose platform name and path are used, and before the
// first QQuickWindow, as the graphics API must be set by then.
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

    const QString machine = machineKey();
    const QString path = rendererMemoryPath();
    RendererMemory memory;
    bool known = false;
    {
        QFile file(path);
        // One byte over the limit is read so that fromText can tell an oversized file from one
        // that just fits.
        if (file.open(QIODevice::ReadOnly))
            known = RendererMemory::fromText(file.read(kMaxMemoryBytes + 1), &memory) && memoryHolds(memory, machine);
    }
    const char *how = "remembered";
    if (!known) {
        how = "probed";
        const ProbeAnswer answer = runProbe(platform);
        memory = RendererMemory{};
        memory.machine = machine;
        memory.renderer = answer.renderer;
        // Software is chosen for a failed probe, an empty name or an OpenGL that itself draws on
        // the CPU.
        memory.software = !answer.ok || answer.renderer.isEmpty() || isSoftwareRasterizer(answer.renderer);
        // A probe that crashed or hung says nothing lasting about the
        // driver: software this time, asked again next time.
        if (answer.ok) {
            for (const QString &f : answer.files)
                memory.files.append({f, fileStamp(f)});
            QDir().mkpath(QFileInfo(path).absolutePath());
            // QSaveFile puts the new file in place only at commit(), so a reader sees the old
            // answer or the new; a failed write costs another probe next time.
            QSaveFile out(path);
            if (out.open(QIODevice::WriteOnly)) {
                out.write(memory.toText());
                out.commit();
            }
        }
    }
    const QString name = memory.renderer.isEmpty() ? QStringLiteral("unavailable") : memory.renderer;
    if (memory.software) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        qDebug() << "[Startup] OpenGL" << name << "(" << how << ") - drawing with the software renderer";
    } else {
        qDebug() << "[Startup] OpenGL" << name << "(" << how << ") - drawing with OpenGL";
    }
#endif
}

} // namespace vesk
