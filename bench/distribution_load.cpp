// One load of a yum repository's package lists by this system, in a process
// of its own, as a user's run reads them in a fresh process. The benchmark
// starts this program once per load; libsolv's loads run in a program of
// their own (libsolv_load.c), the header list's in header_list_load.cpp.
//
//   yb_distribution_load ours-yum      YUM_ROOT CACHE_DIR
//   yb_distribution_load ours-yum-full YUM_ROOT CACHE_DIR
//
// ours-yum reads primary.xml.gz; ours-yum-full reads filelists.xml.gz after
// it, as the installers do before they resolve (Repository::getFullInfo).
// It prints the line of load_program.h.
#include <cstdio>
#include <string>

#include "core/error.h"
#include "load_program.h"
#include "packages/repository.h"
#include "sources/source_repodata.h"

int main(int argc, char** argv) {
    const std::string kind = argc == 4 ? argv[1] : "";
    if (kind != "ours-yum" && kind != "ours-yum-full") {
        std::fprintf(stderr, "usage: %s ours-yum|ours-yum-full YUM_ROOT CACHE_DIR\n", argv[0]);
        return 2;
    }
    const load_program::Report report;
    try {
        Repository repository;
        SourceRepodata source(&repository, argv[2], "", "", argv[3]);
        source.getBrief();
        if (kind == "ours-yum-full") repository.getFullInfo();
        load_program::indexOurs(repository);
        report.done(repository);
    } catch (const error& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.get_messages().c_str());
        return 1;
    }
}
