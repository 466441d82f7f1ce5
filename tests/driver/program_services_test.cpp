// The small start-up services of the program: the proxy handed to the
// downloads and the package tools, the masking of passwords in the banner, and
// the web interface's access token.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "driver/front_ends.h"
#include "driver/program.h"
#include "driver/reporter.h"
#include "driver/web_secret.h"
#include "driver_test_support.h"
#include "solver/pkg_manager.h"
#include "support/sandbox.h"
#include "sys/downloader.h"

namespace {

// The three variables that the proxy setup may export; the tests save, compare and restore exactly
// these.
const char* const proxyVariables[] = {"FTP_PROXY", "HTTP_PROXY", "HTTP_PROXY_AUTH"};

using Environment = std::map<std::string, std::optional<std::string>>;

// Snapshot of the proxy variables, with nullopt for an unset one, so that "unset" and "set to an
// empty string" compare as different.
Environment proxyEnvironment() {
    Environment env;
    for (const char* name : proxyVariables) {
        const char* value = std::getenv(name);
        env[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    return env;
}

// Applies a snapshot: a value overwrites, nullopt unsets, and a name missing from the map is left
// untouched, which the partial map near the end of the replacement test relies on.
void setProxyEnvironment(const Environment& env) {
    for (const auto& [name, value] : env) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
}

// setupProxyEnvironment changes both the process environment and the static Downloader::proxy, so
// both are put back after each test.
class ProxyEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override { saved = proxyEnvironment(); }
    void TearDown() override {
        setProxyEnvironment(saved);
        Downloader::proxy = {};
    }
    Environment saved;
};

// Rules shown by the cases: a variable that was set before the call is kept; an empty host exports
// nothing even with a user; HTTP_PROXY_AUTH is exported only with a user; and a password holding
// ':' is passed through as "u:p:w".
TEST_F(ProxyEnvironmentTest, ExportsOnlyWhatIsNotSetYet) {
    const auto none = std::nullopt;
    struct Case {
        const char* name;
        Downloader::Proxy proxy;
        Environment before;
        Environment after;
    };
    // Every case sets all three variables itself, so the outcome of one case cannot leak into the
    // next through the environment.
    const Case cases[] = {
        {"no proxy",
         {"", 3128, "u", "p"},
         {{"FTP_PROXY", none}, {"HTTP_PROXY", none}, {"HTTP_PROXY_AUTH", none}},
         {{"FTP_PROXY", none}, {"HTTP_PROXY", none}, {"HTTP_PROXY_AUTH", none}}},
        {"host only",
         {"proxy.lan", 3128, "", ""},
         {{"FTP_PROXY", none}, {"HTTP_PROXY", none}, {"HTTP_PROXY_AUTH", none}},
         {{"FTP_PROXY", "proxy.lan:3128"},
          {"HTTP_PROXY", "proxy.lan:3128"},
          {"HTTP_PROXY_AUTH", none}}},
        {"ftp proxy already set",
         {"proxy.lan", 8080, "u", "p:w"},
         {{"FTP_PROXY", "other:21"}, {"HTTP_PROXY", none}, {"HTTP_PROXY_AUTH", none}},
         {{"FTP_PROXY", "other:21"},
          {"HTTP_PROXY", "proxy.lan:8080"},
          {"HTTP_PROXY_AUTH", "u:p:w"}}},
        {"both already set",
         {"proxy.lan", 8080, "u", "p"},
         {{"FTP_PROXY", "a:1"}, {"HTTP_PROXY", "b:2"}, {"HTTP_PROXY_AUTH", none}},
         {{"FTP_PROXY", "a:1"}, {"HTTP_PROXY", "b:2"}, {"HTTP_PROXY_AUTH", none}}},
        {"credentials already set",
         {"proxy.lan", 8080, "u", "p"},
         {{"FTP_PROXY", none}, {"HTTP_PROXY", none}, {"HTTP_PROXY_AUTH", "x:y"}},
         {{"FTP_PROXY", "proxy.lan:8080"},
          {"HTTP_PROXY", "proxy.lan:8080"},
          {"HTTP_PROXY_AUTH", "x:y"}}},
    };
    // Downloader::proxy is cleared per case so that the previous case's proxy cannot satisfy this
    // case's checks.
    for (const Case& c : cases) {
        Downloader::proxy = {};
        setProxyEnvironment(c.before);
        setupProxyEnvironment(c.proxy);
        EXPECT_EQ(proxyEnvironment(), c.after) << c.name;
        // With no host, Downloader::proxy keeps an empty host even though a port, user and
        // password were given.
        if (c.proxy.host.empty()) {
            EXPECT_EQ(Downloader::proxy.host, "") << c.name;
            continue;
        }
        EXPECT_EQ(Downloader::proxy.host, c.proxy.host) << c.name;
        EXPECT_EQ(Downloader::proxy.port, c.proxy.port) << c.name;
        EXPECT_EQ(Downloader::proxy.user, c.proxy.user) << c.name;
        // The expected password is empty whenever the user is empty.
        EXPECT_EQ(Downloader::proxy.password, c.proxy.user.empty() ? "" : c.proxy.password)
            << c.name;
    }
}

// The wizard and the web pages call it again whenever the proxy changes: what
// this process exported follows, and no proxy takes it back, else the
// downloads and the package tools would keep going through the old proxy.
TEST_F(ProxyEnvironmentTest, ALaterProxyReplacesOursAndNoProxyTakesItBackElseTheOldOneStaysInUse) {
    const auto none = std::nullopt;
    struct Step {
        const char* name;
        Downloader::Proxy proxy;
        Environment after;
    };
    // The steps run in order on the same process environment, each starting from the state the
    // previous one left. Step two drops the HTTP_PROXY_AUTH that step one exported, and step three
    // removes all three.
    const Step steps[] = {
        {"first proxy",
         {"a.lan", 3128, "u", "p"},
         {{"FTP_PROXY", "a.lan:3128"}, {"HTTP_PROXY", "a.lan:3128"}, {"HTTP_PROXY_AUTH", "u:p"}}},
        {"another proxy without user",
         {"b.lan", 8080, "", ""},
         {{"FTP_PROXY", "b.lan:8080"}, {"HTTP_PROXY", "b.lan:8080"}, {"HTTP_PROXY_AUTH", none}}},
        {"no proxy",
         {"", 8080, "", ""},
         {{"FTP_PROXY", none}, {"HTTP_PROXY", none}, {"HTTP_PROXY_AUTH", none}}},
    };
    // Starts from all three variables unset and an empty proxy, so that every export seen
    // afterwards was made by this test.
    setProxyEnvironment({{"FTP_PROXY", none}, {"HTTP_PROXY", none}, {"HTTP_PROXY_AUTH", none}});
    Downloader::proxy = {};
    for (const Step& step : steps) {
        setupProxyEnvironment(step.proxy);
        EXPECT_EQ(proxyEnvironment(), step.after) << step.name;
        EXPECT_EQ(Downloader::proxy.host, step.proxy.host) << step.name;
        EXPECT_EQ(Downloader::proxy.user, step.proxy.user) << step.name;
        EXPECT_EQ(Downloader::proxy.password, step.proxy.password) << step.name;
    }
    // What the administrator exported stays through every change.
    setProxyEnvironment({{"FTP_PROXY", "admin.lan:21"}, {"HTTP_PROXY", none}});
    // FTP_PROXY was set before these calls, so a.lan does not overwrite it and the empty host does
    // not remove it. HTTP_PROXY was exported by the first of these calls and is removed again by
    // the second.
    setupProxyEnvironment({"a.lan", 3128, "", ""});
    setupProxyEnvironment({"", 3128, "", ""});
    EXPECT_EQ(proxyEnvironment(),
              (Environment{
                  {"FTP_PROXY", "admin.lan:21"}, {"HTTP_PROXY", none}, {"HTTP_PROXY_AUTH", none}}));
}

// Shown cases: a value after '=' or in the next argument is masked, and so are abbreviated names
// such as --proxy-pa. --proxy-port is not masked. An argument that already carried its value with
// '=' does not mask the next one. --set-option masks db_password and AdminPass but not email, and
// a --set-option value without '=' is shown as it is.
TEST(BannerArguments, PasswordValuesAreMasked) {
    struct Case {
        std::string previous;
        std::string argument;
        std::string shown;
    };
    const Case cases[] = {
        {"", "--proxy-password=hunter2", "--proxy-password=********"},
        {"", "--proxy-pa=hunter2", "--proxy-pa=********"},
        {"--proxy-password", "hunter2", "********"},
        {"--proxy-pass", "hunter2", "********"},
        {"", "--proxy-port=3128", "--proxy-port=3128"},
        {"--proxy-port", "3128", "3128"},
        {"--proxy-password=x", "--debug", "--debug"},
        {"", "--set-option=db_password=pw", "--set-option=db_password=********"},
        {"--set-option", "AdminPass=pw", "AdminPass=********"},
        {"", "--set-option=email=a@b", "--set-option=email=a@b"},
        {"--set-option", "email", "email"},
        {"", "--source=http://mirror/", "--source=http://mirror/"},
        {"", "-v", "-v"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(maskedArgument(c.previous, c.argument), c.shown) << c.argument;
}

// Every token is 20 lower-case letters, exported as WEB_SECRET, and new each
// time; over a thousand letters every one of the 26 turns up.
TEST(WebSecret, TwentyLowerCaseLettersExportedAndNewEachTime) {
    // WEB_SECRET is saved and restored at the end, because every call to generateWebSecret
    // overwrites it.
    const char* before = std::getenv(webSecretVariable);
    const std::optional<std::string> saved =
        before ? std::optional<std::string>(before) : std::nullopt;
    std::set<std::string> tokens;
    std::set<char> letters;
    // 50 tokens of 20 letters give the thousand letters of the comment above, and the set catches
    // any token that comes twice.
    for (int i = 0; i < 50; ++i) {
        const std::string token = generateWebSecret();
        ASSERT_EQ(token.size(), 20u) << token;
        for (const char c : token) {
            ASSERT_TRUE(c >= 'a' && c <= 'z') << token;
            letters.insert(c);
        }
        // After each call the environment holds the token just made, not an earlier one.
        const char* exported = std::getenv(webSecretVariable);
        ASSERT_NE(exported, nullptr);
        EXPECT_EQ(exported, token);
        tokens.insert(token);
    }
    EXPECT_EQ(tokens.size(), 50u) << "a token came twice";
    EXPECT_EQ(letters.size(), 26u);
    if (saved)
        ::setenv(webSecretVariable, saved->c_str(), 1);
    else
        ::unsetenv(webSecretVariable);
}

// The program run in a child of this process with front ends that throw
// `thrown`; what it wrote on standard output and its exit status.
template <class Thrown>
yb::test::ProgramRun runThrowing(bool xmlOutput) {
    // status keeps its default when pipe() fails or the child does not exit normally.
    yb::test::ProgramRun run;
    int out[2];
    if (::pipe(out) != 0) return run;
    const pid_t pid = ::fork();
    // In the child, standard output goes into the pipe, and all four front ends throw Thrown. What
    // reaches the pipe and the exit status therefore come from however runProgram handles that
    // exception.
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        // Static mutable arrays because argv needs char*, which string literals are not.
        static char name[] = "yarrowby";
        static char command[] = "--show-components";
        static char* argv[] = {name, command, nullptr};
        Reporter::xml_output = xmlOutput;
        const auto fail = [] { throw Thrown(); };
        driver::runProgram(2, argv, {fail, fail, fail, fail});
    }
    ::close(out[1]);
    // The parent closed its write end first; otherwise read() would never see end-of-file and this
    // loop would block.
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) run.out.append(buffer, n);
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

// A PkgManager::unhappy that escapes runProgram gives exit status 1 and the ERROR line in text. In
// XML it gives status 0 and an error_message whose quotes are escaped as &apos;.
TEST(ProgramHandlers, TheSolversRestartSignalThatEscapesIsReportedAsUnexpected) {
    YB_REQUIRE_SANDBOX();
    yb::test::SandboxOptions sandbox;
    sandbox.privateHome = true;
    // A private home and a tmpfs /var/cache keep the child away from the host's caches.
    sandbox.tmpfsDirs = {"/var/cache"};
    YB_IN_SANDBOX(
        [] {
            yb::test::ProgramRun run = runThrowing<PkgManager::unhappy>(false);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out, "\nERROR: Unexpected 'unhappy' exception caught\n");
            run = runThrowing<PkgManager::unhappy>(true);
            EXPECT_EQ(run.status, 0);
            EXPECT_NE(run.out.find("<yarrowby status=\"error\" error_message=\"Unexpected "
                                   "&apos;unhappy&apos; exception caught\" />"),
                      std::string::npos)
                << run.out;
        },
        sandbox);
}

}  // namespace
