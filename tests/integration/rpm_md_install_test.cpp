// Batch installations end to end on RPM-based servers whose own package
// manager installs the products: the built installer against the sample
// repository's rpmmd catalogue served on 127.0.0.1, with the machine's dnf
// behind the tests' yum command and the up2date stand-in and the machine's
// zypper, all installing into the sandbox's own root (see
// installers/rpm_md_world.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/lock.h"
#include "core/messages.h"
#include "driver/driver_test_support.h"
#include "driver/status_server.h"
#include "installers/rpm_journal.h"
#include "installers/rpm_md_world.h"

namespace {

using yb::test::ProgramRun;
using yb::test::readFile;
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
            EXPECT_EQ(readFile("/tmp/yb-prep-ran"), "tavik-bootstrap-10.0.0-1.noarch\n");
            EXPECT_EQ(readFile("/tmp/yb-post-ran"), "tavik-web-10.0.0-1.noarch\n");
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

// A Lua script for a package of the system's repository that interrupts the
// installer from inside the package tool's transaction: it finds the
// installer (the nearest ancestor named yarrowby) and sends `what` ("INT" to
// its whole process group, as a Ctrl+C in its terminal; "TERM" to it; "KILL"
// to it and then to the tool's process that runs the script, as a power cut
// does). Then, unless killed, it waits until the installer's log says that it
// waits for the package manager (giving up after two minutes, so that an
// installer that never says it cannot hold the test) and notes its own end in
// /tmp/yb-scriptlet-ended.
std::string interruptingScript(const std::string& what) {
    std::string signal = what == "INT"    ? "posix.kill(-installer, 2)\n"
                         : what == "TERM" ? "posix.kill(installer, 15)\n"
                                          : "posix.kill(installer, 9)\nposix.kill(self, 9)\n";
    return "local function stat(pid)\n"
           "    local file = io.open('/proc/' .. pid .. '/stat')\n"
           "    if not file then return nil end\n"
           "    local line = file:read('*l')\n"
           "    file:close()\n"
           "    return line\n"
           "end\n"
           "local self = tonumber(stat('self'):match('^(%d+)'))\n"
           "local installer = self\n"
           "while installer > 1 do\n"
           "    local line = stat(installer)\n"
           "    if line:match('^%d+ %(yarrowby%)') then break end\n"
           "    installer = tonumber(line:match('^%d+ %b() %S+ (%d+)'))\n"
           "end\n" +
           signal +
           "for i = 1, 120 do\n"
           "    local log = io.open('/tmp/yarrowby3.log')\n"
           "    local text = log and log:read('*a') or ''\n"
           "    if log then log:close() end\n"
           "    if text:find('waiting for the package manager', 1, true) then break end\n"
           "    posix.sleep(1)\n"
           "end\n"
           "local ended = io.open('/tmp/yb-scriptlet-ended', 'w')\n"
           "ended:write('ended\\n')\n"
           "ended:close()\n";
}

// The system's own repository, for yum and for zypper, offering a newer PHP
// than the product's third-party directory; the installations take it.
class SystemRepository {
public:
    explicit SystemRepository(const yb::test::RpmRecipe& php) : rpms({php}) {
        yb::test::commandOutput("createrepo_c --quiet " + rpms.dir() + " 2>&1");
        server = std::make_unique<yb::test::TestServer>(yb::test::TestServer::Kind::Http,
                                                        yb::test::TestServer::Options{rpms.dir()});
        yb::test::writeText(
            "/etc/yum.repos.d/system.repo",
            "[system]\nname=system\nbaseurl=" + server->url() + "\nenabled=1\ngpgcheck=0\n");
        yb::test::commandOutput("/usr/bin/zypper.real --non-interactive addrepo -G " +
                                server->url() + " system 2>&1");
    }

private:
    yb::test::RpmSet rpms;
    std::unique_ptr<yb::test::TestServer> server;
};

// A cancel, by Ctrl+C in the installer's terminal or by SIGTERM, while yum
// (dnf) or zypper runs a package's script in the middle of the transaction:
// before the package's files are unpacked (%pre) and after (%post). The
// package tool is not signalled and finishes the whole transaction, while the
// installer says that it waits for it; the run then stops as cancelled, before
// the POST actions, with the package manager's configuration as before, and
// the same command run again finds everything installed.
struct ScriptletCancel {
    const char* name;
    const char* vendor;
    const char* version;
    bool inPost;  // in %post, else in %pre
    const char* signal;
};

void PrintTo(const ScriptletCancel& c, std::ostream* out) { *out << c.name; }

class CancelInScriptlet : public ::testing::TestWithParam<ScriptletCancel> {
protected:
    void SetUp() override { YB_REQUIRE_SANDBOX(); }
};

TEST_P(CancelInScriptlet, ThePackageToolFinishesAndTheRunStopsWhole) {
    const ScriptletCancel c = GetParam();
    YB_IN_SANDBOX(
        yb::test::reportingErrors([&c] {
            Messages::init();
            yb::test::RpmMdWorld world;
            yb::test::RpmRecipe php{"vm-php82", "8.2.11"};
            php.noFile = true;
            (c.inPost ? php.postLua : php.preLua) = interruptingScript(c.signal);
            SystemRepository system(php);
            const auto repos = yb::test::snapshot("/etc/yum.repos.d");
            const std::set<std::string> installed = {
                "tavik-base-10.0.0-1", "tavik-bootstrap-10.0.0-1", "tavik-core-10.0.0-1",
                "tavik-web-10.0.0-1", "vm-php82-8.2.11-1"};

            ProgramRun run = yb::test::runYarrowby(typicalOn(world, c.vendor, c.version));
            stopLeftovers();
            EXPECT_NE(run.status, 0) << said(run);
            EXPECT_NE(said(run).find(Messages::getMessage("wait_package_manager_step")),
                      std::string::npos)
                << said(run);
            EXPECT_NE(said(run).find(Messages::getMessage("user_canceled")), std::string::npos)
                << said(run);
            EXPECT_TRUE(std::filesystem::exists("/tmp/yb-scriptlet-ended"));
            EXPECT_EQ(yb::test::rpmsUnder("/"), installed);
            EXPECT_FALSE(std::filesystem::exists("/tmp/yb-post-ran"));
            EXPECT_FALSE(std::filesystem::exists(RpmJournal::path));
            EXPECT_EQ(yb::test::snapshot("/etc/yum.repos.d"), repos);
            EXPECT_EQ(zypperRepositories(), "system ");

            run = yb::test::runYarrowby(typicalOn(world, c.vendor, c.version));
            stopLeftovers();
            EXPECT_EQ(run.status, 0) << said(run);
            EXPECT_NE(said(run).find(Messages::getMessage("components_allready_installed")),
                      std::string::npos)
                << said(run);
            EXPECT_EQ(said(run).find("ERROR"), std::string::npos) << said(run);
        }),
        yb::test::rpmMdSandbox());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, CancelInScriptlet,
    ::testing::Values(ScriptletCancel{"YumCtrlCInPost", "CentOS", "7", true, "INT"},
                      ScriptletCancel{"YumTermInPre", "CentOS", "7", false, "TERM"},
                      ScriptletCancel{"ZypperTermInPost", "SuSE", "15", true, "TERM"},
                      ScriptletCancel{"ZypperCtrlCInPre", "SuSE", "15", false, "INT"}),
    [](const ::testing::TestParamInfo<ScriptletCancel>& info) {
        return std::string(info.param.name);
    });

// The installer and the package tool killed outright while a package's %post
// runs (a power cut, an OOM kill): rpm's database holds the packages the
// transaction wrote, but their installation never ended. The same command run
// again does not take them for installed: it names them and installs them
// again, with the product repositories at hand, before it installs the rest.
TEST(RpmMdInstall, PackagesOfATransactionCutShortAreInstalledAgainByTheNextRun) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        yb::test::reportingErrors([] {
            Messages::init();
            yb::test::RpmMdWorld world;
            yb::test::RpmRecipe php{"vm-php82", "8.2.11"};
            php.noFile = true;
            php.postLua =
                "if not posix.access('/tmp/yb-cut-once') then\n"
                "    io.open('/tmp/yb-cut-once', 'w'):close()\n" +
                interruptingScript("KILL") +
                "end\n"
                "io.open('/tmp/yb-post-whole', 'w'):close()\n";
            SystemRepository system(php);
            const auto repos = yb::test::snapshot("/etc/yum.repos.d");

            ProgramRun run = yb::test::runYarrowby(typicalOn(world, "CentOS", "7"));
            stopLeftovers();
            EXPECT_EQ(run.signal, SIGKILL) << said(run);
            EXPECT_EQ(yb::test::rpmsUnder("/").count("vm-php82-8.2.11-1"), 1u);
            EXPECT_EQ(yb::test::rpmsUnder("/").count("tavik-web-10.0.0-1"), 0u);
            EXPECT_FALSE(std::filesystem::exists("/tmp/yb-post-whole"));

            run = yb::test::runYarrowby(typicalOn(world, "CentOS", "7"));
            stopLeftovers();
            EXPECT_EQ(run.status, 0) << said(run);
            // Every package the cut transaction wrote: tavik-base before the
            // PHP that yum brought along.
            EXPECT_NE(said(run).find("An earlier installation was interrupted and left packages "
                                     "unfinished: tavik-base vm-php82"),
                      std::string::npos)
                << said(run);
            EXPECT_NE(said(run).find(Messages::getMessage("install_ok")), std::string::npos)
                << said(run);
            EXPECT_TRUE(std::filesystem::exists("/tmp/yb-post-whole"));
            EXPECT_EQ(yb::test::rpmsUnder("/"),
                      (std::set<std::string>{"tavik-base-10.0.0-1", "tavik-bootstrap-10.0.0-1",
                                             "tavik-core-10.0.0-1", "tavik-web-10.0.0-1",
                                             "vm-php82-8.2.11-1"}));
            EXPECT_FALSE(std::filesystem::exists(RpmJournal::path));
            EXPECT_EQ(yb::test::snapshot("/etc/yum.repos.d"), repos);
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
            EXPECT_EQ(readFile("/tmp/up2date-calls"),
                      "[--nosig][tavik-bootstrap]\n"
                      "[--nosig][tavik-bootstrap][tavik-base][tavik-core][tavik-web]\n");
            EXPECT_EQ(yb::test::rpmsUnder("/"),
                      (std::set<std::string>{"tavik-base-10.0.0-1", "tavik-bootstrap-10.0.0-1",
                                             "tavik-core-10.0.0-1", "tavik-web-10.0.0-1",
                                             "vm-php82-8.2.10-1"}));
            // up2date's sources are as they were, without a backup.
            EXPECT_EQ(readFile(Up2dateConfigurator::sourcesFile), "up2date default\n");
            EXPECT_FALSE(std::filesystem::exists(Up2dateConfigurator::sourcesBackup));
        }),
        yb::test::rpmMdSandbox());
}

}  // namespace
