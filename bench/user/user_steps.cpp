/*
 * Acts on a Qt Quick window as a user would and prints how long each action takes to show.
 * runSteps drives the run: timeRows, keystrokes and chip each reset the FrameClock, cause a click
 * or key, and wait in waitUntil, which keeps the event loop turning. A RowsWatch on the model's
 * signals, or keystrokes itself, then calls ready(), and the first frame synchronized after that
 * gives the time. During a refresh a StallWatch thread also measures how long the GUI thread
 * leaves a queued call waiting.
 */
#include "user_steps.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <malloc.h>
#include <memory>
#include <string>

namespace userbench {

const ListParts *listParts(const QString &name)
{
    static const ListParts parts[] = {
        {"orders", "orders", "ordersMasterTable", "btnRefreshOrders", "orderSearchInput", "swo12", true},
        {"customers", "customers", "custTable", "btnRefresh", "customerSearchInput", "kh100", false},
    };
    for (const ListParts &p : parts) {
        if (name == QLatin1String(p.name))
            return &p;
    }
    return nullptr;
}

const ListParts *listAsked(int *count)
{
    const ListParts *parts = listParts(qEnvironmentVariable("BENCH_USER_LIST"));
    *count = qEnvironmentVariableIntValue("BENCH_USER_COUNT");
    if (parts && *count > 0)
        return parts;
    std::fprintf(stderr, "BENCH_USER_LIST or BENCH_USER_COUNT not usable\n");
    return nullptr;
}

const char *orderStatus(int i)
{
    static const char *statuses[] = {"PENDING", "IN_TRANSIT", "COMPLETED", "CANCELLED"};
    return statuses[i % 4];
}

int completedOf(int n)
{
    // Completed orders sit at indices 2, 6, 10 and so on: n = 10 gives 7 / 4 + 1 = 2, for indices
    // 2 and 6. Below 3 the formula would still give 1, since -3 / 4 rounds to 0, hence the
    // separate case.
    return n < 3 ? 0 : (n - 3) / 4 + 1;
}

qint64 nowNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

bool waitUntil(const std::function<bool()> &done, int ms)
{
    if (done())
        return true;
    const qint64 deadline = nowNs() + qint64(ms) * 1000000;
    bool held = false;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&]() {
        held = done();
        if (held || nowNs() > deadline)
            loop.quit();
    });
    poll.start();
    loop.exec();
    return held;
}

void settle(int ms)
{
    waitUntil([] { return false; }, ms);
}

void say(const char *key, const std::vector<double> &values)
{
    std::printf("%s", key);
    for (double v : values)
        std::printf(" %.3f", v);
    std::printf("\n");
    std::fflush(stdout);
}

void sayMemory(const char *suffix)
{
    double peak = 0, rss = 0, anon = 0, file = 0;
    if (FILE *f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        // atof skips the blanks after the colon and stops at the unit, so the number is taken as
        // it stands, in kB.
        const auto field = [&line](const char *name, double *out) {
            if (std::strncmp(line, name, std::strlen(name)) == 0)
                *out = std::atof(line + std::strlen(name));
        };
        while (std::fgets(line, sizeof line, f)) {
            field("VmHWM:", &peak);
            field("VmRSS:", &rss);
            field("RssAnon:", &anon);
            field("RssFile:", &file);
        }
        std::fclose(f);
    }
    const struct mallinfo2 m = mallinfo2();
    const std::string key = std::string("MEM") + suffix;
    // Blocks mapped on their own are counted in hblkhd and not in arena or uordblks, so they are
    // added to both figures; bytes become kB.
    say(key.c_str(),
        {peak, rss, anon, file, double(m.uordblks + m.hblkhd) / 1024.0, double(m.arena + m.hblkhd) / 1024.0});
}

QQuickItem *findIn(QQuickItem *root, const QString &name)
{
    // isVisible() is false below a hidden parent too, so a hidden branch is dropped whole.
    if (!root || !root->isVisible())
        return nullptr;
    // An item without area does not match, yet its children are still searched, since they may be
    // drawn outside it.
    if (root->objectName() == name && root->width() > 0 && root->height() > 0)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findIn(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem *findVisible(QQuickWindow *window, const QString &name)
{
    return findIn(window->contentItem(), name);
}

void grab(QQuickWindow *window, const char *name)
{
    const QString dir = qEnvironmentVariable("BENCH_USER_GRAB");
    if (!dir.isEmpty())
        window->grabWindow().save(dir + u'/' + QString::fromLatin1(name) + QStringLiteral(".png"));
}

void typeText(QQuickWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

void click(QQuickWindow *window, QQuickItem *item)
{
    const QPointF middle = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, middle.toPoint());
}

FrameClock::FrameClock(QQuickWindow *window)
{
    // Both on the render thread under the threaded render loop, while the
    // GUI thread waits for the scene to be taken.
    QObject::connect(
        window, &QQuickWindow::beforeSynchronizing, window,
        [this]() {
            // A frame whose scene was taken before ready() swaps with m_counting still false and
            // is passed over; the following synchronization turns counting on.
            if (m_readyAt.load() >= 0)
                m_counting = true;
        },
        Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [this]() {
            if (m_counting.load() && m_swapped.load() == 0)
                m_swapped = nowNs();
        },
        Qt::DirectConnection);
}

qint64 FrameClock::begin()
{
    // Counting is turned off before m_swapped is cleared: in the other order, a swap landing
    // between the two stores would be recorded as the new step's frame.
    m_readyAt = -1;
    m_counting = false;
    m_swapped = 0;
    return nowNs();
}

void FrameClock::ready()
{
    if (m_readyAt.load() < 0)
        m_readyAt = nowNs();
}

double FrameClock::frameAfter(qint64 start, int ms)
{
    // Needs ready() first, or no swap is recorded for this step. With start at 5,000,000 ns and
    // the swap at 21,000,000 ns the result is 16.0 ms.
    if (waitUntil([this]() { return m_swapped.load() != 0; }, ms))
        return double(m_swapped.load() - start) / 1e6;
    ++noFrame;
    return double(m_readyAt.load() - start) / 1e6;
}

StallWatch::StallWatch(QObject *guiObject)
    : m_gui(guiObject)
{
}

StallWatch::~StallWatch()
{
    if (m_thread.joinable()) {
        m_running = false;
        m_thread.join();
    }
}

void StallWatch::begin()
{
    // Joins a run still going; assigning over a joinable std::thread would end the process.
    end();
    m_longest = 0;
    m_pending = false;
    m_running = true;
    // A call queued by an earlier run may still be delivered. Its number no longer matches, so it
    // neither measures against the new m_postedAt nor clears the new m_pending.
    const int generation = ++m_generation;
    QObject *gui = m_gui.data();
    m_thread = std::thread([this, gui, generation]() {
        while (m_running.load()) {
            if (!m_pending.load()) {
                // Set before the call is posted, as the GUI thread may run it and clear the flag
                // at once; set afterwards, it could stay true and stop the posting.
                m_pending = true;
                m_postedAt = nowNs();
                QMetaObject::invokeMethod(
                    gui,
                    [this, generation]() {
                        if (generation != m_generation.load())
                            return;
                        m_longest = std::max(m_longest.load(), nowNs() - m_postedAt.load());
                        m_pending = false;
                    },
                    Qt::QueuedConnection);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

double StallWatch::end()
{
    if (!m_thread.joinable())
        return double(m_longest.load()) / 1e6;
    // The thread is joined before m_pending is read, so no new call can be posted during the final
    // reckoning.
    m_running = false;
    m_thread.join();
    // A call still waiting has waited this long so far.
    if (m_pending.load())
        m_longest = std::max(m_longest.load(), nowNs() - m_postedAt.load());
    // Disowns the call still queued: its wait is already included above.
    ++m_generation;
    return double(m_longest.load()) / 1e6;
}

RowsWatch::RowsWatch(QAbstractItemModel *model, FrameClock &clock, int rows, bool current)
    : m_model(model),
      m_clock(clock),
      m_expected(rows)
{
    const auto check = [this]() { this->check(); };
    m_connections = {QObject::connect(model, &QAbstractItemModel::modelReset, model, check),
                     QObject::connect(model, &QAbstractItemModel::rowsInserted, model, check),
                     QObject::connect(model, &QAbstractItemModel::rowsRemoved, model, check),
                     QObject::connect(model, &QAbstractItemModel::layoutChanged, model, check)};
    if (current)
        check();
}

RowsWatch::~RowsWatch()
{
    for (const QMetaObject::Connection &c : m_connections)
        QObject::disconnect(c);
}

void RowsWatch::check()
{
    // The first match settles it. A refresh that empties the table and then inserts 500 rows fails
    // here on the reset and passes on the insertion when 500 are expected.
    if (m_seen || !m_model || m_model->rowCount() != m_expected)
        return;
    m_seen = true;
    m_clock.ready();
}

RowsTime timeRows(const std::function<void()> &step, const std::function<QAbstractItemModel *()> &modelOf, int rows,
                  FrameClock &clock, StallWatch &watch, const std::function<bool()> &idle)
{
    RowsTime out;
    // A model there before the step must change; one found after it may
    // hold the rows already.
    std::unique_ptr<RowsWatch> rowsWatch;
    if (QAbstractItemModel *model = modelOf())
        rowsWatch = std::make_unique<RowsWatch>(model, clock, rows, false);
    // Both begin before the step, since a step that changes the model at once would otherwise have
    // its ready mark wiped by begin().
    const qint64 start = clock.begin();
    watch.begin();
    step();
    qint64 idleSince = -1;
    qint64 lookedAt = 0;
    const bool came = waitUntil(
        [&]() {
            const qint64 now = nowNs();
            // lookedAt starts at 0, so the first poll looks at once; a watch made here may mark
            // the clock ready, which the test below sees in the same pass.
            if (!rowsWatch && now - lookedAt > 20000000) {
                lookedAt = now;
                if (QAbstractItemModel *found = modelOf())
                    rowsWatch = std::make_unique<RowsWatch>(found, clock, rows, true);
            }
            if (clock.isReady())
                return true;
            // One busy poll restarts the count, so the 1.5 s of idleness must be unbroken.
            if (!rowsWatch || !idle()) {
                idleSince = -1;
                return false;
            }
            if (idleSince < 0)
                idleSince = now;
            // Idle a while with the count asked on screen: the reply
            // changed nothing the model tells.
            return now - idleSince > 1500000000LL && modelOf()->rowCount() == rows;
        },
        120000);
    if (!came) {
        out.stallMs = watch.end();
        return out;
    }
    if (clock.isReady()) {
        out.ms = clock.frameAfter(start);
    } else {
        // The waiting itself is left out: idle from 40 ms after the start and accepted at about
        // 1540 ms, the step is reported as 40 ms.
        out.ms = double(idleSince - start) / 1e6;
        out.unchanged = true;
    }
    waitUntil(idle, 180000);
    // Work the reply left for later (the old list freed, say) is felt too.
    settle(250);
    out.stallMs = watch.end();
    return out;
}

namespace {

// The search keystrokes: the word typed and erased, five times; each key
// to the next frame once the input holds it.
std::vector<double> keystrokes(const Screen &screen, FrameClock &clock)
{
    click(screen.window, screen.search);
    settle(300);
    const QString word = QString::fromLatin1(screen.word);
    std::vector<double> times;
    for (int round = 0; round < 5; ++round) {
        for (int k = 0; k < 10; ++k) {
            // Needs a five-character word and an empty input. For kh100, k = 2 expects kh1 after
            // three letters, k = 6 expects kh1 again after two erasures, and k = 9 expects
            // nothing.
            const QString expected = word.left(k < 5 ? k + 1 : 9 - k);
            const qint64 start = clock.begin();
            if (k < 5)
                QTest::keyClick(screen.window, screen.word[k]);
            else
                QTest::keyClick(screen.window, Qt::Key_Backspace);
            waitUntil([&]() { return screen.search->property("text").toString() == expected; }, 5000);
            clock.ready();
            times.push_back(clock.frameAfter(start));
            settle(30);
        }
    }
    return times;
}

// A chip clicked until the table shows `rows` rows, to the frame.
double chip(const Screen &screen, QQuickItem *which, int rows, FrameClock &clock)
{
    RowsWatch rowsWatch(screen.rows, clock, rows, false);
    const qint64 start = clock.begin();
    click(screen.window, which);
    // A time-out is printed as -1 in the CHIP line and does not fail the run.
    if (!waitUntil([&]() { return clock.isReady(); }, 60000))
        return -1;
    return clock.frameAfter(start);
}

} // namespace

bool runSteps(const Screen &screen, FrameClock &clock, StallWatch &watch)
{
    std::vector<double> refresh, stalls;
    int unchanged = 0;
    for (int i = 0; i < 10; ++i) {
        const RowsTime t = timeRows([&]() { click(screen.window, screen.refresh); }, [&]() { return screen.rows; },
                                    screen.count, clock, watch, screen.idle);
        if (t.ms < 0) {
            std::fprintf(stderr, "refresh %d: the rows did not come\n", i + 1);
            return false;
        }
        refresh.push_back(t.ms);
        stalls.push_back(t.stallMs);
        unchanged += t.unchanged ? 1 : 0;
        // Taken after the first and after the tenth refresh, so that growth over repeated
        // refreshes shows as the difference.
        if (i == 0)
            sayMemory("1");
        settle(300);
    }
    sayMemory("10");
    grab(screen.window, (std::string(screen.side) + "-refreshed").c_str());
    say("REFRESH", refresh);
    say("REFRESHSTALL", stalls);
    say("NOCHANGE", {double(unchanged)});
    say("KEYS", keystrokes(screen, clock));
    if (screen.chipOn && screen.chipOff) {
        settle(300);
        // On comes before off, as each needs the rows to change: with 1000 orders, 250 rows and
        // then 1000 again.
        const double on = chip(screen, screen.chipOn, completedOf(screen.count), clock);
        settle(300);
        const double off = chip(screen, screen.chipOff, screen.count, clock);
        say("CHIP", {on, off});
    }
    say("NOFRAME", {double(clock.noFrame)});
    return true;
}

} // namespace userbench
