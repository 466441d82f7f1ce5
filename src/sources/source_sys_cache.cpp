// Reading the package-cache file that stands for the system's database.
#include "sources/source_sys_cache.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/error.h"
#include "core/interrupt.h"
#include "core/log.h"
#include "core/messages.h"
#include "packages/repository.h"

SourceSysCache::SourceSysCache(Repository* repository, const std::string& path)
    : Source(repository), path(path) {}

void SourceSysCache::doGetBrief() {
    // "e": the descriptor is not handed to the commands run while it is open.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "re"), &std::fclose);
    if (!file) {
        const int reason = errno;
        Log(1) << formatMessage("err_syscache_open", path) << ": " << std::strerror(reason);
        throw error(4, 1, 1, 2) << formatMessage("err_syscache_open", path);
    }
    try {
        repository->addFromCache(file.get(), 's', Repository::DUPS_ADD, this);
    } catch (const error& e) {
        // A cancel stays a cancel.
        if (isInterrupted()) throw;
        Log(1) << "Error: " << e.get_messages();
        throw error(4, 1, 1, 2) << formatMessage("err_syscache_read", path);
    }
    // A read error that ended the reading early shows only in the stream's
    // error flag or in fclose; neither may pass as a complete reading.
    const bool readFailed = std::ferror(file.get()) != 0;
    if (std::fclose(file.release()) != 0 || readFailed)
        throw error(4, 1, 1, 2) << formatMessage("err_syscache_read", path);
}
