// One load of the distribution benchmark, in a process of its own: the
// packages of one file read and indexed by this system or by libsolv, as a
// user's run would read them in a fresh process. The benchmark starts this
// program once per load and reads the figures it prints.
//
//   yb_distribution_load ours-headers     HEADER_LIST.gz
//   yb_distribution_load ours-yum         YUM_ROOT CACHE_DIR
//   yb_distribution_load libsolv-susetags PACKAGES.gz
//   yb_distribution_load libsolv-rpmmd    PRIMARY.xml.gz
//
// Prints one line: the packages read, the CPU seconds of the load (user and
// system), the peak resident size of the whole process (VmHWM) up to the end
// of the load, the resident size before the load, and the heap held once it
// is done, sizes in MiB.
// libsolv is linked into the benchmarks only, never into the installer.
#include <malloc.h>
#include <time.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench_source.h"
#include "core/log.h"
#include "libsolv_peer.h"
#include "memory_counters.h"
#include "packages/repository.h"
#include "sources/gzip_file.h"
#include "sources/source_repodata.h"
#include "sys/opsys.h"

namespace {

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Every index a resolution asks for.
void indexOurs(Repository& repository) {
    if (repository.pkgList.empty()) return;
    repository.findInstalled("pkg-0");
    repository.resolveRequires();
    repository.getConflicts(repository.pkgList.front());
    repository.getObsoleted(repository.pkgList.front());
}

struct Figures {
    long packages = 0;
    double cpuSeconds = 0;
    double peakMb = 0;
    double heldMb = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: %s ours-headers|ours-yum|libsolv-susetags|libsolv-rpmmd PATH\n",
                     argv[0]);
        return 2;
    }
    const std::string kind = argv[1];
    const char* path = argv[2];
    const bool ours = kind.rfind("ours-", 0) == 0;
    if (ours) {
        Log::stderr_level = -1;
        Log::file_level = -1;
        Log::mail_level = -1;
        Log::early_buffer.str("");
        // A run detects the system once at its start, before any package is
        // read.
        Opsys detected;
    }

    const double residentBefore = residentMb();
    const double heapBefore = heapInUseMb();
    Figures figures;
    const double cpu = processCpuSeconds();
    // Taken as soon as the packages are read and indexed, before either side
    // takes its structures down.
    auto done = [&](long packages) {
        figures.cpuSeconds = processCpuSeconds() - cpu;
        figures.peakMb = peakRssSinceResetMb();
        figures.heldMb = heapInUseMb() - heapBefore;
        figures.packages = packages;
    };

    if (kind == "ours-headers") {
        Repository repository;
        BenchSource source(&repository);
        {
            GzipFile list(path);
            repository.addFromCache(list.stream(), 'u', Repository::DUPS_ADD, &source);
        }
        indexOurs(repository);
        done(static_cast<long>(repository.pkgList.size()));
    } else if (kind == "ours-yum" && argc > 3) {
        Repository repository;
        SourceRepodata source(&repository, path, "", "", argv[3]);
        source.getBrief();
        indexOurs(repository);
        done(static_cast<long>(repository.pkgList.size()));
    } else if (kind == "libsolv-susetags" || kind == "libsolv-rpmmd") {
        int read = 0;
        s_Pool* pool = peerLoad(path, kind == "libsolv-rpmmd", &read);
        done(read);
        peerFree(pool);
    } else {
        std::fprintf(stderr, "%s: unknown load %s\n", argv[0], kind.c_str());
        return 2;
    }
    std::printf("%ld %.6f %.3f %.3f %.3f\n", figures.packages, figures.cpuSeconds, figures.peakMb,
                residentBefore, figures.heldMb);
    std::fflush(stdout);
    // The repository's packages are the process's to the end: nothing to free.
    _exit(0);
}
