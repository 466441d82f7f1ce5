// A build description (".inf3" of one build) read from a file.
#include "catalog/build_inf_file.h"
#include "core/error.h"
#include "core/tinybind.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    yb::fuzz::quietLog();
    const std::string path = yb::fuzz::writeInput("build.inf3", data, size);
    try {
        BuildInfFile description(path, "build.inf3");
    } catch (const error&) {
    } catch (const tinybind::err&) {
    }
    return 0;
}
