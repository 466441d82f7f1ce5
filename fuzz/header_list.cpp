// A header list as a products source publishes it: gzip-compressed
// package-cache records, decompressed in the process and read record by
// record, as the product packages source reads them.
#include <cctype>
#include <cstdio>
#include <memory>

#include "core/error.h"
#include "fuzz_support.h"
#include "packages/package.h"
#include "sources/gzip_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    yb::fuzz::quietLog();
    const std::string path = yb::fuzz::writeInput("headers.gz", data, size);
    try {
        GzipFile headers(path);
        FILE* in = headers.stream();
        int lineNumber = 0;
        for (int c; (c = std::fgetc(in)) != EOF;) {
            if (std::isspace(c)) continue;
            std::ungetc(c, in);
            std::unique_ptr<Package> package(Package::createFromCache(in, &lineNumber));
        }
        headers.check();
    } catch (const error&) {
    }
    return 0;
}
