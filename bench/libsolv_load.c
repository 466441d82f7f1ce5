/* One load of the distribution benchmark by the peer library libsolv, in a
   program of its own that links libsolv alone, as a libsolv-based tool
   would be: the packages of one file read and indexed in a fresh process.

     yb_libsolv_load susetags PACKAGES.gz
     yb_libsolv_load rpmmd    PRIMARY.xml.gz [FILELISTS.xml.gz]

   Prints the line the benchmark reads (see distribution_load.cpp): the
   packages read, the file-list entries they hold, the CPU seconds of the
   load, the peak resident size up to its end, the resident size before it
   and the heap held once it is done, sizes in MiB. Any error libsolv reports
   ends the program with status 1 and its text on standard error, so that a
   load that libsolv refused is never counted. */
#include <malloc.h>
#include <solv/dataiterator.h>
#include <solv/knownid.h>
#include <solv/pool.h>
#include <solv/poolarch.h>
#include <solv/repo.h>
#include <solv/repo_rpmmd.h>
#include <solv/repo_susetags.h>
#include <solv/solv_xfopen.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <unistd.h>

static double cpuSeconds(void) {
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return (double)(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           (double)(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

/* One size of /proc/self/status in MiB ("VmHWM:", "VmRSS:"). */
static double statusMb(const char* field) {
    double kb = 0;
    char line[256];
    FILE* f = fopen("/proc/self/status", "r");
    if (!f) return 0;
    while (fgets(line, sizeof line, f))
        if (strncmp(line, field, strlen(field)) == 0) {
            kb = atof(line + strlen(field));
            break;
        }
    fclose(f);
    return kb / 1024.0;
}

static double heapMb(void) {
    struct mallinfo2 info = mallinfo2();
    return (double)(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

static void fail(const char* what, const char* path, Pool* pool) {
    fprintf(stderr, "yb_libsolv_load: %s %s: %s\n", what, path, pool ? pool_errstr(pool) : "");
    exit(1);
}

static void add(Repo* repo, const char* path, int susetags, int flags) {
    FILE* in = solv_xfopen(path, "r");
    int failed;
    if (!in) fail("cannot open", path, 0);
    failed =
        susetags ? repo_add_susetags(repo, in, 0, 0, flags) : repo_add_rpmmd(repo, in, 0, flags);
    fclose(in);
    if (failed) fail("cannot read", path, repo->pool);
}

/* libsolv computes and keeps the providers of a dependency when it is first
   asked: asking for every requirement, conflict and obsolete builds what our
   relation indexes hold. */
static void indexAll(Pool* pool) {
    Id p;
    Solvable* s;
    unsigned long found = 0;
    pool_addfileprovides(pool);
    pool_createwhatprovides(pool);
    FOR_POOL_SOLVABLES(p) {
        Offset lists[3];
        int k;
        s = pool->solvables + p;
        lists[0] = s->requires;
        lists[1] = s->conflicts;
        lists[2] = s->obsoletes;
        for (k = 0; k < 3; ++k) {
            Id* dp;
            if (!lists[k]) continue;
            for (dp = s->repo->idarraydata + lists[k]; *dp; ++dp)
                if (*dp != SOLVABLE_PREREQMARKER)
                    found += (unsigned long)pool_whatprovides(pool, *dp);
        }
    }
    if (found == 0) {
        fputs("yb_libsolv_load: no requirement has a provider\n", stderr);
        exit(1);
    }
}

static long fileEntries(Pool* pool, Repo* repo) {
    long files = 0;
    Dataiterator di;
    dataiterator_init(&di, pool, repo, 0, SOLVABLE_FILELIST, 0, 0);
    while (dataiterator_step(&di)) ++files;
    dataiterator_free(&di);
    return files;
}

int main(int argc, char** argv) {
    int susetags;
    double residentBefore, heapBefore, cpu, peak, held;
    Pool* pool;
    Repo* repo;
    if (argc < 3 || (strcmp(argv[1], "susetags") != 0 && strcmp(argv[1], "rpmmd") != 0) ||
        (argc > 3 && strcmp(argv[1], "rpmmd") != 0)) {
        fprintf(stderr,
                "usage: %s susetags PACKAGES.gz | rpmmd PRIMARY.xml.gz [FILELISTS.xml.gz]\n",
                argv[0]);
        return 2;
    }
    susetags = strcmp(argv[1], "susetags") == 0;
    residentBefore = statusMb("VmRSS:");
    heapBefore = heapMb();
    cpu = cpuSeconds();

    pool = pool_create();
    pool_setarch(pool, "x86_64");
    repo = repo_create(pool, "bench");
    add(repo, argv[2], susetags, 0);
    /* The file lists extend the packages of primary.xml, found by their
       identifiers. */
    if (argc > 3) add(repo, argv[3], 0, REPO_EXTEND_SOLVABLES);
    indexAll(pool);

    /* The figures are taken as soon as the packages are read and indexed;
       the count of the file entries, only a check, comes after them. */
    cpu = cpuSeconds() - cpu;
    peak = statusMb("VmHWM:");
    held = heapMb() - heapBefore;
    printf("%d %ld %.6f %.3f %.3f %.3f\n", repo->nsolvables, fileEntries(pool, repo), cpu, peak,
           residentBefore, held);
    fflush(stdout);
    /* As ours: the process ends without taking its structures down. */
    _exit(0);
}
