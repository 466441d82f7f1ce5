// The web backend's self-upgrade end to end: a catalogue that demands a newer
// installer makes the backend fetch it in the background while every command
// is told to wait, then answer "start_self_upgrade" and become the new
// installer with the browser's session; a download that fails is answered to
// every command.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/messages.h"
#include "sys/md5.h"
#include "updates/self_upgrade.h"
#include "web/server/web_client.h"
#include "web_backend_host.h"

using yb::test::Answer;
using yb::test::readFile;
using yb::test::SampleHost;
using yb::test::TestServer;
using yb::test::WebBackend;

namespace {

class WebSelfUpgrade : public ::testing::Test {
protected:
    void SetUp() override { YB_REQUIRE_SANDBOX(); }
};

// A products source whose catalogue demands installer 9.9.9, with that
// installer when `binary` is not empty: a script that answers the version
// question with 9.9.9 and otherwise runs `binary`.
std::string makeSource(const std::string& binary) {
    const std::string dir = "/tmp/upgrade-source";
    std::filesystem::create_directories(dir + "/Vellomark_Installer");
    std::ofstream(dir + "/products.inf3")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vendors><required_yarrowby "
           "version=\"9.9.9\" binary_directory=\"Vellomark_Installer\"/></vendors>\n";
    if (!binary.empty()) {
        const std::string path = dir + "/Vellomark_Installer/" + SelfUpgrade::get_binary_name();
        std::ofstream(path) << "#!/bin/bash\n"
                               "if [ \"$1\" = --print-version-of-this-binary ]; then echo 9.9.9; "
                               "exit 0; fi\n"
                            << binary;
        std::ofstream(path + ".md5sum") << md5FileHex(path) << "  binary\n";
    }
    return dir;
}

// A newer installer that records how it was started.
const char* const recordingInstaller = "echo \"$YB_WEB_UI_SESSION_ID $*\" > /tmp/restarted.txt\n";

}  // namespace

TEST_F(WebSelfUpgrade, NewerInstallerTakesOverWithTheSession) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            TestServer server(TestServer::Kind::Http,
                              TestServer::Options{makeSource(recordingInstaller)});
            WebBackend backend({"--source", server.url() + "products.inf3"});

            // While the download runs every command is told to wait; the
            // language may be chosen meanwhile without effect.
            Answer answer;
            ASSERT_TRUE(yb::test::eventually(
                [&] {
                    EXPECT_EQ(
                        backend.command("set_locale", "", "<locale name=\"de_DE\"/>").status(),
                        "ok");
                    answer = backend.command("get_releases_list", " session_id=\"sessionabc\"");
                    return answer.status() != "prepare_self_upgrade";
                },
                60))
                << answer.text;
            EXPECT_EQ(answer.status(), "start_self_upgrade") << answer.text;
            EXPECT_EQ(backend.wait(), 0) << WebBackend::output();
            const std::string started = readFile("/tmp/restarted.txt");
            EXPECT_EQ(started.rfind("sessionabc ", 0), 0u) << started;
            EXPECT_NE(started.find("--source"), std::string::npos) << started;
        },
        yb::test::sampleHostOptions());
}

TEST_F(WebSelfUpgrade, FailedDownloadIsAnsweredToEveryCommand) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            TestServer server(TestServer::Kind::Http, TestServer::Options{makeSource("")});
            WebBackend backend({"--source", server.url() + "products.inf3"});
            Answer answer;
            ASSERT_TRUE(yb::test::eventually(
                [&] {
                    answer = backend.command("get_current_page");
                    return answer.status() != "prepare_self_upgrade";
                },
                60));
            EXPECT_EQ(answer.status(), "error") << answer.text;
            Messages::init();
            EXPECT_EQ(answer.message().rfind(Messages::getMessage("err_self_upgrade_failed"), 0),
                      0u)
                << answer.text;
            EXPECT_EQ(backend.command("get_releases_list").message(), answer.message());
            EXPECT_EQ(backend.command("exit").message(), answer.message())
                << "nothing else is run while the job exists";
        },
        yb::test::sampleHostOptions());
}

// The installer that takes over is this one again, so that its web server
// meets the browser: the session goes on there, and the token that the
// browser came in with lets nobody in any more.
TEST_F(WebSelfUpgrade, TheTokenOpensTheInterfaceOnceAlsoAcrossTheRestart) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            const std::string token = "tokentokentokentoken";
            // The catalogue of the restarted installer asks for no newer one.
            const std::string itself =
                "printf '<vendors/>\\n' > /tmp/upgrade-source/products.inf3\n"
                "exec -a \"$0\" " +
                yb::test::yarrowbyBinary() + " \"$@\"\n";
            TestServer server(TestServer::Kind::Http, TestServer::Options{makeSource(itself)});
            WebBackend backend({"--source", server.url() + "products.inf3"},
                               {"WEB_SECRET=" + token});
            ASSERT_TRUE(yb::test::eventually([] { return yb::test::canConnect(8447); }, 60))
                << WebBackend::output();
            const std::string cookie =
                yb::test::sessionCookieOf(yb::test::httpGet(8447, "/?secret=" + token));
            ASSERT_FALSE(cookie.empty());
            // While the installer restarts, no web server may be there.
            auto visit = [](const std::string& target, const std::string& cookie) {
                try {
                    return yb::test::httpGet(8447, target, cookie);
                } catch (const std::runtime_error&) {
                    return yb::test::HttpAnswer{};
                }
            };

            // The summary names the session while the newer installer is
            // fetched, until the installer restarts.
            ASSERT_TRUE(yb::test::eventually(
                [&] {
                    visit("/summary.html", cookie);
                    return readFile("/tmp/yarrowby3.log").find("Doing restart of") !=
                           std::string::npos;
                },
                60))
                << readFile("/tmp/yarrowby3.log");
            // The new web server takes the session over: one redirect that
            // sets the same cookie.
            ASSERT_TRUE(yb::test::eventually(
                [&] {
                    const yb::test::HttpAnswer adopted = visit("/", cookie);
                    return adopted.status == 303 && yb::test::sessionCookieOf(adopted) == cookie;
                },
                60))
                << readFile("/tmp/yarrowby3.log");
            EXPECT_EQ(yb::test::httpGet(8447, "/summary.html", cookie).status, 200);

            const yb::test::HttpAnswer again = yb::test::httpGet(8447, "/?secret=" + token);
            EXPECT_EQ(again.status, 200);
            EXPECT_NE(again.body.find("name=\"password\""), std::string::npos) << again.raw;
        },
        yb::test::sampleHostOptions());
}
