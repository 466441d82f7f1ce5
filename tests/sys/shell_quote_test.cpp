#include "sys/shell_quote.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/temp_dir.h"

namespace {

// Runs `script` with the real /bin/sh and returns what it printed.
std::string runShellScript(const TempDir& dir, const std::string& script) {
    const std::string path = dir / "script.sh";
    writeFile(path, script);
    std::string command = "/bin/sh " + path;
    FILE* output = ::popen(command.c_str(), "r");
    if (output == nullptr) return "";
    std::string text;
    char block[65536];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, output)) > 0) text.append(block, got);
    EXPECT_EQ(::pclose(output), 0);
    return text;
}

TEST(ShellQuote, SingleQuotesWithEmbeddedQuotesClosedAndReopened) {
    EXPECT_EQ(shellQuote(""), "''");
    EXPECT_EQ(shellQuote("abc"), "'abc'");
    EXPECT_EQ(shellQuote("it's"), "'it'\\''s'");
    EXPECT_EQ(shellQuote("''"), "''\\'''\\'''");
}

// Every value of two bytes (NUL excepted: no shell argument can hold it) comes
// back from the shell exactly as it went in, also when the quoted word stands
// between other text.
TEST(ShellQuote, EveryBytePairSurvivesTheRealShell) {
    TempDir dir;
    std::vector<std::string> values;
    std::string script;
    for (int first = 1; first < 256; ++first) {
        for (int second = 1; second < 256; ++second) {
            std::string value{static_cast<char>(first), static_cast<char>(second)};
            values.push_back(value);
            script += "printf '%s\\000' x" + shellQuote(value) + "y\n";
        }
    }
    const std::string output = runShellScript(dir, script);
    std::vector<std::string> echoed;
    size_t start = 0;
    for (size_t end; (end = output.find('\0', start)) != std::string::npos; start = end + 1)
        echoed.push_back(output.substr(start, end - start));
    ASSERT_EQ(echoed.size(), values.size());
    size_t mismatches = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        if (echoed[i] != "x" + values[i] + "y" && ++mismatches < 5)
            ADD_FAILURE() << "bytes " << int(static_cast<unsigned char>(values[i][0])) << ", "
                          << int(static_cast<unsigned char>(values[i][1]));
    }
    EXPECT_EQ(mismatches, 0u);
}

TEST(ShellQuote, CommandSubstitutionAndVariablesStayText) {
    TempDir dir;
    const std::string marker = dir / "ran";
    const std::string value = "$(touch " + marker + ")`touch " + marker + "`$HOME;*\"\\";
    EXPECT_EQ(runShellScript(dir, "printf '%s' " + shellQuote(value) + "\n"), value);
    EXPECT_NE(::access(marker.c_str(), F_OK), 0);
}

}  // namespace
