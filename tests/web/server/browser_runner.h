// Runs one browser script of tests/web/browser with node (headless Chromium
// driven by playwright-core from tests/web/node_modules) and returns whether it
// passed; its output goes to the test's log.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "sys/shell_quote.h"

namespace yb::test {

// The text of a stand-in backend answer kept under the web fixtures.
inline std::string fixture(const std::string& name) {
    std::ifstream in(std::string(YB_FIXTURES_DIR) + "/web/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline ::testing::AssertionResult runBrowserScript(
    const std::string& script, const std::map<std::string, std::string>& environment) {
    const std::string webTests = std::string(YB_SOURCE_DIR) + "/tests/web";
    if (::access((webTests + "/node_modules/playwright-core/package.json").c_str(), R_OK) != 0)
        return ::testing::AssertionFailure()
               << "playwright-core is missing: run scripts/install-deps.sh";
    // The browser's profile, caches and scratch files, and node's, go to a
    // folder of this run: nothing is left in the home directory or in /tmp.
    std::string home = (std::filesystem::temp_directory_path() / "yb-browser-XXXXXX").string();
    if (::mkdtemp(home.data()) == nullptr)
        return ::testing::AssertionFailure() << "cannot make a folder for the browser";
    std::string command;
    for (const auto& [name, value] : environment) command += name + "=" + shellQuote(value) + " ";
    for (const char* name : {"HOME", "TMPDIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                             "XDG_RUNTIME_DIR"})
        command += std::string(name) + "=" + shellQuote(home) + " ";
    command += "node " + shellQuote(webTests + "/browser/" + script) + " 2>&1";
    FILE* run = ::popen(command.c_str(), "r");
    std::string output;
    char chunk[4096];
    while (const std::size_t n = std::fread(chunk, 1, sizeof chunk, run)) output.append(chunk, n);
    const int status = ::pclose(run);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    std::printf("%s", output.c_str());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << script << " failed:\n" << output;
}

}  // namespace yb::test
