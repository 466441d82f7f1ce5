// The console wizard end to end: the built installer at a pseudo-terminal,
// driven by the scenarios of console_session.py (pexpect) inside the sandbox
// of a sample host, against the sample product repository on 127.0.0.1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lock.h"
#include "driver/status_server.h"
#include "integration/sample_host.h"
#include "support/sample_repo.h"

using yb::test::ProgramRun;
using yb::test::SampleHost;

namespace {

// Runs one scenario against `source` with the installer's extra `args`; the
// scenario's transcript is the failure message.
void session(const std::string& scenario, const std::string& source,
             const std::vector<std::string>& args = {}) {
    std::vector<std::string> argv = {
        "/usr/bin/python3", std::string(YB_SOURCE_DIR) + "/tests/wizard/console_session.py",
        scenario, yb::test::yarrowbyBinary(), source};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env =
        yb::test::cleanEnvironment({"HOME=" + yb::test::homeDirectory()});
    const ProgramRun run = yb::test::runProgram(argv, env);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("SCENARIO PASSED"), std::string::npos) << run.out << run.err;
    EXPECT_EQ(run.out.find("runtime error:"), std::string::npos) << run.out;
    // The status server that every run leaves behind.
    yb::test::eventually([] { return Lock::test(0) == 0; });
    stopStatusServer();
}

class ConsoleWizard : public ::testing::Test {
protected:
    void SetUp() override { YB_REQUIRE_SANDBOX(); }
};

TEST_F(ConsoleWizard, ForwardAndBackFromTheWelcomeToTheInstallationTypes) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            session("forward_and_back", host.source());
        },
        yb::test::sampleHostOptions());
}

}  // namespace
