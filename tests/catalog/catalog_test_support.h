// Helpers of the catalogue tests: the log text written while a test runs, and
// an installed system given as a table of package versions.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "catalog/installed_versions.h"
#include "core/log.h"

namespace yb::test {

// Collects what the log file receives (debug lines included) from its making
// on. The log of the test process goes to a scratch file.
class LogCapture {
public:
    LogCapture() : start(size()) {}
    // Sends the log to the scratch file (and nothing to standard error, where the
    // warnings that tests provoke would read as faults of the run).
    static void setUp() { (void)path(); }
    std::string text() const {
        std::ifstream in(path());
        std::stringstream all;
        all << in.rdbuf();
        return all.str().substr(start);
    }

private:
    static const std::string& path() {
        static const std::string file = [] {
            char dir[] = "/tmp/yb_catalog_log.XXXXXX";
            static std::string scratch = mkdtemp(dir);
            std::string name = scratch + "/test.log";
            std::atexit([] { std::system(("rm -rf '" + scratch + "'").c_str()); });
            Log::open(name.c_str(), true);
            Log::file_level = 3;
            Log::stderr_level = -1;
            return name;
        }();
        return file;
    }
    static size_t size() {
        std::ifstream in(path(), std::ios::ate);
        return static_cast<size_t>(in.tellg());
    }
    size_t start;
};

// A scratch directory with files written by the test; removed with the object.
class ScratchDir {
public:
    ScratchDir() {
        char name[] = "/tmp/yb_catalog_test.XXXXXX";
        dir = mkdtemp(name);
    }
    ~ScratchDir() { std::filesystem::remove_all(dir); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // Writes `text` to `relative` (directories made as needed); returns its path.
    std::string write(const std::string& relative, const std::string& text) const {
        std::string file = path(relative);
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream(file) << text;
        return file;
    }
    std::string path(const std::string& relative = "") const {
        return relative.empty() ? dir : dir + "/" + relative;
    }

private:
    std::string dir;
};

// Every catalogue test process logs into the scratch file from its start.
class LogEnvironment : public ::testing::Environment {
public:
    void SetUp() override { LogCapture::setUp(); }
};
inline ::testing::Environment* const logEnvironment =
    ::testing::AddGlobalTestEnvironment(new LogEnvironment);

// Installed packages by name: the epoch and version of each.
class InstalledTable : public InstalledVersions {
public:
    InstalledTable() = default;
    InstalledTable(std::initializer_list<std::pair<const std::string, std::string>> packages)
        : packages(packages) {}
    std::string findInstalled(const std::string& name) const override {
        auto it = packages.find(name);
        return it == packages.end() ? "" : it->second;
    }
    std::map<std::string, std::string> packages;
};

}  // namespace yb::test
