// Orders list benchmark, end to end: the real orders view (its script, the
// table and its record model) receiving a reply the way the program does (the
// client's ordersFetched signal with the parsed list), then one search
// keystroke, one status chip, one column-filter keystroke, one sort and the
// first sort after a new reply; beside the same work in a careful script
// (records parsed once per reply, rows and lower-case search text prepared
// once, each keystroke a loop over them). Prints medians in ms, and the peak
// memory of a process holding the view with the largest list open.
//
//   bench_orders [rows...]      (default: 100 2000 20000)
//   bench_orders --memory N     (child: prints the peak memory with N orders)

#include "app/app_services.h"
#include "network/api_client.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJSValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "app/qml_modules.h"
#include "../common/bench_orders_fixture.h"
#include "../common/bench_stats.h"

namespace {

double timeIt(const std::function<void(int)> &op, int reps)
{
    return median(timeRuns(op, reps));
}

long statusKb(const char *key)
{
    FILE *f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    long kb = 0;
    const size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, n) == 0 && std::sscanf(line + n, " %ld", &kb) == 1)
            break;
    std::fclose(f);
    return kb;
}

// A reply's list as the client hands it on: parsed JSON as variants. `seed`
// changes the order of the records, so a second reply is a new list.
QVariantList makeOrders(int n, int seed)
{
    return benchOrders(n, seed != 0).toVariantList();
}

// The program's services with a private home and a backend address that
// refuses at once (the view's own fetches fail quietly; replies are fed).
struct Program
{
    QTemporaryDir home;
    std::unique_ptr<vesk::AppServices> services;
    QQmlEngine *engine = nullptr;
    QObject *view = nullptr;
    QObject *table = nullptr;
    QJSValue jsView;
    QJSValue jsTable;

    bool open()
    {
        services = std::make_unique<vesk::AppServices>();
        engine = new QQmlEngine;
        engine->addImportPath(QStringLiteral("qrc:/"));
        services->publish(engine->rootContext());
        QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/VeskVaroravudERP/qml/views/OrdersView.qml")));
        view = component.create();
        if (!view) {
            std::fprintf(stderr, "cannot create OrdersView: %s\n", qPrintable(component.errorString()));
            return false;
        }
        view->setProperty("width", 1366);
        view->setProperty("height", 728);
        table = view->findChild<QObject *>(QStringLiteral("ordersMasterTable"));
        if (!table) {
            std::fprintf(stderr, "no ordersMasterTable\n");
            return false;
        }
        jsView = engine->newQObject(view);
        jsTable = engine->newQObject(table);
        return true;
    }
    int shown() const
    {
        return jsTable.property(QStringLiteral("displayModel")).property(QStringLiteral("length")).toInt();
    }
    void reply(const QVariantList &orders) { emit services->api()->ordersFetched(orders); }
};

void prepareEnvironment(QTemporaryDir &home)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toUtf8());
    qputenv("VESK_API_BASE_URL", "http://127.0.0.1:9/api/v1");
    qputenv("VESK_WS_URL", "ws://127.0.0.1:9/ws");
    QQuickStyle::setStyle(QStringLiteral("Basic"));
}

int memoryChild(int n)
{
    Program p;
    vesk::registerQmlTypes();
    if (!p.open())
        return 1;
    QCoreApplication::processEvents();
    const long before = statusKb("VmHWM:");
    p.reply(makeOrders(n, 0));
    QCoreApplication::processEvents();
    const int shown = p.shown();
    std::printf("MEMORY %d %ld %ld %ld\n", shown, before, statusKb("VmHWM:"), statusKb("VmRSS:"));
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    prepareEnvironment(home);
    QGuiApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--memory") == 0)
        return memoryChild(QByteArray(argv[2]).toInt());

    vesk::registerQmlTypes();
    Program p;
    if (!p.open())
        return 1;
    QQmlEngine &engine = *p.engine;
    // The careful script runs in a script engine of its own: sharing one
    // would make each side's garbage collections walk the other's records
    // and rows too (at 20,000 orders, some two million script objects).
    QQmlEngine hostEngine;
    hostEngine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent hostComponent(&hostEngine, QUrl(QStringLiteral("qrc:/bench/orders_host.qml")));
    QObject *host = hostComponent.create();
    if (!host) {
        std::fprintf(stderr, "cannot create the host: %s\n", qPrintable(hostComponent.errorString()));
        return 1;
    }
    QJSValue g = engine.globalObject();
    g.setProperty(QStringLiteral("view"), p.jsView);
    g.setProperty(QStringLiteral("t"), p.jsTable);
    hostEngine.globalObject().setProperty(QStringLiteral("host"), hostEngine.newQObject(host));
    const auto evaluateIn = [](QJSEngine &e, const QString &code) {
        const QJSValue r = e.evaluate(code);
        if (r.isError())
            std::fprintf(stderr, "%s: %s\n", qPrintable(code), qPrintable(r.toString()));
        return r;
    };
    auto run = [&](const QString &code) { return evaluateIn(engine, code); };
    auto runHost = [&](const QString &code) { return evaluateIn(hostEngine, code); };
    const QString lists = QStringLiteral("var queries = ['s', 'sw', 'swo', 'swo1', 'đà', 'đà n'];"
                                         "var chips = ['PENDING', 'COMPLETED', '', 'IN_TRANSIT'];");
    run(lists);
    runHost(lists);

    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.isEmpty())
        sizes = {100, 2000, 20000};

    std::printf("Orders list, end to end, medians in ms (no drawing).\n"
                "view    = the orders view: reply signal -> records -> rows (C++) -> engine -> table\n"
                "careful = careful script: the same signal, rows and search text made once per reply in\n"
                "          script, each keystroke a script loop over them (no table)\n"
                "The last lines split a reply: its rows and search texts made in C++ (view) and by\n"
                "the script list rules (the view before), the rest being the signal, the table and the engine.\n");
    std::printf("%-7s %-28s %9s %9s\n", "rows", "operation", "view", "careful");
    for (int n : sizes) {
        const int reps = n <= 5000 ? 21 : 7;
        const QVariantList a = makeOrders(n, 0);
        const QVariantList b = makeOrders(n, 1);
        const auto feedView = [&](int i) { p.reply(i % 2 ? b : a); };
        const auto feedHost = [&](int i) {
            QMetaObject::invokeMethod(host, "reply", Q_ARG(QVariant, QVariant::fromValue(i % 2 ? b : a)));
        };

        // Reply -> rows shown.
        run(QStringLiteral("view.searchText = ''; view.activeStatusFilter = ''; t.columnFilters = ({}); t.sortKey = "
                           "''; t.sortDir = '';"));
        const double viewReply = timeIt(
            [&](int i) {
                feedView(i);
                p.shown();
            },
            std::max(3, reps / 2));
        const double carefulReply = timeIt([&](int i) { feedHost(i); }, std::max(3, reps / 2));
        // Where a reply's time goes: records to rows and search texts in C++
        // (as the view does now) and by the script list rules (as before).
        feedHost(0);
        const double cppRows =
            timeIt([&](int) { runHost(QStringLiteral("host.cppRows(host.records);")); }, std::max(3, reps / 2));
        const double scriptRows =
            timeIt([&](int) { runHost(QStringLiteral("host.scriptRows(host.records);")); }, std::max(3, reps / 2));
        feedView(0);
        feedHost(0);

        const double viewKey = timeIt(
            [&](int i) {
                run(QStringLiteral(
                        "view.searchText = queries[%1 % queries.length]; view.applyFilter(); t.displayModel.length;")
                        .arg(i));
            },
            reps);
        const double carefulKey = timeIt(
            [&](int i) { runHost(QStringLiteral("host.carefulKeystroke(queries[%1 % queries.length], '');").arg(i)); },
            reps);
        run(QStringLiteral("view.searchText = '';"));
        const double viewChip = timeIt(
            [&](int i) {
                run(QStringLiteral("view.activeStatusFilter = chips[%1 % chips.length]; view.applyFilter(); "
                                   "t.displayModel.length;")
                        .arg(i));
            },
            reps);
        const double carefulChip = timeIt(
            [&](int i) { runHost(QStringLiteral("host.carefulKeystroke('', chips[%1 % chips.length]);").arg(i)); },
            reps);
        run(QStringLiteral("view.activeStatusFilter = ''; view.applyFilter();"));
        const double viewCol = timeIt(
            [&](int i) {
                run(QStringLiteral("t.columnFilters = ({ customerName: { text: queries[%1 % queries.length] } }); "
                                   "t.displayModel.length;")
                        .arg(i));
            },
            reps);
        const double carefulCol = timeIt(
            [&](int i) { runHost(QStringLiteral("host.carefulColumn(queries[%1 % queries.length]);").arg(i)); }, reps);
        run(QStringLiteral("t.columnFilters = ({}); t.displayModel.length; t.sortKey = 'customerName';"));
        const double viewSort = timeIt(
            [&](int i) {
                run(QStringLiteral("t.sortDir = %1; t.displayModel.length;")
                        .arg(i % 2 ? QStringLiteral("'asc'") : QStringLiteral("'desc'")));
            },
            reps);
        const double carefulSort =
            timeIt([&](int i) { runHost(QStringLiteral("host.carefulSort(%1);").arg(i % 2 ? 1 : -1)); },
                   std::max(3, reps / 3));
        // The first sort after a new reply: the new rows' sort keys are made.
        std::vector<double> firsts;
        for (int i = 0; i < std::max(3, reps / 3); ++i) {
            run(QStringLiteral("t.sortDir = '';"));
            feedView(i + 1);
            p.shown();
            QElapsedTimer e;
            e.start();
            run(QStringLiteral("t.sortDir = 'asc'; t.displayModel.length;"));
            firsts.push_back(double(e.nsecsElapsed()) / 1e6);
        }
        run(QStringLiteral("t.sortKey = ''; t.sortDir = '';"));

        auto line = [&](const char *name, double v, double c) {
            std::printf("%-7d %-28s %9.3f %9.3f %7.2fx\n", n, name, v, c, c > 0 ? v / c : 0.0);
        };
        line("reply -> rows shown", viewReply, carefulReply);
        line("search keystroke", viewKey, carefulKey);
        line("status chip", viewChip, carefulChip);
        line("column filter keystroke", viewCol, carefulCol);
        line("sort (customer)", viewSort, carefulSort);
        line("first sort after a reply", median(firsts), carefulSort);
        std::printf("%-7d %-28s %9.3f %9.3f   (C++ / script)\n", n, "  of a reply: rows+search", cppRows, scriptRows);
        std::fflush(stdout);
    }

    // Peak memory of a process with the largest list open (its own process,
    // so the runs above do not count).
    const int biggest = *std::max_element(sizes.begin(), sizes.end());
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), QString::number(biggest)});
    if (child.waitForFinished(120000)) {
        const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
        if (f.size() == 5 && f.at(0) == "MEMORY")
            std::printf("peak memory, view open with %d orders (%s shown): %ld MB (%ld MB before the reply, %ld MB "
                        "resident after)\n",
                        biggest, f.at(1).constData(), f.at(3).toLong() / 1024, f.at(2).toLong() / 1024,
                        f.at(4).toLong() / 1024);
    }
    delete host;
    delete p.view;
    return 0;
}
