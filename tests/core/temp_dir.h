// A temporary directory for one test, removed with everything in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/file_text.h"

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "yb-test-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so the pattern's own buffer must be writable;
        // failure throws.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing.
        std::filesystem::remove_all(path_, ignored);
    }
    // Copies are deleted so only one object removes the directory.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

using yb::test::readFile;

inline void writeFile(const std::string& path, const std::string& text) {
    // Binary mode writes the bytes unchanged; the temporary stream closes at the end of the
    // statement, so the file is complete when the next line runs.
    std::ofstream(path, std::ios::binary) << text;
}
