// A directory tree's state, for comparing it before and after a test's step.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/file_text.h"

namespace yb::test {

// The files below a directory with their modes and contents, for comparing
// a tree before and after.
inline std::map<std::string, std::string> snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        struct stat status {};
        ::lstat(entry.path().c_str(), &status);
        std::string text = std::to_string(status.st_mode) + ":";
        if (entry.is_regular_file() && !entry.is_symlink()) text += readFile(entry.path().string());
        files[entry.path().string()] = text;
    }
    return files;
}

}  // namespace yb::test
