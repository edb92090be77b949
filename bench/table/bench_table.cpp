// Table benchmark: one filter keystroke, one sort and one model replacement
// on a VeskTable (row work in the C++ engine) and the same operations done
// by a plain script implementation of the table's display list, in the same
// process. Prints medians in milliseconds and the ratio script / C++.
//
//   bench_table [--no-script] [rows...]      (default: 2000 20000)

#include "app/app_services.h"
#include "bench_customers.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/qml_modules.h"
#include "../common/bench_stats.h"

namespace {

// Times a table and a script rival through functions defined in this script, so both sides are
// called from C++ in the same way. The script holds the row generator, columns, queries and the
// operations; main adds table, shown and jsDisplay as globals, then rowsA, rowsB and subs for each
// row count. The functions look these names up when they run, so the script can be evaluated
// before any rows exist, but an operation must not be called before its globals are set. The
// generator is seeded, so the same count and seed give the same rows in every run.
const char *kSetup = R"JS(
var firstNames = ["Nguyễn", "Trần", "Lê", "Phạm", "Hoàng", "Huỳnh", "Phan", "Vũ", "Võ", "Đặng", "Bùi", "Đỗ", "Hồ", "Ngô", "Dương", "Lý"];
var middle = ["Văn", "Thị", "Hữu", "Đức", "Minh", "Ngọc", "Thanh", "Quang"];
var last = ["An", "Bình", "Cường", "Dũng", "Đạt", "Giang", "Hà", "Hải", "Hùng", "Khánh", "Lan", "Long", "Mai", "Nam", "Phúc", "Quân", "Sơn", "Tâm", "Thảo", "Trang", "Tuấn", "Vy", "Yến"];
var cities = ["Hà Nội", "Hải Phòng", "Đà Nẵng", "TP. Hồ Chí Minh", "Cần Thơ", "Bình Dương", "Đồng Nai", "Quảng Ninh"];
function makeRows(n, seed) {
    var x = seed * 7919 + 17;
    function rnd(k) { x = (x * 1103515245 + 12345) % 2147483648; return x % k; }
    var rows = [];
    for (var i = 0; i < n; ++i) {
        var debt = rnd(500000000);
        rows.push({
            id: i + 1,
            code: "KH" + String(100000 + i),
            name: firstNames[rnd(firstNames.length)] + " " + middle[rnd(middle.length)] + " " + last[rnd(last.length)] + " " + (i % 97),
            phone: "09" + String(10000000 + rnd(89999999)),
            email: "kh" + i + "@example.vn",
            address: (rnd(300) + 1) + " Đường số " + (rnd(40) + 1),
            city: cities[rnd(cities.length)],
            status: rnd(5) === 0 ? "LOCKED" : "ACTIVE",
            debtAmount: debt.toString().replace(/\B(?=(\d{3})+(?!\d))/g, ",") + " ₫",
            createdAt: (2020 + rnd(5)) + "-" + String(1 + rnd(12)).padStart(2, "0") + "-" + String(1 + rnd(28)).padStart(2, "0") + "T08:30:00"
        });
    }
    return rows;
}
var cols = [
    { key: "code", title: "Mã KH", width: 90 },
    { key: "name", title: "Tên khách hàng", width: 200, fillWidth: true },
    { key: "phone", title: "Điện thoại", width: 110 },
    { key: "email", title: "Email", width: 160 },
    { key: "address", title: "Địa chỉ", width: 160 },
    { key: "city", title: "Tỉnh/TP", width: 120 },
    { key: "status", title: "Trạng thái", width: 90 },
    { key: "debtAmount", title: "Công nợ", width: 120 },
    { key: "createdAt", title: "Ngày tạo", width: 110 },
    { key: "id", title: "ID", width: 60 }
];
var queries = ["ng", "ngu", "nguy", "nguyễ", "nguyễn", "nguyễn v"];
function keyFilter(q) { return { name: { textMode: "contains", text: q } }; }
var refetchFilters = { city: { selectedValues: ["Hà Nội", "Đà Nẵng", "TP. Hồ Chí Minh", "Cần Thơ"] }, name: { text: "n" } };

// C++ path: through the table's properties.
function cppKeystroke(i) { table.columnFilters = keyFilter(queries[i % queries.length]); return table.displayModel.length; }
function cppSort(i) { table.sortDir = (i % 2 === 0) ? "asc" : "desc"; return table.displayModel.length; }
function cppReplace(i) { table.model = (i % 2 === 0) ? rowsB : rowsA; return table.displayModel.length; }

// Script path: the same display list from the plain implementation.
function jsKeystroke(i) { return jsDisplay(rowsA, cols, keyFilter(queries[i % queries.length]), "", "").length; }
function jsSort(i) { return jsDisplay(rowsA, cols, {}, "name", (i % 2 === 0) ? "asc" : "desc").length; }
function jsReplace(i) { return jsDisplay((i % 2 === 0) ? rowsB : rowsA, cols, refetchFilters, "debtAmount", "desc").length; }

// A view that hands the table only its matching rows: a new array of the
// same row objects per keystroke (the view's own matching is not timed).
var nameQueries = ["ng", "ngu", "nguy", "nguyễ", "nguyễn", "nguyễn v", "nguyễ", "nguy", "ngu", "ng", ""];
function subListsOf(rows) { return nameQueries.map(function (q) { return rows.filter(function (r) { return r.name.toLowerCase().indexOf(q) >= 0; }); }); }
function cppSubList(i) { table.model = subs[i % subs.length]; return table.displayModel.length; }
function jsSubList(i) { return jsDisplay(subs[i % subs.length], cols, {}, "", "").length; }
function shownSearch(i) { shown.searchText = nameQueries[i % nameQueries.length]; return shown.displayModel.length; }
function shownSubList(i) { shown.model = subs[i % subs.length]; return shown.displayModel.length; }
)JS";

} // namespace

// Sets up one engine shared by the table, the window and the script side, then measures every size
// in turn. Each group of timings first puts the table into a known state with an untimed evaluate,
// so the groups depend on their order: a new one must set the filters, sort and model it needs
// instead of relying on what the last one left.
int main(int argc, char **argv)
{
    // Has to come before QGuiApplication, which picks its platform plugin while it is constructed.
    // A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The types must be registered before the components below are compiled, because their text
    // imports the module.
    vesk::registerQmlTypes();

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    // The source is given inline; the URL only serves as its base address and as the name shown in
    // error messages. With height 0 and no window, this table has no area in which to show rows.
    component.setData("import QtQuick\nimport VeskVaroravudERP\nVeskTable { width: 1200; height: 0 }\n",
                      QUrl(QStringLiteral("qrc:/bench/host.qml")));
    QObject *table = component.create();
    if (!table) {
        std::fprintf(stderr, "cannot create VeskTable: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    QJSValue global = engine.globalObject();
    // Makes the object reachable by name from the cpp functions in kSetup. Setting a property
    // there goes through the same QML properties a view would use.
    global.setProperty(QStringLiteral("table"), engine.newQObject(table));
    // The same table drawn in a window: there a keystroke also updates the
    // rows on screen, timed up to a rendered frame.
    QQmlComponent shownComponent(&engine);
    // The alias exposes the inner table on the window object, since an id cannot be reached from
    // C++.
    shownComponent.setData("import QtQuick\nimport QtQuick.Window\nimport VeskVaroravudERP\n"
                           "Window { width: 1200; height: 800; visible: true; property alias table: t\n"
                           "VeskTable { id: t; anchors.fill: parent; searchKeys: ['name'] } }\n",
                           QUrl(QStringLiteral("qrc:/bench/shown.qml")));
    auto *window = qobject_cast<QQuickWindow *>(shownComponent.create());
    if (!window) {
        std::fprintf(stderr, "cannot create the window: %s\n", qPrintable(shownComponent.errorString()));
        return 1;
    }
    // The global shown is the table inside the window, not the window itself; shownSearch and
    // shownSubList work on it.
    global.setProperty(QStringLiteral("shown"), engine.newQObject(window->property("table").value<QObject *>()));

    QFile ref(QStringLiteral(":/bench/reference.js"));
    if (!ref.open(QIODevice::ReadOnly))
        return 1;
    // The value of the evaluated file is kept under the name jsDisplay. The script side calls it
    // as a function of rows, columns, filters, sort key and sort direction, so it holds no state
    // between runs that the table would have in its properties.
    const QJSValue jsDisplay = engine.evaluate(QString::fromUtf8(ref.readAll()));
    global.setProperty(QStringLiteral("jsDisplay"), jsDisplay);
    const QJSValue setup = engine.evaluate(QString::fromUtf8(kSetup));
    if (setup.isError()) {
        std::fprintf(stderr, "setup: %s\n", qPrintable(setup.toString()));
        return 1;
    }

    QList<int> sizes;
    bool script = true;
    // Anything that is not the flag counts as a row count, and the defaults apply only when none
    // was given: "--no-script 500" measures 500 rows alone, while "--no-script" by itself measures
    // 2000 and 20000.
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--no-script")
            script = false;
        else
            sizes.append(QString::fromLocal8Bit(argv[i]).toInt());
    }
    if (sizes.isEmpty())
        sizes = {2000, 20000};

    std::printf("VeskTable benchmark: medians in ms (C++ record model and proxy vs the same work in script)\n");
    std::printf("Row work only: the table is not shown, so drawing the visible rows (done in the\n"
                "next frame) is not included on either side.\n");
    std::printf("%-7s %-22s %10s %10s %8s %6s\n", "rows", "operation", "C++", "script", "ratio", "runs");
    for (int rows : sizes) {
        // Every %1 is replaced by the row count, so 2000 gives makeRows(2000, 1) and
        // makeRows(2000, 2): two different sets of equal size. Sort and filters are cleared before
        // the model is assigned, so the new rows arrive in a plain table.
        engine.evaluate(QStringLiteral("var rowsA = makeRows(%1, 1); var rowsB = makeRows(%1, 2);"
                                       "table.columns = cols; table.sortKey = ''; table.sortDir = '';"
                                       "table.columnFilters = ({}); table.model = rowsA;")
                            .arg(rows));
        // Looks the function up once and returns a callable that passes it the run index, which
        // the script uses to pick a query, direction or model. A script error is printed but does
        // not stop the runs, so check stderr before trusting the figures.
        auto call = [&](const char *fn) {
            const QJSValue f = global.property(QString::fromLatin1(fn));
            return [f](int i) mutable {
                const QJSValue r = f.call({QJSValue(i)});
                if (r.isError())
                    std::fprintf(stderr, "%s\n", qPrintable(r.toString()));
            };
        };
        // Larger tables get fewer runs to keep the total time bearable: 2000 rows ask for 41,
        // 20000 for 15. Both are odd, so a full set has one middle value as its median.
        const int reps = rows <= 5000 ? 41 : 15;

        // Keystroke: a text condition on the name column changes.
        const auto cppKey = timeRuns(call("cppKeystroke"), reps, 5000);
        const auto jsKey = script ? timeRuns(call("jsKeystroke"), reps, 8000) : std::vector<double>();

        // Sort: the name column flips between ascending and descending.
        engine.evaluate(QStringLiteral("table.columnFilters = ({}); table.sortKey = 'name'; table.sortDir = '';"));
        // The first sort is timed alone, before the repeated ones, because it also pays for work
        // that later sorts of the same model reuse. Running any sort by name on this model earlier
        // would spoil this figure.
        QElapsedTimer first;
        first.start();
        call("cppSort")(0);
        const double firstSort = double(first.nsecsElapsed()) / 1e6;
        const auto cppSortT = timeRuns(call("cppSort"), reps, 5000);
        const auto jsSortT = script ? timeRuns(call("jsSort"), reps, 15000) : std::vector<double>();

        // Model replacement: a refetch while a value list, a text condition
        // and a sort on the amounts are in force.
        engine.evaluate(QStringLiteral(
            "table.columnFilters = refetchFilters; table.sortKey = 'debtAmount'; table.sortDir = 'desc';"));
        // Filters and sort were set just above, outside the timing, so a run covers only the swap
        // between rowsB and rowsA and the work it causes. The script side gets the same filters
        // and sort as arguments.
        const auto cppRep = timeRuns(call("cppReplace"), reps, 8000);
        const auto jsRep = script ? timeRuns(call("jsReplace"), reps, 15000) : std::vector<double>();

        // The ratio is script time over C++ time, so 2 ms against 10 ms prints 5.0x, and a C++
        // median of zero prints 0.0 instead of dividing. The last column counts the runs of each
        // side; with --no-script the second count is 0.
        auto line = [&](const char *name, const std::vector<double> &c, const std::vector<double> &j) {
            const double mc = median(c);
            const double mj = median(j);
            std::printf("%-7d %-22s %10.3f %10.3f %7.1fx %3zu/%zu\n", rows, name, mc, mj, mc > 0 ? mj / mc : 0.0,
                        c.size(), j.size());
        };
        // A sub-list of the same rows per keystroke, as views that show
        // only their matches hand over.
        engine.evaluate(
            QStringLiteral("table.columnFilters = ({}); table.sortKey = ''; table.sortDir = ''; table.model = rowsA;"
                           "var subs = subListsOf(rowsA);"));
        // The eleven lists in subs were built beforehand. Their queries grow, shrink again and end
        // with the empty text, which matches every row, so the runs cover both narrowing and
        // widening.
        const auto cppSub = timeRuns(call("cppSubList"), reps, 5000);
        const auto jsSub = script ? timeRuns(call("jsSubList"), reps, 8000) : std::vector<double>();

        // Drawn: a keystroke up to the next rendered frame, against a frame
        // with nothing changed.
        engine.evaluate(QStringLiteral("shown.columns = cols; shown.searchText = ''; shown.model = rowsA;"));
        // An untimed frame first, so that showing the new model for the first time does not count
        // towards the baseline below.
        window->grabWindow();
        // Grabbing renders the window and reads the image back, which costs time even when nothing
        // changed. This baseline shows how much of the two drawn figures below is the frame
        // itself.
        const auto frame = timeRuns([&](int) { window->grabWindow(); }, reps, 3000);
        const auto shownKey = timeRuns(
            [&](int i) {
                // The change and the grab are timed together, so the update of the visible rows
                // falls inside the run.
                call("shownSearch")(i);
                window->grabWindow();
            },
            reps, 5000);
        // The search text is cleared first; otherwise the sub-lists would be filtered a second
        // time by the last query.
        engine.evaluate(QStringLiteral("shown.searchText = ''; shown.model = rowsA;"));
        const auto shownSub = timeRuns(
            [&](int i) {
                call("shownSubList")(i);
                window->grabWindow();
            },
            reps, 5000);

        // Printed only after all timings of this size are done, so the rows need not follow the
        // order of measurement.
        line("filter keystroke", cppKey, jsKey);
        line("sub-list keystroke", cppSub, jsSub);
        line("sort (text column)", cppSortT, jsSortT);
        line("model replacement", cppRep, jsRep);
        // A single measurement, not a median, since the first sort happens once per size.
        std::printf("%-7d %-22s %10.3f   (collation keys built once per model)\n", rows, "first sort after model",
                    firstSort);
        std::printf("%-7d %-22s %10.3f   (drawn: a frame with nothing changed)\n", rows, "frame alone", median(frame));
        std::printf("%-7d %-22s %10.3f   (drawn: search keystroke and its frame)\n", rows, "shown search",
                    median(shownKey));
        std::printf("%-7d %-22s %10.3f   (drawn: sub-list keystroke and its frame)\n", rows, "shown sub-list",
                    median(shownSub));
        // Shows the finished size at once when the output goes to a pipe or file, before the next
        // size starts.
        std::fflush(stdout);
    }
    // Both objects belong to main and go before the engine, which is destroyed when main returns.
    // From here on the globals table and shown no longer have a live object behind them, so none
    // of the functions using them may be called.
    delete table;
    delete window;
    // Runs on the same engine, and its result becomes the exit code.
    return benchCustomersView(engine);
}
