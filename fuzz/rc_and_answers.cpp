// The rc file (read by the options from the configuration directory) and the
// lines of the settings answers file, read with their own grammar.
#include <cstdlib>
#include <sstream>
#include <string>

#include "core/error.h"
#include "fuzz_support.h"
#include "sys/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    yb::fuzz::quietLog();
    static const bool configured = [] {
        ::setenv("XDG_CONFIG_HOME", yb::fuzz::scratchDir().c_str(), 1);
        return true;
    }();
    (void)configured;
    yb::fuzz::writeInput(".yarrowbyrc", data, size);
    try {
        Options options;
        options.readRcFile();
    } catch (const error&) {
    }
    std::istringstream lines(yb::fuzz::text(data, size));
    for (std::string line; std::getline(lines, line);) {
        try {
            std::istringstream one(line);
            std::string name, value;
            Options::readRcLine(one, name, value);
        } catch (const error&) {
        }
    }
    return 0;
}
