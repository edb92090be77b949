// Prints the median time from process start to the first frame of the
// program's main window and of a minimal Qt Quick window, and their ratio
// (goal: at most 1.5). Run from the build tree; uses the offscreen platform
// unless QT_QPA_PLATFORM is set.
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

static double runOnce(const QString &program)
{
    QTemporaryDir dir;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.path());
    env.insert(QStringLiteral("VESK_API_BASE_URL"), QStringLiteral("http://127.0.0.1:9/api/v1"));
    env.insert(QStringLiteral("VESK_WS_URL"), QStringLiteral("ws://127.0.0.1:9/ws"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const long long start = (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
    p.start(program, {});
    if (!p.waitForFinished(60000))
        return -1;
    const QByteArray out = p.readAllStandardOutput();
    const int at = out.indexOf("FIRST_FRAME_NS ");
    if (at < 0)
        return -1;
    const long long frame = out.mid(at + 15).trimmed().toLongLong();
    return (frame - start) / 1e6;
}

static double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 9;
    QList<double> program, minimal;
    runOnce(QStringLiteral(PROGRAM_PROBE)); // warm the file cache
    runOnce(QStringLiteral(MINIMAL_PROBE));
    for (int i = 0; i < runs; ++i) {
        program << runOnce(QStringLiteral(PROGRAM_PROBE));
        minimal << runOnce(QStringLiteral(MINIMAL_PROBE));
    }
    const double mp = median(program), mm = median(minimal);
    std::printf("startup to first frame, median of %d runs\n", runs);
    std::printf("  program:        %8.1f ms\n", mp);
    std::printf("  minimal window: %8.1f ms\n", mm);
    std::printf("  ratio:          %8.2f (goal <= 1.5)\n", mm > 0 ? mp / mm : 0.0);
    return 0;
}
