#include "sys/system_cmd.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "core/error.h"
#include "core/log_fixture.h"
#include "core/temp_dir.h"
#include "support/caught.h"
#include "support/handshake.h"
#include "sys/pipe.h"
#include "sys/shell_quote.h"

namespace {

using yb::test::caught;

std::string readAll(FILE* stream) {
    std::string text;
    char block[4096];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, stream)) > 0) text.append(block, got);
    return text;
}

class SystemCmdTest : public LogFixture {
protected:
    static std::string mail() { return Log::mail_buffer.str(); }
};

TEST_F(SystemCmdTest, OutputIsReadWhileTheCommandRuns) {
    SystemCmd command("printf 'a\\nb\\n'; echo warning >&2", SystemCmd::READ, true);
    char line[64];
    ASSERT_NE(std::fgets(line, sizeof line, command.outFile), nullptr);
    EXPECT_STREQ(line, "a\n");
    ASSERT_NE(std::fgets(line, sizeof line, command.outFile), nullptr);
    EXPECT_STREQ(line, "b\n");
    EXPECT_EQ(std::fgets(line, sizeof line, command.outFile), nullptr);
    EXPECT_EQ(command.wait(), 0);
    EXPECT_EQ(command.wait(), 0);
    command.close();
    EXPECT_NE(mail().find("warning\n"), std::string::npos);
    EXPECT_NE(Log::early_buffer.str().find("yarrowby: read output of printf"), std::string::npos);
}

TEST_F(SystemCmdTest, NoOutput) {
    SystemCmd command("true", SystemCmd::READ, true);
    EXPECT_EQ(std::fgetc(command.outFile), EOF);
    command.close();
}

TEST_F(SystemCmdTest, MissingProgramIsLoggedAndRaisedWithItsName) {
    SystemCmd command("env LANG=C yb-no-such-program -q", SystemCmd::READ, true);
    EXPECT_EQ(readAll(command.outFile), "");
    EXPECT_EQ(command.wait(), 127);
    EXPECT_EQ(caught([&] { command.close(); }).get_messages(),
              "yarrowby: Error in execution of yb-no-such-program\n");
    EXPECT_NE(mail().find("yb-no-such-program"), std::string::npos);
}

TEST_F(SystemCmdTest, ReaderStoppingEarlyEndsTheCommand) {
    {
        // Ended by the broken pipe's signal itself: read as 127.
        SystemCmd command("exec yes", SystemCmd::READ, false);
        char line[8];
        ASSERT_NE(std::fgets(line, sizeof line, command.outFile), nullptr);
        command.close();
        EXPECT_EQ(command.wait(), 127);
    }
    SystemCmd checked("yes", SystemCmd::READ, true);
    EXPECT_EQ(std::fgetc(checked.outFile), 'y');
    EXPECT_EQ(caught([&] { checked.close(); }).get_messages(),
              "yarrowby: Error in execution of yes\n");
}

TEST_F(SystemCmdTest, LongErrorOutputIsLoggedWhole) {
    SystemCmd command("head -c 10000 /dev/zero | tr '\\0' e >&2", SystemCmd::READ, true);
    command.close();
    EXPECT_EQ(mail(), std::string(10000, 'e'));
}

// The error output ends only when every process holding it has closed it:
// the process left running writes only once close() waits for its end.
TEST_F(SystemCmdTest, CloseWaitsForTheErrorOutputOfProcessesLeftRunning) {
    TempDir dir;
    yb::test::Gate late(dir / "late");
    SystemCmd command("(" + late.waitCommand() + "; echo late >&2) &", SystemCmd::READ, true);
    const auto closing = static_cast<pid_t>(::syscall(SYS_gettid));
    std::thread letGo([&] {
        EXPECT_TRUE(
            yb::test::eventually([&] { return yb::test::sleepsIn(closing, {SYS_futex}); }, 120));
        late.open();
    });
    command.close();
    letGo.join();
    EXPECT_NE(mail().find("late\n"), std::string::npos);
}

TEST_F(SystemCmdTest, DestructorLogsWhatCloseWouldRaise) {
    { SystemCmd command("exit 3", SystemCmd::READ, true); }
    EXPECT_NE(mail().find("Error: yarrowby: Error in execution of exit\n"), std::string::npos);
}

TEST_F(SystemCmdTest, LogOutputCopiesTheRest) {
    SystemCmd command("echo first; echo rest", SystemCmd::READ, true);
    char line[64];
    ASSERT_NE(std::fgets(line, sizeof line, command.outFile), nullptr);
    command.logOutput(true);
    command.close();
    EXPECT_EQ(mail(), "rest\n");
}

TEST_F(SystemCmdTest, WriteModeFeedsTheCommand) {
    TempDir dir;
    const std::string target = dir / "written";
    SystemCmd command("cat > " + shellQuote(target), SystemCmd::WRITE, true);
    std::fputs("fed through the pipe\n", command.outFile);
    command.close();
    EXPECT_EQ(readFile(target), "fed through the pipe\n");
}

TEST(PipeTest, ClosedEndsRaise) {
    Pipe pipe;
    EXPECT_GE(pipe.out(), 0);
    pipe.closeOut();
    pipe.closeOut();
    const error closedOut = caught([&] { pipe.out(); });
    EXPECT_EQ(closedOut.get_messages(), "Pipe: out() end is already closed\n");
    EXPECT_EQ(closedOut.e_class, 3);
    EXPECT_GE(pipe.in(), 0);
    pipe.closeIn();
    EXPECT_EQ(caught([&] { pipe.in(); }).get_messages(), "Pipe: in() end is already closed\n");
}

}  // namespace
