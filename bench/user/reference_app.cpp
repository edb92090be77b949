// The plain reference of bench_user: a C++ QAbstractListModel behind a
// QSortFilterProxyModel drawn by a ListView with the table's cells (the
// reference of bench_frame), in an application of its own that signs in,
// fetches the same records over HTTP from the same backend and parses them
// on its GUI thread; a refresh button and status chips of its own. It runs
// the steps of user_steps.h as the program's probe does.
//
// Its figures beyond the steps: MEM0 (its window before the first list),
// FIRST and FIRSTSTALL (sign-in request to the rows), MEMFIRST, SOFTWARE.
//
// Environment: BENCH_USER_API (the backend's base URL), BENCH_USER_LIST,
// BENCH_USER_COUNT, BENCH_USER_LOGIN, BENCH_USER_PASSWORD, and where the
// program drew its rows (BENCH_USER_ROWS "x y width height",
// BENCH_USER_WIDTHS, BENCH_USER_BADGES), which the list takes over.

#include "../common/reference_rows_model.h"
#include "user_steps.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSortFilterProxyModel>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace userbench;

// The reference's backend road: sign-in, the list, the chips' filter.
class Feed : public QObject
{
    Q_OBJECT
public:
    Feed(RowsModel &rows, QSortFilterProxyModel &proxy, const QString &api, const QString &list)
        : m_rows(rows),
          m_proxy(proxy),
          m_api(api),
          m_list(list)
    {
    }

    bool idle() const { return m_open == 0; }

    // Signs in, then fetches the list.
    void start(const QString &login, const QString &password)
    {
        QNetworkRequest request(QUrl(m_api + QStringLiteral("/auth/login")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        const QJsonObject body{{QStringLiteral("username"), login}, {QStringLiteral("password"), password}};
        ++m_open;
        QNetworkReply *reply = m_net.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
        connect(reply, &QNetworkReply::finished, this, [this, reply]() {
            m_token = QJsonDocument::fromJson(reply->readAll())
                          .object()
                          .value(QStringLiteral("accessToken"))
                          .toString()
                          .toUtf8();
            reply->deleteLater();
            --m_open;
            if (m_token.isEmpty())
                std::fprintf(stderr, "reference: sign-in refused\n");
            else
                refresh();
        });
    }

public slots:
    void refresh()
    {
        QNetworkRequest request(QUrl(m_api + u'/' + m_list));
        request.setRawHeader("Authorization", "Bearer " + m_token);
        ++m_open;
        QNetworkReply *reply = m_net.get(request);
        connect(reply, &QNetworkReply::finished, this, [this, reply]() {
            const QJsonArray records =
                QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("data")).toArray();
            m_list == QLatin1String("customers") ? m_rows.setCustomers(records) : m_rows.setOrders(records);
            reply->deleteLater();
            --m_open;
        });
    }

    // A plain proxy's chip: a fixed string on the status role; none: the search role again.
    void chip(const QString &status)
    {
        m_proxy.setFilterRole(status.isEmpty() ? RowsModel::searchRole() : int(Qt::UserRole));
        m_proxy.setFilterFixedString(status);
    }

private:
    RowsModel &m_rows;
    QSortFilterProxyModel &m_proxy;
    QNetworkAccessManager m_net;
    QString m_api;
    QString m_list;
    QByteArray m_token;
    int m_open = 0;
};

QVariantList numbers(const char *name)
{
    QVariantList out;
    for (const QString &f : qEnvironmentVariable(name).split(u' ', Qt::SkipEmptyParts))
        out.append(f.toDouble());
    return out;
}

std::unique_ptr<QObject> create(QQmlEngine &engine, const char *url, const QVariantMap &properties)
{
    QQmlComponent component(&engine, QUrl(QString::fromLatin1(url)));
    std::unique_ptr<QObject> out(component.createWithInitialProperties(properties));
    if (!out)
        std::fprintf(stderr, "reference: %s: %s\n", url, qPrintable(component.errorString()));
    return out;
}

int run()
{
    int n = 0;
    const ListParts *parts = listAsked(&n);
    if (!parts)
        return 2;
    const bool customers = !parts->chips;
    RowsModel rows;
    rows.customers = customers;
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&rows);
    proxy.setFilterRole(RowsModel::searchRole());
    Feed feed(rows, proxy, qEnvironmentVariable("BENCH_USER_API"), QString::fromLatin1(parts->name));

    QQmlEngine engine;
    const QVariantList rect = numbers("BENCH_USER_ROWS");
    const std::unique_ptr<QObject> root = create(
        engine, "qrc:/bench/frame/proxy_reference.qml",
        {{QStringLiteral("proxy"), QVariant::fromValue<QObject *>(&proxy)},
         {QStringLiteral("customers"), customers},
         {QStringLiteral("rowsRect"),
          rect.size() == 4 ? QRectF(rect[0].toDouble(), rect[1].toDouble(), rect[2].toDouble(), rect[3].toDouble())
                           : QRectF()},
         {QStringLiteral("viewWidths"), numbers("BENCH_USER_WIDTHS")},
         {QStringLiteral("viewBadges"), numbers("BENCH_USER_BADGES")}});
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    const std::unique_ptr<QObject> controls =
        create(engine, "qrc:/bench/user/reference_controls.qml", {{QStringLiteral("chips"), parts->chips}});
    auto *bar = qobject_cast<QQuickItem *>(controls.get());
    if (!window || !bar)
        return 1;
    bar->setParentItem(window->contentItem());
    QObject::connect(bar, SIGNAL(refreshClicked()), &feed, SLOT(refresh()));
    QObject::connect(bar, SIGNAL(chipClicked(QString)), &feed, SLOT(chip(QString)));

    if (!waitUntil([&]() { return window->isExposed(); }, 60000))
        return 1;
    FrameClock clock(window);
    StallWatch watch(window);
    settle(1000);
    sayMemory("0");
    const auto idle = [&feed]() { return feed.idle(); };
    const RowsTime first = timeRows(
        [&]() { feed.start(qEnvironmentVariable("BENCH_USER_LOGIN"), qEnvironmentVariable("BENCH_USER_PASSWORD")); },
        [&]() { return &proxy; }, n, clock, watch, idle);
    if (first.ms < 0) {
        std::fprintf(stderr, "reference: the list shows %d rows, not %d\n", proxy.rowCount(), n);
        return 1;
    }
    say("FIRST", {first.ms});
    say("FIRSTSTALL", {first.stallMs});
    sayMemory("FIRST");
    settle(500);

    Screen screen;
    screen.side = "reference";
    screen.window = window;
    screen.rows = &proxy;
    screen.count = n;
    screen.refresh = findVisible(window, QStringLiteral("btnRefresh"));
    screen.search = findVisible(window, QStringLiteral("searchInput"));
    if (parts->chips) {
        screen.chipOn = findVisible(window, QString::fromLatin1(kChipOn));
        screen.chipOff = findVisible(window, QString::fromLatin1(kChipOff));
    }
    screen.word = parts->word;
    screen.idle = idle;
    if (!runSteps(screen, clock, watch))
        return 1;
    const QSGRendererInterface *ri = window->rendererInterface();
    say("SOFTWARE", {ri && ri->graphicsApi() == QSGRendererInterface::Software ? 1.0 : 0.0});
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const int code = run();
    std::fflush(stdout);
    // No teardown: nothing after the figures is measured.
    std::_Exit(code);
}

#include "reference_app.moc"
