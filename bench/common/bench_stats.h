#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

// The middle value of a series of timings (0 for none): a busy moment of the
// machine moves a median far less than a mean.
inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The time of each of `reps` runs of `op(i)`, in ms. With a budget, stops
// once that many ms are spent (after at least 3 runs).
inline std::vector<double> timeRuns(const std::function<void(int)> &op, int reps, double budgetMs = -1)
{
    std::vector<double> times;
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < reps; ++i) {
        QElapsedTimer t;
        t.start();
        op(i);
        times.push_back(double(t.nsecsElapsed()) / 1e6);
        if (budgetMs >= 0 && i >= 2 && double(total.elapsed()) > budgetMs)
            break;
    }
    return times;
}
