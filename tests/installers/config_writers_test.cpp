// The writers of configuration files whose lines carry values from the products
// source: each refuses a value with a line break or another control character
// with its error, before anything is written, and the file stays as it was.
// The APT sources and the FreeBSD make.conf, supfile and pkgtools.conf have
// their own cases beside their configurators' tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "installers/up2date_configurator.h"
#include "installers/yum_configurator.h"
#include "installers/zypper_configurator.h"
#include "installers_test_support.h"
#include "packages/pkg_package.h"
#include "rpm_md_world.h"
#include "support/caught.h"
#include "sys/saved_answers.h"

namespace {

namespace fs = std::filesystem;
using yb::test::caught;
using yb::test::readFile;
using yb::test::writeText;

using Names = std::vector<std::string>;

// The names in `dir`, sorted.
Names filesIn(const fs::path& dir) {
    Names names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class ConfigWritersTest : public yb::test::InstallerLogTest {};

TEST_F(ConfigWritersTest, ValueWithAControlCharacterIsRefusedAndTheFileKept) {
    YB_REQUIRE_SANDBOX();
    yb::test::SandboxOptions options = yb::test::rpmMdSandbox();
    YB_IN_SANDBOX(
        yb::test::reportingErrors([] {
            // Each writer writes with the bad value and hands the error it
            // raised to `check` while its objects still live (the yum
            // configurator removes its file when it goes).
            using Check = std::function<void(const error&)>;
            struct Writer {
                const char* what;
                std::string file;                    // the file that must stay
                std::vector<std::string> untouched;  // files that must stay as well
                std::function<void(const std::string&, const Check&)> write;
            };
            const std::vector<Writer> writers = {
                {"yum repository file",
                 YumConfigurator::repositoryFile,
                 {},
                 [](const std::string& bad, const Check& check) {
                     yb::test::TavikRpmMdBuild tavik("http://updates.example/pro" + bad + "ducts/");
                     YumConfigurator yum("http://updates.example/", &tavik.sources,
                                         &tavik.repository);
                     check(caught([&] { yum.configure(); }));
                 }},
                // Neither the sources nor up2date's settings change: the
                // product directories are checked before the settings script
                // runs.
                {"up2date sources",
                 Up2dateConfigurator::sourcesFile,
                 {Up2dateConfigurator::settingsFile},
                 [](const std::string& bad, const Check& check) {
                     yb::test::TavikRpmMdBuild tavik("http://updates.example/pro" + bad + "ducts/");
                     Up2dateConfigurator up2date("http://updates.example/", &tavik.sources);
                     check(caught([&] { up2date.configure(); }));
                 }},
                // Nothing is registered with zypper, which would write a
                // repository file of its own.
                {"zypper repositories",
                 "/etc/zypp/repos.d/administrators.repo",
                 {},
                 [](const std::string& bad, const Check& check) {
                     yb::test::TavikRpmMdBuild tavik("http://updates.example/pro" + bad + "ducts/",
                                                     "suse-15");
                     ZypperConfigurator zypper("http://updates.example/", &tavik.sources,
                                               &tavik.repository);
                     check(caught([&] { zypper.configure(); }));
                 }},
                {"answers file (product id)",
                 savedAnswersPath(),
                 {},
                 [](const std::string& bad, const Check& check) {
                     check(caught([&] {
                         saveAnswersFile({{"tavik" + bad + "[evil]", {{"port", "8443"}}}});
                     }));
                 }},
                {"answers file (setting id)",
                 savedAnswersPath(),
                 {},
                 [](const std::string& bad, const Check& check) {
                     check(caught([&] {
                         saveAnswersFile({{"tavik", {{"port" + bad + "evil", "8443"}}}});
                     }));
                 }},
                {"port options file",
                 "/tmp/ports-db/apache24/options",
                 {},
                 [](const std::string& bad, const Check& check) {
                     PkgPackage port("apache", "2.4.58");
                     port.portOptionsFile = "/tmp/ports-db/apache24/options";
                     port.packageName = "apache-2.4.58";
                     check(caught([&] {
                         port.writePortOptions({{"IPV6", "on"}, {"SSL" + bad + "WITH_EVIL", "on"}});
                     }));
                 }},
            };
            const std::string old = "the file before the run\n";
            for (const Writer& writer : writers) {
                for (const std::string bad : {"\n", "\r", "\x1b", "\x7f"}) {
                    yb::test::up2dateSystem("up2date default\n");
                    yb::test::RpmMdWorld::zypperSystem();
                    fs::create_directories("/etc/yum.repos.d");
                    fs::create_directories(fs::path(savedAnswersPath()).parent_path());
                    fs::create_directories("/tmp/ports-db/apache24");
                    fs::create_directories(fs::path(writer.file).parent_path());
                    writeText(writer.file, old);
                    std::map<std::string, std::string> before;
                    for (const std::string& path : writer.untouched) before[path] = readFile(path);
                    const Names listing = filesIn(fs::path(writer.file).parent_path());

                    writer.write(bad, [&](const error& e) {
                        EXPECT_NE(e.get_messages().find("line break or another control character"),
                                  std::string::npos)
                            << writer.what << ": " << e.get_messages();
                        EXPECT_EQ(e.e_class, 1) << writer.what;
                        EXPECT_EQ(readFile(writer.file), old) << writer.what;
                        for (const auto& [path, text] : before)
                            EXPECT_EQ(readFile(path), text) << writer.what << ": " << path;
                        // No backup, no new file beside it.
                        EXPECT_EQ(filesIn(fs::path(writer.file).parent_path()), listing)
                            << writer.what;
                    });
                }
            }
        }),
        options);
}

// The files of yum, up2date and zypper that an administrator keeps at 0640
// root:adm end the run as they began, owners, modes and contents, however the
// run ends; the file that the run edits keeps them while it is edited too.
TEST_F(ConfigWritersTest, SystemFilesKeepTheirOwnerModeAndContentHoweverTheRunEnds) {
    YB_REQUIRE_SANDBOX();
    yb::test::SandboxOptions options = yb::test::rpmMdSandbox();
    YB_IN_SANDBOX(
        yb::test::reportingErrors([] {
            using yb::test::Configured;
            using yb::test::ownerAndMode;
            const std::string admOnly = "0:4 0640";
            yb::test::RpmMdWorld world;
            struct Backend {
                const char* what;
                std::vector<std::string> kept;  // the files that end as they began
                std::function<Configured(yb::test::TavikRpmMdBuild&)> configure;
                std::function<void()> during;
            };
            const std::vector<Backend> backends = {
                {"up2date",
                 {Up2dateConfigurator::sourcesFile},
                 [](yb::test::TavikRpmMdBuild& tavik) {
                     auto up2date = std::make_shared<Up2dateConfigurator>("http://updates.example/",
                                                                          &tavik.sources);
                     up2date->configure();
                     return up2date;
                 },
                 [&] {
                     EXPECT_NE(readFile(Up2dateConfigurator::sourcesFile).find("-rpms "),
                               std::string::npos);
                     EXPECT_EQ(ownerAndMode(Up2dateConfigurator::sourcesFile), admOnly);
                     EXPECT_EQ(ownerAndMode(Up2dateConfigurator::sourcesBackup), admOnly);
                 }},
                {"yum",
                 {"/etc/yum.repos.d", "/etc/yum.conf"},
                 [](yb::test::TavikRpmMdBuild& tavik) {
                     auto yum = std::make_shared<YumConfigurator>(
                         "http://updates.example/", &tavik.sources, &tavik.repository);
                     yum->configure();
                     return yum;
                 },
                 [] { EXPECT_TRUE(fs::exists(YumConfigurator::repositoryFile)); }},
                {"zypper",
                 {"/etc/zypp/repos.d"},
                 [](yb::test::TavikRpmMdBuild& tavik) {
                     auto zypper = std::make_shared<ZypperConfigurator>(
                         "http://updates.example/", &tavik.sources, &tavik.repository);
                     zypper->configure();
                     return zypper;
                 },
                 [] { EXPECT_GT(filesIn("/etc/zypp/repos.d").size(), 1u); }},
            };
            yb::test::up2dateSystem("up2date default\n");
            fs::create_directories("/etc/zypp/repos.d");
            for (const char* path : {"/etc/yum.repos.d/administrators.repo", "/etc/yum.conf",
                                     "/etc/zypp/repos.d/administrators.repo"})
                writeText(path, "[admin]\nbaseurl=http://user:password@mirror.example/\n");
            for (const char* path :
                 {Up2dateConfigurator::sourcesFile, "/etc/yum.repos.d/administrators.repo",
                  "/etc/yum.conf", "/etc/zypp/repos.d/administrators.repo"})
                yb::test::restrictToAdm(path);
            for (const Backend& backend : backends) {
                for (const yb::test::RunEnd end : yb::test::allRunEnds) {
                    const auto before = yb::test::fileStates(backend.kept);
                    yb::test::TavikRpmMdBuild tavik(
                        "http://updates.example/products/",
                        backend.what == std::string("zypper") ? "suse-15" : "centos-7");
                    yb::test::runEnding(
                        end, [&] { return backend.configure(tavik); }, backend.during);
                    EXPECT_EQ(yb::test::fileStates(backend.kept), before)
                        << backend.what << ", " << yb::test::nameOf(end);
                    EXPECT_FALSE(fs::exists(Up2dateConfigurator::sourcesBackup))
                        << backend.what << ", " << yb::test::nameOf(end);
                }
            }
        }),
        options);
}

}  // namespace
