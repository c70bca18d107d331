#pragma once

// The benchmarks that report a ratio of two runs: each iteration's time
// kept, and the median of the kept times.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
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

// The seconds since `begin`.
inline double secondsSince(std::chrono::steady_clock::time_point begin)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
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

// The same with `before` run ahead of each iteration, outside the time.
inline void timeEach(benchmark::State& state, std::vector<double>& times, const std::function<void()>& before,
                     const std::function<void()>& work)
{
    for (auto _ : state) {
        before();
        const auto begin = std::chrono::steady_clock::now();
        work();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
}

// Runs `base` and `work` by turns, one of each per iteration, each timed
// into its own list (the iteration's manual time is that of `work`), and
// `between` after each outside the time: both see the same load of a
// shared machine.
inline void timeByTurns(benchmark::State& state, std::vector<double>& baseTimes, const std::function<void()>& base,
                        std::vector<double>& times, const std::function<void()>& work,
                        const std::function<void()>& between)
{
    const auto timed = [](const std::function<void()>& f) {
        const auto begin = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    };
    for (auto _ : state) {
        baseTimes.push_back(timed(base));
        between();
        const double seconds = timed(work);
        between();
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
}

// Prints "what: 1.23 x (median a ms / b ms)" for the medians of two runs.
inline void printRatio(const char* what, const std::vector<double>& times, const std::vector<double>& base)
{
    const double t = median(times);
    const double b = median(base);
    if (t > 0 && b > 0)
        std::printf("%s: %.2f x (median %.3f ms / %.3f ms)\n", what, t / b, t * 1000, b * 1000);
}

} // namespace kobrix::bench
