#pragma once

#include <string>
#include <vector>

namespace kalvento::bench {

// One program run as a whole process, as a user starts it.
struct ChildRun {
    double seconds = 0; // from start to exit
    long peakBytes = 0; // its peak resident set size
    bool succeeded = false;
};

// Starts `argv` (argv[0] looked up on PATH), waits for it to end.
ChildRun runChild(const std::vector<std::string>& argv);

} // namespace kalvento::bench
