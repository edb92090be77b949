// What users get, against a plain C++ application: three kinds of
// processes under Xvfb (one started here when DISPLAY is unset):
// - the demo backend executable, seeded with N orders or N customers made
//   from its own seed records and told to answer lists whole;
// - the shipped program (its own qMain, QML, services and settings, with a
//   throwaway home), pointed at that backend, with a probe that signs in by
//   typing and opens the list as the shell does (program_probe.cpp);
// - the plain reference (reference_app.cpp), which signs in, fetches the same
//   records over HTTP and parses them on its GUI thread.
// Both then run the same steps as a user (user_steps.h): ten refreshes by
// clicking the refresh control, each timed from the click to the frame that
// shows the rows, with the longest stall of the GUI thread while the reply
// is handled; 50 search keystrokes, each to the next frame; a status chip on
// and off; the process's own peak memory after one refresh and after ten.
//
// Program and reference runs alternate, so a busy moment of the machine
// falls on both. Each figure is printed with the reference's, the ratio and
// the goal. Figures only: a benchmark, never a test.
//
//   bench_user [--runs N] [--sizes 100,2000,20000] [--lists orders,customers]
//              [--renderers chosen,opengl]
//
// "chosen": the renderer the program picks on this machine (the reference
// draws with the same); "opengl": QT_QUICK_BACKEND=opengl on both sides.

#include "user_steps.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <sys/prctl.h>
#include <vector>

#include "xvfb_display.h"

namespace {

using Figures = QHash<QByteArray, std::vector<double>>;

// A child ends with this process, however this one ends.
void endsWithUs(QProcess &p)
{
    p.setChildProcessModifier([]() { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().split(' ').value(0)) : QStringLiteral("?");
}

// The demo backend's own seed, and the administrator's sign-in from it.
struct Seed
{
    QJsonObject base;
    QString login, password;

    bool load()
    {
        QFile f(QStringLiteral(":/demo-backend/seed.json"));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        base = QJsonDocument::fromJson(f.readAll()).object();
        for (const QJsonValue &v : base.value(QStringLiteral("users")).toArray()) {
            const QJsonObject u = v.toObject();
            if (u.value(QStringLiteral("roleCodes")).toArray().contains(QStringLiteral("ADMIN"))
                && u.value(QStringLiteral("isActive")).toBool()) {
                login = u.value(QStringLiteral("username")).toString();
                password = u.value(QStringLiteral("password")).toString();
                return true;
            }
        }
        return false;
    }

    // n orders made from the seed's orders in turn (their places, notes and
    // at most three of their charges: about 1.6 kB each as the backend sends
    // them, so 20,000 stay under the program's 32 MiB reply cap), each with
    // its own id and number, a status of the four in turn and the seed's
    // customers and trucks in turn.
    QJsonArray orders(int n) const
    {
        const QJsonArray made = base.value(QStringLiteral("orders")).toArray();
        const QJsonArray customers = base.value(QStringLiteral("customers")).toArray();
        const QJsonArray trucks = base.value(QStringLiteral("trucks")).toArray();
        QJsonArray out;
        for (int i = 0; i < n; ++i) {
            QJsonObject o = made.at(i % made.size()).toObject();
            QJsonArray charges = o.value(QStringLiteral("charges")).toArray();
            while (charges.size() > 3)
                charges.removeLast();
            o.insert(QStringLiteral("charges"), charges);
            o.insert(QStringLiteral("id"), QStringLiteral("ord-u%1").arg(i));
            o.insert(QStringLiteral("orderNo"), QStringLiteral("SWO%1").arg(100000 + i));
            o.insert(QStringLiteral("orderDate"),
                     QStringLiteral("2026-%1-%2T08:30:00.000Z")
                         .arg(1 + i % 9, 2, 10, QChar(u'0'))
                         .arg(1 + i % 28, 2, 10, QChar(u'0')));
            o.insert(QStringLiteral("status"), QString::fromLatin1(userbench::orderStatus(i)));
            o.insert(QStringLiteral("customerId"), customers.at(i % customers.size()).toObject().value("id"));
            o.insert(QStringLiteral("truckId"), trucks.at(i % trucks.size()).toObject().value("id"));
            out.append(o);
        }
        return out;
    }

    // n customers made from the seed's in turn, each with its own id, code,
    // name, tax code and e-mail; every fifth inactive.
    QJsonArray customers(int n) const
    {
        const QJsonArray made = base.value(QStringLiteral("customers")).toArray();
        QJsonArray out;
        for (int i = 0; i < n; ++i) {
            QJsonObject c = made.at(i % made.size()).toObject();
            c.insert(QStringLiteral("id"), QStringLiteral("cus-u%1").arg(i));
            c.insert(QStringLiteral("customerCode"), QStringLiteral("KH%1").arg(100000 + i));
            c.insert(QStringLiteral("name"), c.value(QStringLiteral("name")).toString() + QStringLiteral(" %1").arg(i));
            c.insert(QStringLiteral("taxId"), QStringLiteral("03%1").arg(10000000 + i));
            c.insert(QStringLiteral("email"), QStringLiteral("kh%1@vesk.example").arg(i));
            c.insert(QStringLiteral("isActive"), i % 5 != 0);
            out.append(c);
        }
        return out;
    }

    bool write(const QString &path, const QString &list, int n) const
    {
        QJsonObject seed = base;
        seed.insert(list, list == QLatin1String("orders") ? orders(n) : customers(n));
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(QJsonDocument(seed).toJson(QJsonDocument::Compact)) > 0;
    }
};

// The demo backend executable on a free port of 127.0.0.1.
struct Backend
{
    QProcess process;
    quint16 port = 0;

    QString api() const { return QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port); }
    QString ws() const { return QStringLiteral("ws://127.0.0.1:%1/ws").arg(port); }

    bool start(const QString &seedFile, const QString &logFile)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            {
                QTcpServer free;
                if (!free.listen(QHostAddress::LocalHost, 0))
                    return false;
                port = free.serverPort();
            }
            endsWithUs(process);
            process.setStandardOutputFile(logFile, QIODevice::Append);
            process.setStandardErrorFile(logFile, QIODevice::Append);
            process.start(QStringLiteral(DEMO_BACKEND),
                          {QStringLiteral("--port"), QString::number(port), QStringLiteral("--seed"), seedFile,
                           QStringLiteral("--whole-lists")});
            if (!process.waitForStarted(10000))
                return false;
            // Listening once the seed is read: a connection is taken.
            QElapsedTimer waited;
            waited.start();
            while (process.state() == QProcess::Running && waited.elapsed() < 120000) {
                QTcpSocket probe;
                probe.connectToHost(QHostAddress::LocalHost, port);
                if (probe.waitForConnected(200))
                    return true;
                QThread::msleep(50);
            }
            stop();
        }
        return false;
    }

    void stop()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

// The size of the list's reply as the backend sends it (MiB); 0 when it
// could not be had.
double replyMegabytes(const Backend &backend, const Seed &seed, const QString &list)
{
    QNetworkAccessManager net;
    const auto answer = [&net](QNetworkReply *reply) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return body;
    };
    QNetworkRequest signIn(QUrl(backend.api() + QStringLiteral("/auth/login")));
    signIn.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QByteArray token =
        QJsonDocument::fromJson(answer(net.post(signIn,
                                                QJsonDocument(QJsonObject{{QStringLiteral("username"), seed.login},
                                                                          {QStringLiteral("password"), seed.password}})
                                                    .toJson())))
            .object()
            .value(QStringLiteral("accessToken"))
            .toString()
            .toUtf8();
    QNetworkRequest get(QUrl(backend.api() + u'/' + list));
    get.setRawHeader("Authorization", "Bearer " + token);
    return double(answer(net.get(get)).size()) / (1024.0 * 1024.0);
}

// One process of one side; its figures, empty when it failed (why on stderr).
Figures runSide(const QString &exe, QProcessEnvironment env, const char *side)
{
    QTemporaryDir home;
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
    QProcess p;
    endsWithUs(p);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(home.path());
    const QString errors = home.filePath(QStringLiteral("stderr.txt"));
    p.setStandardErrorFile(errors);
    p.start(exe, {});
    const bool finished = p.waitForFinished(15 * 60 * 1000);
    if (!finished) {
        p.kill();
        p.waitForFinished(5000);
    }
    Figures out;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.trimmed().split(' ');
        if (f.size() < 2 || f.first().isEmpty() || !std::isupper(static_cast<unsigned char>(f.first().at(0))))
            continue;
        std::vector<double> v;
        for (qsizetype i = 1; i < f.size(); ++i)
            v.push_back(f.at(i).toDouble());
        out.insert(f.first(), v);
    }
    if (finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && out.contains("SOFTWARE"))
        return out;
    QFile log(errors);
    QByteArray tail = log.open(QIODevice::ReadOnly) ? log.readAll().right(1500) : QByteArray();
    std::fprintf(stderr, "bench_user: the %s failed (%s, exit %d):\n%s\n", side, finished ? "ended" : "timed out",
                 p.exitCode(), tail.constData());
    return {};
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5))];
}

// The runs of one side at one size.
struct Side
{
    std::vector<Figures> runs;

    // The median over runs of what `reduce` makes of a run's values of `key`.
    double over(const char *key, const std::function<double(const std::vector<double> &)> &reduce) const
    {
        std::vector<double> per;
        for (const Figures &f : runs) {
            const std::vector<double> v = f.value(key);
            if (!v.empty())
                per.push_back(reduce(v));
        }
        return median(per);
    }
    double first(const char *key, size_t at = 0) const
    {
        return over(key, [at](const std::vector<double> &v) { return at < v.size() ? v[at] : -1; });
    }
    double middle(const char *key) const { return over(key, median); }
    double longest(const char *key) const
    {
        return over(key, [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); });
    }
    std::vector<double> pooled(const char *key) const
    {
        std::vector<double> all;
        for (const Figures &f : runs) {
            const std::vector<double> v = f.value(key);
            all.insert(all.end(), v.begin(), v.end());
        }
        return all;
    }
    double sum(const char *key) const
    {
        double s = 0;
        for (double v : pooled(key))
            s += v;
        return s;
    }
    bool software() const { return !runs.empty() && first("SOFTWARE") > 0.5; }
};

struct Measured
{
    int rows = 0;
    double replyMb = 0;
    Side program, reference;
};

QString goalText(bool met)
{
    return met ? QStringLiteral("met") : QStringLiteral("not met");
}

// One line: the figure, both sides, the ratio, the goal and whether it is met.
void line(int rows, const char *what, double program, double reference, const char *goal, const QString &verdict)
{
    const QString ratio = reference > 0 && program >= 0 ? QString::asprintf("%.2fx", program / reference) : QString();
    std::printf("%7s  %-44s %10.1f %10.1f %8s  %-16s %s\n",
                rows > 0 ? QString::number(rows).toLatin1().constData() : "", what, program, reference,
                ratio.toLatin1().constData(), goal, verdict.toUtf8().constData());
}

void printTable(const QString &list, const QString &renderer, const std::vector<Measured> &sizes, int runs,
                const QString &loadBefore)
{
    if (sizes.empty())
        return;
    const bool opengl = renderer == QLatin1String("opengl");
    const Measured &any = sizes.front();
    const auto drawn = [](const Side &s) { return s.runs.empty() ? "?" : s.software() ? "software" : "OpenGL"; };
    std::printf("\n%s, renderer: %s (program drew with %s, reference with %s); median of up to %d runs a side; "
                "load average %s -> %s\n",
                qPrintable(list), opengl ? "QT_QUICK_BACKEND=opengl on both sides" : "the program's choice under Xvfb",
                drawn(any.program), drawn(any.reference), runs, qPrintable(loadBefore), qPrintable(loadAverage()));
    std::printf("%7s  %-44s %10s %10s %8s  %-16s %s\n", "rows", "figure", "program", "reference", "ratio", "goal",
                "verdict");
    const bool customers = list == QLatin1String("customers");
    for (const Measured &m : sizes) {
        const Side &p = m.program, &r = m.reference;
        if (p.runs.empty() || r.runs.empty()) {
            std::printf("%7d  failed (program runs %zu, reference runs %zu)\n", m.rows, p.runs.size(), r.runs.size());
            continue;
        }
        const double refresh = p.middle("REFRESH"), refreshRef = r.middle("REFRESH");
        line(m.rows, "refresh click -> rows shown, ms", refresh, refreshRef, "<= 1.0x",
             goalText(refresh <= refreshRef));
        const double frozen = p.longest("REFRESHSTALL");
        line(0, "frozen per refresh (longest of 10), ms", frozen, r.longest("REFRESHSTALL"), "<= 50 ms",
             goalText(frozen <= 50));
        line(0, customers ? "tab opened -> rows (ref: sign-in), ms" : "Return at sign-in -> rows shown, ms",
             p.middle("FIRST"), r.middle("FIRST"), "", QString());
        const double frozenFirst = p.middle("FIRSTSTALL");
        line(0, "frozen on the first list, ms", frozenFirst, r.middle("FIRSTSTALL"), "<= 50 ms",
             goalText(frozenFirst <= 50));
        const double mb = 1024.0;
        const double one = p.first("MEM1") / mb, ten = p.first("MEM10") / mb;
        const double oneRef = r.first("MEM1") / mb, tenRef = r.first("MEM10") / mb;
        line(0, "peak RSS after 1 refresh, MB", one, oneRef, "<= 1.5x", goalText(one <= 1.5 * oneRef));
        line(0, "peak RSS after 10 refreshes, MB", ten, tenRef, "<= 1.5x", goalText(ten <= 1.5 * tenRef));
        std::printf("%7s  %-44s %10.3f %10.3f %8s  %-16s %s\n", "", "peak after 10 / peak after 1", ten / one,
                    tenRef / oneRef, "", "= 1 (2% slack)", qPrintable(goalText(ten <= 1.02 * one)));
        const std::vector<double> keys = p.pooled("KEYS"), keysRef = r.pooled("KEYS");
        const QString onGl = opengl ? QString() : QStringLiteral("(goal on OpenGL)");
        line(0, "keystroke -> frame, median, ms", median(keys), median(keysRef), "<= 1.1x",
             opengl ? goalText(median(keys) <= 1.1 * median(keysRef)) : onGl);
        line(0, "keystroke -> frame, 95th percentile, ms", percentile(keys, 0.95), percentile(keysRef, 0.95), "",
             QString());
        if (!customers) {
            const double chip = p.longest("CHIP"), chipRef = r.longest("CHIP");
            line(0, "status chip -> frame (slower of on/off), ms", chip, chipRef, "<= 1.1x",
                 opengl ? goalText(chip <= 1.1 * chipRef) : onGl);
        }
        // Where the memory is: resident at the first screen, and after ten
        // refreshes anonymous, file-backed, and malloc's in use and held.
        std::printf("%7s  %-44s %10.1f %10.1f\n", "", "RSS at the sign-in screen / bare window, MB",
                    p.first("MEM0", 1) / mb, r.first("MEM0", 1) / mb);
        for (const auto &[label, at] :
             std::vector<std::pair<const char *, size_t>>{{"after 10: RSS anonymous, MB", 2},
                                                          {"after 10: RSS file-backed, MB", 3},
                                                          {"after 10: malloc in use, MB", 4},
                                                          {"after 10: malloc held, MB", 5}})
            std::printf("%7s  %-44s %10.1f %10.1f\n", "", label, p.first("MEM10", at) / mb, r.first("MEM10", at) / mb);
        std::printf("%7s  reply %.1f MiB; runs program %zu, reference %zu; refreshes the model did not show as a "
                    "change: %.0f; steps with no frame after: %.0f / %.0f\n",
                    "", m.replyMb, p.runs.size(), r.runs.size(), p.sum("NOCHANGE"), p.sum("NOFRAME"), r.sum("NOFRAME"));
    }
    std::fflush(stdout);
}

QStringList listOption(int argc, char **argv, const char *name, const QStringList &fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], name) == 0)
            return QString::fromLocal8Bit(argv[i + 1]).split(u',', Qt::SkipEmptyParts);
    }
    return fallback;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Q_INIT_RESOURCE(demo_seed);
    const int runs = std::max(1, listOption(argc, argv, "--runs", {QStringLiteral("3")}).value(0).toInt());
    QList<int> sizes;
    for (const QString &s : listOption(argc, argv, "--sizes", {"100", "2000", "20000"}))
        sizes.append(s.toInt());
    const QStringList lists =
        listOption(argc, argv, "--lists", {QStringLiteral("orders"), QStringLiteral("customers")});
    QStringList renderers;
    for (const QString &r : listOption(argc, argv, "--renderers", {QStringLiteral("chosen"), QStringLiteral("opengl")}))
        renderers.append(r == QLatin1String("software") ? QStringLiteral("chosen") : r);

    Seed seed;
    if (!seed.load()) {
        std::fprintf(stderr, "bench_user: the demo backend's seed has no active administrator\n");
        return 1;
    }
    QProcess xvfb;
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) {
        endsWithUs(xvfb);
        display = startXvfb(xvfb);
        if (display.isEmpty()) {
            std::printf("Xvfb: not available and no DISPLAY, nothing measured\n");
            return 0;
        }
    }
    QTemporaryDir work;
    std::printf("bench_user on display %s: the shipped program and the plain reference as separate processes "
                "against one demo backend process.\n"
                "Times run from the click or key to the end of the frame that shows its result; frozen: the longest "
                "a call posted to the GUI thread every millisecond by a watchdog thread waited, from the click until "
                "the process is idle and 250 ms after; memory: the process's own VmHWM.\n",
                qPrintable(display));
    std::fflush(stdout);
    for (const QString &list : lists) {
        const userbench::ListParts *parts = userbench::listParts(list);
        if (!parts) {
            std::fprintf(stderr, "bench_user: no list %s\n", qPrintable(list));
            continue;
        }
        std::map<QString, std::vector<Measured>> tables;
        std::map<QString, QString> loads;
        for (int n : sizes) {
            const QString seedFile = work.filePath(QStringLiteral("seed-%1-%2.json").arg(list).arg(n));
            Backend backend;
            if (!seed.write(seedFile, list, n)
                || !backend.start(seedFile, work.filePath(QStringLiteral("backend.log")))) {
                std::fprintf(stderr, "bench_user: the demo backend did not start for %s %d\n", qPrintable(list), n);
                continue;
            }
            const double replyMb = replyMegabytes(backend, seed, list);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            for (const char *key : {"QT_QUICK_BACKEND", "QSG_RHI_BACKEND", "QMLSCENE_DEVICE"})
                env.remove(QString::fromLatin1(key));
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            env.insert(QStringLiteral("DISPLAY"), display);
            env.insert(QStringLiteral("BENCH_USER_LIST"), list);
            env.insert(QStringLiteral("BENCH_USER_COUNT"), QString::number(n));
            env.insert(QStringLiteral("BENCH_USER_LOGIN"), seed.login);
            env.insert(QStringLiteral("BENCH_USER_PASSWORD"), seed.password);
            for (const QString &renderer : renderers) {
                if (!loads.count(renderer))
                    loads[renderer] = loadAverage();
                Measured m;
                m.rows = n;
                m.replyMb = replyMb;
                QProcessEnvironment programEnv = env;
                programEnv.insert(QStringLiteral("VESK_API_BASE_URL"), backend.api());
                programEnv.insert(QStringLiteral("VESK_WS_URL"), backend.ws());
                // Nothing listens there: the update check finds nothing.
                programEnv.insert(QStringLiteral("VESK_UPDATE_MANIFEST_URL"),
                                  QStringLiteral("http://127.0.0.1:9/v.json"));
                programEnv.insert(QStringLiteral("VESK_UPDATE_FALLBACK_URL"),
                                  QStringLiteral("http://127.0.0.1:9/v.json"));
                QProcessEnvironment referenceEnv = env;
                referenceEnv.insert(QStringLiteral("BENCH_USER_API"), backend.api());
                if (renderer == QLatin1String("opengl")) {
                    programEnv.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("opengl"));
                    referenceEnv.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("opengl"));
                }
                for (int r = 0; r < runs; ++r) {
                    std::fprintf(stderr, "bench_user: %s, %d rows, %s renderer, run %d of %d\n", qPrintable(list), n,
                                 qPrintable(renderer), r + 1, runs);
                    const auto program = [&]() {
                        const Figures f = runSide(QStringLiteral(PROGRAM_PROBE), programEnv, "program");
                        if (f.isEmpty())
                            return;
                        m.program.runs.push_back(f);
                        // The reference draws its rows where the program drew
                        // them, with the renderer it chose.
                        for (const char *key : {"ROWS", "WIDTHS", "BADGES"}) {
                            QStringList v;
                            for (double x : f.value(key))
                                v.append(QString::number(x));
                            referenceEnv.insert(QStringLiteral("BENCH_USER_") + QLatin1String(key), v.join(u' '));
                        }
                        if (renderer != QLatin1String("opengl") && !f.value("SOFTWARE").empty()
                            && f.value("SOFTWARE").front() > 0.5)
                            referenceEnv.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
                    };
                    const auto reference = [&]() {
                        const Figures f = runSide(QStringLiteral(REFERENCE_APP), referenceEnv, "reference");
                        if (!f.isEmpty())
                            m.reference.runs.push_back(f);
                    };
                    // The first run is the program's first: the reference takes its layout.
                    if (r % 2 == 0) {
                        program();
                        reference();
                    } else {
                        reference();
                        program();
                    }
                }
                tables[renderer].push_back(m);
            }
            backend.stop();
        }
        for (const QString &renderer : renderers)
            printTable(list, renderer, tables[renderer], runs, loads[renderer]);
    }
    if (xvfb.state() != QProcess::NotRunning) {
        xvfb.terminate();
        xvfb.waitForFinished(5000);
    }
    return 0;
}
