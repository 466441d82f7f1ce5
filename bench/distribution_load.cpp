// One load of the distribution benchmark by this system, in a process of its
// own: the packages of one file read and indexed as a user's run would read
// them in a fresh process. The benchmark starts this program once per load;
// libsolv's loads run in a program of their own (libsolv_load.c).
//
//   yb_distribution_load ours-headers  HEADER_LIST.gz
//   yb_distribution_load ours-yum      YUM_ROOT CACHE_DIR
//   yb_distribution_load ours-yum-full YUM_ROOT CACHE_DIR
//
// ours-yum reads primary.xml.gz; ours-yum-full reads filelists.xml.gz after
// it, as the installers do before they resolve (Repository::getFullInfo).
// Prints one line: the packages read, the file entries among their provides,
// the CPU seconds of the load (user and system), the peak resident size of
// the whole process (VmHWM) up to the end of the load, the resident size
// before the load, and the heap held once it is done, sizes in MiB.
#include <malloc.h>
#include <time.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench_source.h"
#include "core/error.h"
#include "core/log.h"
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

// The file entries among the provides of every package.
long fileEntries(const Repository& repository) {
    long files = 0;
    for (const Package* p : repository.pkgList)
        for (const Dependency* d : p->providesList)
            if (d->asFile()) ++files;
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: %s ours-headers HEADER_LIST.gz | ours-yum|ours-yum-full YUM_ROOT "
                     "CACHE_DIR\n",
                     argv[0]);
        return 2;
    }
    const std::string kind = argv[1];
    const char* path = argv[2];
    Log::stderr_level = -1;
    Log::file_level = -1;
    Log::mail_level = -1;
    Log::early_buffer.str("");
    // A run detects the system once at its start, before any package is
    // read.
    { Opsys detected; }

    const double residentBefore = residentMb();
    const double heapBefore = heapInUseMb();
    const double cpu = processCpuSeconds();
    // The figures are taken as soon as the packages are read and indexed;
    // the count of the file entries, only a check, comes after them. The
    // process then ends without taking its structures down, as libsolv's
    // load program does.
    auto done = [&](const Repository& repository) {
        const double cpuSeconds = processCpuSeconds() - cpu;
        const double peakMb = peakRssSinceResetMb();
        const double heldMb = heapInUseMb() - heapBefore;
        std::printf("%zu %ld %.6f %.3f %.3f %.3f\n", repository.pkgList.size(),
                    fileEntries(repository), cpuSeconds, peakMb, residentBefore, heldMb);
        std::fflush(stdout);
        _exit(0);
    };

    try {
        if (kind == "ours-headers") {
            Repository repository;
            BenchSource source(&repository);
            {
                GzipFile list(path);
                repository.addFromCache(list.stream(), 'u', Repository::DUPS_ADD, &source);
            }
            indexOurs(repository);
            done(repository);
        } else if ((kind == "ours-yum" || kind == "ours-yum-full") && argc > 3) {
            Repository repository;
            SourceRepodata source(&repository, path, "", "", argv[3]);
            source.getBrief();
            if (kind == "ours-yum-full") repository.getFullInfo();
            indexOurs(repository);
            done(repository);
        }
    } catch (const error& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.get_messages().c_str());
        return 1;
    }
    std::fprintf(stderr, "%s: unknown load %s\n", argv[0], kind.c_str());
    return 2;
}
