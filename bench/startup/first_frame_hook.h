#pragma once

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <unistd.h>

// Prints the monotonic clock (ns) when the first top-level Qt Quick window
// has swapped its first frame, then ends the process at once so teardown is
// not measured. Armed as soon as the application object exists.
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
                        std::printf("FIRST_FRAME_NS %lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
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
