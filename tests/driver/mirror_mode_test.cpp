// The mirror mode's failures as the built installer reports them, in text and
// in XML, with the exit statuses of the other modes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/messages.h"
#include "driver_test_support.h"
#include "support/sample_repo.h"
#include "support/sandbox.h"
#include "support/test_server.h"

namespace {

using yb::test::ProgramRun;
using yb::test::runYarrowby;
using yb::test::TestServer;

class MirrorModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        YB_REQUIRE_SANDBOX();
        Messages::init();
    }
};

TEST_F(MirrorModeTest, ErrorsInTextAndXml) {
    yb::test::SandboxOptions options;
    options.privateHome = true;
    YB_IN_SANDBOX(
        [] {
            TestServer server(TestServer::Kind::Http, {yb::test::sampleRepo()});
            const std::string remote = server.url() + "products.inf3";
            const std::string local = yb::test::sampleRepo() + "/products.inf3";
            const std::string target = "/tmp/mirror";
            struct Case {
                std::string source;
                std::vector<std::string> choice;
                const char* key;
            };
            const std::vector<Case> cases = {
                {local,
                 {"--select-release-id", "tavik-10.0.0", "--mirror-os", "x.inf3"},
                 "err_mirr_src"},
                {remote,
                 {"--select-release-id", "tavik-10.0.0", "--mirror-os", "x.inf3"},
                 "err_build_notfound"},
                {remote,
                 {"--select-release-id", "tavik-10.0.0", "--mirror-os",
                  "10.0.0-debian-12-x86_64.inf3", "--select-release-id", "tavik-77", "--mirror-os",
                  "y.inf3"},
                 "err_rel_notfound"},
            };
            for (const Case& c : cases) {
                std::vector<std::string> args = {"--source", c.source, "--target", target};
                args.insert(args.end(), c.choice.begin(), c.choice.end());
                const std::string message = Messages::getMessage(c.key);

                ProgramRun run = runYarrowby(args);
                EXPECT_EQ(run.status, 1) << c.key << run.out << run.err;
                EXPECT_NE(run.out.find("ERROR: " + message), std::string::npos) << c.key << run.out;
                EXPECT_NE(
                    (run.out + run.err).find(Messages::getMessage("mirroring_mode_is_deprecated")),
                    std::string::npos)
                    << run.out << run.err;

                args.push_back("--enable-xml-output");
                run = runYarrowby(args);
                EXPECT_EQ(run.status, 0) << c.key;
                EXPECT_NE(run.out.find(R"(<yarrowby status="error")"), std::string::npos)
                    << run.out;
                EXPECT_NE(run.out.find(R"(error_class="user")"), std::string::npos) << run.out;
                EXPECT_TRUE(yb::test::wellFormed(run.out)) << run.out;
            }
            // Nothing copied: the local source was refused before any file was
            // written, and the unknown choices before any build was copied.
            for (const auto& entry : std::filesystem::recursive_directory_iterator(target)) {
                if (entry.is_regular_file()) {
                    EXPECT_EQ(entry.path().extension(), ".inf3") << entry.path();
                }
            }
        },
        options);
}

// The distfiles index of a FreeBSD build that the server does not give: the
// mirror mode ends with its error, in text and in XML.
TEST_F(MirrorModeTest, DistfilesIndexThatCannotBeReadEndsTheMirror) {
    yb::test::SandboxOptions options;
    options.privateHome = true;
    YB_IN_SANDBOX(
        [] {
            // The sample repository with the FreeBSD build's ports archives,
            // which it only names, and without a distfiles index.
            const std::string served = "/tmp/bsd-repo";
            std::filesystem::copy(yb::test::sampleRepo(), served,
                                  std::filesystem::copy_options::recursive);
            const std::string build = served + "/tavik/freebsd/10.0.0";
            std::filesystem::create_directories(build);
            for (const char* archive : {"ports-tavik-10.0.0.tgz", "ports-thirdparty.tgz"})
                std::ofstream(build + "/" + archive) << "ports\n";
            ASSERT_FALSE(std::filesystem::exists(build + "/distfiles/index"));
            TestServer server(TestServer::Kind::Http, {served});
            const std::vector<std::string> args = {
                "--source",    server.url() + "products.inf3", "--target",
                "/tmp/mirror", "--select-release-id",          "tavik-10.0.0",
                "--mirror-os", "10.0.0-freebsd-13-amd64.inf3"};
            const std::string message = Messages::getMessage("err_mirror_distfiles");
            // What an update killed earlier left in its staging directory.
            std::filesystem::create_directories("/tmp/mirror/.yarrowby-staging/tavik");
            std::ofstream("/tmp/mirror/.yarrowby-staging/tavik/left-over.rpm") << "killed\n";

            ProgramRun run = runYarrowby(args);
            EXPECT_EQ(run.status, 1) << run.out << run.err;
            EXPECT_NE(run.out.find("ERROR: " + message), std::string::npos) << run.out;
            // The update fails whole: not even the archives fetched before it,
            // nor the catalogue, stand in the mirror, and nothing is left over,
            // not even what the killed update had staged.
            for (const auto& entry : std::filesystem::recursive_directory_iterator("/tmp/mirror"))
                EXPECT_FALSE(entry.is_regular_file()) << entry.path();

            std::vector<std::string> xml = args;
            xml.push_back("--enable-xml-output");
            run = runYarrowby(xml);
            EXPECT_EQ(run.status, 0) << run.out << run.err;
            EXPECT_NE(run.out.find(R"(<yarrowby status="error")"), std::string::npos) << run.out;
            EXPECT_NE(run.out.find(R"(error_class="repository")"), std::string::npos) << run.out;
            EXPECT_NE(run.out.find(message), std::string::npos) << run.out;
            EXPECT_TRUE(yb::test::wellFormed(run.out)) << run.out;
        },
        options);
}

}  // namespace
