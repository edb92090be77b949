// The shipped program (its own qMain: QML, services, settings) with a
// probe armed at start-up that, once the event loop runs, acts as a user:
// types the user name and password into the sign-in screen and presses
// Return, opens the list the way the shell does, then runs the steps of
// user_steps.h and ends the process. bench_user starts it; without
// BENCH_USER_LIST it is the program as shipped.
//
// Its figures beyond the steps: MEM0 (the sign-in screen), FIRST and
// FIRSTSTALL (orders: Return on the sign-in screen to the rows; customers:
// the tab opened to the rows), MEMFIRST, where the table draws its rows for
// the reference (ROWS, WIDTHS, BADGES), and SOFTWARE (1: drawn by Qt Quick's
// software renderer).

#include "app/startup.h"
#include "user_steps.h"

#include <QAbstractItemModel>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>
#include <QtTest/qtestkeyboard.h>

#include <cstdio>
#include <cstdlib>

#include "app/qml_modules.h"

namespace {

using namespace userbench;

QQuickWindow *programWindow()
{
    for (QWindow *w : QGuiApplication::topLevelWindows()) {
        auto *window = qobject_cast<QQuickWindow *>(w);
        if (window && window->objectName() == QLatin1String("appWindow"))
            return window;
    }
    return nullptr;
}

QObject *service(QQuickWindow *window, const char *name)
{
    QQmlEngine *engine = qmlEngine(window);
    return engine ? engine->rootContext()->contextProperty(QString::fromLatin1(name)).value<QObject *>() : nullptr;
}

// The item named `name` nearest to `from`: in it, else in its parent, and so on.
QQuickItem *nearest(QQuickItem *from, const char *name)
{
    for (QQuickItem *in = from; in; in = in->parentItem()) {
        if (QQuickItem *item = findIn(in, QString::fromLatin1(name)))
            return item;
    }
    return nullptr;
}

QAbstractItemModel *shownRows(QQuickItem *table)
{
    return table ? qobject_cast<QAbstractItemModel *>(table->property("proxy").value<QObject *>()) : nullptr;
}

// Where the table draws its rows, the widths of its columns and which of
// them are badges: the reference draws its list there with those cells.
void sayLayout(QQuickItem *table)
{
    QQuickItem *area = findIn(table, QStringLiteral("rowsArea"));
    if (!area)
        return;
    const QRectF r = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
    say("ROWS", {r.x(), r.y(), r.width(), r.height()});
    const QVariantList columns = table->property("columns").toList();
    const QVariantList widths = table->property("calculatedWidths").toList();
    std::vector<double> w, badge;
    for (qsizetype i = 0; i < columns.size() && i < widths.size(); ++i) {
        const QString key = columns.at(i).toMap().value(QStringLiteral("key")).toString();
        w.push_back(widths.at(i).toDouble());
        badge.push_back(key == QLatin1String("status") ? 1 : 0);
    }
    say("WIDTHS", w);
    say("BADGES", badge);
}

int run()
{
    int n = 0;
    const ListParts *parts = listAsked(&n);
    if (!parts)
        return 2;
    QQuickWindow *window = nullptr;
    if (!waitUntil(
            [&]() {
                window = programWindow();
                return window && window->isExposed();
            },
            60000)) {
        std::fprintf(stderr, "program probe: no window\n");
        return 1;
    }
    FrameClock clock(window);
    StallWatch watch(window);
    settle(1000);
    sayMemory("0");
    grab(window, "program-signin");
    QObject *api = service(window, "apiClient");
    const auto idle = [api]() { return !api || !api->property("isLoading").toBool(); };
    const auto table = [&]() { return findVisible(window, QString::fromLatin1(parts->table)); };

    // The user name, Return, the password; Return signs in.
    QQuickItem *user = findVisible(window, QStringLiteral("txtUsername"));
    QQuickItem *field = user ? findIn(user, QStringLiteral("inputField")) : nullptr;
    if (!field) {
        std::fprintf(stderr, "program probe: no user name field on the sign-in screen\n");
        return 1;
    }
    click(window, field);
    typeText(window, qEnvironmentVariable("BENCH_USER_LOGIN"));
    QTest::keyClick(window, Qt::Key_Return);
    typeText(window, qEnvironmentVariable("BENCH_USER_PASSWORD"));
    const auto signIn = [&]() { QTest::keyClick(window, Qt::Key_Return); };
    RowsTime first;
    if (qstrcmp(parts->tab, "orders") == 0) {
        // The orders tab opens itself after sign-in.
        first = timeRows(
            signIn, [&]() { return shownRows(table()); }, n, clock, watch, idle);
    } else {
        signIn();
        if (!waitUntil([&]() { return findVisible(window, QStringLiteral("ordersMasterTable")) && idle(); }, 120000)) {
            std::fprintf(stderr, "program probe: not signed in\n");
            return 1;
        }
        settle(1000);
        // As the ribbon's menu entry does: the tab by its id, titled from the dictionary.
        QString title;
        QMetaObject::invokeMethod(service(window, "i18n"), "t", Q_RETURN_ARG(QString, title),
                                  Q_ARG(QString, QStringLiteral("tabs.") + QLatin1String(parts->tab)),
                                  Q_ARG(QVariantMap, {}));
        const auto open = [&]() {
            QMetaObject::invokeMethod(window, "openTab", Q_ARG(QVariant, QString::fromLatin1(parts->tab)),
                                      Q_ARG(QVariant, title));
        };
        first = timeRows(
            open, [&]() { return shownRows(table()); }, n, clock, watch, idle);
    }
    if (first.ms < 0) {
        QQuickItem *t = table();
        std::fprintf(stderr, "program probe: the table shows %d rows, not %d\n",
                     shownRows(t) ? shownRows(t)->rowCount() : -1, n);
        return 1;
    }
    say("FIRST", {first.ms});
    say("FIRSTSTALL", {first.stallMs});
    sayMemory("FIRST");
    settle(500);

    QQuickItem *shown = table();
    Screen screen;
    screen.side = "program";
    screen.window = window;
    screen.rows = shownRows(shown);
    screen.count = n;
    screen.refresh = nearest(shown, parts->refresh);
    screen.search = nearest(shown, parts->search);
    if (parts->chips) {
        screen.chipOn = nearest(shown, kChipOn);
        screen.chipOff = nearest(shown, kChipOff);
    }
    screen.word = parts->word;
    screen.idle = idle;
    if (!screen.refresh || !screen.search || (parts->chips && !(screen.chipOn && screen.chipOff))) {
        std::fprintf(stderr, "program probe: no %s, %s or chips beside the table\n", parts->refresh, parts->search);
        return 1;
    }
    sayLayout(shown);
    if (!runSteps(screen, clock, watch))
        return 1;
    const QSGRendererInterface *ri = window->rendererInterface();
    say("SOFTWARE", {ri && ri->graphicsApi() == QSGRendererInterface::Software ? 1.0 : 0.0});
    return 0;
}

void armUserProbe()
{
    if (!qEnvironmentVariableIsSet("BENCH_USER_LIST"))
        return;
    QTimer::singleShot(0, qApp, []() {
        const int code = run();
        std::fflush(stdout);
        // No teardown: nothing after the figures is measured.
        std::_Exit(code);
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(armUserProbe)

int main(int argc, char *argv[])
{
    return qMain(argc, argv);
}
