// Keystroke -> next frame in a form, with drafts kept (the session writes
// the typing to the cache about every 0.7 s of quiet and at least every
// 2.1 s of steady typing) and without. Each side is a process of its own,
// typing 300 characters at a fast typist's pace (one every 60 ms), run
// alternately; prints median, 95th percentile and maximum per run, the
// drafts written, and the ratio of the medians.
//
//   bench_drafts [--runs N]           (default 3 runs per side)
//   bench_drafts --probe on|off       (child)
#include "app/app_services.h"
#include "storage/draft_store.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

int probe(bool keep)
{
    vesk::registerQmlTypes();
    vesk::AppServices services;
    services.drafts()->setOwner(QStringLiteral("bench"));
    int written = 0;
    QObject::connect(services.drafts(), &DraftStore::written, [&written] { ++written; });
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    services.publish(engine.rootContext());
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/bench/drafts/form_host.qml")));
    QObject *made = component.createWithInitialProperties({{QStringLiteral("keepDrafts"), keep}});
    auto *host = qobject_cast<QQuickItem *>(made);
    if (!host) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    QQuickWindow window;
    window.resize(640, 560);
    host->setParentItem(window.contentItem());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QMetaObject::invokeMethod(host, "focusFirst");
    QTest::qWait(200);

    bool swapped = false;
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&swapped] { swapped = true; });
    std::vector<double> ms;
    QElapsedTimer pace;
    pace.start();
    for (int i = 0; i < 300; ++i) {
        const char c = char('a' + i % 26);
        swapped = false;
        QElapsedTimer t;
        t.start();
        QTest::keyClick(&window, c);
        while (!swapped && t.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        // The next key 60 ms after this one was pressed.
        while (pace.elapsed() < qint64(i + 1) * 60)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%s %.2f %.2f %.2f %d\n", keep ? "on" : "off", ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.back(),
                written);
    delete made;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int at = int(args.indexOf(QStringLiteral("--probe")));
    if (at > 0 && at + 1 < args.size())
        return probe(args.at(at + 1) == QLatin1String("on"));
    const int runsAt = int(args.indexOf(QStringLiteral("--runs")));
    const int runs = runsAt > 0 && runsAt + 1 < args.size() ? args.at(runsAt + 1).toInt() : 3;

    QTemporaryDir home;
    std::vector<double> on, off;
    std::printf("keystroke -> frame, 300 keys at 60 ms (ms: median p95 max, drafts written)\n");
    for (int r = 0; r < runs; ++r) {
        for (const char *side : {"off", "on"}) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
            child.setProcessEnvironment(env);
            child.start(app.applicationFilePath(), {QStringLiteral("--probe"), QString::fromLatin1(side)});
            child.waitForFinished(120000);
            const QByteArray line = child.readAllStandardOutput().trimmed();
            std::printf("  run %d %s\n", r + 1, line.constData());
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() >= 2)
                (parts.at(0) == "on" ? on : off).push_back(parts.at(1).toDouble());
        }
    }
    std::sort(on.begin(), on.end());
    std::sort(off.begin(), off.end());
    if (!on.empty() && !off.empty()) {
        const double a = on[on.size() / 2], b = off[off.size() / 2];
        std::printf("median of medians: on %.2f ms, off %.2f ms, on/off %.3f\n", a, b, b > 0 ? a / b : 0.0);
    }
    return 0;
}
