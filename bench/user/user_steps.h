#pragma once

// What both probes of bench_user do once a list is on screen, as a user
// does it: refresh by clicking, type in the search, click a status chip,
// each timed from the click or key to the frame that shows its result, with
// the longest stall of the GUI thread while a reply is handled and the
// process's own memory. The shipped program and the plain reference run the
// same steps, so their figures compare.
//
// Each figure goes to stdout as one line: a key, then numbers.

#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

class QAbstractItemModel;
class QQuickItem;
class QQuickWindow;

namespace userbench {

// The lists the benchmark drives and the names the program gives their parts.
struct ListParts
{
    const char *name;    // "orders", "customers"
    const char *tab;     // the shell's tab id
    const char *table;   // the table's objectName
    const char *refresh; // the refresh control's objectName
    const char *search;  // the search input's objectName
    const char *word;    // typed and erased five times
    bool chips;          // the view has status chips
};
const ListParts *listParts(const QString &name);
// The list a probe is asked to drive (BENCH_USER_LIST) and its number of
// records (BENCH_USER_COUNT); null (and why on stderr) when not usable.
const ListParts *listAsked(int *count);

// The status of order i: the four statuses in turn, so the "COMPLETED"
// chip leaves every fourth order; how many of n orders it leaves.
const char *orderStatus(int i);
int completedOf(int n);
// The objectNames of the chip that shows completed orders and of the one
// that shows all.
inline constexpr char kChipOn[] = "statusChip_COMPLETED";
inline constexpr char kChipOff[] = "statusChip_ALL";

qint64 nowNs();

// Runs the event loop until `done` holds (checked every millisecond) or
// `ms` pass; false on time-out. Deferred deletions happen as in the main loop.
bool waitUntil(const std::function<bool()> &done, int ms);
void settle(int ms);

// "KEY v1 v2 ..." on stdout.
void say(const char *key, const std::vector<double> &values);

// "MEM<suffix> peak rss anon file heapInUse heapHeld" in kB: VmHWM, VmRSS,
// RssAnon, RssFile of /proc/self/status, and what malloc hands out and holds.
void sayMemory(const char *suffix);

// The first item named `name` shown in `root` (itself included) or in the
// window; null when none.
QQuickItem *findIn(QQuickItem *root, const QString &name);
QQuickItem *findVisible(QQuickWindow *window, const QString &name);
// With BENCH_USER_GRAB set to a folder, the window goes there as <name>.png,
// to look at what was measured.
void grab(QQuickWindow *window, const char *name);
// Types the text, key by key, into the window's focus item.
void typeText(QQuickWindow *window, const QString &text);
// A left click in the middle of the item, as the window system sends it.
void click(QQuickWindow *window, QQuickItem *item);

// Times steps to the end of the first frame whose scene was taken after the
// step's result was in the items (with the threaded render loop a frame
// already being drawn when the result came does not count).
class FrameClock
{
public:
    explicit FrameClock(QQuickWindow *window);
    // A step begins: returns its start (ns).
    qint64 begin();
    // The step's result is in the items.
    void ready();
    bool isReady() const { return m_readyAt.load() >= 0; }
    // Waits for the frame after ready(); ms from `start` to its swap, or to
    // ready() when no frame came within `ms` (counted in noFrame).
    double frameAfter(qint64 start, int ms = 2000);
    int noFrame = 0;

private:
    std::atomic<qint64> m_readyAt{-1};
    std::atomic<bool> m_counting{false};
    std::atomic<qint64> m_swapped{0};
};

// The longest time the GUI thread left a call waiting: a watchdog thread
// posts one call at a time to the GUI thread, a millisecond after the last
// one ran, and keeps the longest wait from post to run.
class StallWatch
{
public:
    explicit StallWatch(QObject *guiObject);
    ~StallWatch();
    void begin();
    // The longest wait since begin(), ms.
    double end();

private:
    QPointer<QObject> m_gui;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_pending{false};
    std::atomic<int> m_generation{0};
    std::atomic<qint64> m_postedAt{0};
    std::atomic<qint64> m_longest{0};
};

// Marks the clock ready when the model the table shows holds `rows` rows
// after a change of its rows; with `current`, also when it holds them already
// (a list just opened; a refresh of the same count must bring a change).
class RowsWatch
{
public:
    RowsWatch(QAbstractItemModel *model, FrameClock &clock, int rows, bool current);
    ~RowsWatch();
    RowsWatch(const RowsWatch &) = delete;
    RowsWatch &operator=(const RowsWatch &) = delete;
    bool seen() const { return m_seen; }

private:
    void check();
    std::vector<QMetaObject::Connection> m_connections;
    QPointer<QAbstractItemModel> m_model;
    FrameClock &m_clock;
    int m_expected;
    bool m_seen = false;
};

// The list on screen and what the steps need of it.
struct Screen
{
    const char *side = ""; // "program" or "reference", for the window grabs
    QQuickWindow *window = nullptr;
    QAbstractItemModel *rows = nullptr; // what the table shows
    int count = 0;                      // the records of the list
    QQuickItem *refresh = nullptr;
    QQuickItem *search = nullptr;
    QQuickItem *chipOn = nullptr; // null: no chips
    QQuickItem *chipOff = nullptr;
    const char *word = "";
    // True while no request of the process is unanswered.
    std::function<bool()> idle;
};

// The steps: ten refreshes (REFRESH, REFRESHSTALL, MEM1, MEM10, NOCHANGE),
// 50 search keystrokes (KEYS), the chip on and off (CHIP), NOFRAME; false
// (and why on stderr) when a refresh brought no rows.
bool runSteps(const Screen &screen, FrameClock &clock, StallWatch &watch);

// Times `step` to the frame that shows `rows` rows of the model `modelOf`
// gives (looked for every 20 ms until there is one), the GUI thread watched
// until `idle` holds too and a moment after. When the rows come without a
// change of the model (a list equal to the one shown may change nothing)
// the time runs to when the process went idle.
struct RowsTime
{
    double ms = -1; // -1: no rows came
    double stallMs = 0;
    bool unchanged = false;
};
RowsTime timeRows(const std::function<void()> &step, const std::function<QAbstractItemModel *()> &modelOf, int rows,
                  FrameClock &clock, StallWatch &watch, const std::function<bool()> &idle);

} // namespace userbench
