/* The peer library's loading and indexing, for the distribution benchmark. */
#include "libsolv_peer.h"

#include <solv/pool.h>
#include <solv/poolarch.h>
#include <solv/repo.h>
#include <solv/repo_rpmmd.h>
#include <solv/repo_susetags.h>
#include <solv/solv_xfopen.h>
#include <stdio.h>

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
    if (found == 0) fputs("libsolv found no provider at all\n", stderr);
}

struct s_Pool* peerLoad(const char* path, int rpmmd, int* packages) {
    Pool* pool = pool_create();
    Repo* repo;
    FILE* in;
    pool_setarch(pool, "x86_64");
    repo = repo_create(pool, "bench");
    in = solv_xfopen(path, "r");
    if (!in) {
        *packages = -1;
        return pool;
    }
    if (rpmmd)
        repo_add_rpmmd(repo, in, 0, 0);
    else
        repo_add_susetags(repo, in, 0, 0, 0);
    fclose(in);
    indexAll(pool);
    *packages = repo->nsolvables;
    return pool;
}

void peerFree(struct s_Pool* pool) { pool_free(pool); }
