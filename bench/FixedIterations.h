#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

// With UPRIGHT_BENCH_ITERATIONS=N in the environment, a benchmark that applies this runs exactly N
// iterations instead of as many as fill the minimum time. Instruction counts under callgrind need
// it: two runs of different N, differenced, give the cost of one iteration without the set-up
// (bench/README.md).
inline void IterationsFromEnvironment(benchmark::internal::Benchmark* benchmark) {
    if (const char* n = std::getenv("UPRIGHT_BENCH_ITERATIONS"))
        benchmark->Iterations(std::strtoll(n, nullptr, 10));
}
