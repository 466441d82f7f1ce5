// One load of our header list by this system, in a process of its own, as
// a user's run reads a package list in a fresh process: a program of our
// sources that links what reading a header list needs and no more, as
// libsolv's load program links libsolv alone (libsolv_load.c). The benchmark
// starts it once per load; it prints the line of load_program.h.
//
//   yb_header_list_load HEADER_LIST.gz
#include <cstdio>

#include "bench_source.h"
#include "core/error.h"
#include "load_program.h"
#include "packages/repository.h"
#include "sources/gzip_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s HEADER_LIST.gz\n", argv[0]);
        return 2;
    }
    const load_program::Report report;
    try {
        Repository repository;
        BenchSource source(&repository);
        {
            GzipFile list(argv[1]);
            repository.addFromCache(list.stream(), 'u', Repository::DUPS_ADD, &source);
        }
        load_program::indexOurs(repository);
        report.done(repository);
    } catch (const error& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.get_messages().c_str());
        return 1;
    }
}
