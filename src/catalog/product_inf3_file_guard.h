// A run reads a build description early and installs from it much later; when
// the run then fails, the server may have published a new build meanwhile.
// The guard fetches the description when it is made and remembers its MD5;
// destroyed while an error unwinds (and the user did not cancel), it fetches
// the description again and announces a new build when the MD5 changed. The
// console front end reads newBuildAvailable to offer to start again.
#pragma once

#include <string>

#include "sys/file_fetcher.h"

class ProductInf3FileGuard {
public:
    // Fetches `fileName` (a build's config) through a copy of `fetcher` and
    // records its MD5. Raises the fetcher's errors, and `error` (system)
    // "err_md5_pre" when the fetched file cannot be read.
    ProductInf3FileGuard(const FileFetcher& fetcher, const std::string& fileName);
    // The change check when an error unwinds the guard; never throws.
    ~ProductInf3FileGuard();
    ProductInf3FileGuard(const ProductInf3FileGuard&) = delete;
    ProductInf3FileGuard& operator=(const ProductInf3FileGuard&) = delete;

    // The same change check for an owner that catches a failure itself and
    // keeps its guards past it (the console wizard asks about a new build in
    // its own handler): fetches the description again and sets
    // newBuildAvailable when it changed; nothing when the run was cancelled.
    // Never throws. A guard is checked once: its destruction checks no more.
    void checkAfterFailure();

    // Set by any guard that found its description changed; never reset.
    static bool newBuildAvailable;

    FileFetcher fetcher;
    std::string file_name;
    // The local copy to read the description from.
    std::string local_path;
    std::string md5;

private:
    void check();
    void checkForNewBuild();

    // Exceptions in flight when the guard was made; more at destruction means
    // the guard is being unwound by a failure.
    int uncaughtAtStart;
    bool checked = false;
};
