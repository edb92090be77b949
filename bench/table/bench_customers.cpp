/*
 * Times the customers view against a plain script doing similar work on the same 2,000 made-up
 * records, and prints medians and maxima side by side. Replies enter through the view's
 * applyCustomers, and reading the table's displayModel ends each timed step. The steps share one
 * view and one table, so each leaves the search, filter and sort settings the next one counts on.
 * The script keeps its own state, filled by its reply call before any search or sort.
 */
#include "bench_customers.h"

#include <QElapsedTimer>
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>
#include "../common/bench_stats.h"

namespace {

// The generator starts from a fixed seed, so each run measures the same list. Records 7, 57, 107
// and so on have an empty customerCode and carry "C7", "C57", "C107" in code instead, which makes
// the careful script take its fallback; the others get codes such as "KH100000".
const char *kCustomers = R"JS(
(function (n) {
    var kinds = ["Công ty TNHH", "Công ty Cổ phần", "Doanh nghiệp tư nhân", "Tổng Công ty"];
    var trades = ["Vận tải", "Giao nhận", "Thép", "Sữa", "Thủy sản", "Dệt may", "Xi măng", "Điện tử", "Gỗ", "Cà phê"];
    var places = ["Sài Gòn", "Hà Nội", "Hải Phòng", "Đà Nẵng", "Bình Dương", "Đồng Nai", "Cần Thơ", "Long An"];
    var x = 12345;
    function rnd(k) { x = (x * 1103515245 + 12345) % 2147483648; return x % k; }
    var out = [];
    for (var i = 0; i < n; ++i) {
        var trade = trades[rnd(trades.length)], place = places[rnd(places.length)];
        out.push({
            id: "cus-" + (10000 + i),
            customerCode: i % 50 === 7 ? "" : "KH" + String(100000 + i),
            code: i % 50 === 7 ? "C" + i : undefined,
            shortName: trade.toUpperCase().substring(0, 3) + i,
            name: kinds[rnd(kinds.length)] + " " + trade + " " + place + " " + (i % 97),
            englishName: place + " " + trade + " Co., Ltd " + i,
            taxId: String(300000000 + rnd(699999999)),
            phone: "028 " + (3000 + rnd(6999)) + " " + (1000 + rnd(8999)),
            email: "ketoan" + i + "@khachhang.example",
            isActive: rnd(9) !== 0
        });
    }
    return out;
})
)JS";

// The careful script beside the view: rows of the searched members made once
// per reply, one lower-case text per row holding its searched members, and a
// keystroke a loop over those texts.
const char *kCareful = R"JS(
(function (Logic) {
    var state = { rows: [], hay: [], lowerName: [], shown: [] };
    return {
        reply: function (list) {
            var records = Array.isArray(list) ? list : Array.from(list);
            state.rows = records.map(function (c, i) {
                return { code: c.customerCode || c.code || "CUST-" + (100 + i), ownShortName: c.shortName || "",
                         name: c.name || c.englishName || "", taxCode: c.taxId || c.taxCode || "",
                         phone: c.phone || "", email: c.email || "" };
            });
            state.hay = state.rows.map(function (r) {
                return Logic.SEARCH_KEYS.map(function (k) { return r[k] === undefined || r[k] === null ? "" : String(r[k]); })
                    .join("\n").toLowerCase();
            });
            state.lowerName = state.rows.map(function (r) { return r.name.toLowerCase(); });
            return this.keystroke("");
        },
        keystroke: function (text) {
            var q = String(text).toLowerCase().trim();
            var out = [];
            for (var i = 0; i < state.hay.length; ++i)
                if (q === "" || state.hay[i].indexOf(q) >= 0)
                    out.push(state.rows[i]);
            state.shown = out;
            return out.length;
        },
        column: function (text) {
            var q = String(text).toLowerCase();
            var out = [];
            for (var i = 0; i < state.rows.length; ++i)
                if (state.lowerName[i].indexOf(q) >= 0)
                    out.push(state.rows[i]);
            return out.length;
        },
        sort: function (d) {
            return state.shown.slice().sort(function (a, b) { return d * a.name.localeCompare(b.name); }).length;
        }
    };
})
)JS";

} // namespace

// Returns 1 as soon as the view, its table or the careful script cannot be made, and 0 once the
// figures are printed. The engine stays the caller's.
int benchCustomersView(QQmlEngine &engine)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/VeskVaroravudERP/qml/views/CustomersView.qml")));
    QObject *view = component.create();
    if (!view) {
        std::fprintf(stderr, "cannot create CustomersView: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    // No window sizes the view here, so it is given its size by hand.
    view->setProperty("width", 1366);
    view->setProperty("height", 728);
    QJSValue jsView = engine.newQObject(view);
    // Two replies as the client hands them on (parsed variants), the second
    // in the reverse order so that it is a new list.
    const QJSValue made = engine.evaluate(QString::fromUtf8(kCustomers)).call({QJSValue(2000)});
    // Kept as variants, not script objects, so that each feed converts the list again. That
    // conversion is inside the timed reply on both sides.
    const QVariantList replyA = made.toVariant().toList();
    QVariantList replyB = replyA;
    std::reverse(replyB.begin(), replyB.end());
    const QJSValue applyCustomers = jsView.property(QStringLiteral("applyCustomers"));
    const auto feed = [&](int i) {
        applyCustomers.callWithInstance(jsView, {engine.toScriptValue(i % 2 ? replyB : replyA)});
    };
    // The table needs a first reply before anything can be searched. Even numbers feed replyA and
    // odd ones replyB.
    feed(0);
    QObject *table = view->findChild<QObject *>(QStringLiteral("custTable"));
    if (!table) {
        std::fprintf(stderr, "no custTable\n");
        return 1;
    }
    QJSValue jsTable = engine.newQObject(table);
    // An undefined property reads as 0 without an error, so these names must match the table's.
    const auto shown = [&]() {
        return jsTable.property(QStringLiteral("displayModel")).property(QStringLiteral("length")).toInt();
    };
    // A script file is imported by a QML document, so this small one exists only to hand its
    // namespace to C++. The careful script takes SEARCH_KEYS from it instead of keeping a list of
    // its own.
    QQmlComponent logicHost(&engine);
    logicHost.setData("import QtQml\nimport \"qrc:/VeskVaroravudERP/qml/views/customers/customerlogic.js\" as L\n"
                      "QtObject { function logic() { return L } }",
                      QUrl(QStringLiteral("qrc:/bench/customers_careful.qml")));
    std::unique_ptr<QObject> logicObject(logicHost.create());
    if (!logicObject) {
        std::fprintf(stderr, "careful script: %s\n", qPrintable(logicHost.errorString()));
        return 1;
    }
    QJSValue jsLogicHost = engine.newQObject(logicObject.get());
    const QJSValue logic = jsLogicHost.property(QStringLiteral("logic")).callWithInstance(jsLogicHost);
    // Evaluating the text gives a function; calling it gives the object whose methods share one
    // state.
    QJSValue careful = engine.evaluate(QString::fromUtf8(kCareful)).call({logic});
    if (careful.isError() || logic.isError()) {
        std::fprintf(stderr, "careful script: %s %s\n", qPrintable(careful.toString()), qPrintable(logic.toString()));
        return 1;
    }
    // The object itself must be the instance, because reply calls this.keystroke.
    const auto carefulCall = [&](const char *name, const QJSValueList &args) {
        return careful.property(QString::fromLatin1(name)).callWithInstance(careful, args);
    };

    // A typed word, one letter at a time, then cleared again.
    const QStringList typed{QStringLiteral("v"),         QStringLiteral("vậ"),
                            QStringLiteral("vận"),       QStringLiteral("vận t"),
                            QStringLiteral("vận tả"),    QStringLiteral("vận tải"),
                            QStringLiteral("vận tải s"), QStringLiteral("kh1002"),
                            QStringLiteral("028 5"),     QString()};
    // Ten texts eight times over make 80 runs. In the careful search "kh1002" fits the codes
    // KH100200 to KH100299 except records 207 and 257, which have no such code.
    const auto run = [&](const std::function<void(const QString &)> &step) {
        return timeRuns([&](int i) { step(typed.at(i % typed.size())); }, 8 * int(typed.size()));
    };
    const QJSValue applyFilter = jsView.property(QStringLiteral("applyFilter"));
    const auto search = run([&](const QString &q) {
        view->setProperty("searchText", q);
        applyFilter.callWithInstance(jsView);
        shown(); // reading what the table shows completes the engine's work
    });
    const auto column = run([&](const QString &q) {
        // A new object is assigned at each step, since changing a field inside the old one would
        // not notify a QML property. The empty text leaves the object empty, which means no
        // filter.
        QJSValue filters = engine.newObject();
        if (!q.isEmpty()) {
            QJSValue f = engine.newObject();
            f.setProperty(QStringLiteral("textMode"), QStringLiteral("contains"));
            f.setProperty(QStringLiteral("text"), q);
            filters.setProperty(QStringLiteral("name"), f);
        }
        jsTable.setProperty(QStringLiteral("columnFilters"), filters);
        shown();
    });
    // Clears the column filter so that the replies below are timed with all rows shown.
    jsTable.setProperty(QStringLiteral("columnFilters"), engine.newObject());
    const auto reply = timeRuns(
        [&](int i) {
            // The offset by one starts with replyB, as replyA is already loaded.
            feed(i + 1);
            shown();
        },
        9);
    jsTable.setProperty(QStringLiteral("sortKey"), QStringLiteral("name"));
    const auto sort = timeRuns(
        [&](int i) {
            // The direction alternates because setting a QML property to the value it already has
            // changes nothing and would time no sort.
            jsTable.setProperty(QStringLiteral("sortDir"), i % 2 ? QStringLiteral("asc") : QStringLiteral("desc"));
            shown();
        },
        11);
    // Timed by hand because each round needs a new reply first, and that must stay outside the
    // measured span.
    std::vector<double> firstSort;
    for (int i = 0; i < 7; ++i) {
        // The direction is emptied before the feed, so the new rows are made and shown unsorted
        // and only the switch to "asc" is timed. The sort key is still "name" from above.
        jsTable.setProperty(QStringLiteral("sortDir"), QString());
        feed(i);
        shown();
        QElapsedTimer t;
        t.start();
        jsTable.setProperty(QStringLiteral("sortDir"), QStringLiteral("asc"));
        shown();
        firstSort.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    jsTable.setProperty(QStringLiteral("sortDir"), QString());

    const auto cReply =
        timeRuns([&](int i) { carefulCall("reply", {engine.toScriptValue(i % 2 ? replyB : replyA)}); }, 9);
    // The careful search trims its text and looks in the joined keys; the column search below
    // looks only in the lower-case name.
    const auto cSearch = run([&](const QString &q) { carefulCall("keystroke", {QJSValue(q)}); });
    const auto cColumn = run([&](const QString &q) { carefulCall("column", {QJSValue(q)}); });
    // The sort works on the rows of the last keystroke, so an empty one brings back all 2,000. It
    // sorts a copy, so each run starts from the reply's order and not from a sorted list.
    carefulCall("keystroke", {QJSValue(QString())});
    const auto cSort = timeRuns([&](int i) { carefulCall("sort", {QJSValue(i % 2 ? 1 : -1)}); }, 11);

    // The list must not be empty, as the result is dereferenced unchecked.
    const auto maxOf = [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); };
    std::printf("\nCustomers view, 2000 customers, end to end (view script + table + engine) against a\n"
                "careful script (rows and search texts once per reply, script loops per keystroke).\n"
                "Medians (max) in ms; goal 4 ms per keystroke.\n");
    std::printf("%-28s %18s %18s\n", "operation", "view", "careful");
    const auto line = [&](const char *name, const std::vector<double> &v, const std::vector<double> &c) {
        // Each pair takes 8 + 2 + 7 + 1 = 18 characters, the width of its heading.
        std::printf("%-28s %8.3f (%7.3f) %8.3f (%7.3f)\n", name, median(v), maxOf(v), median(c), maxOf(c));
    };
    line("reply -> rows shown", reply, cReply);
    line("search box keystroke", search, cSearch);
    line("column filter keystroke", column, cColumn);
    line("sort (name)", sort, cSort);
    // The careful script keeps no sort keys between runs, so its first sort costs the same as a
    // later one and cSort serves both lines.
    line("first sort after a reply", firstSort, cSort);
    std::fflush(stdout);
    // jsView and jsTable wrap objects that are gone after this, so no call through them may
    // follow.
    delete view;
    return 0;
}
