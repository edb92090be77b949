#pragma once

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

// The resident and peak resident memory (kB) of this process, from
// /proc/self/status; 0 where it cannot be read.
inline void readResidentKb(long *rss, long *peak)
{
    *rss = *peak = 0;
    FILE *f = std::fopen("/proc/self/status", "r");
    if (!f)
        return;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "VmRSS:", 6) == 0)
            *rss = std::atol(line + 6);
        else if (std::strncmp(line, "VmHWM:", 6) == 0)
            *peak = std::atol(line + 6);
    }
    std::fclose(f);
}

// Prints the monotonic clock (ns) when the first top-level Qt Quick window
// has swapped its first frame, and the resident memory then, then ends the
// process at once so teardown is not measured. Armed as soon as the
// application object exists.
inline void armFirstFrameProbe()
{
    auto *poll = new QTimer(qApp);
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll]() {
        for (QWindow *w : QGuiApplication::topLevelWindows()) {
            if (auto *qw = qobject_cast<QQuickWindow *>(w)) {
                poll->stop();
                QObject::connect(
                    qw, &QQuickWindow::frameSwapped, qw,
                    []() {
                        timespec ts;
                        clock_gettime(CLOCK_MONOTONIC, &ts);
                        long rss = 0, peak = 0;
                        readResidentKb(&rss, &peak);
                        std::printf("FIRST_FRAME_NS %lld\nRSS_KB %ld\nPEAK_KB %ld\n",
                                    (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec, rss, peak);
                        std::fflush(stdout);
                        _exit(0);
                    },
                    Qt::DirectConnection);
                return;
            }
        }
    });
    poll->start();
}
