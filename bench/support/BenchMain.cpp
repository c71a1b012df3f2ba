/*
 * Drives Google Benchmark from flag parsing to shutdown; argc is a reference because Initialize
 * removes the flags it recognises.
 */
#include "BenchMain.h"

#include <benchmark/benchmark.h>

namespace kalvento::bench {

int runBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace kalvento::bench
