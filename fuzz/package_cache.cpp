// The package-cache text (the system packages cache and the records of the
// header lists) read into a repository.
#include <cstdio>
#include <memory>

#include "core/error.h"
#include "fuzz_support.h"
#include "packages/repository.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    yb::fuzz::quietLog();
    if (size == 0) return 0;
    std::unique_ptr<FILE, int (*)(FILE*)> stream(
        ::fmemopen(const_cast<std::uint8_t*>(data), size, "r"), &std::fclose);
    if (!stream) return 0;
    Repository repository;
    try {
        repository.addFromCache(stream.get(), 'u', Repository::DUPS_REPLACE, nullptr);
    } catch (const error&) {
    }
    return 0;
}
