// The benchmark executable's entry point; every bench/*.cpp adds its cases.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
