// A whole installation of the sample product in a real browser: the installer
// itself in web mode with its web-server child on a sandboxed sample host (the
// sample repository on 127.0.0.1, apt-get and dpkg changing only the sandbox),
// the login checked by PAM, and every page from the summary to the end of the
// installation (tests/web/browser/sample_installation.mjs).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "browser_runner.h"
#include "core/messages_rep.h"
#include "integration/sample_host.h"
#include "pam_fixture.h"
#include "support/sandbox.h"
#include "support/test_server.h"
#include "web/backend_client.h"
#include "web/server/html_escape.h"
#include "web_client.h"

namespace yb::test {
namespace {

std::map<std::string, std::string> filesUnder(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) files[entry.path()] = readFile(entry.path());
    return files;
}

// The files that differ between two snapshots, by name.
std::string changedFiles(const std::map<std::string, std::string>& before,
                         const std::map<std::string, std::string>& after) {
    std::string changed;
    for (const auto& [path, text] : after)
        if (auto old = before.find(path); old == before.end() || old->second != text)
            changed += path + " ";
    for (const auto& [path, text] : before)
        if (!after.count(path)) changed += path + " (gone) ";
    return changed;
}

// The installer's logs, for the message of a failure.
std::string installerLogs() {
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator("/tmp"))
        if (entry.path().filename().string().rfind("yarrowby3", 0) == 0)
            text += "--- " + entry.path().string() + "\n" + readFile(entry.path());
    return text;
}

TEST(BrowserSampleInstallation, FromTheLoginToTheInstalledProduct) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            const auto apt = filesUnder("/etc/apt");
            pamMatrixService("Root-Pass-4");
            {
                WebServerChild installer(yarrowbyBinary(),
                                         {"--web-interface", "--source", host.source()});
                ASSERT_TRUE(canConnect(8447)) << "the web server did not start";
                EXPECT_TRUE(runBrowserScript(
                    "sample_installation.mjs",
                    {{"BASE_URL", "https://127.0.0.1:8447/"}, {"PASSWORD", "Root-Pass-4"}}))
                    << installerLogs();
                // The mode ends as asked, which puts the APT configuration of
                // the summary's new wizard run back.
                const std::string exit = BackendClient().exchange(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>"
                    "<request><command value=\"exit\"/></request>\n");
                EXPECT_NE(exit.find("status=\"ok\""), std::string::npos) << exit;
                int status = -1;
                EXPECT_TRUE(eventually(
                    [&] { return ::waitpid(installer.pid, &status, WNOHANG) == installer.pid; },
                    60));
                installer.ended = true;
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            }
            const auto installed = SampleHost::installed("tavik-");
            EXPECT_EQ(installed.count("tavik-core"), 1u);
            EXPECT_EQ(installed.count("tavik-web"), 1u);
            EXPECT_EQ(installed.count("tavik-dns"), 0u);
            EXPECT_EQ(changedFiles(apt, filesUnder("/etc/apt")), "")
                << "the APT configuration is put back";
        },
        sampleHostOptions());
}

// The same road with the web server killed on every page
// (tests/web/browser/restart_walk.mjs): the installer starts it again and the
// browser goes on in its session.
TEST(BrowserSampleInstallation, EveryPageOutlivesARestartOfTheWebServer) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            pamMatrixService("Root-Pass-4");
            WebServerChild installer(yarrowbyBinary(),
                                     {"--web-interface", "--source", host.source()});
            ASSERT_TRUE(canConnect(8447)) << "the web server did not start";
            EXPECT_TRUE(
                runBrowserScript("restart_walk.mjs", {{"BASE_URL", "https://127.0.0.1:8447/"},
                                                      {"PASSWORD", "Root-Pass-4"},
                                                      {"INSTALLER_LOG", "/tmp/yarrowby3.log"}}))
                << installerLogs();
            const std::string exit = BackendClient().exchange(
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>"
                "<request><command value=\"exit\"/></request>\n");
            EXPECT_NE(exit.find("status=\"ok\""), std::string::npos) << exit;
            EXPECT_TRUE(eventually(
                [&] { return ::waitpid(installer.pid, nullptr, WNOHANG) == installer.pid; }, 60));
            installer.ended = true;
        },
        sampleHostOptions());
}

// The installer started without a locale (LANG=C, as a service may be): the
// login, the summary viewed four times, which fetches each build description
// of the catalogue once, and the product selection page
// (tests/web/browser/sample_pages.mjs).
TEST(BrowserSampleInstallation, SummaryAndSelectionUnderLangC) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            pamMatrixService("Root-Pass-4");
            for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) ::unsetenv(name);
            ::setenv("LANG", "C", 1);
            {
                WebServerChild installer(yarrowbyBinary(),
                                         {"--web-interface", "--source", host.source()});
                ASSERT_TRUE(canConnect(8447)) << "the web server did not start";
                EXPECT_TRUE(runBrowserScript(
                    "sample_pages.mjs",
                    {{"BASE_URL", "https://127.0.0.1:8447/"}, {"PASSWORD", "Root-Pass-4"}}))
                    << installerLogs();
                const std::string exit = BackendClient().exchange(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>"
                    "<request><command value=\"exit\"/></request>\n");
                EXPECT_NE(exit.find("status=\"ok\""), std::string::npos) << exit;
                int status = -1;
                EXPECT_TRUE(eventually(
                    [&] { return ::waitpid(installer.pid, &status, WNOHANG) == installer.pid; },
                    60));
                installer.ended = true;
            }
            std::map<std::string, int> descriptions;
            for (const std::string& request : host.requests())
                if (request.rfind("GET ", 0) == 0 &&
                    request.find("-debian-12-x86_64.inf3 ") != std::string::npos)
                    ++descriptions[request.substr(4, request.find(' ', 4) - 4)];
            EXPECT_FALSE(descriptions.empty());
            for (const auto& [path, count] : descriptions)
                EXPECT_EQ(count, 1) << path << " fetched again on a view of the summary";
        },
        sampleHostOptions());
}

// The texts a refused value shows in each language of the walk, as JSON.
std::string refusalTexts(const std::vector<std::string>& codes) {
    std::string json;
    for (const std::string& code : codes) {
        Messages::messages_rep catalogue(code + ".UTF-8");
        auto text = [&](const char* key) {
            return "\"" + jsonEscape(*catalogue.findMessage(key)) + "\"";
        };
        json += std::string(json.empty() ? "[" : ",") + "{\"code\":\"" + code +
                "\",\"notNumber\":" + text("err_non_digit") +
                ",\"notEmail\":" + text("err_not_email") + "}";
    }
    return json + "]";
}

// Refused preferences came back with defaults and no row marked, refused
// settings with an empty reason: now each keeps what was typed and says why
// under the row, in German, Japanese and English
// (tests/web/browser/refused_values.mjs). The mended preferences are saved
// with the proxy password that stood masked, and the proxy takes no other.
TEST(BrowserSampleInstallation, RefusedValuesComeBackAsTypedWithTheirReasons) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            pamMatrixService("Root-Pass-4");
            TestServer proxy(TestServer::Kind::Proxy,
                             {.user = "proxyuser", .password = "typed-secret"});
            {
                WebServerChild installer(yarrowbyBinary(),
                                         {"--web-interface", "--source", host.source()});
                ASSERT_TRUE(canConnect(8447)) << "the web server did not start";
                EXPECT_TRUE(
                    runBrowserScript("refused_values.mjs",
                                     {{"BASE_URL", "https://127.0.0.1:8447/"},
                                      {"PASSWORD", "Root-Pass-4"},
                                      {"PROXY_PORT", std::to_string(proxy.port())},
                                      {"LANGUAGES", refusalTexts({"de_DE", "ja_JP", "en_US"})}}))
                    << installerLogs();
                const std::string exit = BackendClient().exchange(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>"
                    "<request><command value=\"exit\"/></request>\n");
                EXPECT_NE(exit.find("status=\"ok\""), std::string::npos) << exit;
                int status = -1;
                EXPECT_TRUE(eventually(
                    [&] { return ::waitpid(installer.pid, &status, WNOHANG) == installer.pid; },
                    60));
                installer.ended = true;
            }
            // "proxyuser:typed-secret" in Basic credentials on every request.
            const std::vector<std::string> requests = proxy.requests();
            EXPECT_FALSE(requests.empty());
            for (const std::string& request : requests)
                EXPECT_TRUE(request.ends_with(" Basic cHJveHl1c2VyOnR5cGVkLXNlY3JldA=="))
                    << request;
            EXPECT_EQ(installerLogs().find("typed-secret"), std::string::npos);
        },
        sampleHostOptions());
}

}  // namespace
}  // namespace yb::test
