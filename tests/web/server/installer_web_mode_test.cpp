// The installer itself in web mode, in a private network namespace: it starts
// its web-server child on port 8447, shows the address, and a real browser
// logs in through PAM and by the one-time token and reaches the wizard's page.
// And what the whole program must hold against: pages of another origin, a
// token that commands could read, log lines forged through a visitor's value,
// and a web-server child that dies.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "browser_runner.h"
#include "pam_fixture.h"
#include "support/sandbox.h"
#include "sys/certificate.h"
#include "web/backend_client.h"
#include "web_client.h"

namespace yb::test {
namespace {

const char* const token = "tokentokentokentoken";

std::string installer() { return std::string(YB_BINARY_DIR) + "/src/program/yarrowby"; }

// The processes that `parent` started and has not reaped, by pid.
std::vector<pid_t> childrenOf(pid_t parent) {
    std::vector<pid_t> children;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(parent) + "/task")) {
        std::ifstream list(task.path() / "children");
        pid_t pid = 0;
        while (list >> pid) children.push_back(pid);
    }
    return children;
}

// The web-server child: the one child of the installer that serves the port.
pid_t webServerOf(pid_t installer) {
    for (const pid_t child : childrenOf(installer)) {
        std::ifstream status("/proc/" + std::to_string(child) + "/status");
        std::string line;
        bool zombie = false;
        while (std::getline(status, line))
            if (line.rfind("State:", 0) == 0) zombie = line.find('Z') != std::string::npos;
        if (!zombie) return child;
    }
    return 0;
}

TEST(InstallerWebMode, ABrowserLogsInAndReachesTheCurrentPage) {
    YB_REQUIRE_SANDBOX();
    SandboxOptions options;
    options.tmpfsDirs = {"/etc/pam.d"};
    options.privateHome = true;
    YB_IN_SANDBOX(
        [] {
            auto environment = pamEnvironment("right password");
            environment["WEB_SECRET"] = token;
            WebServerChild web(installer(), {"--web-interface", "--source", "http://127.0.0.1:9/"},
                               environment);
            ASSERT_TRUE(canConnect(8447)) << "the web server did not start";
            EXPECT_TRUE(runBrowserScript("login.mjs", {{"BASE_URL", "https://127.0.0.1:8447/"},
                                                       {"PASSWORD", "right password"},
                                                       {"TOKEN", token},
                                                       {"CURRENT_PAGE", "/summary.html"}}));
        },
        options);
}

TEST(InstallerWebMode, FormsAndLinksOfAnotherOriginAreRefusedInTheBrowser) {
    YB_REQUIRE_SANDBOX();
    SandboxOptions options;
    options.tmpfsDirs = {"/etc/pam.d"};
    options.privateHome = true;
    YB_IN_SANDBOX(
        [] {
            generateSelfSignedCertificate("/tmp/attacker.pem");
            WebServerChild web(installer(), {"--web-interface", "--source", "http://127.0.0.1:9/"},
                               pamEnvironment("right password"));
            ASSERT_TRUE(canConnect(8447)) << "the web server did not start";
            EXPECT_TRUE(
                runBrowserScript("cross_site.mjs", {{"BASE_URL", "https://127.0.0.1:8447/"},
                                                    {"PASSWORD", "right password"},
                                                    {"ATTACKER_CERT", "/tmp/attacker.pem"}}));
        },
        options);
}

// Every command the installer and its web server run records its environment
// through a stand-in uname; a visitor's line breaks reach the log escaped.
TEST(InstallerWebMode, NoCommandSeesTheTokenAndNoVisitorWritesALogLine) {
    YB_REQUIRE_SANDBOX();
    SandboxOptions options;
    options.privateHome = true;
    YB_IN_SANDBOX(
        [] {
            std::filesystem::create_directories("/tmp/bin");
            writeFile("/tmp/bin/uname",
                      "#!/bin/sh\nenv >> /tmp/commands.env\nexec /bin/uname \"$@\"\n");
            std::filesystem::permissions("/tmp/bin/uname", std::filesystem::perms::owner_all);
            WebServerChild web(
                installer(),
                {"--web-interface", "--without-ssl", "--source", "http://127.0.0.1:9/"},
                {{"WEB_SECRET", token}, {"PATH", "/tmp/bin:" + std::string(::getenv("PATH"))}});
            ASSERT_TRUE(canConnect(8447)) << "the web server did not start";
            const std::string cookie =
                sessionCookieOf(httpGet(8447, std::string("/?secret=") + token));
            EXPECT_EQ(httpGet(8447, "/summary.html", cookie).status, 200);
            // A language with a line of the visitor's own, through the login
            // form, the query and the backend's own command.
            httpPost(8447, "/", "login_locale=de_DE%0AERROR%3A+forged&login=nobody&password=");
            httpGet(8447, "/summary.html?locale=de_DE%0AERROR%3A+forged", cookie);
            BackendClient().exchange(
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?><request><command "
                "value=\"set_locale\"/><locale name=\"de_DE&#10;ERROR: forged\"/></request>\n");
            BackendClient().exchange(
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?><request><command "
                "value=\"exit\"/></request>\n");
            EXPECT_TRUE(
                eventually([&] { return ::waitpid(web.pid, nullptr, WNOHANG) == web.pid; }));
            web.ended = true;

            const std::string commands = readFile("/tmp/commands.env");
            EXPECT_NE(commands.find("PATH="), std::string::npos) << "the stand-in ran";
            EXPECT_EQ(commands.find("WEB_SECRET"), std::string::npos);
            EXPECT_EQ(commands.find(token), std::string::npos);
            const std::string log = readFile("/tmp/yarrowby3.log");
            EXPECT_EQ(log.find("\nERROR: forged"), std::string::npos) << log;
            EXPECT_NE(log.find("de_DE\\nERROR: forged"), std::string::npos) << log;
        },
        options);
}

TEST(InstallerWebMode, ADeadWebServerIsStartedAgainAndTheSessionSurvives) {
    YB_REQUIRE_SANDBOX();
    SandboxOptions options;
    options.privateHome = true;
    YB_IN_SANDBOX(
        [] {
            WebServerChild web(
                installer(),
                {"--web-interface", "--without-ssl", "--source", "http://127.0.0.1:9/"},
                {{"WEB_SECRET", token}});
            ASSERT_TRUE(canConnect(8447)) << "the web server did not start";
            const std::string cookie =
                sessionCookieOf(httpGet(8447, std::string("/?secret=") + token));
            // The summary hands the session's id to the installer.
            EXPECT_EQ(httpGet(8447, "/summary.html", cookie).status, 200);

            const pid_t first = webServerOf(web.pid);
            ASSERT_GT(first, 0);
            ASSERT_EQ(::kill(first, SIGKILL), 0);
            pid_t second = 0;
            EXPECT_TRUE(eventually([&] {
                second = webServerOf(web.pid);
                return second != 0 && second != first && canConnect(8447);
            }));
            EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(first)))
                << "the dead one is reaped, no zombie is left";

            // The browser's session is taken over, as after a restart of the
            // installer: one redirect that sets the same cookie, then the page.
            const HttpAnswer adopted = httpGet(8447, "/", cookie);
            EXPECT_EQ(adopted.status, 303);
            EXPECT_EQ(sessionCookieOf(adopted), cookie);
            EXPECT_EQ(httpGet(8447, "/", cookie).status, 303);
            EXPECT_EQ(httpGet(8447, "/summary.html", cookie).status, 200);
            EXPECT_EQ(httpGet(8447, "/summary.html", cookie).body.find("name=\"password\""),
                      std::string::npos);
            const std::string log = readFile("/tmp/yarrowby3.log");
            EXPECT_NE(log.find("Warning: the web server (PID " + std::to_string(first) +
                               ") was killed by signal 9; it is started again on port 8447."),
                      std::string::npos)
                << log;
        },
        options);
}

}  // namespace
}  // namespace yb::test
