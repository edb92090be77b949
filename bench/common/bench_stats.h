#pragma once

#include <algorithm>
#include <vector>

// The middle value of a series of timings (0 for none): a busy moment of the
// machine moves a median far less than a mean.
inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}
