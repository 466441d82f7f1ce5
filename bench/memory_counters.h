// The memory figures the benchmarks report: the heap in use now (what a
// structure holds is the difference across its building) and the process's
// peak resident size so far.
#pragma once

#include <malloc.h>
#include <sys/resource.h>

inline double heapInUseMb() {
    struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

inline double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}
