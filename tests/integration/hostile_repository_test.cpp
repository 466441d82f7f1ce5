// The built installer against servers and repositories that misbehave:
// package downloads that never end or are reset, partial downloads left by a
// killed run, a catalogue nested far deeper than any real one, and the proxy
// password, which no process listing may show.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/lock.h"
#include "core/messages.h"
#include "driver/status_server.h"
#include "sample_host.h"
#include "sys/downloader.h"

namespace fs = std::filesystem;
using namespace yb::test;
using Kind = TestServer::Kind;

namespace {

const std::string shellProducts = "shell/products.inf3";
const std::vector<std::string> latestTypicalArgs = {
    "--select-product-id", "tavik", "--select-release-latest", "--installation-type", "typical"};

// The catalogue text of `key` up to its first placeholder.
std::string catalogStem(const char* key) {
    Messages::init();
    const std::string& text = Messages::getMessage(key);
    return text.substr(0, text.find('%'));
}

class HostileRepository : public ::testing::Test {
protected:
    void SetUp() override {
        YB_REQUIRE_SANDBOX();
        ASSERT_TRUE(fs::exists(yarrowbyBinary()));
    }
};

// The real installer fetches the shell-script packages itself, with the size
// and MD5 of the package lists: a package whose answer never ends, or is
// reset, fails the run with the download error and leaves no partial file;
// a partial file that a killed run left is gone after the next run.
TEST_F(HostileRepository, PackageDownloadsThatNeverEndOrBreak) {
    YB_IN_SANDBOX(
        [] {
            for (const char* mode : {"endless", "reset"}) {
                SampleHost host({std::string(mode) + ":.sh"});
                const std::string target = "/tmp/yb-target/";
                const std::string leftover =
                    target + "tavik/debian/10.0.0/old.sh.part-00112233445566aa";
                fs::create_directories(fs::path(leftover).parent_path());
                std::ofstream(leftover) << "from a killed run";
                std::vector<std::string> args = {"--target=" + target};
                args.insert(args.end(), latestTypicalArgs.begin(), latestTypicalArgs.end());
                const ProgramRun run = host.run(args, shellProducts);
                EXPECT_EQ(run.status, 1) << mode << "\n" << said(run);
                EXPECT_NE(said(run).find(catalogStem("err_pkg_dwnld")), std::string::npos)
                    << mode << "\n"
                    << said(run);
                EXPECT_FALSE(fs::exists(leftover)) << mode;
                for (const auto& entry : fs::recursive_directory_iterator(target))
                    EXPECT_FALSE(entry.path().string().ends_with(".sh") ||
                                 Downloader::isLeftoverName(entry.path().filename()))
                        << mode << ": " << entry.path();
                EXPECT_FALSE(fs::exists("/usr/local/tavik/version")) << mode;
                eventually([] { return Lock::test(0) == 0; });
                stopStatusServer();
                fs::remove_all(target);
            }
        },
        sampleHostOptions());
}

// A catalogue, or a build description, whose answer never ends stops at the
// bound of a document: the run fails with the download error, long before the
// disk could fill, and leaves no file behind.
TEST_F(HostileRepository, EndlessCatalogueAndBuildDescription) {
    YB_IN_SANDBOX(
        [] {
            for (const char* file : {"products.inf3", "10.0.0-debian-12-x86_64.inf3"}) {
                SampleHost host({std::string("endless:") + file});
                const std::string target = "/tmp/yb-target/";
                std::vector<std::string> args = {"--target=" + target};
                args.insert(args.end(), latestTypicalArgs.begin(), latestTypicalArgs.end());
                const ProgramRun run = host.run(args, shellProducts);
                EXPECT_EQ(run.status, 1) << file << "\n" << said(run);
                EXPECT_NE(said(run).find(catalogStem("err_pkg_dwnld")), std::string::npos)
                    << file << "\n"
                    << said(run);
                EXPECT_NE(said(run).find("larger than the limit of " +
                                         std::to_string(Downloader::documentLimit) + " bytes"),
                          std::string::npos)
                    << file << "\n"
                    << said(run);
                for (const auto& entry : fs::recursive_directory_iterator(target))
                    EXPECT_FALSE(entry.path().string().ends_with(file) ||
                                 Downloader::isLeftoverName(entry.path().filename()))
                        << file << ": " << entry.path();
                eventually([] { return Lock::test(0) == 0; });
                stopStatusServer();
                fs::remove_all(target);
            }
        },
        sampleHostOptions());
}

// A build description whose component names a package Debian does not
// allow (shell characters in it): the run stops with an error that names the
// package and the component, instead of passing the component over and
// reporting success; APT's configuration is put back.
TEST_F(HostileRepository, PackageNameDebianDoesNotAllow) {
    YB_IN_SANDBOX(
        [] {
            const std::string repo = "/tmp/hostile-repo";
            fs::copy(sampleRepo(), repo, fs::copy_options::recursive);
            const std::string description = repo + "/tavik/debian/10.0.0-debian-12-x86_64.inf3";
            std::string text = readFile(description);
            const std::string web = "<component name=\"web\" description=\"Web hosting\">";
            ASSERT_NE(text.find(web), std::string::npos);
            text.replace(text.find(web), web.size(),
                         web + "<keypackages><keypackage name=\"tavik-web;id\"/></keypackages>");
            writeFile(description, text);
            SampleHost host({}, repo);
            const auto apt = readFile("/etc/apt/sources.list");

            const ProgramRun run = host.run(latestTypicalArgs);
            EXPECT_EQ(run.status, 1) << said(run);
            EXPECT_NE(said(run).find("The component web of product tavik names the package "
                                     "'tavik-web;id'.\nThe package name 'tavik-web;id' is not a "
                                     "Debian package name."),
                      std::string::npos)
                << said(run);
            EXPECT_EQ(SampleHost::installed("tavik"), (std::map<std::string, std::string>{}));
            EXPECT_EQ(readFile("/etc/apt/sources.list"), apt);
            EXPECT_FALSE(fs::exists("/etc/apt/sources.list.yb_back"));
            eventually([] { return Lock::test(0) == 0; });
            stopStatusServer();
        },
        sampleHostOptions());
}

// A product description nested a hundred thousand levels deep (some 700 KB)
// is refused with the catalogue's parse error instead of crashing the
// installer in the XML library's recursion.
TEST_F(HostileRepository, DeeplyNestedCatalogue) {
    YB_IN_SANDBOX(
        [] {
            fs::create_directories("/tmp/deep/tavik");
            writeFile("/tmp/deep/products.inf3",
                      "<vendors><vendor name=\"V\"><products>"
                      "<product id=\"tavik\" name=\"Tavik\" reference=\"tavik/product.inf3\"/>"
                      "</products></vendor></vendors>\n");
            std::string deep = "<?xml version=\"1.0\"?>\n<product id=\"tavik\" name=\"Tavik\">";
            for (int i = 0; i < 100000; ++i) deep += "<a>";
            writeFile("/tmp/deep/tavik/product.inf3", deep);
            const ProgramRun run =
                runYarrowby({"--source=/tmp/deep/products.inf3", "--show-releases"});
            EXPECT_EQ(run.signal, 0) << said(run);
            EXPECT_EQ(run.status, 1) << said(run);
            EXPECT_NE(said(run).find("Syntax error in file /tmp/deep/tavik/product.inf3:\n"
                                     "Error parsing Element."),
                      std::string::npos)
                << said(run);
            EXPECT_NE(readFile("/tmp/yarrowby3.log")
                          .find("nests its elements deeper than 256 levels (row 2, column 799)"),
                      std::string::npos);
        },
        sampleHostOptions());
}

// The installer started in the background with standard input and output on
// /dev/null; its process id.
pid_t startYarrowby(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {yarrowbyBinary()};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::vector<std::string> env = cleanEnvironment();
    std::vector<char*> a, e;
    for (const auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    for (const auto& s : env) e.push_back(const_cast<char*>(s.c_str()));
    e.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_RDWR, 0);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, a[0], &actions, nullptr, a.data(), e.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

std::string commandLineOf(pid_t pid) {
    return readFile("/proc/" + std::to_string(pid) + "/cmdline");
}

// While a run is held by a stalled package download, the argument lists of
// the installer and of its status-server child show the password option
// with stars in place of the password; a restart would still find it in the
// installer's own copy, and the interrupted run ends as usual.
TEST_F(HostileRepository, TheProxyPasswordIsNotInAnyProcessListing) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host({"stall:.sh"});
            const std::string password = "proxy-pw-7Qx";
            TestServer proxy(Kind::Proxy, {.user = "pu", .password = password});
            std::vector<std::string> args = {"--source",         host.source(shellProducts),
                                             "--proxy-host",     "127.0.0.1",
                                             "--proxy-port",     std::to_string(proxy.port()),
                                             "--proxy-user",     "pu",
                                             "--proxy-password", password};
            args.insert(args.end(), latestTypicalArgs.begin(), latestTypicalArgs.end());
            const pid_t installer = startYarrowby(args);
            ASSERT_GT(installer, 0);
            const bool stalled = eventually(
                [&] {
                    for (const auto& line : host.requests())
                        if (line.find(".sh ") != std::string::npos) return true;
                    return false;
                },
                120);
            const pid_t server = Lock::test(1);
            const std::string installerLine = commandLineOf(installer);
            const std::string serverLine = server ? commandLineOf(server) : "";
            ::kill(installer, SIGINT);
            int status = 0;
            ::waitpid(installer, &status, 0);
            stopStatusServer();

            ASSERT_TRUE(stalled) << "the run never reached the package download";
            ASSERT_NE(server, 0) << "no status server";
            for (const std::string& line : {installerLine, serverLine}) {
                EXPECT_EQ(line.find(password), std::string::npos) << line;
                EXPECT_NE(line.find(std::string("--proxy-password") + '\0' +
                                    std::string(password.size(), '*') + '\0'),
                          std::string::npos)
                    << line;
                EXPECT_NE(line.find(std::string("--proxy-user") + '\0' + "pu" + '\0'),
                          std::string::npos);
            }
            EXPECT_TRUE(WIFEXITED(status)) << status;
        },
        sampleHostOptions());
}

}  // namespace
