// A customers CSV import end to end, as a user runs it: the file is read in
// the import drawer (decoding, the preview, the check of every row), then
// confirmed, and the clock stops when every create is answered. The demo
// backend runs in a child process on 127.0.0.1. Prints rows per second and
// the program's peak memory (resident, from the kernel's high-water mark).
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

int runBackend(int argc, char **argv, quint16 port)
{
    QCoreApplication app(argc, argv);
    DemoBackend backend;
    if (!backend.start(port))
        return 1;
    std::printf("READY\n");
    std::fflush(stdout);
    return app.exec();
}

int runImport(int argc, char **argv, int rows)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QGuiApplication app(argc, argv);

    // The backend, in its own process.
    const quint16 port = quint16(20000 + QCoreApplication::applicationPid() % 30000);
    QProcess backend;
    backend.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    backend.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--backend"), QString::number(port)});
    if (!backend.waitForReadyRead(20000) || !backend.readAllStandardOutput().contains("READY")) {
        std::fprintf(stderr, "the demo backend did not start on port %u\n", port);
        return 1;
    }
    qputenv("VESK_API_BASE_URL", QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port).toUtf8());
    qputenv("VESK_WS_URL", QStringLiteral("ws://127.0.0.1:%1/ws").arg(port).toUtf8());

    int exitCode = 1;
    {
        vesk::registerQmlTypes();
        vesk::AppServices services;
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        services.publish(engine.rootContext());
        services.auth()->login(QStringLiteral("admin"), QStringLiteral("Admin@2026"));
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
        waitFor([&]() { return !services.api()->isLoading(); }, 10000);
        waitFor([]() { return false; }, 300);

        // The file, as the template's columns.
        const QString path = home.path() + QStringLiteral("/customers.csv");
        {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly))
                return 1;
            f.write("code,shortName,englishName,taxCode,phone,email\r\n");
            for (int i = 0; i < rows; ++i) {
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
        QMetaObject::invokeMethod(drawer, "confirmImport");
        QObject *runner = drawer->property("runner").value<QObject *>();
        const bool done = waitFor([&]() { return !runner->property("running").toBool(); }, 600000);
        const qint64 totalMs = clock.elapsed();
        const int created = runner->property("created").toInt();
        const int refused = runner->property("refused").toInt();
        if (!done || created + refused != rows) {
            std::fprintf(stderr, "the import did not finish: %d created, %d refused\n", created, refused);
        } else {
            exitCode = 0;
        }
        std::printf("customers import, %d rows: read and checked in %lld ms, all answered in %lld ms\n", rows, readMs,
                    totalMs);
        std::printf("  %d created, %d refused\n", created, refused);
        std::printf("  rows per second: %.0f (goal >= 500)\n", totalMs > 0 ? rows * 1000.0 / totalMs : 0.0);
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
    if (argc >= 3 && qstrcmp(argv[1], "--backend") == 0)
        return runBackend(argc, argv, quint16(QByteArray(argv[2]).toUInt()));
    int rows = 10000;
    if (argc >= 3 && qstrcmp(argv[1], "--rows") == 0)
        rows = QByteArray(argv[2]).toInt();
    return runImport(argc, argv, rows);
}
