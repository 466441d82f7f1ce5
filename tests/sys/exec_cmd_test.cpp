#include "sys/exec_cmd.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/error.h"
#include "core/interrupt.h"
#include "core/log_fixture.h"
#include "core/messages.h"
#include "core/temp_dir.h"
#include "support/caught.h"
#include "support/handshake.h"
#include "sys/shell_quote.h"

namespace {

using yb::test::caught;
using yb::test::eventually;

bool hasText(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::file_size(path, ignored) > 0 && !ignored;
}

bool processExists(pid_t pid) { return ::kill(pid, 0) == 0; }

pid_t readPid(const std::string& path) {
    return static_cast<pid_t>(std::atol(readFile(path).c_str()));
}

class ExecuteCommand : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        resetInterrupt();
    }
    void TearDown() override {
        resetInterrupt();
        LogFixture::TearDown();
    }
    static std::string mail() { return Log::mail_buffer.str(); }
    static std::string fileText() { return Log::early_buffer.str(); }

    TempDir dir;
};

TEST_F(ExecuteCommand, QuietCommandSucceeds) {
    EXPECT_EQ(executeCommand("true", false, true), 0);
    EXPECT_NE(fileText().find("Execute command true\n"), std::string::npos);
}

TEST_F(ExecuteCommand, BothOutputStreamsReachTheLogAtTheChosenLevel) {
    executeCommand("echo to-out; echo to-err >&2", false, true);
    EXPECT_NE(fileText().find("to-out\nto-err\n"), std::string::npos);
    EXPECT_EQ(mail().find("to-out"), std::string::npos);

    executeCommand("echo loud", true, true);
    EXPECT_NE(mail().find("loud\n"), std::string::npos);
}

TEST_F(ExecuteCommand, ExitCodesAndTheirErrors) {
    const std::string script = dir / "exit100";
    writeFile(script, "#!/bin/sh\nexit 100\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    EXPECT_EQ(executeCommand(script.c_str(), false, false), 100);
    error nonZero = caught([&] { executeCommand(script.c_str(), false, true); });
    EXPECT_EQ(nonZero.get_messages(),
              "Command " + script + " exited with non-zero status (100).\n");
    EXPECT_EQ(nonZero.e_class, 0);

    EXPECT_EQ(executeCommand("yb-no-such-program --flag", true, false), 127);
    error missing = caught([] { executeCommand("env LANG=C yb-no-such-program", true, true); });
    EXPECT_EQ(missing.get_messages(),
              formatMessage("err_exec_cmd_not_found", "yb-no-such-program") + "\n");
    EXPECT_EQ(missing.e_class, 4);
    EXPECT_EQ(missing.e_support, 3);
    // The shell's own complaint is in the log.
    EXPECT_NE(mail().find("yb-no-such-program: not found"), std::string::npos);
}

// A command ended by a signal with no cancel pending is an error of its own,
// whether its status is checked or not.
TEST_F(ExecuteCommand, CommandKilledBySignalWithoutCancelRaisesTheSignalError) {
    for (bool checkStatus : {false, true}) {
        error killed = caught([&] { executeCommand("kill -9 $$", false, checkStatus); });
        EXPECT_EQ(killed.get_messages(), Messages::getMessage("err_exec_signal") + "\n");
        EXPECT_EQ(killed.e_class, 4);
        EXPECT_EQ(killed.e_repeat, 2);
        EXPECT_EQ(killed.e_state, 0);
        EXPECT_EQ(killed.e_support, 2);
        EXPECT_FALSE(isInterrupted());
    }
    EXPECT_NE(mail().find(Messages::getMessage("err_exec_signal") + " (9)\n"), std::string::npos)
        << mail();
}

TEST_F(ExecuteCommand, LargeOutputIsDrainedWhole) {
    EXPECT_EQ(executeCommand("head -c 3000000 /dev/zero | tr '\\0' a", true, true), 0);
    EXPECT_EQ(mail(), std::string(3000000, 'a'));
}

// The runner returns when its command ends, even while a process the command
// started keeps the output pipe open: that one waits until the runner has
// returned.
TEST_F(ExecuteCommand, BackgroundProcessHoldingTheOutputDoesNotKeepItWaiting) {
    const std::string marker = dir / "late";
    yb::test::Gate gate(dir / "gate");
    const std::string command =
        "(" + gate.waitCommand() + "; touch " + shellQuote(marker) + ") & echo started";
    EXPECT_EQ(executeCommand(command.c_str(), true, true), 0);
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_NE(mail().find("started\n"), std::string::npos);
    if (!std::filesystem::exists(marker)) gate.open();
    EXPECT_TRUE(eventually([&] { return std::filesystem::exists(marker); }));
}

TEST_F(ExecuteCommand, StandardInputIsEmpty) {
    // A pipe nobody writes to as the installer's input: a command reading it
    // would wait forever.
    int never[2];
    ASSERT_EQ(::pipe(never), 0);
    int savedInput = ::dup(0);
    ::dup2(never[0], 0);
    int code = executeCommand("cat; read line || echo no-input", true, false);
    ::dup2(savedInput, 0);
    ::close(savedInput);
    ::close(never[0]);
    ::close(never[1]);
    EXPECT_EQ(code, 0);
    EXPECT_NE(mail().find("no-input"), std::string::npos);
}

TEST_F(ExecuteCommand, CancelStopsTheCommand) {
    const std::string pidFile = dir / "pid";
    writeFile(pidFile, "");
    std::thread canceller([&] {
        if (eventually([&] { return hasText(pidFile); }, 60)) requestInterrupt(0);
    });
    const std::string command = "echo $$ > " + shellQuote(pidFile) + "; exec sleep 60";
    error canceled = caught([&] { executeCommand(command.c_str(), false, true); });
    canceller.join();
    EXPECT_EQ(canceled.get_messages(), Messages::getMessage("user_canceled") + "\n");
    EXPECT_EQ(canceled.e_class, 2);
    EXPECT_TRUE(isInterrupted());
    EXPECT_FALSE(processExists(readPid(pidFile)));
}

// What the shell started stops with it: a cancel that reached the shell alone
// would report the cancel while the tool it ran (an index refresh, say) went on.
TEST_F(ExecuteCommand, CancelStopsWhatTheCommandStarted) {
    const std::string pidFile = dir / "pid";
    writeFile(pidFile, "");
    std::thread canceller([&] {
        if (eventually([&] { return hasText(pidFile); }, 60)) requestInterrupt(0);
    });
    const std::string command = "sleep 60 & echo $! > " + shellQuote(pidFile) + "; wait";
    error canceled = caught([&] { executeCommand(command.c_str(), false, true); });
    canceller.join();
    EXPECT_EQ(canceled.get_messages(), Messages::getMessage("user_canceled") + "\n");
    EXPECT_TRUE(eventually([&] { return !processExists(readPid(pidFile)); }));
}

TEST_F(ExecuteCommand, CancelEndsACommandThatIgnoresSigterm) {
    const std::string pidFile = dir / "pid";
    writeFile(pidFile, "");
    std::thread canceller([&] {
        if (eventually([&] { return hasText(pidFile); }, 60)) requestInterrupt(2);
    });
    const std::string command =
        "trap '' TERM; echo $$ > " + shellQuote(pidFile) + "; while :; do sleep 1; done";
    error canceled = caught([&] { executeCommand(command.c_str(), false, false); });
    canceller.join();
    EXPECT_EQ(canceled.get_messages(), Messages::getMessage("user_canceled") + "\n");
    EXPECT_FALSE(processExists(readPid(pidFile)));
}

// A package transaction that a cancel meets is neither signalled nor cut off
// from its output: it runs, in a session of its own, to its end, while the
// user is told why the run waits. The command is held in the middle of its
// work by a FIFO that the test opens only once the cancel has been seen.
class PackageTransaction : public ExecuteCommand {
protected:
    void SetUp() override {
        ExecuteCommand::SetUp();
        ASSERT_EQ(::mkfifo(gate.c_str(), 0600), 0);
    }
    // The command: its session, then a wait at the gate, then `rest`.
    std::string held(const std::string& rest) const {
        return "cut -d' ' -f6 /proc/$$/stat > " + shellQuote(session) + "; read go < " +
               shellQuote(gate) + "; echo after the gate; " + rest;
    }
    // Runs `command` as a package transaction while another thread cancels
    // the run once the command waits at the gate, then lets it through when
    // the runner has seen the cancel.
    template <class Run>
    void cancelInTheMiddle(Run run) {
        std::thread user([&] {
            const int fd = ::open(gate.c_str(), O_WRONLY);  // waits for the reader
            requestInterrupt(SIGINT);
            eventually([] { return InterruptState::state() == InterruptState::acknowledged; });
            if (fd >= 0) {
                ::write(fd, "go\n", 3);
                ::close(fd);
            }
        });
        // A runner that raises must still let the user's thread end, so that
        // the failure is reported rather than ending the whole program.
        try {
            run();
        } catch (const error& e) {
            ADD_FAILURE() << "raised: " << e.get_messages();
        }
        user.join();
    }

    const std::string gate = dir / "gate";
    const std::string session = dir / "session";
};

TEST_F(PackageTransaction, CancelWaitsForTheEndAndAWholeEndReturns) {
    int code = -1;
    cancelInTheMiddle([&] {
        code =
            executeCommand(held("echo finished").c_str(), true, true, RunKind::packageTransaction);
    });
    EXPECT_EQ(code, 0);
    EXPECT_NE(mail().find("after the gate\nfinished\n"), std::string::npos) << mail();
    EXPECT_NE(mail().find(Messages::getMessage("wait_package_manager_step")), std::string::npos)
        << mail();
    EXPECT_NE(std::atol(readFile(session).c_str()), ::getsid(0));
    // Seen, not raised: the next command of any kind does not start.
    EXPECT_EQ(InterruptState::state(), InterruptState::acknowledged);
    const std::string marker = dir / "ran";
    const error canceled =
        caught([&] { executeCommand(("touch " + shellQuote(marker)).c_str(), false, true); });
    EXPECT_EQ(canceled.get_messages(), Messages::getMessage("user_canceled") + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(PackageTransaction, CancelWaitsForTheEndAndAFailedEndIsTheCancel) {
    error canceled;
    cancelInTheMiddle([&] {
        canceled = caught([&] {
            executeCommand(held("exit 3").c_str(), true, false, RunKind::packageTransaction);
        });
    });
    EXPECT_EQ(canceled.get_messages(), Messages::getMessage("user_canceled") + "\n");
    EXPECT_NE(mail().find("after the gate\n"), std::string::npos) << mail();
    EXPECT_TRUE(isInterrupted());
}

TEST_F(PackageTransaction, PendingCancelKeepsItFromStarting) {
    const std::string marker = dir / "ran";
    requestInterrupt(0);
    const error canceled = caught([&] {
        executeCommand(("touch " + shellQuote(marker)).c_str(), false, true,
                       RunKind::packageTransaction);
    });
    EXPECT_EQ(fileText().find("Execute command"), std::string::npos) << fileText();
    EXPECT_EQ(canceled.get_messages(), Messages::getMessage("user_canceled") + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(ExecuteCommand, RunsInSeveralThreadsAtOnce) {
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([i, &wrong] {
            const std::string command = "sleep 0.2; exit " + std::to_string(i);
            if (executeCommand(command.c_str(), false, false) != i) ++wrong;
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong, 0);
}

TEST(CommandOutput, LinesTrimmedAndSplitAtTheBufferSize) {
    const std::vector<std::string> lines =
        getCommandOutput("printf '  one \\t\\n\\n two\\n%04100d\\n'", "0");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "one");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "two");
    EXPECT_EQ(lines[3], std::string(4095, '0'));
    EXPECT_EQ(lines[4], "00000");
    EXPECT_EQ(getCommandOutputFirstLine("echo", "'a   b'"), "a   b");
    EXPECT_EQ(getCommandOutputFirstLine("printf '\\nsecond\\n'", ""), "");
}

TEST(CommandOutput, FailuresRaise) {
    const error failed = caught([] { getCommandOutput("false", ""); });
    EXPECT_EQ(failed.get_messages(), "yarrowby: Error in execution of false\n");
    EXPECT_EQ(failed.e_class, 4);
    EXPECT_EQ(failed.e_state, 2);
    EXPECT_EQ(caught([] { getCommandOutputFirstLine("true", "--ignored"); }).get_messages(),
              formatMessage("err_empty_output", "true") + "\n");
}

// Descriptors the installer opened without close-on-exec stay out of commands.
TEST(CommandOutput, OnlyTheStandardStreamsAreInherited) {
    std::vector<int> leaked;
    for (int i = 0; i < 4; ++i) leaked.push_back(::open("/dev/null", O_RDONLY));
    const std::vector<std::string> fds = getCommandOutput("ls /proc/self/fd", "");
    for (int fd : leaked) ::close(fd);
    // 0, 1 and 2, and the directory ls reads.
    EXPECT_EQ(fds, (std::vector<std::string>{"0", "1", "2", "3"}));
}

TEST(CommandName, FirstWordThatIsAProgram) {
    const std::pair<std::string, std::string> cases[] = {
        {"env LANG=C apt-get install", "apt-get"},
        {"A=1 B=2", "A=1 B=2"},
        {"sh -c 'ls -l'", "-c"},
        {"", ""},
        {"   ", "   "},
        {"  rpm  -qa", "rpm"},
        {"env\tLANG=C x", "x"},
        {"env\tapt-get -y", "env\tapt-get"},
    };
    for (const auto& [line, name] : cases) EXPECT_EQ(getCommandName(line), name) << line;
}

TEST(LaunchCommand, ReturnsAtOnceAndTheCommandRunsDetached) {
    TempDir dir;
    const std::string marker = dir / "done";
    yb::test::Gate gate(dir / "gate");
    launchCommand("echo discarded; echo discarded >&2; " + gate.waitCommand() + "; touch " +
                  shellQuote(marker));
    EXPECT_FALSE(std::filesystem::exists(marker));
    if (!std::filesystem::exists(marker)) gate.open();
    EXPECT_TRUE(eventually([&] { return std::filesystem::exists(marker); }));
    launchCommand("yb-no-such-program");
}

}  // namespace
