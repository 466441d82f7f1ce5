// The installed system's packages read from a package-cache file instead of
// the system's package database (chosen when the options name such a file).
#pragma once

#include <string>

#include "packages/source.h"

class SourceSysCache : public Source {
public:
    // Registers with `repository`; nothing is read yet.
    SourceSysCache(Repository* repository, const std::string& path);

    // The packages are installed already: nothing to fetch.
    void downloadPackage(const Package*) override {}

protected:
    // Reads the whole file as installed packages ('s'). Raises `error` (4, 1,
    // 1, 2) "err_syscache_open" when the file cannot be opened and
    // "err_syscache_read" when it cannot be read; packages read before a bad
    // record stay.
    void doGetBrief() override;
    // The file holds everything there is.
    void doGetFull() override {}

private:
    std::string path;
};
