// The benchmarks of every file of this folder share one main.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
