// Prints the median time from process start to the first frame of the
// program's main window and of a reference application window holding one
// line of text (its QML compiled ahead like the program's), with their ratio,
// once on the offscreen platform and once under Xvfb (skipped when no Xvfb is
// installed). Goal: at most 1.4 offscreen and 1.2 under Xvfb.
//
//   bench_startup [runs]     runs per probe and platform, at least 9 (default 21;
//                            on a shared machine the median of fewer wanders by a tenth)
#include <QCoreApplication>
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

double runOnce(const QString &program, const Platform &platform, const QTemporaryDir &dir)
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
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const long long start = (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
    p.start(program, {});
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    const QByteArray out = p.readAllStandardOutput();
    const int at = out.indexOf("FIRST_FRAME_NS ");
    if (at < 0)
        return -1;
    const long long frame = out.mid(at + 15).trimmed().toLongLong();
    return (frame - start) / 1e6;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v.at(n / 2) : (v.at(n / 2 - 1) + v.at(n / 2)) / 2;
}

void printRow(const char *what, QList<double> v)
{
    std::sort(v.begin(), v.end());
    std::printf("  %-10s median %7.1f ms   spread %7.1f .. %7.1f ms\n", what, median(v), v.first(), v.last());
}

// Program and reference runs alternate, so a busy moment of the machine
// falls on both alike. Each keeps one home over its runs, as a user's
// profile stays between starts: the first, untimed run warms the file cache
// and creates the program's cache database, which the timed runs open.
void measure(const Platform &platform, int runs)
{
    QList<double> program, reference;
    const QTemporaryDir programHome, referenceHome;
    runOnce(QStringLiteral(PROGRAM_PROBE), platform, programHome);
    runOnce(QStringLiteral(REFERENCE_PROBE), platform, referenceHome);
    for (int i = 0; i < runs; ++i) {
        const double a = runOnce(QStringLiteral(PROGRAM_PROBE), platform, programHome);
        const double b = runOnce(QStringLiteral(REFERENCE_PROBE), platform, referenceHome);
        if (a > 0)
            program << a;
        if (b > 0)
            reference << b;
    }
    if (program.isEmpty() || reference.isEmpty()) {
        std::printf("%s: a probe showed no frame\n", platform.name);
        return;
    }
    const double mp = median(program), mr = median(reference);
    std::printf("%s, start to first frame, %d runs each\n", platform.name, runs);
    printRow("program", program);
    printRow("reference", reference);
    std::printf("  ratio      %7.2f   (goal <= %.1f)\n", mp / mr, platform.goal);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = std::max(9, argc > 1 ? QByteArray(argv[1]).toInt() : 21);

    measure({"offscreen", QStringLiteral("offscreen"), {}, 1.4}, runs);

    QProcess xvfb;
    const QString display = startXvfb(xvfb);
    if (display.isEmpty()) {
        std::printf("Xvfb: not available, skipped\n");
        return 0;
    }
    measure({"Xvfb", QStringLiteral("xcb"), display, 1.2}, runs);
    xvfb.terminate();
    xvfb.waitForFinished(5000);
    return 0;
}
