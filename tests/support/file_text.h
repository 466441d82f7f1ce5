// Reading and writing a whole file as text, for the tests' own checks.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace yb::test {

// The file's bytes; empty when it cannot be read.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace yb::test
