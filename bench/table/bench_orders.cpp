// Orders list benchmark: one search keystroke, one status chip, one column
// filter keystroke, one sort and one reply replacing the list, on the table
// with the orders view's rows (row work in the C++ engine) and the same work
// in script: the view's old per-keystroke path and a careful script that
// prepares its rows and search text once per reply. Prints medians in ms.
//
//   bench_orders [rows...]      (default: 100 2000 20000)

#include "app/app_services.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlEngine>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/qml_modules.h"

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double timeIt(const std::function<void(int)> &op, int reps)
{
    std::vector<double> t;
    for (int i = 0; i < reps; ++i) {
        QElapsedTimer e;
        e.start();
        op(i);
        t.push_back(double(e.nsecsElapsed()) / 1e6);
    }
    return median(t);
}

long peakKb()
{
    FILE *f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1)
            break;
    std::fclose(f);
    return kb;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    vesk::registerQmlTypes();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/bench/orders_host.qml")));
    QObject *host = component.create();
    if (!host) {
        std::fprintf(stderr, "cannot create the host: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    QJSValue g = engine.globalObject();
    g.setProperty(QStringLiteral("host"), engine.newQObject(host));
    auto run = [&](const QString &code) {
        const QJSValue r = engine.evaluate(code);
        if (r.isError())
            std::fprintf(stderr, "%s: %s\n", qPrintable(code), qPrintable(r.toString()));
        return r;
    };
    run(QStringLiteral("var t = host.table; var queries = ['s', 'sw', 'swo', 'swo1', 'đà', 'đà n'];"
                       "var chips = ['PENDING', 'COMPLETED', '', 'IN_PROGRESS'];"));

    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.isEmpty())
        sizes = {100, 2000, 20000};

    std::printf("Orders list benchmark: medians in ms; engine = table criteria in C++,\n"
                "old = the view's per-keystroke script filter + table copies, careful = script with\n"
                "rows and search text prepared once per reply. Row work only (no drawing).\n");
    std::printf("%-7s %-26s %9s %9s %9s %8s\n", "rows", "operation", "engine", "careful", "old", "ratio*");
    for (int n : sizes) {
        const int reps = n <= 5000 ? 31 : 9;
        run(QStringLiteral("var ordersA = host.makeOrders(%1); var ordersB = host.makeOrders(%1).reverse();"
                           "t.searchText = ''; t.chipValue = ''; t.columnFilters = ({}); t.sortKey = ''; t.sortDir = '';")
                .arg(n));
        // Reply replacing the list: records to rows once, then the table.
        const double engineReply = timeIt([&](int i) {
            run(QStringLiteral("var rows = host.rowsFrom(%1); t.model = rows; t.displayModel.length;")
                    .arg(i % 2 ? QStringLiteral("ordersB") : QStringLiteral("ordersA")));
        }, std::max(3, reps / 3));
        const double carefulReply = timeIt([&](int i) {
            run(QStringLiteral("var jrows = host.rowsFrom(%1); var hay = host.prepare(jrows); host.carefulKeystroke(jrows, hay, '', '');")
                    .arg(i % 2 ? QStringLiteral("ordersB") : QStringLiteral("ordersA")));
        }, std::max(3, reps / 3));
        const double oldReply = timeIt([&](int i) {
            run(QStringLiteral("host.oldKeystroke(%1, '', '');").arg(i % 2 ? QStringLiteral("ordersB") : QStringLiteral("ordersA")));
        }, std::max(3, reps / 3));
        run(QStringLiteral("var rows = host.rowsFrom(ordersA); t.model = rows; var jrows = rows; var hay = host.prepare(jrows);"));
        if (qEnvironmentVariableIsSet("BENCH_PARTS")) {
            const double mapOnly = timeIt([&](int) { run(QStringLiteral("var tmp = host.rowsFrom(ordersB);")); }, 3);
            const double assignOnly = timeIt([&](int i) { run(QStringLiteral("t.model = %1 ? tmp : rows;").arg(i % 2)); }, 3);
            const double readOnly = timeIt([&](int) { run(QStringLiteral("t.displayModel.length;")); }, 3);
            std::printf("parts: rowsFrom %.1f, assign %.1f, read %.1f\n", mapOnly, assignOnly, readOnly);
            run(QStringLiteral("t.model = rows;"));
        }

        const double engineKey = timeIt([&](int i) {
            run(QStringLiteral("t.searchText = queries[%1 % queries.length]; t.displayModel.length;").arg(i));
        }, reps);
        const double carefulKey = timeIt([&](int i) {
            run(QStringLiteral("host.carefulKeystroke(jrows, hay, queries[%1 % queries.length], '');").arg(i));
        }, reps);
        const double oldKey = timeIt([&](int i) {
            run(QStringLiteral("host.oldKeystroke(ordersA, queries[%1 % queries.length], '');").arg(i));
        }, reps);
        run(QStringLiteral("t.searchText = '';"));
        const double viewReply = timeIt([&](int i) {
            run(QStringLiteral("host.viewReply(%1);").arg(i % 2 ? QStringLiteral("ordersB") : QStringLiteral("ordersA")));
        }, std::max(3, reps / 3));
        run(QStringLiteral("host.viewReply(ordersA);"));
        const double viewKey = timeIt([&](int i) {
            run(QStringLiteral("host.viewKeystroke(queries[%1 % queries.length], '');").arg(i));
        }, reps);
        const double viewChip = timeIt([&](int i) {
            run(QStringLiteral("host.viewKeystroke('', chips[%1 % chips.length]);").arg(i));
        }, reps);
        const double engineChip = timeIt([&](int i) {
            run(QStringLiteral("t.chipValue = chips[%1 % chips.length]; t.displayModel.length;").arg(i));
        }, reps);
        const double carefulChip = timeIt([&](int i) {
            run(QStringLiteral("host.carefulKeystroke(jrows, hay, '', chips[%1 % chips.length]);").arg(i));
        }, reps);
        const double oldChip = timeIt([&](int i) {
            run(QStringLiteral("host.oldKeystroke(ordersA, '', chips[%1 % chips.length]);").arg(i));
        }, reps);
        run(QStringLiteral("t.chipValue = '';"));
        const double engineCol = timeIt([&](int i) {
            run(QStringLiteral("t.columnFilters = ({ customerName: { text: queries[%1 % queries.length] } }); t.displayModel.length;").arg(i));
        }, reps);
        const double carefulCol = timeIt([&](int i) {
            run(QStringLiteral("var q = queries[%1 % queries.length]; jrows.filter(r => r.customerName.toLowerCase().indexOf(q) >= 0).length;").arg(i));
        }, reps);
        run(QStringLiteral("t.columnFilters = ({}); t.model = host.rowsFrom(ordersB); t.sortKey = 'customerName';"));
        QElapsedTimer first;
        first.start();
        run(QStringLiteral("t.sortDir = 'asc'; t.displayModel.length;"));
        const double firstSort = double(first.nsecsElapsed()) / 1e6;
        const double engineSort = timeIt([&](int i) {
            run(QStringLiteral("t.sortDir = %1; t.displayModel.length;").arg(i % 2 ? QStringLiteral("'asc'") : QStringLiteral("'desc'")));
        }, reps);
        const double carefulSort = timeIt([&](int i) {
            run(QStringLiteral("var d = %1; jrows.slice().sort((a, b) => d * a.customerName.localeCompare(b.customerName)).length;")
                    .arg(i % 2 ? 1 : -1));
        }, std::max(3, reps / 3));
        run(QStringLiteral("t.sortKey = ''; t.sortDir = '';"));

        auto line = [&](const char *name, double e, double c, double o) {
            std::printf("%-7d %-26s %9.3f %9.3f %9s %7.1fx\n", n, name, e, c,
                        o >= 0 ? qPrintable(QString::number(o, 'f', 3)) : "-", e > 0 ? c / e : 0.0);
        };
        line("reply -> rows (no drawing)", engineReply, carefulReply, oldReply);
        line("search keystroke", engineKey, carefulKey, oldKey);
        line("status chip", engineChip, carefulChip, oldChip);
        line("column filter keystroke", engineCol, carefulCol, -1);
        std::printf("%-7d %-26s %9.3f %9s %9.3f   (orders view as built: engine picks, table shows)\n", n,
                    "view search keystroke", viewKey, "", oldKey);
        std::printf("%-7d %-26s %9.3f %9s %9.3f\n", n, "view status chip", viewChip, "", oldChip);
        std::printf("%-7d %-26s %9.3f %9s %9.3f\n", n, "view reply -> rows", viewReply, "", oldReply);
        line("sort (customer)", engineSort, carefulSort, -1);
        std::printf("%-7d %-26s %9.3f\n", n, "first sort after a reply", firstSort);
        std::printf("%-7d %-26s %9ld MB\n", n, "peak memory so far", peakKb() / 1024);
        std::fflush(stdout);
    }
    std::printf("* ratio = careful script / engine\n");
    delete host;
    return 0;
}
