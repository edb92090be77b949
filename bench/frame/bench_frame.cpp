// Frame comparison under Xvfb: the real orders and customers views (signed
// in against the in-process demo backend) beside a plain C++
// QAbstractListModel + QSortFilterProxyModel + ListView reference drawn with
// the table's cells, which fetches the same records over HTTP from the same
// backend and parses them on its GUI thread. Each case runs in a child
// process; each prints: reply -> rows shown, 50 search keystrokes -> next
// frame (median, 95th percentile, maximum), a status chip, a column filter
// and a sort -> next frame, and the peak memory. The orders and customers
// cases also refresh the list ten times and print the longest GUI-thread
// stall per reply (up to the frame that shows it) and the peak memory after
// the load, the first refresh and the tenth. Figures only.
//
// The fares, debts and staff views are driven the same way at 5,000 rows,
// beside the reference holding the same records.
//
// Both sides draw with the renderer the program picks on the machine (under
// Xvfb, whose OpenGL is Mesa's llvmpipe, Qt Quick's software renderer);
// QT_QUICK_BACKEND=opengl compares them on OpenGL instead.
//
//   bench_frame [rows...] [--lists orders,customers,fares,debts,staff] [--runs N]
//                                                 (default: 100 2000 20000 50000, every list)
//   bench_frame --probe <list>|<list>ref N        (child)
//
// BENCH_FRAME_GRAB=<folder> saves each probe's window after the reply as a
// PNG; BENCH_FRAME_ROUNDS=<n> types the word n times instead of 5 (for a
// profile of the keystrokes).

#include "app/app_services.h"
#include "app/scene_renderer.h"
#include "auth/auth_service.h"
#include "demo_backend.h"
#include "models/record_list_model.h"
#include "models/row_rules.h"
#include "network/api_client.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QtTest/qtestkeyboard.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "app/qml_modules.h"
#include "../common/bench_orders_fixture.h"
#include "xvfb_display.h"
#include "../common/bench_stats.h"
#include "../common/reference_rows_model.h"

namespace {

QJsonArray makeOrders(int n)
{
    return benchOrders(n);
}

// The longest the GUI thread spent in one pass of the event loop since it
// was last reset (ns): while a reply is handled, what a user feels as the
// window frozen.
qint64 g_longestPassNs = 0;

void eventPass(int maxMs)
{
    QElapsedTimer pass;
    pass.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents, maxMs);
    g_longestPassNs = std::max(g_longestPassNs, pass.nsecsElapsed());
}

bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        eventPass(20);
    }
    return true;
}

void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        eventPass(10);
}

QJsonArray benchCustomers(int n)
{
    static const char *names[] = {"Công ty Đà Nẵng", "Vinamilk", "Hải Phòng Logistics", "Thép Hòa Phát"};
    QJsonArray out;
    for (int i = 0; i < n; ++i) {
        out.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("c%1").arg(i)},
                               {QStringLiteral("customerCode"), QStringLiteral("KH%1").arg(100000 + i)},
                               {QStringLiteral("shortName"), QStringLiteral("DN%1").arg(i % 500)},
                               {QStringLiteral("name"), QString::fromUtf8(names[i % 4]) + QStringLiteral(" %1").arg(i)},
                               {QStringLiteral("taxCode"), QStringLiteral("03%1").arg(10000000 + i)},
                               {QStringLiteral("phone"), QStringLiteral("09%1").arg(10000000 + i * 7)},
                               {QStringLiteral("email"), QStringLiteral("kh%1@vesk.vn").arg(i)},
                               {QStringLiteral("isActive"), i % 5 != 0}});
    }
    return out;
}

QJsonArray benchStaff(int n)
{
    static const char *names[] = {"Nguyễn Văn", "Trần Thị", "Lê Hoàng", "Phạm Minh"};
    static const char *roles[] = {"ADMIN", "ACCOUNTANT", "DISPATCHER", "STAFF"};
    QJsonArray out;
    for (int i = 0; i < n; ++i) {
        out.append(QJsonObject{
            {QStringLiteral("id"), QStringLiteral("usr-%1").arg(i)},
            {QStringLiteral("username"), QStringLiteral("user%1").arg(100000 + i)},
            {QStringLiteral("fullName"), QString::fromUtf8(names[i % 4]) + QStringLiteral(" %1").arg(i)},
            {QStringLiteral("email"), QStringLiteral("nv%1@vesk.vn").arg(i)},
            {QStringLiteral("phone"), QStringLiteral("09%1").arg(10000000 + i * 7)},
            {QStringLiteral("roleCodes"), QJsonArray{QString::fromLatin1(roles[i % 4])}},
            {QStringLiteral("status"), i % 7 == 0 ? QStringLiteral("INACTIVE") : QStringLiteral("ACTIVE")},
            {QStringLiteral("isActive"), i % 7 != 0},
            {QStringLiteral("createdAt"), QStringLiteral("2026-0%1-1%2T08:00:00.000Z").arg(1 + i % 9).arg(i % 10)}});
    }
    return out;
}

QJsonArray benchFares(int n)
{
    static const char *groups[] = {"Local Charge", "Ocean Freight", "Handling", "Documentation"};
    QJsonArray out;
    for (int i = 0; i < n; ++i) {
        out.append(
            QJsonObject{{QStringLiteral("id"), QStringLiteral("far-%1").arg(i)},
                        {QStringLiteral("code"), QStringLiteral("F%1").arg(100000 + i)},
                        {QStringLiteral("name"), QStringLiteral("CHARGE %1").arg(i)},
                        {QStringLiteral("localName"), QStringLiteral("Cước vận chuyển %1").arg(i)},
                        {QStringLiteral("fareGroup"), QString::fromLatin1(groups[i % 4])},
                        {QStringLiteral("subGroup"), QString()},
                        {QStringLiteral("defaultUnit"), i % 2 ? QStringLiteral("Cont") : QStringLiteral("Chuyến")},
                        {QStringLiteral("defaultTaxType"), QStringLiteral("8%")},
                        {QStringLiteral("defaultCurrency"), i % 3 ? QStringLiteral("VND") : QStringLiteral("USD")},
                        {QStringLiteral("defaultSide"), QStringLiteral("BOTH")},
                        {QStringLiteral("sortCode"), QStringLiteral("A%1").arg(i % 100)},
                        {QStringLiteral("remark"), QString()},
                        {QStringLiteral("isActive"), true},
                        {QStringLiteral("creator"), QStringLiteral("admin")},
                        {QStringLiteral("modifier"), QStringLiteral("admin")},
                        {QStringLiteral("modifiedAt"), QStringLiteral("2026-10-01T09:00:00.000Z")}});
    }
    return out;
}

QJsonArray benchDebts(int n)
{
    QJsonArray out;
    for (int i = 0; i < n; ++i) {
        const double total = 1000000 + i * 37;
        const double paid = (i % 3) * 250000;
        out.append(
            QJsonObject{{QStringLiteral("id"), QStringLiteral("debt-%1").arg(i)},
                        {QStringLiteral("type"), i % 2 ? QStringLiteral("PAYABLE") : QStringLiteral("RECEIVABLE")},
                        {QStringLiteral("customerId"), QStringLiteral("cus-%1").arg(100000 + i)},
                        {QStringLiteral("partnerName"), QStringLiteral("Đối tác %1").arg(100000 + i)},
                        // The partner as the list reads it.
                        {QStringLiteral("customer"),
                         QJsonObject{{QStringLiteral("name"), QStringLiteral("Đối tác %1").arg(100000 + i)}}},
                        {QStringLiteral("totalAmount"), total},
                        {QStringLiteral("paidAmount"), paid},
                        {QStringLiteral("remainingAmount"), total - paid},
                        {QStringLiteral("status"), i % 4 == 0 ? QStringLiteral("PAID") : QStringLiteral("ACTIVE")},
                        {QStringLiteral("dueDate"), QStringLiteral("2026-1%1-1%2").arg(i % 3).arg(i % 10)},
                        {QStringLiteral("payments"), QJsonArray()}});
    }
    return out;
}

// A list the benchmark drives: its view, the request path, the records,
// the table and the search input (by objectName), the word typed, the column
// filtered and sorted, and the reference's columns and searched members.
struct ListKind
{
    const char *name;
    const char *view;
    const char *path;
    QJsonArray (*records)(int);
    const char *table;
    const char *input;
    const char *word;
    const char *filterKey;
    const char *sortKey;
    QStringList refKeys;
    QStringList refSearch;
    // The backend answers with the bare list, not {data, total}.
    bool bare = false;
};

QByteArray replyBody(const QJsonArray &records);

QByteArray listBody(const ListKind &kind, int n)
{
    return kind.bare ? QJsonDocument(kind.records(n)).toJson(QJsonDocument::Compact) : replyBody(kind.records(n));
}

const ListKind *listKind(const QString &name)
{
    static const ListKind kinds[] = {
        {"staff",
         "UsersView",
         "/api/v1/users",
         benchStaff,
         "usersTable",
         "searchInput",
         "user1",
         "email",
         "fullName",
         {"status", "username", "fullName", "=STAFF", "email", "phone"},
         {"username", "fullName", "email", "phone"}},
        {"fares",
         "FareManagementView",
         "/api/v1/orders/fares/list",
         benchFares,
         "fareTable",
         "txtSearchCode",
         "f1001",
         "name",
         "name",
         {"#", "code", "name", "fareGroup", "localName", "=Active"},
         {"code"},
         true},
        {"debts",
         "DebtsView",
         "/api/v1/debts",
         benchDebts,
         "debtsTable",
         "debtSearchInput",
         "10012",
         "partner",
         "partner",
         {"partnerName", "type", "$totalAmount", "$paidAmount", "$remainingAmount"},
         {"partnerName", "type", "$remainingAmount", "$totalAmount"}},
    };
    for (const ListKind &k : kinds) {
        if (name == QLatin1String(k.name))
            return &k;
    }
    return nullptr;
}

QByteArray replyBody(const QJsonArray &records)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("data"), records}, {QStringLiteral("total"), records.size()}})
        .toJson(QJsonDocument::Compact);
}

// Clocks each step from its start to the end of the next frame swap.
struct FrameClock
{
    QElapsedTimer clock;
    // When the last frame began (its scene taken from the items): what came
    // before is the step's own work, what came after is drawing.
    qint64 syncing = 0;
    // The first frame swapped once the step was ready, and when it began.
    // A frame may follow right behind it in the same pass of the event loop
    // (a row under a resting pointer takes its hover colour): the step's
    // result was on screen with the first.
    qint64 readyAt = -1;
    qint64 swapped = 0;
    qint64 frameBegan = 0;
    // Per timed step: its start to the start of its frame, ms.
    std::vector<double> before;
    // Per timed step: the longest pass of the event loop in it, ms.
    std::vector<double> stalls;
    explicit FrameClock(QQuickWindow *window)
    {
        clock.start();
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [this]() {
                const qint64 now = clock.nsecsElapsed();
                if (readyAt >= 0 && swapped == 0 && now >= readyAt) {
                    swapped = now;
                    frameBegan = syncing;
                }
            },
            Qt::DirectConnection);
        QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window, [this]() { syncing = clock.nsecsElapsed(); },
            Qt::DirectConnection);
    }
    // Runs `step`, waits until `ready` holds and a frame swapped after that; ms.
    double time(
        const std::function<void()> &step, const std::function<bool()> &ready = [] { return true; })
    {
        readyAt = -1;
        swapped = 0;
        const qint64 start = clock.nsecsElapsed();
        step();
        g_longestPassNs = clock.nsecsElapsed() - start;
        if (!waitFor(ready, 180000))
            return -1;
        readyAt = clock.nsecsElapsed();
        // Nothing left to draw can mean no frame: give it a moment, then count the ready time.
        // The stall counts the frame's passes too (the rows' delegates are made there).
        if (!waitFor([&]() { return swapped != 0; }, 2000)) {
            stalls.push_back(double(g_longestPassNs) / 1e6);
            before.push_back(double(readyAt - start) / 1e6);
            return double(readyAt - start) / 1e6;
        }
        stalls.push_back(double(g_longestPassNs) / 1e6);
        before.push_back(double(std::max(frameBegan, start) - start) / 1e6);
        return double(swapped - start) / 1e6;
    }
};

long peakKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

void report(const char *what, const std::vector<double> &times)
{
    std::printf("%s", what);
    for (double t : times)
        std::printf(" %.3f", t);
    std::printf("\n");
    std::fflush(stdout);
}

// With BENCH_FRAME_GRAB set to a folder, the window after the reply goes
// there as <probe>.png, to look at what was measured.
void grab(QQuickWindow *window, const char *probe)
{
    const QString dir = qEnvironmentVariable("BENCH_FRAME_GRAB");
    if (!dir.isEmpty())
        window->grabWindow().save(dir + u'/' + QString::fromLatin1(probe) + QStringLiteral(".png"));
}

// Which renderer drew ("SOFTWARE 1": Qt Quick's software renderer).
void reportRenderer(QQuickWindow *window)
{
    const QSGRendererInterface *ri = window->rendererInterface();
    report("SOFTWARE", {ri && ri->graphicsApi() == QSGRendererInterface::Software ? 1.0 : 0.0});
}

// Where the table's rows are drawn in the window ("ROWS x y width height")
// and the widths of its columns ("WIDTHS"), and which of them are badges
// ("BADGES", 1 or 0): the reference draws its list in the same place with
// the same cells, so both show as many rows.
void reportRows(QObject *table)
{
    auto *rows = table ? table->findChild<QQuickItem *>(QStringLiteral("rowsArea")) : nullptr;
    if (!rows)
        return;
    const QRectF r = rows->mapRectToScene(QRectF(0, 0, rows->width(), rows->height()));
    report("ROWS", {r.x(), r.y(), r.width(), r.height()});
    std::vector<double> widths;
    std::vector<double> badges;
    const QVariantList columns = table->property("columns").toList();
    const QVariantList calculated = table->property("calculatedWidths").toList();
    for (int i = 0; i < columns.size() && i < calculated.size(); ++i) {
        const QString key = columns.at(i).toMap().value(QStringLiteral("key")).toString();
        widths.push_back(calculated.at(i).toDouble());
        badges.push_back(key == QLatin1String("status") || key == QLatin1String("role") ? 1 : 0);
    }
    report("WIDTHS", widths);
    report("BADGES", badges);
}

// 50 keystrokes: "swo12" typed and erased five times (customers: "kh100").
std::vector<double> keystrokes(FrameClock &fc, QQuickWindow *window, QQuickItem *input, const char *word)
{
    input->forceActiveFocus();
    settle(300);
    std::vector<double> times;
    const int rounds =
        qEnvironmentVariableIsSet("BENCH_FRAME_ROUNDS") ? qEnvironmentVariableIntValue("BENCH_FRAME_ROUNDS") : 5;
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < 10; ++k) {
            const double t = fc.time(
                [&]() {
                    if (k < 5)
                        QTest::keyClick(window, word[k]);
                    else
                        QTest::keyClick(window, Qt::Key_Backspace);
                },
                [&]() { return true; });
            times.push_back(t);
            settle(30);
        }
    }
    return times;
}

// Ten refreshes of the list shown: the window's longest stall on each, and
// the peak memory after the list's first load, the first refresh and the
// tenth. A refresh holds the list shown while the next is read, so the
// first refresh's peak is the one every later refresh must not pass:
// memory of earlier replies is given back.
void refreshes(FrameClock &fc, const std::function<void()> &refresh, const std::function<bool()> &done)
{
    report("MEM0", {double(peakKb())});
    for (int i = 0; i < 10; ++i) {
        fc.time(refresh, done);
        if (i == 0)
            report("MEM1", {double(peakKb())});
    }
    report("REFRESH_STALL", std::vector<double>(fc.stalls.end() - 10, fc.stalls.end()));
    report("MEM10", {double(peakKb())});
}

// The demo backend and the program's services signed in to it, as the
// program starts: what both real-view probes begin with.
struct SignedIn
{
    DemoBackend backend;
    std::unique_ptr<vesk::AppServices> services;
    QQmlEngine engine;

    bool start()
    {
        if (!backend.start(0)) {
            std::fprintf(stderr, "the demo backend could not listen\n");
            return false;
        }
        qputenv("VESK_API_BASE_URL", backend.baseUrl().toUtf8());
        qputenv("VESK_WS_URL", backend.wsUrl().toUtf8());
        services = std::make_unique<vesk::AppServices>();
        engine.addImportPath(QStringLiteral("qrc:/"));
        services->publish(engine.rootContext());
        services->auth()->login(QStringLiteral("admin"), QStringLiteral("Admin@2026"));
        if (!waitFor([&]() { return services->auth()->isAuthenticated(); }, 10000)
            || !waitFor([&]() { return !services->api()->isLoading(); }, 10000)) {
            std::fprintf(stderr, "sign-in failed\n");
            return false;
        }
        return true;
    }
};

// The real view: sign-in, the list's reply, then the steps.
int probeView(int n, bool customers)
{
    SignedIn session;
    if (!session.start())
        return 1;
    DemoBackend &backend = session.backend;
    vesk::AppServices &services = *session.services;
    QQmlEngine &engine = session.engine;
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/bench/frame/view_host.qml")));
    std::unique_ptr<QObject> root(component.createWithInitialProperties({{QStringLiteral("customers"), customers}}));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        std::fprintf(stderr, "no window: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    waitFor([&]() { return !services.api()->isLoading(); }, 10000);
    settle(300);
    QObject *view = root->property("view").value<QObject *>();
    auto *model = view->findChild<vesk::RecordListModel *>();
    auto *table =
        view->findChild<QObject *>(customers ? QStringLiteral("custTable") : QStringLiteral("ordersMasterTable"));
    if (!model || !table) {
        std::fprintf(stderr, "no list model or table\n");
        return 1;
    }
    FrameClock fc(window);
    const QString path = customers ? QStringLiteral("/api/v1/customers") : QStringLiteral("/api/v1/orders");
    const QByteArray body = replyBody(customers ? benchCustomers(n) : makeOrders(n));
    backend.replyNext(path, 200, body);
    const auto fetch = [&]() { customers ? services.api()->fetchCustomers() : services.api()->fetchOrders(); };
    const double reply = fc.time(fetch, [&]() { return model->count() == n; });
    report("REPLY", {reply});
    report("STALL", {fc.stalls.back()});
    refreshes(
        fc,
        [&]() {
            backend.replyNext(path, 200, body);
            fetch();
        },
        [&]() { return !services.api()->isLoading(); });
    grab(window, customers ? "customers" : "orders");
    reportRows(table);
    reportRenderer(window);
    // For a profile of the reply alone.
    if (qEnvironmentVariableIsSet("BENCH_FRAME_REPLY_ONLY"))
        return 0;
    auto *input = root->findChild<QQuickItem *>(customers ? QStringLiteral("customerSearchInput")
                                                          : QStringLiteral("orderSearchInput"));
    if (!input) {
        std::fprintf(stderr, "no search input\n");
        return 1;
    }
    settle(300);
    fc.before.clear();
    report("KEYS", keystrokes(fc, window, input, customers ? "kh100" : "swo12"));
    report("KEYWORK", fc.before);
    if (!customers) {
        report("CHIP",
               {fc.time([&]() { view->setProperty("activeStatusFilter", QStringLiteral("COMPLETED")); }),
                fc.time([&]() { view->setProperty("activeStatusFilter", QString()); })});
    }
    const QString numKey = customers ? QStringLiteral("code") : QStringLiteral("sellingText");
    const QVariantMap filter{{numKey, QVariantMap{{QStringLiteral("text"), QStringLiteral("5")}}}};
    report("FILTER", {fc.time([&]() { table->setProperty("columnFilters", filter); }), fc.time([&]() {
                          table->setProperty("columnFilters", QVariantMap());
                      })});
    const QString sortKey = customers ? QStringLiteral("name") : QStringLiteral("customerName");
    report("SORT",
           {fc.time([&]() {
                table->setProperty("sortKey", sortKey);
                table->setProperty("sortDir", QStringLiteral("asc"));
            }),
            fc.time([&]() { table->setProperty("sortDir", QString()); })});
    report("MEM", {double(peakKb())});
    return 0;
}

// The numbers the view reported under `key` (ROWS, WIDTHS, BADGES); empty
// when the reference runs alone.
QVariantList viewFigures(const char *key)
{
    QVariantList out;
    const QString text = qEnvironmentVariable((QByteArray("BENCH_FRAME_") + key).constData());
    for (const QString &f : text.split(u' ', Qt::SkipEmptyParts))
        out.append(f.toDouble());
    return out;
}

// The view's rows rectangle, for the reference's list; empty when not given.
QVariant rowsRect()
{
    const QVariantList f = viewFigures("ROWS");
    if (f.size() != 4)
        return QVariant::fromValue(QRectF());
    return QVariant::fromValue(QRectF(f[0].toDouble(), f[1].toDouble(), f[2].toDouble(), f[3].toDouble()));
}

// The reference's window over `proxy`, drawn where the view drew its rows
// when the view said where; `more` adds its own properties. Null (and why
// on stderr) when it could not be made.
std::unique_ptr<QObject> referenceWindow(QQmlEngine &engine, QSortFilterProxyModel &proxy, const QVariantMap &more)
{
    QVariantMap properties{{QStringLiteral("proxy"), QVariant::fromValue<QObject *>(&proxy)},
                           {QStringLiteral("rowsRect"), rowsRect()},
                           {QStringLiteral("viewWidths"), viewFigures("WIDTHS")},
                           {QStringLiteral("viewBadges"), viewFigures("BADGES")}};
    properties.insert(more);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/bench/frame/proxy_reference.qml")));
    std::unique_ptr<QObject> root(component.createWithInitialProperties(properties));
    if (!qobject_cast<QQuickWindow *>(root.get())) {
        std::fprintf(stderr, "no window: %s\n", qPrintable(component.errorString()));
        return nullptr;
    }
    return root;
}

// A first request opens the connection, as the program's sign-in does for
// the view, so the timed one starts on a warm connection.
void warmConnection(QNetworkAccessManager &net, DemoBackend &backend, const QString &path)
{
    backend.replyNext(path, 200, replyBody({}));
    bool warm = false;
    QNetworkReply *first = net.get(QNetworkRequest(QUrl(backend.baseUrl() + path)));
    QObject::connect(first, &QNetworkReply::finished, first, [&warm, first]() {
        warm = true;
        first->deleteLater();
    });
    waitFor([&]() { return warm; }, 10000);
}

// The reference: its own request over HTTP, the reply parsed on the GUI
// thread into a plain list model behind a QSortFilterProxyModel.
int probeReference(int n, bool customers)
{
    DemoBackend backend;
    if (!backend.start(0)) {
        std::fprintf(stderr, "the demo backend could not listen\n");
        return 1;
    }
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    RowsModel rows;
    rows.customers = customers;
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&rows);
    proxy.setFilterRole(RowsModel::searchRole());
    std::unique_ptr<QObject> root = referenceWindow(engine, proxy, {{QStringLiteral("customers"), customers}});
    if (!root)
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    settle(300);
    FrameClock fc(window);
    QNetworkAccessManager net;
    const QString path = customers ? QStringLiteral("/api/v1/customers") : QStringLiteral("/api/v1/orders");
    warmConnection(net, backend, path);
    const QByteArray body = replyBody(customers ? benchCustomers(n) : makeOrders(n));
    backend.replyNext(path, 200, body);
    bool loaded = false;
    const auto fetch = [&]() {
        loaded = false;
        QNetworkReply *r = net.get(QNetworkRequest(QUrl(backend.baseUrl() + path)));
        QObject::connect(r, &QNetworkReply::finished, r, [&, r]() {
            const QJsonArray list =
                QJsonDocument::fromJson(r->readAll()).object().value(QStringLiteral("data")).toArray();
            customers ? rows.setCustomers(list) : rows.setOrders(list);
            loaded = true;
            r->deleteLater();
        });
    };
    const double reply = fc.time(fetch, [&]() { return loaded; });
    report("REPLY", {reply});
    report("STALL", {fc.stalls.back()});
    refreshes(
        fc,
        [&]() {
            backend.replyNext(path, 200, body);
            fetch();
        },
        [&]() { return loaded; });
    grab(window, customers ? "customersref" : "ordersref");
    reportRenderer(window);
    auto *input = root->findChild<QQuickItem *>(QStringLiteral("searchInput"));
    if (!input) {
        std::fprintf(stderr, "no searchInput\n");
        return 1;
    }
    settle(300);
    fc.before.clear();
    report("KEYS", keystrokes(fc, window, input, customers ? "kh100" : "swo12"));
    report("KEYWORK", fc.before);
    // Chip, filter and sort as a plain proxy does them: a fixed string on a
    // role, and a sort by a role.
    const auto byRole = [&](int role, const QString &text) {
        proxy.setFilterRole(role);
        proxy.setFilterFixedString(text);
    };
    if (!customers) {
        report("CHIP", {fc.time([&]() { byRole(Qt::UserRole, QStringLiteral("COMPLETED")); }), fc.time([&]() {
                            byRole(RowsModel::searchRole(), QString());
                        })});
    }
    report("FILTER",
           {fc.time([&]() { byRole(Qt::UserRole + (customers ? 1 : 6), QStringLiteral("5")); }),
            fc.time([&]() { byRole(RowsModel::searchRole(), QString()); })});
    proxy.setSortRole(Qt::UserRole + 3);
    report("SORT", {fc.time([&]() { proxy.sort(0); }), fc.time([&]() { proxy.sort(-1); })});
    report("MEM", {double(peakKb())});
    return 0;
}

// Another list's real view: sign-in, the view's own load, the list's reply
// (rows shown: the table holds n rows), then the steps.
int probeList(const ListKind &kind, int n)
{
    SignedIn session;
    if (!session.start())
        return 1;
    DemoBackend &backend = session.backend;
    vesk::AppServices &services = *session.services;
    QQmlEngine &engine = session.engine;
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/bench/frame/view_host.qml")));
    std::unique_ptr<QObject> root(component.createWithInitialProperties(
        {{QStringLiteral("customers"), false}, {QStringLiteral("viewName"), QString::fromLatin1(kind.view)}}));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    QObject *view = window ? root->property("view").value<QObject *>() : nullptr;
    if (!window || !view) {
        std::fprintf(stderr, "no window or view: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    waitFor([&]() { return !services.api()->isLoading(); }, 10000);
    settle(300);
    auto *table = view->findChild<QObject *>(QString::fromLatin1(kind.table));
    auto *input = view->findChild<QQuickItem *>(QString::fromLatin1(kind.input));
    if (!table || !input) {
        std::fprintf(stderr, "no table %s or search input %s\n", kind.table, kind.input);
        return 1;
    }
    FrameClock fc(window);
    backend.replyNext(QString::fromLatin1(kind.path), 200, listBody(kind, n));
    const double reply = fc.time([&]() { QMetaObject::invokeMethod(view, "loadData"); },
                                 [&]() { return table->property("totalCount").toInt() == n; });
    if (reply < 0) {
        std::fprintf(stderr, "%s: the table holds %d rows, not %d\n", kind.name, table->property("totalCount").toInt(),
                     n);
        return 1;
    }
    report("REPLY", {reply});
    grab(window, kind.name);
    reportRows(table);
    reportRenderer(window);
    if (qEnvironmentVariableIsSet("BENCH_FRAME_REPLY_ONLY"))
        return 0;
    settle(300);
    fc.before.clear();
    report("KEYS", keystrokes(fc, window, input, kind.word));
    report("KEYWORK", fc.before);
    const QVariantMap filter{
        {QString::fromLatin1(kind.filterKey), QVariantMap{{QStringLiteral("text"), QStringLiteral("5")}}}};
    report("FILTER", {fc.time([&]() { table->setProperty("columnFilters", filter); }), fc.time([&]() {
                          table->setProperty("columnFilters", QVariantMap());
                      })});
    report("SORT",
           {fc.time([&]() {
                table->setProperty("sortKey", QString::fromLatin1(kind.sortKey));
                table->setProperty("sortDir", QStringLiteral("asc"));
            }),
            fc.time([&]() { table->setProperty("sortDir", QString()); })});
    report("MEM", {double(peakKb())});
    return 0;
}

// The reference for another list: the same records over HTTP, parsed on
// the GUI thread into the plain model (the reference's own column texts).
int probeListReference(const ListKind &kind, int n)
{
    DemoBackend backend;
    if (!backend.start(0)) {
        std::fprintf(stderr, "the demo backend could not listen\n");
        return 1;
    }
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    RowsModel rows;
    rows.setList({}, kind.refKeys, kind.refSearch);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&rows);
    proxy.setFilterRole(RowsModel::searchRole());
    QVariantList columns;
    for (const QString &k : kind.refKeys)
        columns.append(QVariantMap{{QStringLiteral("key"), k}, {QStringLiteral("width"), 150}});
    std::unique_ptr<QObject> root = referenceWindow(
        engine, proxy, {{QStringLiteral("customers"), false}, {QStringLiteral("listColumns"), columns}});
    if (!root)
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    settle(300);
    FrameClock fc(window);
    QNetworkAccessManager net;
    const QString path = QString::fromLatin1(kind.path);
    warmConnection(net, backend, path);
    backend.replyNext(path, 200, listBody(kind, n));
    bool loaded = false;
    const double reply = fc.time(
        [&]() {
            QNetworkReply *r = net.get(QNetworkRequest(QUrl(backend.baseUrl() + path)));
            QObject::connect(r, &QNetworkReply::finished, r, [&, r]() {
                const QJsonDocument doc = QJsonDocument::fromJson(r->readAll());
                const QJsonArray list = kind.bare ? doc.array() : doc.object().value(QStringLiteral("data")).toArray();
                rows.setList(list, kind.refKeys, kind.refSearch);
                loaded = true;
                r->deleteLater();
            });
        },
        [&]() { return loaded; });
    report("REPLY", {reply});
    grab(window, (QByteArray(kind.name) + "ref").constData());
    reportRenderer(window);
    auto *input = root->findChild<QQuickItem *>(QStringLiteral("searchInput"));
    if (!input) {
        std::fprintf(stderr, "no searchInput\n");
        return 1;
    }
    settle(300);
    fc.before.clear();
    report("KEYS", keystrokes(fc, window, input, kind.word));
    report("KEYWORK", fc.before);
    const auto byRole = [&](int role, const QString &text) {
        proxy.setFilterRole(role);
        proxy.setFilterFixedString(text);
    };
    const int filterRole = Qt::UserRole + std::max(0, int(kind.refKeys.indexOf(QString::fromLatin1(kind.filterKey))));
    report("FILTER", {fc.time([&]() { byRole(filterRole, QStringLiteral("5")); }), fc.time([&]() {
                          byRole(RowsModel::searchRole(), QString());
                      })});
    proxy.setSortRole(Qt::UserRole + std::max(0, int(kind.refKeys.indexOf(QString::fromLatin1(kind.sortKey)))));
    report("SORT", {fc.time([&]() { proxy.sort(0); }), fc.time([&]() { proxy.sort(-1); })});
    report("MEM", {double(peakKb())});
    return 0;
}

int probe(const QString &mode, int n, int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toUtf8());
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QGuiApplication app(argc, argv);
    // Both sides draw with the renderer the program picks on this machine.
    vesk::chooseSceneRenderer();
    // No blinking cursor: every frame after a key is the key's.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    vesk::registerQmlTypes();
    const bool ref = mode.endsWith(QLatin1String("ref"));
    if (const ListKind *kind = listKind(ref ? mode.chopped(3) : mode))
        return ref ? probeListReference(*kind, n) : probeList(*kind, n);
    const bool customers = mode.startsWith(QLatin1String("customers"));
    return ref ? probeReference(n, customers) : probeView(n, customers);
}

using Figures = QHash<QByteArray, std::vector<double>>;

Figures runProbe(const QString &display, const QString &mode, int n, const Figures &view = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The reference draws its rows where the view drew its own.
    for (const char *key : {"ROWS", "WIDTHS", "BADGES"}) {
        QStringList parts;
        for (double v : view.value(key))
            parts.append(QString::number(v));
        if (!parts.isEmpty())
            env.insert(QStringLiteral("BENCH_FRAME_") + QString::fromLatin1(key), parts.join(u' '));
    }
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    if (!env.contains(QStringLiteral("QSG_RENDER_LOOP")))
        env.insert(QStringLiteral("QSG_RENDER_LOOP"), QStringLiteral("basic"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--probe"), mode, QString::number(n)});
    Figures out;
    if (!p.waitForFinished(900000))
        return out;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.trimmed().split(' ');
        if (f.size() < 2)
            continue;
        std::vector<double> v;
        for (int i = 1; i < f.size(); ++i)
            v.push_back(f.at(i).toDouble());
        out.insert(f.first(), v);
    }
    return out;
}

double percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5))];
}

void compareLine(const char *what, const std::vector<double> &a, const std::vector<double> &b)
{
    const double x = a.empty() ? 0 : *std::max_element(a.begin(), a.end());
    const double y = b.empty() ? 0 : *std::max_element(b.begin(), b.end());
    std::printf("  %-26s %10.2f %10.2f %7.2fx\n", what, x, y, y > 0 ? x / y : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    if (int probeExit = 0; vesk::runRendererProbeIfAsked(argc, argv, &probeExit))
        return probeExit;
    if (argc == 4 && qstrcmp(argv[1], "--probe") == 0)
        return probe(QString::fromLatin1(argv[2]), QByteArray(argv[3]).toInt(), argc, argv);

    QCoreApplication app(argc, argv);
    QList<int> sizes;
    QStringList only;
    int runs = 1;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--lists") == 0 && i + 1 < argc)
            only = QString::fromLocal8Bit(argv[++i]).split(u',');
        else if (qstrcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
        else
            sizes.append(QString::fromLocal8Bit(argv[i]).toInt());
    }
    if (sizes.isEmpty())
        sizes = {100, 2000, 20000, 50000};
    if (only.isEmpty())
        only = {QStringLiteral("orders"), QStringLiteral("customers"), QStringLiteral("fares"), QStringLiteral("debts"),
                QStringLiteral("staff")};
    QProcess xvfb;
    const QString display = startXvfb(xvfb);
    if (display.isEmpty()) {
        std::printf("Xvfb: not available, nothing measured\n");
        return 0;
    }
    std::printf("Under Xvfb (%s): program view vs plain QSortFilterProxyModel reference, ms (memory: MB); "
                "%d alternating run(s): medians over runs, keystrokes pooled\n",
                qPrintable(display), runs);
    for (const char *kind : {"orders", "customers", "fares", "debts", "staff"}) {
        if (!only.contains(QLatin1String(kind)))
            continue;
        // The other lists at one size, as many rows as a large firm keeps.
        const QList<int> kindSizes = listKind(QString::fromLatin1(kind)) ? QList<int>{5000} : sizes;
        for (int n : kindSizes) {
            // Alternating runs; each figure is the median over the runs of a
            // run's slowest, the keystrokes are pooled.
            std::vector<Figures> views, refs;
            for (int r = 0; r < runs; ++r) {
                views.push_back(runProbe(display, QString::fromLatin1(kind), n));
                refs.push_back(runProbe(display, QString::fromLatin1(kind) + QStringLiteral("ref"), n, views.back()));
            }
            const auto merged = [](const std::vector<Figures> &all) {
                Figures out;
                for (const Figures &f : all) {
                    if (f.isEmpty())
                        return Figures();
                }
                for (const QByteArray &key : all.front().keys()) {
                    if (key == "ROWS" || key == "WIDTHS" || key == "BADGES")
                        continue;
                    std::vector<double> v;
                    if (key == "KEYS" || key == "KEYWORK") {
                        for (const Figures &f : all) {
                            const std::vector<double> x = f.value(key);
                            v.insert(v.end(), x.begin(), x.end());
                        }
                    } else {
                        std::vector<double> slowest;
                        for (const Figures &f : all) {
                            const std::vector<double> x = f.value(key);
                            slowest.push_back(x.empty() ? 0.0 : *std::max_element(x.begin(), x.end()));
                        }
                        v.push_back(median(slowest));
                    }
                    out.insert(key, v);
                }
                return out;
            };
            const Figures view = merged(views);
            const Figures ref = merged(refs);
            if (view.isEmpty() || ref.isEmpty()) {
                std::printf("%s, %d rows: failed\n", kind, n);
                continue;
            }
            const auto drawnBy = [](const Figures &f) {
                const std::vector<double> software = f.value("SOFTWARE");
                return !software.empty() && software.front() > 0 ? "software renderer" : "OpenGL";
            };
            std::printf("%s, %d rows (view: %s, reference: %s):\n", kind, n, drawnBy(view), drawnBy(ref));
            std::printf("  %-26s %10s %10s %8s\n", "", "view", "reference", "ratio");
            compareLine("reply -> rows shown", view.value("REPLY"), ref.value("REPLY"));
            if (view.contains("STALL")) {
                compareLine("longest stall, first reply", view.value("STALL"), ref.value("STALL"));
                compareLine("longest stall, 10 refreshes", view.value("REFRESH_STALL"), ref.value("REFRESH_STALL"));
                std::printf(
                    "  %-26s view's longest %.1f ms (goal <= 50)\n", "",
                    std::max(percentile(view.value("STALL"), 1.0), percentile(view.value("REFRESH_STALL"), 1.0)));
                const auto mb = [](const Figures &f, const char *key) {
                    const std::vector<double> v = f.value(key);
                    return v.empty() ? 0.0 : v.front() / 1024.0;
                };
                std::printf("  %-26s %10s %10s %10s\n", "peak MB", "load", "refresh 1", "refresh 10");
                std::printf("  %-26s %10.1f %10.1f %10.1f   (goal: refresh 10 = refresh 1)\n", "  view",
                            mb(view, "MEM0"), mb(view, "MEM1"), mb(view, "MEM10"));
                std::printf("  %-26s %10.1f %10.1f %10.1f\n", "  reference", mb(ref, "MEM0"), mb(ref, "MEM1"),
                            mb(ref, "MEM10"));
            }
            const auto &vk = view.value("KEYS");
            const auto &rk = ref.value("KEYS");
            const auto line = [](const char *what, double x, double y) {
                std::printf("  %-26s %10.2f %10.2f %7.2fx\n", what, x, y, y > 0 ? x / y : 0.0);
            };
            line(runs > 1 ? "keystroke median (50/run)" : "keystroke median (50)", median(vk), median(rk));
            line("keystroke p95", percentile(vk, 0.95), percentile(rk, 0.95));
            line("keystroke max", percentile(vk, 1.0), percentile(rk, 1.0));
            // How much of a keystroke's time comes before its frame is drawn.
            line("  of it before the frame", median(view.value("KEYWORK")), median(ref.value("KEYWORK")));
            if (view.contains("CHIP"))
                compareLine("chip (slower of on/off)", view.value("CHIP"), ref.value("CHIP"));
            compareLine("column filter (on/off)", view.value("FILTER"), ref.value("FILTER"));
            compareLine("sort (on/off)", view.value("SORT"), ref.value("SORT"));
            const auto first = [](const std::vector<double> &v) { return v.empty() ? 0.0 : v.front(); };
            line("peak memory MB", first(view.value("MEM")) / 1024.0, first(ref.value("MEM")) / 1024.0);
            std::fflush(stdout);
        }
    }
    xvfb.terminate();
    xvfb.waitForFinished(5000);
    return 0;
}
