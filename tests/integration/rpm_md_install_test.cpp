// Batch installations end to end on RPM-based servers whose own package
// manager installs the products: the built installer against the sample
// repository's rpmmd catalogue served on 127.0.0.1, with the machine's dnf
// behind the tests' yum command and the up2date stand-in and the machine's
// zypper, all installing into the sandbox's own root (see
// installers/rpm_md_world.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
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
using yb::test::said;
using yb::test::stopLeftovers;
using Args = std::vector<std::string>;

// The repositories registered with zypper, as zypper lists them ("" for none).
std::string zypperRepositories() {
    const std::string list = yb::test::commandOutput("/usr/bin/zypper.real --xmlout lr; true");
    std::string aliases;
    const std::regex alias("alias=\"([^\"]+)\"");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), alias);
         it != std::sregex_iterator(); ++it)
        aliases += (*it)[1].str() + " ";
    return aliases;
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

            // The same command again finds everything installed.
            const ProgramRun again = yb::test::runYarrowby(typicalOn(world, "CentOS", "7"));
            stopLeftovers();
            EXPECT_EQ(again.status, 0) << said(again);
            EXPECT_NE(said(again).find(Messages::getMessage("components_allready_installed")),
                      std::string::npos)
                << said(again);
            EXPECT_EQ(said(again).find("ERROR"), std::string::npos) << said(again);
            EXPECT_EQ(yb::test::snapshot("/etc/yum.repos.d"), repos);

            // A run cut short before tavik-web was installed: the same command
            // installs what is missing.
            ASSERT_EQ(std::system("rpm -e --nodeps tavik-web >/dev/null 2>&1"), 0);
            const ProgramRun finishing = yb::test::runYarrowby(typicalOn(world, "CentOS", "7"));
            stopLeftovers();
            EXPECT_EQ(finishing.status, 0) << said(finishing);
            EXPECT_NE(said(finishing).find(Messages::getMessage("install_ok")), std::string::npos)
                << said(finishing);
            EXPECT_EQ(yb::test::rpmsUnder("/").count("tavik-web-10.0.0-1"), 1u);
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
            EXPECT_EQ(yb::test::rpmsUnder("/"),
                      (std::set<std::string>{"tavik-base-10.0.0-1", "tavik-bootstrap-10.0.0-1",
                                             "tavik-core-10.0.0-1", "tavik-web-10.0.0-1",
                                             "vm-php82-8.2.10-1"}));
            // zypper has no repository of the run left, and the dry run
            // of the successful installation is gone.
            EXPECT_EQ(zypperRepositories(), "");
            EXPECT_FALSE(std::filesystem::exists("/tmp/yb3_zypper_output.xml"));

            // A second run reads what zypper installed: every component of
            // the installation is up to date.
            Args show = typicalOn(world, "SuSE", "15");
            show.resize(show.size() - 2);
            show.push_back("--show-components");
            const ProgramRun again = yb::test::runYarrowby(show);
            stopLeftovers();
            ASSERT_EQ(again.status, 0) << said(again);
            for (const char* component : {"base", "core", "web"})
                EXPECT_TRUE(std::regex_search(again.out, std::regex(std::string("(^|\\n)  ") +
                                                                    component + " +\\[up2date\\]")))
                    << component << "\n"
                    << said(again);

            // The same command again finds everything installed, and after a
            // run cut short before tavik-web was installed, installs what is
            // missing.
            const ProgramRun same = yb::test::runYarrowby(typicalOn(world, "SuSE", "15"));
            stopLeftovers();
            EXPECT_EQ(same.status, 0) << said(same);
            EXPECT_NE(said(same).find(Messages::getMessage("components_allready_installed")),
                      std::string::npos)
                << said(same);
            EXPECT_EQ(said(same).find("ERROR"), std::string::npos) << said(same);
            ASSERT_EQ(std::system("rpm -e --nodeps tavik-web >/dev/null 2>&1"), 0);
            const ProgramRun finishing = yb::test::runYarrowby(typicalOn(world, "SuSE", "15"));
            stopLeftovers();
            EXPECT_EQ(finishing.status, 0) << said(finishing);
            EXPECT_NE(said(finishing).find(Messages::getMessage("install_ok")), std::string::npos)
                << said(finishing);
            EXPECT_EQ(yb::test::rpmsUnder("/").count("tavik-web-10.0.0-1"), 1u);
            EXPECT_EQ(zypperRepositories(), "");
        }),
        yb::test::rpmMdSandbox());
}

// zypper's readiness is read from the same RPM database that zypper installs
// into: a zypper package too old, installed by zypper, stops the run.
TEST(RpmMdInstall, SuSERunRefusesTheOldZypperThatZypperInstalled) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        yb::test::reportingErrors([] {
            Messages::init();
            yb::test::RpmMdWorld world;
            yb::test::RpmRecipe old{"zypper", "0.11.5"};
            old.noFile = true;
            yb::test::RpmSet system({old});
            yb::test::commandOutput("createrepo_c --quiet " + system.dir() + " 2>&1");
            yb::test::TestServer systemServer(yb::test::TestServer::Kind::Http, {system.dir()});
            yb::test::commandOutput("zypper --non-interactive addrepo -G " + systemServer.url() +
                                    " system 2>&1");
            yb::test::commandOutput("zypper --non-interactive install zypper 2>&1");

            const ProgramRun run = yb::test::runYarrowby(typicalOn(world, "SuSE", "15"));
            stopLeftovers();
            EXPECT_NE(said(run).find(Messages::getMessage("err_zypper_version_unsupported")),
                      std::string::npos)
                << said(run);
            EXPECT_EQ(yb::test::rpmsUnder("/"), std::set<std::string>{"zypper-0.11.5-1"});
        }),
        yb::test::rpmMdSandbox());
}

// The user's cancel while zypper installs, and a zypper that goes on to a
// point where it can stop, holding zypper's lock meanwhile. The product repositories are removed
// all the same, once that zypper is gone. The system's own repository offers a newer PHP whose
// installation plays the user: it cancels the installer and waits until a removal of a repository
// has been tried. It waits for that as long as it takes, however slow the machine: an installer
// that never tries ends without it, and the test then fails on the missing record (the sandbox's
// end stops the waiting zypper).
TEST(RpmMdInstall, CancelDuringZypperStillRemovesTheProductRepositories) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        yb::test::reportingErrors([] {
            Messages::init();
            yb::test::RpmMdWorld world;
            const std::string installer = "/tmp/installer-pid";
            const std::string tried = "/tmp/removerepo-tried";
            yb::test::RpmRecipe php{"vm-php82", "8.2.11"};
            php.noFile = true;
            php.preLua = "local pid = io.open('" + installer +
                         "'):read('*l')\n"
                         "posix.kill(tonumber(pid), 2)\n"
                         "while not posix.access('" +
                         tried +
                         "') do\n"
                         "    posix.sleep(1)\n"
                         "end";
            yb::test::RpmSet system({php});
            yb::test::commandOutput("createrepo_c --quiet " + system.dir() + " 2>&1");
            yb::test::TestServer systemServer(yb::test::TestServer::Kind::Http, {system.dir()});
            yb::test::commandOutput("/usr/bin/zypper.real --non-interactive addrepo -G " +
                                    systemServer.url() + " system 2>&1");
            // The installer is the nearest ancestor named yarrowby; each
            // removal's exit code is recorded. The installing zypper runs as
            // a child of the stand-in, which is what the installer's stop
            // ends: zypper goes on with its transaction and holds its lock,
            // as a zypper that does not stop at once would.
            yb::test::writeScript(
                "/usr/bin/zypper",
                "#!/bin/sh\n"
                "case \" $* \" in\n"
                "*\" removerepo \"*)\n"
                "    /usr/bin/zypper.real \"$@\"; status=$?\n"
                "    echo $status >>" +
                    tried +
                    "\n"
                    "    exit $status ;;\n"
                    "*\" --dry-run \"*) ;;\n"
                    "*\" install \"*)\n"
                    "    p=$PPID\n"
                    "    while [ \"$p\" -gt 1 ] && [ \"$(cat /proc/$p/comm)\" != yarrowby ]; do\n"
                    "        p=$(cut -d' ' -f4 /proc/$p/stat)\n"
                    "    done\n"
                    "    [ \"$p\" -gt 1 ] && echo $p >" +
                    installer +
                    "\n"
                    "    /usr/bin/zypper.real \"$@\"\n"
                    "    exit $? ;;\n"
                    "esac\n"
                    "exec /usr/bin/zypper.real \"$@\"\n");

            const ProgramRun run = yb::test::runYarrowby(typicalOn(world, "SuSE", "15"));
            stopLeftovers();
            EXPECT_NE(run.status, 0) << said(run);
            EXPECT_NE(said(run).find(Messages::getMessage("user_canceled")), std::string::npos)
                << said(run);
            // The first removal met the lock of the zypper that was installing.
            EXPECT_EQ(readText(tried).substr(0, 2), "7\n") << said(run);
            EXPECT_EQ(zypperRepositories(), "system ") << said(run);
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
            // selection, installed by up2date with what it needs.
            EXPECT_EQ(readText("/tmp/up2date-calls"),
                      "[--nosig][tavik-bootstrap]\n"
                      "[--nosig][tavik-bootstrap][tavik-base][tavik-core][tavik-web]\n");
            EXPECT_EQ(yb::test::rpmsUnder("/"),
                      (std::set<std::string>{"tavik-base-10.0.0-1", "tavik-bootstrap-10.0.0-1",
                                             "tavik-core-10.0.0-1", "tavik-web-10.0.0-1",
                                             "vm-php82-8.2.10-1"}));
            // up2date's sources are as they were, without a backup.
            EXPECT_EQ(readText(Up2dateConfigurator::sourcesFile), "up2date default\n");
            EXPECT_FALSE(std::filesystem::exists(Up2dateConfigurator::sourcesBackup));
        }),
        yb::test::rpmMdSandbox());
}

}  // namespace
