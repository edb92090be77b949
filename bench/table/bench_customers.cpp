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
#include <vector>

namespace {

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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

} // namespace

int benchCustomersView(QQmlEngine &engine)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/VeskVaroravudERP/qml/views/CustomersView.qml")));
    QObject *view = component.create();
    if (!view) {
        std::fprintf(stderr, "cannot create CustomersView: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    view->setProperty("width", 1366);
    view->setProperty("height", 728);
    QJSValue jsView = engine.newQObject(view);
    const QJSValue customers = engine.evaluate(QString::fromUtf8(kCustomers)).call({QJSValue(2000)});
    jsView.property(QStringLiteral("applyCustomers")).callWithInstance(jsView, {customers});
    QObject *table = view->findChild<QObject *>(QStringLiteral("custTable"));
    if (!table) {
        std::fprintf(stderr, "no custTable\n");
        return 1;
    }
    QJSValue jsTable = engine.newQObject(table);

    // A typed word, one letter at a time, then cleared again.
    const QStringList typed{QStringLiteral("v"), QStringLiteral("vậ"), QStringLiteral("vận"), QStringLiteral("vận t"),
                            QStringLiteral("vận tả"), QStringLiteral("vận tải"), QStringLiteral("vận tải s"),
                            QStringLiteral("kh1002"), QStringLiteral("028 5"), QString()};
    const auto run = [&](const std::function<void(const QString &)> &step) {
        std::vector<double> times;
        for (int rep = 0; rep < 8; ++rep) {
            for (const QString &q : typed) {
                QElapsedTimer t;
                t.start();
                step(q);
                // Reading what the table shows completes the engine's work.
                const int shown = jsTable.property(QStringLiteral("displayModel")).property(QStringLiteral("length")).toInt();
                times.push_back(double(t.nsecsElapsed()) / 1e6);
                if (shown < 0)
                    std::fprintf(stderr, "?\n");
            }
        }
        return times;
    };
    const QJSValue applyFilter = jsView.property(QStringLiteral("applyFilter"));
    const auto search = run([&](const QString &q) {
        view->setProperty("searchText", q);
        applyFilter.callWithInstance(jsView);
    });
    const auto column = run([&](const QString &q) {
        QJSValue filters = engine.newObject();
        if (!q.isEmpty()) {
            QJSValue f = engine.newObject();
            f.setProperty(QStringLiteral("textMode"), QStringLiteral("contains"));
            f.setProperty(QStringLiteral("text"), q);
            filters.setProperty(QStringLiteral("name"), f);
        }
        jsTable.setProperty(QStringLiteral("columnFilters"), filters);
    });
    std::printf("\nCustomers view, 2000 customers loaded: medians (max) in ms per keystroke, goal 4 ms\n");
    std::printf("%-28s %8.3f (%.3f)\n", "search box keystroke", median(search), *std::max_element(search.begin(), search.end()));
    std::printf("%-28s %8.3f (%.3f)\n", "column filter keystroke", median(column), *std::max_element(column.begin(), column.end()));
    std::fflush(stdout);
    delete view;
    return 0;
}
