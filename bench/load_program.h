// What the load programs of the distribution benchmark share: each reads one
// distribution's packages in a fresh process, indexes them as a resolution
// asks, and prints one line: the packages read, the file entries among their
// provides, the CPU seconds of the load (user and system), the peak resident
// size of the whole process (VmHWM) up to the end of the load, the resident
// size before the load, and the heap held once it is done, sizes in MiB.
// The process then ends without taking its structures down, as libsolv's
// load program does.
#pragma once

#include <time.h>
#include <unistd.h>

#include <cstdio>

#include "core/log.h"
#include "memory_counters.h"
#include "packages/repository.h"
#include "sys/opsys.h"

namespace load_program {

inline double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Every index a resolution asks for.
inline void indexOurs(Repository& repository) {
    if (repository.pkgList.empty()) return;
    repository.findInstalled("pkg-0");
    repository.resolveRequires();
    repository.getConflicts(repository.pkgList.front());
    repository.getObsoleted(repository.pkgList.front());
}

// The file entries among the provides of every package.
inline long fileEntries(const Repository& repository) {
    long files = 0;
    for (const Package* p : repository.pkgList)
        for (const Dependency* d : p->providesList)
            if (d->asFile()) ++files;
    return files;
}

// Made before the load: a run writes no log here and detects the system
// once at its start, before any package is read; then the figures before
// the load are taken.
class Report {
public:
    Report() {
        Log::stderr_level = -1;
        Log::file_level = -1;
        Log::mail_level = -1;
        Log::early_buffer.str("");
        { Opsys detected; }
        residentBefore = residentMb();
        heapBefore = heapInUseMb();
        cpu = processCpuSeconds();
    }

    // As soon as the packages are read and indexed: prints the figures (the
    // count of the file entries, only a check, comes after them) and ends
    // the process.
    [[noreturn]] void done(const Repository& repository) const {
        const double cpuSeconds = processCpuSeconds() - cpu;
        const double peakMb = peakRssSinceResetMb();
        const double heldMb = heapInUseMb() - heapBefore;
        std::printf("%zu %ld %.6f %.3f %.3f %.3f\n", repository.pkgList.size(),
                    fileEntries(repository), cpuSeconds, peakMb, residentBefore, heldMb);
        std::fflush(stdout);
        _exit(0);
    }

private:
    double residentBefore = 0;
    double heapBefore = 0;
    double cpu = 0;
};

}  // namespace load_program
