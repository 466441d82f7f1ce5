// Versions and dependencies: the input split at its first newline into two
// version texts (RPM and Debian rules, compared both ways) and read once more
// as a dependency entry ("name", "name op version").
#include <string>

#include "core/error.h"
#include "fuzz_support.h"
#include "packages/dependency.h"
#include "packages/version.h"

namespace {

template <class V>
void compareBothWays(const std::string& a, const std::string& b) {
    try {
        const V left(a);
        const V right(b);
        const int forward = left.compare(right);
        const int backward = right.compare(left);
        (void)forward;
        (void)backward;
        (void)left.toString();
    } catch (const error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    yb::fuzz::quietLog();
    const std::string input = yb::fuzz::text(data, size);
    const std::size_t newline = input.find('\n');
    const std::string first = input.substr(0, newline);
    const std::string second = newline == std::string::npos ? "" : input.substr(newline + 1);
    compareBothWays<Version>(first, second);
    compareBothWays<DebVersion>(first, second);
    try {
        DependencyLogical dependency(first, nullptr);
        (void)dependency.getName();
        std::string shown;
        if (dependency.getVersion()) shown = dependency.getVersion()->toString();
    } catch (const error&) {
    }
    return 0;
}
