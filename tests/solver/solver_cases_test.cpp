// Runs every solver case of tests/fixtures/solver. With YB_SOLVER_PRINT=1 each
// actual result is printed in the case-file format.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "core/messages.h"
#include "solver_case.h"

namespace {

using yb::test::expandCatalogTexts;
using yb::test::printSolverResult;
using yb::test::readSolverCase;
using yb::test::runSolverCase;
using yb::test::SolverCase;
using yb::test::withoutTrailingLineEnds;

// Collects the ".case" files that lie directly in the solver fixtures directory, without
// descending into subdirectories; every other file there is ignored.
std::vector<std::string> caseFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(YB_FIXTURES_DIR "/solver"))
        if (entry.path().extension() == ".case") files.push_back(entry.path().string());
    // The order of directory_iterator is unspecified, so sorting keeps the order of instantiated
    // cases the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

class SolverCases : public ::testing::TestWithParam<std::string> {
protected:
    // Runs once before the first case of the suite, so the catalog texts that expandCatalogTexts
    // puts into expected errors and reports are available.
    static void SetUpTestSuite() { Messages::init(); }
};

// A case with an "error" expectation must fail with exactly that text, and its report is compared
// only when the case has one; any other case must resolve, and its four sets are compared.
TEST_P(SolverCases, Resolves) {
    const SolverCase c = readSolverCase(GetParam());
    const auto result = runSolverCase(c);
    // Only the presence of the variable is checked, so any value, even "0", turns printing on.
    if (std::getenv("YB_SOLVER_PRINT"))
        std::cout << "==== " << c.name << "\n" << printSolverResult(result) << std::flush;

    if (c.expect.count("error")) {
        ASSERT_TRUE(result.failed) << "resolved instead:\n" << printSolverResult(result);
        EXPECT_EQ(result.error, expandCatalogTexts(c.expect.at("error")));
        if (c.hasReport) {
            // Trailing line ends are taken off the expected report, so a case file's final newline
            // does not count against the actual report.
            EXPECT_EQ(result.report, withoutTrailingLineEnds(expandCatalogTexts(c.report)));
        }
        return;
    }
    // A failed resolution stops the test here and shows its error and report, because the sets
    // compared below would mean nothing.
    ASSERT_FALSE(result.failed) << result.error << "\n" << result.report;
    for (const char* key : {"install", "upgrade", "remove", "keep"}) {
        // A set the case leaves out is expected to be empty, so case files name only the sets that
        // have packages; sets.at throws std::out_of_range if the result lacks one of the four
        // keys.
        const std::string expected = c.expect.count(key) ? c.expect.at(key) : "";
        EXPECT_EQ(result.sets.at(key), expected) << key;
    }
}

// The same input gives the same result, whatever became of the process in
// between (the preferred set, the log-once sets, other packages in memory).
TEST_P(SolverCases, RepeatsItself) {
    const SolverCase c = readSolverCase(GetParam());
    const std::string first = printSolverResult(runSolverCase(c));
    // The 64 blocks of 96 bytes stay alive during the second run, so it starts from a different
    // heap than the first.
    std::vector<std::unique_ptr<char[]>> clutter;
    for (int i = 0; i < 64; ++i) clutter.emplace_back(new char[96]);
    EXPECT_EQ(printSolverResult(runSolverCase(c)), first);
}

// Turns a case file into a test name: the stem with every non-alphanumeric character replaced,
// e.g. "a-b.c.case" becomes "a_b_c"; gtest accepts only letters, digits and underscores in
// parameter names.
std::string caseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = std::filesystem::path(info.param).stem().string();
    // The cast to unsigned char keeps std::isalnum defined for bytes above 127.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SolverCases, ::testing::ValuesIn(caseFiles()), caseName);

// The reader refuses what it cannot run, and the printer's output reads back.
TEST(SolverCaseFormat, ReaderRefusesBrokenCases) {
    // Each text lacks or misuses exactly one thing that the reader requires; each one must make
    // parseSolverCase throw std::runtime_error.
    const char* const broken[] = {
        "[options]\n[request]\napp\n",                                  // no arch
        "[options]\narch: x86_64\n",                                    // no request
        "[options]\narch: x86_64\n[weird]\n[request]\napp\n",           // unknown section
        "[options]\narch: x86_64\n[request]\napp\n[expect]\nadd: x\n",  // unknown key
    };
    for (const char* text : broken) {
        std::istringstream in(text);
        EXPECT_THROW(yb::test::parseSolverCase("broken", in), std::runtime_error) << text;
    }
}

TEST(SolverCaseFormat, PrintedResultReadsBack) {
    yb::test::SolverResult r;
    r.sets = {{"install", "a-1-1.x86_64 b-1-1.x86_64"},
              {"upgrade", ""},
              {"remove", "c-1-1.x86_64"},
              {"keep", ""}};
    // Options and a request come before the printed result, because the reader refuses a case
    // without an arch or a request.
    std::istringstream in("[options]\narch: x86_64\n[request]\na\n" + printSolverResult(r));
    const SolverCase c = yb::test::parseSolverCase("printed", in);
    EXPECT_EQ(c.expect.at("install"), "a-1-1.x86_64 b-1-1.x86_64");
    EXPECT_EQ(c.expect.at("remove"), "c-1-1.x86_64");
    // An empty set reads back as no key at all, which Resolves treats as an empty expectation.
    EXPECT_FALSE(c.expect.count("upgrade"));
}

}  // namespace
