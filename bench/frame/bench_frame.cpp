// Frame comparison: a search keystroke, from the key event to the next frame
// on screen, in the real orders view (signed in against the in-process demo
// backend, its orders reply holding N orders) and in a plain C++
// QSortFilterProxyModel list of the same rows drawn with the table's row
// delegate. Starts its own Xvfb and runs each case in a child process.
// Prints medians and their ratio (goal: within 1.3x).
//
//   bench_frame [rows...]              (default: 100 2000 20000)
//   bench_frame --probe view|proxy N   (child, under the display it is given)

#include "app/app_services.h"
#include "auth/auth_service.h"
#include "demo_backend.h"
#include "models/order_rows.h"
#include "network/api_client.h"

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
#include "../common/bench_xvfb.h"
#include "../common/bench_stats.h"

namespace {

QJsonArray makeOrders(int n)
{
    return benchOrders(n);
}

// The rows of the plain list: the same texts the view shows, and the
// searched fields in lower case as one role.
class RowsModel : public QAbstractListModel
{
public:
    static constexpr int kKeys = 10;
    explicit RowsModel(const QJsonArray &orders)
    {
        m_rows.reserve(orders.size());
        for (const QJsonValue &v : orders) {
            const QJsonObject o = v.toObject();
            const QString customer =
                o.value(QStringLiteral("customer")).toObject().value(QStringLiteral("name")).toString();
            const QString plate =
                o.value(QStringLiteral("truck")).toObject().value(QStringLiteral("plateNumber")).toString();
            const QString pickup = o.value(QStringLiteral("pickupLocation")).toString();
            const QString delivery = o.value(QStringLiteral("deliveryLocation")).toString();
            const double selling = o.value(QStringLiteral("totalSellingAmount")).toDouble();
            const double buying = o.value(QStringLiteral("totalBuyingAmount")).toDouble();
            const QString orderNo = o.value(QStringLiteral("orderNo")).toString();
            m_rows.append({o.value(QStringLiteral("status")).toString(), orderNo,
                           o.value(QStringLiteral("orderDate")).toString().left(10), customer, plate,
                           vesk::OrderRows::routeText(pickup, delivery), vesk::OrderRows::moneyText(selling),
                           vesk::OrderRows::moneyText(buying), vesk::OrderRows::moneyText(selling - buying),
                           QStringList{orderNo, customer, pickup, delivery, plate}.join(QChar(1)).toLower()});
        }
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const int k = role - Qt::UserRole;
        if (!index.isValid() || k < 0 || k >= kKeys)
            return {};
        return m_rows.at(index.row()).at(k);
    }
    QHash<int, QByteArray> roleNames() const override
    {
        static const char *keys[kKeys] = {"status", "orderNo",     "orderDate",  "customerName", "truckPlate",
                                          "route",  "sellingText", "buyingText", "profitText",   "search"};
        QHash<int, QByteArray> r;
        for (int k = 0; k < kKeys; ++k)
            r.insert(Qt::UserRole + k, keys[k]);
        return r;
    }
    static int searchRole() { return Qt::UserRole + kKeys - 1; }

private:
    QVector<QStringList> m_rows;
};

bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Types "swo1" and erases it again, three times; each key's time from the
// event to the end of the next frame swap.
int measureKeystrokes(QQuickWindow *window, QQuickItem *input)
{
    input->forceActiveFocus();
    settle(300);
    qint64 swapped = 0;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [&]() { swapped = clock.nsecsElapsed(); }, Qt::DirectConnection);
    std::vector<double> times;
    for (int round = 0; round < 3; ++round) {
        for (int k = 0; k < 8; ++k) {
            const char c = "swo1"[k % 4];
            swapped = 0;
            const qint64 start = clock.nsecsElapsed();
            if (k < 4)
                QTest::keyClick(window, c);
            else
                QTest::keyClick(window, Qt::Key_Backspace);
            if (!waitFor([&]() { return swapped > start; }, 20000)) {
                std::fprintf(stderr, "no frame after a keystroke\n");
                return 1;
            }
            times.push_back(double(swapped - start) / 1e6);
            settle(40);
        }
    }
    std::printf("KEYS");
    for (double t : times)
        std::printf(" %.3f", t);
    std::printf("\n");
    std::fflush(stdout);
    return 0;
}

int probeView(int n)
{
    DemoBackend backend;
    if (!backend.start(0)) {
        std::fprintf(stderr, "the demo backend could not listen\n");
        return 1;
    }
    qputenv("VESK_API_BASE_URL", backend.baseUrl().toUtf8());
    qputenv("VESK_WS_URL", backend.wsUrl().toUtf8());
    vesk::AppServices services;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    services.publish(engine.rootContext());
    services.auth()->login(QStringLiteral("admin"), QStringLiteral("Admin@2026"));
    if (!waitFor([&]() { return services.auth()->isAuthenticated(); }, 10000)
        || !waitFor([&]() { return !services.api()->isLoading(); }, 10000)) {
        std::fprintf(stderr, "sign-in failed\n");
        return 1;
    }
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/bench/frame/view_host.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        std::fprintf(stderr, "no window: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    QObject *view = root->property("view").value<QObject *>();
    waitFor([&]() { return !services.api()->isLoading(); }, 10000);
    settle(200);
    // The orders reply with N orders, over the network as the program gets it.
    backend.replyNext(QStringLiteral("/api/v1/orders"), 200,
                      QJsonDocument(QJsonObject{{QStringLiteral("data"), makeOrders(n)}, {QStringLiteral("total"), n}})
                          .toJson(QJsonDocument::Compact));
    services.api()->fetchOrders();
    if (!waitFor([&]() { return view->property("ordersList").toList().size() == n; }, 120000)) {
        std::fprintf(stderr, "the view did not get %d orders\n", n);
        return 1;
    }
    auto *input = root->findChild<QQuickItem *>(QStringLiteral("orderSearchInput"));
    if (!input) {
        std::fprintf(stderr, "no orderSearchInput\n");
        return 1;
    }
    settle(300);
    return measureKeystrokes(window, input);
}

int probeProxy(int n)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    RowsModel rows(makeOrders(n));
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&rows);
    proxy.setFilterRole(RowsModel::searchRole());
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/bench/frame/proxy_reference.qml")));
    std::unique_ptr<QObject> root(
        component.createWithInitialProperties({{QStringLiteral("proxy"), QVariant::fromValue<QObject *>(&proxy)}}));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        std::fprintf(stderr, "no window: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    auto *input = root->findChild<QQuickItem *>(QStringLiteral("searchInput"));
    if (!input) {
        std::fprintf(stderr, "no searchInput\n");
        return 1;
    }
    settle(300);
    return measureKeystrokes(window, input);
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
    // No blinking cursor: every frame after a key is the key's.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    vesk::registerQmlTypes();
    return mode == QLatin1String("view") ? probeView(n) : probeProxy(n);
}

std::vector<double> runProbe(const QString &display, const QString &mode, int n)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    if (!env.contains(QStringLiteral("QSG_RENDER_LOOP")))
        env.insert(QStringLiteral("QSG_RENDER_LOOP"), QStringLiteral("basic"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--probe"), mode, QString::number(n)});
    std::vector<double> out;
    if (!p.waitForFinished(600000))
        return out;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("KEYS"))
            continue;
        for (const QByteArray &f : line.mid(4).trimmed().split(' '))
            out.push_back(f.toDouble());
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--probe") == 0)
        return probe(QString::fromLatin1(argv[2]), QByteArray(argv[3]).toInt(), argc, argv);

    QCoreApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.isEmpty())
        sizes = {100, 2000, 20000};
    QProcess xvfb;
    const QString display = startXvfb(xvfb);
    if (display.isEmpty()) {
        std::printf("Xvfb: not available, nothing measured\n");
        return 0;
    }
    std::printf("Search keystroke to the next frame under Xvfb (%s), median of 24 keys in ms\n", qPrintable(display));
    std::printf("%-7s %12s %12s %8s\n", "rows", "orders view", "proxy list", "ratio");
    for (int n : sizes) {
        const auto view = runProbe(display, QStringLiteral("view"), n);
        const auto proxy = runProbe(display, QStringLiteral("proxy"), n);
        if (view.empty() || proxy.empty()) {
            std::printf("%-7d %12s %12s\n", n, view.empty() ? "failed" : "", proxy.empty() ? "failed" : "");
            continue;
        }
        const double v = median(view), r = median(proxy);
        std::printf("%-7d %12.2f %12.2f %7.2fx   (goal <= 1.3x)\n", n, v, r, r > 0 ? v / r : 0.0);
        std::fflush(stdout);
    }
    xvfb.terminate();
    xvfb.waitForFinished(5000);
    return 0;
}
