#pragma once

// The benchmarks that report a ratio of two runs: each iteration's time
// kept, and the median of the kept times.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <vector>

namespace kobrix::bench {

inline double median(std::vector<double> times)
{
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Runs `work` once per iteration as the iteration's manual time and keeps
// the seconds in `times`.
inline void timeEach(benchmark::State& state, std::vector<double>& times, const std::function<void()>& work)
{
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        work();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
}

} // namespace kobrix::bench
