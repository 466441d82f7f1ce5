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
// installer (a script that records how it was started) when `withBinary`.
std::string makeSource(bool withBinary) {
    const std::string dir = "/tmp/upgrade-source";
    std::filesystem::create_directories(dir + "/Vellomark_Installer");
    std::ofstream(dir + "/products.inf3")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vendors><required_yarrowby "
           "version=\"9.9.9\" binary_directory=\"Vellomark_Installer\"/></vendors>\n";
    if (withBinary) {
        const std::string binary = dir + "/Vellomark_Installer/" + SelfUpgrade::get_binary_name();
        std::ofstream(binary) << "#!/bin/sh\n"
                                 "if [ \"$1\" = --print-version-of-this-binary ]; then echo 9.9.9; "
                                 "exit 0; fi\n"
                                 "echo \"$YB_WEB_UI_SESSION_ID $*\" > /tmp/restarted.txt\n";
        std::ofstream(binary + ".md5sum") << md5FileHex(binary) << "  binary\n";
    }
    return dir;
}

}  // namespace

TEST_F(WebSelfUpgrade, NewerInstallerTakesOverWithTheSession) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            TestServer server(TestServer::Kind::Http, TestServer::Options{makeSource(true)});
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
            TestServer server(TestServer::Kind::Http, TestServer::Options{makeSource(false)});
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
