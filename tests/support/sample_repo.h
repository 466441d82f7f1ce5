// The sample product repository (tests/fixtures/repo), made once per build tree
// by tests/repo/make_repo.py: catalogue files, build descriptions and the
// packages built from their recipes. Every test that needs a products source
// reads it from here, served as a directory or through TestServer.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>

namespace yb::test {

// The repository's directory (no trailing '/'); made or brought up to date on
// the first call of the process. Throws std::runtime_error when making fails.
// Only for test executables, which define YB_SOURCE_DIR and YB_BINARY_DIR.
inline const std::string& sampleRepo() {
    static const std::string dir = [] {
        std::string out = std::string(YB_BINARY_DIR) + "/tests/sample-repo";
        std::string command = "/usr/bin/python3 '" + std::string(YB_SOURCE_DIR) +
                              "/tests/repo/make_repo.py' --out '" + out + "' >/dev/null";
        if (std::system(command.c_str()) != 0) {
            throw std::runtime_error("cannot make the sample repository: " + command);
        }
        return out;
    }();
    return dir;
}

}  // namespace yb::test
