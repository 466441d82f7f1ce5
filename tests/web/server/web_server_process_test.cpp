#include "web/web_server_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "core/fork_guard.h"
#include "core/log.h"
#include "driver/driver_test_support.h"
#include "driver/web_secret.h"
#include "support/caught.h"
#include "support/sandbox.h"
#include "sys/front_end_switches.h"
#include "sys/options.h"

namespace yb::test {
namespace {

// A host name of localhost or localhost.localdomain gives way to the interface address when there
// is one, any other name is kept, and a certificate turns http into https; the port is 8447 in
// each case.
TEST(WebServerProcess, AddressOfTheInterface) {
    struct Case {
        std::string hostName, address, certificate, url;
    } cases[] = {
        {"localhost.localdomain", "10.1.2.3", "", "http://10.1.2.3:8447/"},
        {"localhost", "10.1.2.3", "/root/cert.pem", "https://10.1.2.3:8447/"},
        {"localhost", "", "", "http://localhost:8447/"},
        {"panel.example.com", "10.1.2.3", "", "http://panel.example.com:8447/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(webInterfaceUrl(c.certificate, webInterfaceHost(c.hostName, c.address)), c.url);
}

// pause returns only after a caught signal, so the loop keeps this child alive until the wrapper
// stops it or a test kills it.
int serveUntilEnded(int, const std::string&, volatile bool*) {
    for (;;) ::pause();
}

// Returning right after the fork is what AChildThatEndsAtOnceIsAFailedStart expects to be reported
// as a start that failed.
int endAtOnce(int, const std::string&, volatile bool*) { return 1; }

// Serves until ended, after writing what WEB_SECRET and YB_WEB_UI_SESSION_ID
// held to /tmp/handed.<pid>.
int recordHandedOver(int, const std::string&, volatile bool*) {
    // Joined with one blank, e.g. "qwertyuiopasdfghjklz aaaaaaaaaaaaaaaaaaaaaaaa", with "(none)"
    // in place of a variable that is unset.
    std::string handed;
    for (const char* name : {"WEB_SECRET", "YB_WEB_UI_SESSION_ID"}) {
        const char* value = ::getenv(name);
        handed += std::string(handed.empty() ? "" : " ") + (value ? value : "(none)");
    }
    // The file is named by the child's own pid, so handedTo(pid) in the parent reads what that
    // very child got; /tmp is the sandbox's.
    writeFile("/tmp/handed." + std::to_string(::getpid()), handed);
    for (;;) ::pause();
}

std::string handedTo(pid_t child) { return readFile("/tmp/handed." + std::to_string(child)); }

// Runs the body in a sandbox with a private home, with the program's arguments set to the single
// word yarrowby and DISPLAY unset; argv is static because Options keeps only the pointer.
void withOptions(const std::function<void()>& body) {
    SandboxOptions options;
    options.privateHome = true;
    YB_IN_SANDBOX(
        [&] {
            static char program[] = "yarrowby";
            static char* argv[] = {program, nullptr};
            Options::programArgc = 1;
            Options::programArgv = argv;
            ::unsetenv("DISPLAY");
            body();
        },
        options);
}

// The block scope makes the destructor stop the child before the captured stderr is read.
TEST(WebServerProcess, StartsShowsTheAddressAndStopsTheChild) {
    YB_REQUIRE_SANDBOX();
    withOptions([] {
        ::testing::internal::CaptureStderr();
        pid_t child = 0;
        {
            WebServerProcess process(serveUntilEnded);
            child = process.pid();
            EXPECT_GT(child, 0);
            EXPECT_EQ(::kill(child, 0), 0);
            EXPECT_EQ(Log::stderr_level, -1);
        }
        const std::string shown = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(shown.find("Please visit http://"), std::string::npos) << shown;
        EXPECT_NE(shown.find(":8447/ in your browser."), std::string::npos) << shown;
        // kill with signal 0 still succeeds on a zombie, so failing here shows the child was both
        // stopped and reaped.
        EXPECT_NE(::kill(child, 0), 0);  // stopped and reaped
    });
}

TEST(WebServerProcess, XmlOutputWritesThePlainOkReport) {
    YB_REQUIRE_SANDBOX();
    withOptions([] {
        // With the XML report on, the plain ok report goes to stdout and the "Please visit" line
        // is not written to stderr.
        reportXmlOutput = true;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        { WebServerProcess process(serveUntilEnded); }
        const std::string out = ::testing::internal::GetCapturedStdout();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(out.find("<yarrowby status=\"ok\" />"), std::string::npos) << out;
        EXPECT_EQ(err.find("Please visit"), std::string::npos) << err;
    });
}

TEST(WebServerProcess, TheChildEndsWithTheInstaller) {
    YB_REQUIRE_SANDBOX();
    withOptions([] {
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t installer = ::fork();
        if (installer == 0) {
            ::testing::internal::CaptureStderr();
            // Leaves without its destructors, as a killed installer does.
            auto* process = new WebServerProcess(serveUntilEnded);
            const pid_t child = process->pid();
            [[maybe_unused]] const ssize_t n = ::write(report[1], &child, sizeof child);
            ::_exit(0);
        }
        pid_t child = 0;
        ASSERT_EQ(::read(report[0], &child, sizeof child), static_cast<ssize_t>(sizeof child));
        ::waitpid(installer, nullptr, 0);
        const bool ended = eventually([&] { return ::kill(child, 0) != 0; }, 60);
        EXPECT_TRUE(ended) << "the web server outlived the installer";
        if (!ended) ::kill(child, SIGKILL);
    });
}

// Each child gets the session id the installer keeps now, and the token
// until a child has used it; the installer's own environment holds neither.
TEST(WebServerProcess, ADeadChildIsReapedAtOnceAndStartedAgainWithTheSessionAndAnUnusedToken) {
    YB_REQUIRE_SANDBOX();
    withOptions([] {
        ::testing::internal::CaptureStderr();
        // The notes are shared by the whole process, so the flag is reset for the first child to
        // be given the token.
        webServerNotes().tokenSpent = false;
        ::setenv("WEB_SECRET", "qwertyuiopasdfghjklz", 1);
        ::setenv("YB_WEB_UI_SESSION_ID", "aaaaaaaaaaaaaaaaaaaaaaaa", 1);
        {
            WebServerProcess process(recordHandedOver);
            EXPECT_EQ(::getenv("WEB_SECRET"), nullptr) << "no command of the installer sees it";
            EXPECT_EQ(::getenv("YB_WEB_UI_SESSION_ID"), nullptr);
            EXPECT_EQ(heldWebSecret(), "qwertyuiopasdfghjklz");
            const pid_t first = process.pid();
            EXPECT_TRUE(eventually([&] {
                return handedTo(first) == "qwertyuiopasdfghjklz aaaaaaaaaaaaaaaaaaaaaaaa";
            }));

            // Kills the child that serves and returns the one started in its place.
            auto restarted = [&process](pid_t dead) {
                EXPECT_EQ(::kill(dead, SIGKILL), 0);
                {
                    // As the installer's loop does while it waits for a request:
                    // a new child is forked only while no other thread is busy.
                    const ParkedThread waiting;
                    EXPECT_TRUE(eventually([&] { return process.pid() != dead; }, 10));
                }
                EXPECT_NE(::kill(dead, 0), 0) << "the dead child is reaped, not left a zombie";
                return process.pid();
            };
            // Emptied so the warning searched for below can only come from this restart.
            Log::early_buffer.str("");
            // Changing the id the installer keeps means the second child must report the b id, not
            // the a id it started with.
            keepSessionId("bbbbbbbbbbbbbbbbbbbbbbbb");
            const pid_t second = restarted(first);
            EXPECT_NE(Log::early_buffer.str().find(
                          "Warning: the web server (PID " + std::to_string(first) +
                          ") was killed by signal 9; it is started again on port 8447."),
                      std::string::npos)
                << Log::early_buffer.str();
            EXPECT_TRUE(eventually([&] {
                return handedTo(second) == "qwertyuiopasdfghjklz bbbbbbbbbbbbbbbbbbbbbbbb";
            })) << handedTo(second);

            // A child used the token: no later child gets it.
            webServerNotes().tokenSpent = true;
            const pid_t third = restarted(second);
            EXPECT_TRUE(eventually([&] {
                return handedTo(third) == "(none) bbbbbbbbbbbbbbbbbbbbbbbb";
            })) << handedTo(third);
        }
        ::testing::internal::GetCapturedStderr();
    });
}

TEST(WebServerProcess, AChildThatEndsAtOnceIsAFailedStart) {
    YB_REQUIRE_SANDBOX();
    withOptions([] {
        // The constructor throws, and caught returns the error; its message and class 4 are what
        // the installer reports.
        const error failure = caught([] { WebServerProcess process(endAtOnce); });
        EXPECT_EQ(failure.get_messages(), "Can't start build-in web-server\n");
        EXPECT_EQ(failure.e_class, 4);
    });
}

}  // namespace
}  // namespace yb::test
