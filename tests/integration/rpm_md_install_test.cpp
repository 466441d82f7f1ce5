// Batch installations end to end on RPM-based servers whose own package
// manager installs the products: the built installer against the sample
// repository's rpmmd catalogue served on 127.0.0.1, with the machine's dnf
// behind the tests' yum command (see installers/rpm_md_world.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/lock.h"
#include "core/messages.h"
#include "driver/driver_test_support.h"
#include "driver/status_server.h"
#include "installers/rpm_md_world.h"

namespace {

using yb::test::ProgramRun;
using yb::test::readText;
using Args = std::vector<std::string>;

std::string said(const ProgramRun& run) { return run.out + run.err; }

// The status server that every run leaves behind for its clients.
void stopLeftovers() {
    yb::test::eventually([] { return Lock::test(0) == 0; });
    stopStatusServer();
}

Args typicalOn(const yb::test::RpmMdWorld& world, const std::string& vendor,
               const std::string& version) {
    return {"--source",
            world.productsSource(),
            "--override-os-vendor=" + vendor,
            "--override-os-version=" + version,
            "--select-product-id",
            "tavik",
            "--select-release-latest",
            "--installation-type",
            "typical"};
}

TEST(RpmMdInstall, CentOSBuildInstallsThroughYum) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        yb::test::reportingErrors([] {
            Messages::init();
            yb::test::RpmMdWorld world;
            const auto repos = yb::test::snapshot("/etc/yum.repos.d");

            const ProgramRun run = yb::test::runYarrowby(typicalOn(world, "CentOS", "7"));
            stopLeftovers();
            ASSERT_EQ(run.status, 0) << said(run);
            EXPECT_NE(said(run).find(Messages::getMessage("install_ok")), std::string::npos)
                << said(run);
            // The typical type with the bootstrapper's package and what
            // yum added, at the versions of the build directories: the
            // updates directory is no yum repository of the run.
            EXPECT_EQ(yb::test::rpmsUnder("/"),
                      (std::set<std::string>{"tavik-base-10.0.0-1", "tavik-bootstrap-10.0.0-1",
                                             "tavik-core-10.0.0-1", "tavik-web-10.0.0-1",
                                             "vm-php82-8.2.10-1"}));
            // The actions ran around the packages.
            EXPECT_EQ(readText("/tmp/yb-prep-ran"), "tavik-bootstrap-10.0.0-1.noarch\n");
            EXPECT_EQ(readText("/tmp/yb-post-ran"), "tavik-web-10.0.0-1.noarch\n");
            EXPECT_EQ(yb::test::snapshot("/etc/yum.repos.d"), repos);
        }),
        yb::test::rpmMdSandbox());
}

TEST(RpmMdInstall, SuSEBuildInstallsThroughZypper) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        yb::test::reportingErrors([] {
            Messages::init();
            yb::test::RpmMdWorld world;
            const ProgramRun run = yb::test::runYarrowby(typicalOn(world, "SuSE", "15"));
            stopLeftovers();
            ASSERT_EQ(run.status, 0) << said(run);
            EXPECT_NE(said(run).find(Messages::getMessage("install_ok")), std::string::npos)
                << said(run);
            EXPECT_EQ(yb::test::rpmsUnder(yb::test::zypperRoot),
                      (std::set<std::string>{"tavik-base-10.0.0-1", "tavik-bootstrap-10.0.0-1",
                                             "tavik-core-10.0.0-1", "tavik-web-10.0.0-1",
                                             "vm-php82-8.2.10-1"}));
            // zypper has no repository of the run left, and the dry run
            // of the successful installation is gone.
            EXPECT_EQ(
                yb::test::commandOutput("/usr/bin/zypper.real --root " +
                                        std::string(yb::test::zypperRoot) + " --xmlout lr; true")
                    .find("alias="),
                std::string::npos);
            EXPECT_FALSE(std::filesystem::exists("/tmp/yb3_zypper_output.xml"));
        }),
        yb::test::rpmMdSandbox());
}

// up2date cannot exist here: its stand-in records what it is asked to install
// (tests/installers/up2date_stand_in).
TEST(RpmMdInstall, RegisteredRedHat4InstallsThroughUp2date) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        yb::test::reportingErrors([] {
            Messages::init();
            yb::test::RpmMdWorld world;
            yb::test::up2dateSystem("up2date default\n");
            std::filesystem::create_directories(yb::test::homeDirectory() + "/.config");
            yb::test::writeText(yb::test::homeDirectory() + "/.config/.yarrowbyrc",
                                "ALLOW_TO_USE_UP2DATE=yes\n");

            const ProgramRun run = yb::test::runYarrowby(typicalOn(world, "RedHat", "el4"));
            stopLeftovers();
            ASSERT_EQ(run.status, 0) << said(run);
            EXPECT_NE(said(run).find(Messages::getMessage("install_ok")), std::string::npos)
                << said(run);
            // The bootstrapper's package for the PREP actions, then the whole
            // selection.
            EXPECT_EQ(readText("/tmp/up2date-calls"),
                      "[--nosig][tavik-bootstrap]\n"
                      "[--nosig][tavik-bootstrap][tavik-base][tavik-core][tavik-web]\n");
            // up2date's sources are as they were, without a backup.
            EXPECT_EQ(readText(Up2dateConfigurator::sourcesFile), "up2date default\n");
            EXPECT_FALSE(std::filesystem::exists(Up2dateConfigurator::sourcesBackup));
        }),
        yb::test::rpmMdSandbox());
}

}  // namespace
