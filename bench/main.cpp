// The one entry point of the benchmark executable (every bench/*.cpp registers its cases).
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
