// The level benchmarks' timing: the mean wall time of the frames the benchmark loop runs, in microseconds.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

//! Runs frame() once per benchmark iteration and gives the mean microseconds of one (0 without iterations).
template <class Frame> double MeanFrameUs(benchmark::State& state, Frame frame)
{
    double us = 0.0;
    int64_t frames = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        frame();
        us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    return frames ? us / static_cast<double>(frames) : 0.0;
}
