// The memory figures the benchmarks report: the heap in use now (what a
// structure holds is the difference across its building), the package
// model's pooled blocks included, and the process's peak resident size so
// far.
#pragma once

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>

#include "packages/object_pool.h"

inline double heapInUseMb() {
    struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd + ObjectPool::reservedBytes()) /
           (1024.0 * 1024.0);
}

inline double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The peak resident size since the last resetPeakRss() (Linux's VmHWM, which
// writing "5" to /proc/self/clear_refs brings down to the present size), so
// that one phase of a benchmark can be measured on its own.
inline void resetPeakRss() {
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}
// One size of /proc/self/status in MiB; `field` is its scanf pattern, such
// as "VmRSS: %lf" (the file gives kB).
inline double processStatusMb(const char* field) {
    double kb = 0;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, field, &kb) == 1) break;
        std::fclose(f);
    }
    return kb / 1024.0;
}
inline double peakRssSinceResetMb() { return processStatusMb("VmHWM: %lf"); }
inline double residentMb() { return processStatusMb("VmRSS: %lf"); }
