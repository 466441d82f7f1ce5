// Commands run without a shell: the text the log shows for them, the words
// the program receives (however many, whatever they hold), the environment
// assignments, and what happens when the program cannot run or the words are
// more than the system takes.
#include "sys/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/log_fixture.h"
#include "core/temp_dir.h"
#include "support/caught.h"
#include "sys/exec_cmd.h"
#include "sys/system_cmd.h"

namespace {

using yb::test::caught;
using Words = std::vector<std::string>;

std::string readAll(FILE* stream) {
    std::string text;
    char block[4096];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, stream)) > 0) text.append(block, got);
    return text;
}

// What the command printed on its standard output.
std::string outputOf(const CommandLine& command) {
    SystemCmd run(command, SystemCmd::READ, true);
    const std::string text = readAll(run.outFile);
    run.close();
    return text;
}

class CommandLineTest : public LogFixture {
protected:
    static std::string logText() { return Log::early_buffer.str(); }
};

TEST_F(CommandLineTest, TextQuotesOnlyWhatTheShellWouldRead) {
    struct Case {
        Words environment;
        Words words;
        const char* text;
    } cases[] = {
        {{},
         {"apt-get", "install", "tavik-core=1:10.0.0~rc1+b2-1"},
         "apt-get install 'tavik-core=1:10.0.0~rc1+b2-1'"},
        {{"LANG=C", "X=two words"},
         {"rpm", "-U", "/tmp/a b.rpm", ""},
         "LANG=C X='two words' rpm -U '/tmp/a b.rpm' ''"},
        {{},
         {"a=b", "-o", "APT::Get::List-Cleanup=true", "it's", "$(id)", "x*"},
         "'a=b' -o APT::Get::List-Cleanup=true 'it'\\''s' '$(id)' 'x*'"},
    };
    for (const Case& c : cases) {
        CommandLine command;
        command.environment = c.environment;
        command.append(c.words);
        EXPECT_EQ(command.text(), c.text);
    }
}

// The text, run by a real shell, hands the program the very words the direct
// call hands it.
TEST_F(CommandLineTest, TextRunByAShellGivesTheSameWords) {
    std::string everyByte;
    for (int c = 1; c < 256; ++c) everyByte += static_cast<char>(c);
    CommandLine command{"printf",      "[%s]\\n", "plain",     "",
                        "two words",   "'",       "\"$HOME\"", "`id`;|&<>(){}*?~!#",
                        "line\nbreak", everyByte};
    command.environment = {"HOME=/nowhere"};
    const std::string direct = outputOf(command);
    EXPECT_EQ(outputOf(CommandLine{"/bin/sh", "-c", command.text()}), direct);
    EXPECT_EQ(direct.substr(0, 22), "[plain]\n[]\n[two words]");
}

TEST_F(CommandLineTest, ProgramGetsEachWordWholeAndTheAssignments) {
    TempDir dir;
    CommandLine command{"/bin/sh", "-c", "printf '%s|%s|%s\\n' \"$#\" \"$1\" \"$YB_ONLY_HERE\"",
                        "sh", "a; touch " + dir / "injected"};
    command.environment = {"YB_ONLY_HERE=set for this command", "PATH=/usr/bin:/bin"};
    EXPECT_EQ(outputOf(command), "1|a; touch " + dir / "injected" + "|set for this command\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "injected"));
    EXPECT_EQ(::getenv("YB_ONLY_HERE"), nullptr);
    EXPECT_NE(logText().find("yarrowby: read output of YB_ONLY_HERE='set for this command' "
                             "PATH=/usr/bin:/bin /bin/sh -c "),
              std::string::npos);
}

// A list of package names far beyond what one "sh -c" string may hold (128
// KiB) reaches the program; the log shows the command as it ran.
TEST_F(CommandLineTest, TenThousandPackageNamesReachTheProgram) {
    CommandLine command{"/bin/sh", "-c", "echo $# \"$1\" \"${10000}\"", "sh"};
    for (int i = 1; i <= 10000; ++i)
        command << "yb-generated-package-with-a-long-name-" + std::to_string(i) + "=1.0-1";
    EXPECT_EQ(outputOf(command),
              "10000 yb-generated-package-with-a-long-name-1=1.0-1 "
              "yb-generated-package-with-a-long-name-10000=1.0-1\n");
    EXPECT_EQ(executeCommand(command, false, true), 0);
    EXPECT_NE(logText().find("Execute command " + command.text() + "\n"), std::string::npos);
}

TEST_F(CommandLineTest, ProgramThatCannotRunOrWordsBeyondTheSystemsLimit) {
    const CommandLine missing{"yb-no-such-program", "-q"};
    EXPECT_EQ(executeCommand(missing, false, false), 127);
    EXPECT_EQ(caught([&] { executeCommand(missing, false, true); }).get_messages(),
              formatMessage("err_exec_cmd_not_found", "yb-no-such-program") + "\n");
    EXPECT_NE(logText().find("Cannot run yb-no-such-program ("), std::string::npos);
    {
        SystemCmd run(missing, SystemCmd::READ, true);
        EXPECT_EQ(readAll(run.outFile), "");
        EXPECT_EQ(caught([&] { run.close(); }).get_messages(),
                  "yarrowby: Error in execution of yb-no-such-program\n");
    }

    // More than the kernel takes for one call: an error that says so.
    CommandLine huge{"true"};
    const std::size_t limit = static_cast<std::size_t>(::sysconf(_SC_ARG_MAX));
    for (std::size_t bytes = 0; bytes <= limit; bytes += 4097) huge << std::string(4096, 'x');
    const error e = caught([&] { executeCommand(huge, false, true); });
    EXPECT_NE(e.get_messages().find("The command true with "), std::string::npos);
    EXPECT_NE(e.get_messages().find("is longer than the system allows"), std::string::npos);
}

}  // namespace
