// A customers CSV import end to end, as a user runs it: the file is read in
// the import drawer (decoding, the preview, the check of every row), then
// confirmed, and the clock stops when every create is answered. The demo
// backend runs in a child process on 127.0.0.1. Prints rows per second and
// the program's peak memory (resident, from the kernel's high-water mark).
// With --expanding, reads the files that grow many times over as text in the
// drawer instead and prints resident memory against idle + 4x each file.
#include "app/app_services.h"
#include "app/qml_modules.h"
#include "auth/auth_service.h"
#include "network/api_client.h"

#include "demo_backend.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Drives the Qt event loop until done() holds or more than ms milliseconds have passed. The
// condition is tested before the time limit, so one that already holds returns true without
// handling any event. Callers also pass a condition that is never true, which turns this into a
// fixed pause with events still being handled.
bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Reads one field of the kernel's status text for this process, in KiB. The key must include the
// colon: for "VmRSS:" the line "VmRSS:   20480 kB" is cut to "20480 kB", then split at the space
// to give 20480. A file that can't be opened or a key that isn't found gives 0.
qint64 statusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Body of the child process. It prints READY after the backend has started, since runImport waits
// for that word before it signs in, then serves until the parent kills it.
int runBackend(int argc, char **argv, quint16 port)
{
    QCoreApplication app(argc, argv);
    DemoBackend backend;
    if (!backend.start(port))
        return 1;
    std::printf("READY\n");
    // Standard output is a pipe here and so is buffered; without the flush READY would stay in the
    // buffer while the parent waits.
    std::fflush(stdout);
    return app.exec();
}

// Resets the kernel's high-water mark of resident memory to the current use.
bool resetPeak()
{
    // Writing 5 to this file resets the peak that VmHWM reports. On false, readExpanding falls
    // back to VmRSS.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// Files that grow many times over as text, each just under the size limit,
// read in the drawer as a user reads them (decoding, the row checks, the
// preview drawn): resident memory over idle against 4x the file's size.
int readExpanding(QObject *drawer, QObject *pathInput, const QString &folder)
{
    // 64 bytes under 8 MiB, or 8388544. The first two files come to exactly this size: 35 bytes of
    // head, 8388506 of filler and 3 to close the quote and the line. The other two are a few bytes
    // shorter.
    const qsizetype size = 8 * 1024 * 1024 - 64;
    const QByteArray head = "code,shortName,englishName\r\nK1,S1,\"";
    const struct
    {
        const char *name;
        QByteArray content;
    } files[] = {
        {"8 M line breaks in one quoted field", head + QByteArray(size - head.size() - 3, '\n') + "\"\r\n"},
        {"4 M doubled quotes in one quoted field", head + QByteArray((size - head.size() - 3) / 2 * 2, '"') + "\"\r\n"},
        {"one name of 8 M characters", QByteArray("code,shortName,englishName\r\nK1,S1,") + QByteArray(size - 40, 'x')},
        {"a data line of 8 M commas", QByteArray("code,shortName,englishName\r\nK1,S1,N") + QByteArray(size - 40, ',')},
    };
    const QString path = folder + QStringLiteral("/expanding.csv");
    std::printf("expanding files read in the import drawer (goal: peak under idle + 4 x the file):\n");
    int failures = 0;
    for (const auto &f : files) {
        {
            QFile out(path);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(f.content) != f.content.size())
                return 1;
        }
        // Lets events left from the previous file run out before the idle level is taken.
        waitFor([]() { return false; }, 200);
        // The reset comes before the idle reading, so that the peak of an earlier file doesn't
        // count against this one.
        const bool peakReset = resetPeak();
        const qint64 idleKb = statusKb("VmRSS:");
        QElapsedTimer clock;
        clock.start();
        pathInput->setProperty("text", path);
        QMetaObject::invokeMethod(drawer, "readFile");
        const qint64 readMs = clock.elapsed();
        waitFor([]() { return false; }, 300); // the preview is drawn
        // VmRSS is the use at this moment, so in the fallback a peak that has already been
        // released is not seen.
        const qint64 peakKb = statusKb(peakReset ? "VmHWM:" : "VmRSS:");
        const qint64 fileKb = f.content.size() / 1024;
        // For a file of 8191 KiB the growth must stay below 32764 KiB. One file over the bound
        // makes the whole run return 1, but the remaining files are still measured.
        const bool within = peakKb - idleKb < 4 * fileKb;
        failures += within ? 0 : 1;
        std::printf(
            "  %-40s %5lld KiB file: idle %lld MB, peak %lld MB, +%lld MB (bound +%lld MB) %s, read in %lld ms; "
            "drawer says: %s\n",
            f.name, fileKb, idleKb / 1024, peakKb / 1024, (peakKb - idleKb) / 1024, 4 * fileKb / 1024,
            within ? "within" : "OVER", readMs,
            qPrintable(drawer->findChild<QObject *>(QStringLiteral("drawerInfo"))->property("text").toString()));
        std::fflush(stdout);
    }
    return failures == 0 ? 0 : 1;
}

int runImport(int argc, char **argv, int rows, bool expanding)
{
    // Home, data, config and cache all point into a directory that is removed on return, so a run
    // doesn't touch the user's own. They are set before the application object and the child
    // process exist, and the child inherits them.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toUtf8());
    // The platform is chosen when QGuiApplication is constructed, so this has to come first. A
    // value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QGuiApplication app(argc, argv);

    // The backend, in its own process.
    const quint16 port = quint16(20000 + QCoreApplication::applicationPid() % 30000);
    QProcess backend;
    // The child's errors go straight to this process's error stream, while its standard output
    // stays readable here for the READY check.
    backend.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    backend.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--backend"), QString::number(port)});
    if (!backend.waitForReadyRead(20000) || !backend.readAllStandardOutput().contains("READY")) {
        std::fprintf(stderr, "the demo backend did not start on port %u\n", port);
        return 1;
    }
    qputenv("VESK_API_BASE_URL", QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port).toUtf8());
    qputenv("VESK_WS_URL", QStringLiteral("ws://127.0.0.1:%1/ws").arg(port).toUtf8());

    // Stays 1 unless a run proves complete. The block below destroys the window, the engine and
    // the services, in that order, before the import path kills the backend.
    int exitCode = 1;
    {
        vesk::registerQmlTypes();
        vesk::AppServices services;
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        services.publish(engine.rootContext());
        services.auth()->login(QStringLiteral("admin"), QStringLiteral("Admin@2026"));
        // The sign-in is answered over the network, so events must be handled until it succeeds.
        if (!waitFor([&]() { return services.auth()->isAuthenticated(); }, 10000)) {
            std::fprintf(stderr, "sign-in failed\n");
            return 1;
        }
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/bench/imports/import_host.qml")));
        std::unique_ptr<QObject> root(component.create());
        if (!root) {
            std::fprintf(stderr, "no window: %s\n", qPrintable(component.errorString()));
            return 1;
        }
        QObject *view = root->property("view").value<QObject *>();
        QObject *drawer = view->findChild<QObject *>(QStringLiteral("importDrawer"));
        QObject *pathInput = drawer->findChild<QObject *>(QStringLiteral("txtCsvPath"));
        // Lets requests begun at start-up finish, then the window settle, so they don't weigh on
        // the measurements. A timeout here doesn't stop the run.
        waitFor([&]() { return !services.api()->isLoading(); }, 10000);
        waitFor([]() { return false; }, 300);
        if (expanding) {
            drawer->setProperty("isOpen", true);
            exitCode = readExpanding(drawer, pathInput, home.path());
            backend.kill();
            backend.waitForFinished(5000);
            return exitCode;
        }

        // The file, as the template's columns.
        const QString path = home.path() + QStringLiteral("/customers.csv");
        {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly))
                return 1;
            f.write("code,shortName,englishName,taxCode,phone,email\r\n");
            for (int i = 0; i < rows; ++i) {
                // Row 7 gets BENCH7, BX7, tax code 0310000007 and phone 0903 111 007. The codes
                // differ in every row, while phone numbers repeat after 1000 rows.
                f.write(
                    QStringLiteral("BENCH%1,BX%1,Công ty Vận tải Bench %1,03%2,0903 111 %3,ketoan%1@bench.example\r\n")
                        .arg(i)
                        .arg(10000000 + i)
                        .arg(i % 1000, 3, 10, QLatin1Char('0'))
                        .toUtf8());
            }
        }
        const qint64 idleKb = statusKb("VmRSS:");

        QElapsedTimer clock;
        clock.start();
        drawer->setProperty("isOpen", true);
        pathInput->setProperty("text", path);
        QMetaObject::invokeMethod(drawer, "readFile");
        const qint64 readMs = clock.elapsed();
        // No events are handled between the two calls, so the confirmation works with what
        // readFile has prepared by the time it returns.
        QMetaObject::invokeMethod(drawer, "confirmImport");
        QObject *runner = drawer->property("runner").value<QObject *>();
        const bool done = waitFor([&]() { return !runner->property("running").toBool(); }, 600000);
        const qint64 totalMs = clock.elapsed();
        const int created = runner->property("created").toInt();
        const int refused = runner->property("refused").toInt();
        // A refused row counts as answered, so refusals alone don't fail the run. The sum also
        // catches an import that never started, where the wait ends at once.
        if (!done || created + refused != rows) {
            std::fprintf(stderr, "the import did not finish: %d created, %d refused\n", created, refused);
        } else {
            exitCode = 0;
        }
        std::printf("customers import, %d rows: read and checked in %lld ms, all answered in %lld ms\n", rows, readMs,
                    totalMs);
        std::printf("  %d created, %d refused\n", created, refused);
        // 10000 rows in 16000 ms print as 625. The goals here are just printed and don't affect
        // the exit code, unlike the bound in readExpanding.
        std::printf("  rows per second: %.0f (goal >= 500)\n", totalMs > 0 ? rows * 1000.0 / totalMs : 0.0);
        // The peak isn't reset on this path, so it covers the whole life of the process, start-up
        // included.
        std::printf("  memory: idle %lld MB before the import, peak %lld MB (goal < 300 MB)\n", idleKb / 1024,
                    statusKb("VmHWM:") / 1024);
        std::fflush(stdout);
    }
    backend.kill();
    backend.waitForFinished(5000);
    return exitCode;
}

} // namespace

int main(int argc, char **argv)
{
    // Tested first, because the child is this same program and must not start a window or a
    // backend of its own.
    if (argc >= 3 && qstrcmp(argv[1], "--backend") == 0)
        return runBackend(argc, argv, quint16(QByteArray(argv[2]).toUInt()));
    int rows = 10000;
    if (argc >= 3 && qstrcmp(argv[1], "--rows") == 0)
        rows = QByteArray(argv[2]).toInt();
    // Options are recognised in the first position only, so --rows and --expanding can't be
    // combined.
    const bool expanding = argc >= 2 && qstrcmp(argv[1], "--expanding") == 0;
    return runImport(argc, argv, rows, expanding);
}
