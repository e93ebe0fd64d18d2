#pragma once
// The machine's one-minute load average, printed beside a benchmark's figures so a reader can
// tell a slow run from a busy machine; 0 where the system does not say.
#include <cstdio>

namespace Bench {

inline double LoadAverage()
{
    double load = 0.0;
    if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf", &load) != 1) load = 0.0;
        std::fclose(file);
    }
    return load;
}

} // namespace Bench
