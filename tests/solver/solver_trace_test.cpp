// The solver's debug trail: entry and exit lines, the list lines, and the
// nesting marks of trial resolutions in the log file.
#include "solver/solver_trace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "core/log.h"
#include "core/messages.h"
#include "solver/pkg_manager.h"
#include "solver_case.h"

namespace {

// A private log file at debug level, read back by the test.
class SolverLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Messages::init();
        char dirTemplate[] = "/tmp/yb_solver_log_XXXXXX";
        ASSERT_NE(::mkdtemp(dirTemplate), nullptr);
        dir = dirTemplate;
        path = dir + "/solver.log";
        std::lock_guard<std::recursive_mutex> guard(Log::mutex);
        savedFileLevel = Log::file_level;
        savedStderrLevel = Log::stderr_level;
        Log::file_level = 3;
        Log::stderr_level = -1;
        Log::depth = 0;
        Log::early_buffer.str("");
        Log::open(path.c_str(), true);
    }
    void TearDown() override {
        std::lock_guard<std::recursive_mutex> guard(Log::mutex);
        Log::stream.reset();
        Log::file_name.clear();
        Log::file_level = savedFileLevel;
        Log::stderr_level = savedStderrLevel;
        Log::depth = 0;
        std::remove(path.c_str());
        ::rmdir(dir.c_str());
    }
    std::string file() const {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string dir;
    std::string path;
    int savedFileLevel = 2;
    int savedStderrLevel = 0;
};

TEST_F(SolverLogTest, TraceTellsReturnFromException) {
    { SolverTrace trace("calm"); }
    try {
        SolverTrace trace("stormy");
        throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(file(),
              "DEBUG: function entry [calm]\nDEBUG: function return [calm]\n"
              "DEBUG: function entry [stormy]\nDEBUG: function exception [stormy]\n");
}

TEST_F(SolverLogTest, PrintListWritesKindAndFileName) {
    Package build("app", "1.0-1");
    build.setType('b');
    build.setFileName("app-1.0-1.x86_64.rpm");
    Package installed("glibc", "2.36-9");
    installed.setType('s');
    PkgManager::printList(2, {&build, &installed});
    PkgManager::printList(2, {});
    EXPECT_EQ(file(), " (b) app-1.0-1.x86_64.rpm\n (s) glibc-2.36\n");
}

TEST_F(SolverLogTest, TrialDepthIsRaisedPerThreadAndRestored) {
    {
        TrialLogDepth outer;
        TrialLogDepth inner;
        Log(2) << "nested" << std::endl;
        std::thread([] { Log(2) << "other thread" << std::endl; }).join();
    }
    Log(2) << "back" << std::endl;
    EXPECT_EQ(file(), "##nested\nother thread\nback\n");
}

// With debug lines off, trace and debug statements are not made at all, so
// they leave no stray nesting marks in the file either.
TEST_F(SolverLogTest, DebugLinesOffLeaveNothingBehind) {
    Log::file_level = 2;
    TrialLogDepth depth;
    {
        SolverTrace trace("quiet ", 42);
        DebugLog() << "hidden" << std::endl;
    }
    Log(2) << "shown" << std::endl;
    EXPECT_EQ(file(), "#shown\n");
}

// A trial resolution's lines stand one '#' deeper than the line that started
// it, and the depth is back to zero when the resolution is over.
TEST_F(SolverLogTest, TrialLinesAreMarkedByTheirDepth) {
    std::ifstream in(YB_FIXTURES_DIR "/solver/level4_trial_fewer_packages.case");
    const auto c = yb::test::parseSolverCase("trial", in);
    const auto result = yb::test::runSolverCase(c);
    ASSERT_FALSE(result.failed);
    ASSERT_GT(result.work.trials, 0);
    EXPECT_EQ(Log::depth, 0);
    const std::string log = file();
    EXPECT_NE(log.find("\nDEBUG: function entry [findNecessaryPackages]\n"), std::string::npos);
    EXPECT_NE(log.find("\n#DEBUG: function entry [findNecessaryPackages]\n"), std::string::npos);
    EXPECT_NE(log.find("\n#DEBUG: function return [findNecessaryPackages]\n"), std::string::npos);
}

}  // namespace
