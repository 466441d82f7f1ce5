/* The peer library's side of the distribution benchmark, in C: libsolv's
   headers use names that C++20 reserves. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

struct s_Pool;

/* Reads the packages of `path` (susetags when `rpmmd` is 0, rpm-md primary
   otherwise; gzip-compressed files are read through zlib), then builds the
   provides index and the providers of every requirement, conflict and
   obsolete. Returns the pool, which holds `*packages` packages; free it with
   peerFree. */
struct s_Pool* peerLoad(const char* path, int rpmmd, int* packages);
void peerFree(struct s_Pool* pool);

#ifdef __cplusplus
}
#endif
