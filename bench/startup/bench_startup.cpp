// Prints the median time from process start to the first frame of the
// program's main window (the sign-in screen) and of a reference application
// window holding one line of text (its QML compiled ahead like the
// program's), with their ratio, and the resident memory of each at that
// frame, once on the offscreen platform and once under Xvfb (skipped when no
// Xvfb is installed). Under Xvfb the reference draws with the renderer the
// program chose. Goals: time at most 1.2x offscreen and 1.1x under Xvfb,
// memory at most 1.3x. The program's very first start on a machine, which
// asks a probe process for the renderer, is printed apart.
//
//   bench_startup [runs]     runs per probe and platform, at least 9 (default 21;
//                            on a shared machine the median of fewer wanders by a tenth)
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "xvfb_display.h"

namespace {

struct Platform
{
    const char *name;
    QString qpa;
    QString display; // empty: none
    double goal;
};

struct Sample
{
    double ms = -1;
    double rssMb = 0;
};

Sample runOnce(const QString &program, const Platform &platform, const QTemporaryDir &dir, const QString &backend = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform.qpa);
    if (!platform.display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), platform.display);
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
    env.insert(QStringLiteral("VESK_API_BASE_URL"), QStringLiteral("http://127.0.0.1:9/api/v1"));
    env.insert(QStringLiteral("VESK_WS_URL"), QStringLiteral("ws://127.0.0.1:9/ws"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.path() + QStringLiteral("/cache"));
    if (!backend.isEmpty())
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), backend);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const long long start = (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
    p.start(program, {});
    Sample s;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return s;
    }
    const QByteArray out = p.readAllStandardOutput();
    const auto figure = [&out](const char *name) {
        for (const QByteArray &line : out.split('\n')) {
            if (line.startsWith(name))
                return line.mid(qstrlen(name)).trimmed().toLongLong();
        }
        return -1LL;
    };
    const long long frame = figure("FIRST_FRAME_NS ");
    if (frame < 0)
        return s;
    s.ms = (frame - start) / 1e6;
    s.rssMb = figure("RSS_KB ") / 1024.0;
    return s;
}

// The renderer the program chose in `dir`, as its log says.
QString programBackend(const QTemporaryDir &dir)
{
    QFile log(dir.filePath(QStringLiteral("app_debug.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return log.readAll().contains("drawing with the software renderer") ? QStringLiteral("software") : QString();
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v.at(n / 2) : (v.at(n / 2 - 1) + v.at(n / 2)) / 2;
}

void printRow(const char *what, QList<double> v, QList<double> mb)
{
    std::sort(v.begin(), v.end());
    std::printf("  %-10s median %7.1f ms   spread %7.1f .. %7.1f ms   resident %6.1f MB\n", what, median(v), v.first(),
                v.last(), median(mb));
}

// Program and reference runs alternate, so a busy moment of the machine
// falls on both alike. Each keeps one home over its runs, as a user's
// profile stays between starts: the first, untimed run warms the file cache
// and creates the program's cache database, which the timed runs open.
void measure(const Platform &platform, int runs)
{
    QList<double> program, reference, programMb, referenceMb;
    const QTemporaryDir programHome, referenceHome;
    const Sample first = runOnce(QStringLiteral(PROGRAM_PROBE), platform, programHome);
    const QString backend = programBackend(programHome);
    runOnce(QStringLiteral(REFERENCE_PROBE), platform, referenceHome, backend);
    for (int i = 0; i < runs; ++i) {
        const Sample a = runOnce(QStringLiteral(PROGRAM_PROBE), platform, programHome);
        const Sample b = runOnce(QStringLiteral(REFERENCE_PROBE), platform, referenceHome, backend);
        if (a.ms > 0) {
            program << a.ms;
            programMb << a.rssMb;
        }
        if (b.ms > 0) {
            reference << b.ms;
            referenceMb << b.rssMb;
        }
    }
    if (program.isEmpty() || reference.isEmpty()) {
        std::printf("%s: a probe showed no frame\n", platform.name);
        return;
    }
    const double mp = median(program), mr = median(reference);
    std::printf("%s, start to first frame, %d runs each, both drawn by %s\n", platform.name, runs,
                backend.isEmpty() ? "Qt's default renderer" : "the software renderer");
    printRow("program", program, programMb);
    printRow("reference", reference, referenceMb);
    std::printf("  first start with a fresh profile (under a display: asks the renderer probe): %.1f ms, %.1f MB\n",
                first.ms, first.rssMb);
    std::printf("  time ratio   %5.2f   (goal <= %.1f)\n", mp / mr, platform.goal);
    std::printf("  memory ratio %5.2f   (goal <= 1.3)\n", median(programMb) / median(referenceMb));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = std::max(9, argc > 1 ? QByteArray(argv[1]).toInt() : 21);

    measure({"offscreen", QStringLiteral("offscreen"), {}, 1.2}, runs);

    QProcess xvfb;
    const QString display = startXvfb(xvfb);
    if (display.isEmpty()) {
        std::printf("Xvfb: not available, skipped\n");
        return 0;
    }
    measure({"Xvfb", QStringLiteral("xcb"), display, 1.1}, runs);
    xvfb.terminate();
    xvfb.waitForFinished(5000);
    return 0;
}
