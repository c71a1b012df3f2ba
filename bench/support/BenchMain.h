#pragma once

// What every benchmark program's main ends with, once it has set up its
// environment and its application object.

namespace kalvento::bench {

// Hands the command line to Google Benchmark, runs the benchmarks it selects
// and shuts the library down. Returns main's exit code.
int runBenchmarks(int& argc, char** argv);

} // namespace kalvento::bench
