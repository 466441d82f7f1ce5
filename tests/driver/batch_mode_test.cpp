// The batch mode through the built installer: the sample product repository
// served over HTTP on 127.0.0.1, the machine's own dpkg database as the
// installed system and APT configured for real, all in a sandbox whose /etc,
// /usr and /var lie under overlays. Other systems are reached by overriding
// the detected OS. Every information command is compared whole with its
// expected output under tests/fixtures/driver/batch; the XML forms are read
// by a real XML parser too.
#include "driver/batch_mode.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "core/messages.h"
#include "driver/installation_run.h"
#include "driver/report_summary.h"
#include "driver_test_support.h"
#include "installers/apt_world.h"
#include "sources/system_specific_configurator.h"
#include "support/caught.h"
#include "support/sample_repo.h"
#include "support/sandbox.h"
#include "support/test_server.h"
#include "sys/md5.h"
#include "updates/self_upgrade.h"

namespace {

using yb::test::AptWorld;
using yb::test::ProgramRun;
using yb::test::readFile;
using yb::test::wellFormed;

const std::string xml = "--enable-xml-output";
const std::vector<std::string> tavik10 = {"--select-product-id=tavik",
                                          "--select-release-id=tavik-10.0.0"};
const std::vector<std::string> tavikInstalled = {"--select-product-id=tavik",
                                                 "--select-release-current"};

std::string text(const char* key) { return Messages::getMessage(key); }

// The expected output `name` under tests/fixtures/driver/batch. With
// YB_UPDATE_GOLDEN=1 in the environment the actual output is written there
// instead, for review.
void expectGolden(const std::string& name, const std::string& actual) {
    const std::string path = YB_FIXTURES_DIR "/driver/batch/" + name;
    if (const char* update = std::getenv("YB_UPDATE_GOLDEN"); update && *update == '1') {
        std::filesystem::create_directories(YB_FIXTURES_DIR "/driver/batch");
        yb::test::writeFile(path, actual);
        return;
    }
    const std::string expected = readFile(path);
    EXPECT_FALSE(expected.empty()) << name;
    EXPECT_EQ(actual, expected) << name;
}

// A run that writes a sanitizer report or an error line on standard error
// failed, whatever its exit status.
void expectCleanErrors(const ProgramRun& run, const std::string& what) {
    EXPECT_EQ(run.err.find("runtime error:"), std::string::npos) << what << run.err;
    EXPECT_EQ(run.err.find("ERROR"), std::string::npos) << what << run.err;
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << what << run.err;
}

class BatchModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        YB_REQUIRE_SANDBOX();
        ASSERT_TRUE(std::filesystem::exists(yb::test::yarrowbyBinary()));
    }
    static yb::test::SandboxOptions sandbox() {
        yb::test::SandboxOptions options = yb::test::aptSandbox();
        options.privateHome = true;
        return options;
    }
};

// The installer on the sample repository of `world` with `args`; `pathFirst`
// holds stand-ins of the tools of other systems.
ProgramRun batch(const AptWorld& world, std::vector<std::string> args,
                 const std::string& pathFirst = "") {
    args.insert(args.begin(),
                {"--source=" + world.productsUrl() + "products.inf3", "--target=/tmp/yb-target"});
    return yb::test::runYarrowby(args, {}, pathFirst);
}

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

struct Case {
    std::vector<std::string> args;
    const char* golden;  // the expected standard output
    int status = 0;
};

// Tavik 9.5.4 of the sample repository installed with dpkg into the
// sandbox's package database.
void installTavik954() {
    const std::string pool = yb::test::sampleRepo() + "/tavik/debian/pool/9.5.4/";
    ASSERT_EQ(yb::test::runQuietly({"dpkg", "-i", pool + "tavik-base_9.5.4-1_amd64.deb",
                                    pool + "tavik-core_9.5.4-1_amd64.deb"}),
              0);
}

// The start of an error report in XML with `message` as a user error.
std::string xmlUserError(const std::string& message) {
    return R"(<yarrowby status="error" error_message=")" + message;
}

void runCases(const AptWorld& world, const std::vector<Case>& cases,
              const std::string& pathFirst = "") {
    for (const Case& c : cases) {
        const ProgramRun run = batch(world, c.args, pathFirst);
        EXPECT_EQ(run.status, c.status) << c.golden << "\n" << run.out << run.err;
        // The sizes of the packages built for the sample repository change
        // with their recipes; the sizes themselves are shown by
        // PackageSizesOver4GiB.
        const std::regex sizes(R"re(\b(size|bytes)="[0-9]+")re");
        expectGolden(c.golden, std::string(c.golden).starts_with("packages")
                                   ? std::regex_replace(run.out, sizes, "$1=\"@\"")
                                   : run.out);
        if (std::find(c.args.begin(), c.args.end(), xml) != c.args.end())
            EXPECT_TRUE(wellFormed(run.out)) << c.golden;
        else if (c.status == 0)
            expectCleanErrors(run, c.golden);
    }
}

TEST_F(BatchModeTest, ReleasesAndSystemsOfTheCatalogue) {
    YB_IN_SANDBOX(
        [] {
            AptWorld world(AptWorld::Layout::SourcesList);
            // Nothing of the products is installed: --show-releases cannot
            // choose the installed release and shows what there is instead.
            runCases(world,
                     {
                         {{"--show-all-releases"}, "all_releases.txt"},
                         {{"--show-all-releases", xml}, "all_releases.xml"},
                         {with({"--show-all-releases", xml}, tavik10), "all_releases_tavik.xml"},
                         {with({"--show-os-list"}, tavik10), "os_list.txt"},
                         {{"--show-releases"}, "releases_none_installed.txt"},
                         {{"--show-releases", xml}, "releases_none_installed.xml"},
                     });
            // Tavik 9.5 installed: the installed release is chosen, the tree
            // loaded and the package manager configured before the answer.
            installTavik954();
            runCases(world, {
                                {{"--show-releases"}, "releases.txt"},
                                {{"--show-releases", xml}, "releases.xml"},
                                {{"--check-updates"}, "check_updates.txt"},
                                {{"--check-updates", xml}, "check_updates.xml"},
                                // The systems list does not compare with the
                                // installed release, which rules Tavik 9.0 out.
                                {{"--show-os-list", "--select-product-id=tavik",
                                  "--select-release-id=tavik-9.0.0"},
                                 "os_list_9.0.txt"},
                            });
        },
        sandbox());
}

TEST_F(BatchModeTest, ComponentsAndInstallationTypes) {
    YB_IN_SANDBOX(
        [] {
            AptWorld world(AptWorld::Layout::SourcesList);
            runCases(world, {
                                {with({"--show-installation-types"}, tavik10), "types.txt"},
                                {with({"--show-installation-types", xml}, tavik10), "types.xml"},
                                {with({"--show-components"}, tavik10), "components.txt"},
                                {with({"--show-components", "--show-options"}, tavik10),
                                 "components_options.txt"},
                                {with({"--show-components", xml}, tavik10), "components.xml"},
                            });
            // Over an installed Tavik 9.5: its components are upgrades, and
            // the installed release has nothing to add.
            installTavik954();
            runCases(world,
                     {
                         {with({"--show-components"}, tavik10), "components_upgrade.txt"},
                         {with({"--show-components", xml}, tavik10), "components_upgrade.xml"},
                         {with({"--show-components"}, tavikInstalled), "components_installed.txt"},
                     });
            // Installation types are offered only for products not installed yet.
            const ProgramRun run =
                batch(world, with({"--show-installation-types"}, tavikInstalled));
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out,
                      "\nERROR: Installation types may be showed only for no yet installed "
                      "products.\n\n\n");
        },
        sandbox());
}

// Every answer given after the package manager was configured leaves the APT
// sources exactly as they were, also when the report itself fails.
TEST_F(BatchModeTest, AnswersPutTheAptSourcesBackBeforeTheProcessEnds) {
    YB_IN_SANDBOX(
        [] {
            for (const auto layout :
                 {AptWorld::Layout::SourcesList, AptWorld::Layout::ListDirectory}) {
                AptWorld world(layout);
                installTavik954();
                const auto before = yb::test::snapshot("/etc/apt");
                const std::string sourcesList = readFile("/etc/apt/sources.list");
                struct Command {
                    std::vector<std::string> args;
                    const char* distribution;
                    int status;
                };
                const Command commands[] = {
                    {with({"--show-components"}, tavik10), "debian tavik-10.0.0", 0},
                    {{"--show-releases"}, "debian tavik-9.5.4", 0},
                    {{"--check-updates", xml}, "debian tavik-9.5.4", 0},
                    {with({"--show-components", "--show-options"}, tavik10), "debian tavik-10.0.0",
                     0},
                    // The report fails after the configuration.
                    {with({"--show-components", "--show-options", xml}, tavik10),
                     "debian tavik-10.0.0", 0},
                };
                for (const auto& command : commands) {
                    std::filesystem::remove("/tmp/yarrowby3.log");
                    const ProgramRun run = batch(world, command.args);
                    EXPECT_EQ(run.status, command.status) << command.args[0] << run.out << run.err;
                    EXPECT_EQ(readFile("/etc/apt/sources.list"), sourcesList) << command.args[0];
                    EXPECT_EQ(yb::test::snapshot("/etc/apt"), before) << command.args[0];
                    // The sources were in fact changed for the run.
                    const std::string log = readFile("/tmp/yarrowby3.log");
                    EXPECT_NE(log.find("add line 'deb " + world.productsUrl() + "tavik/" +
                                       command.distribution + " all' to source"),
                              std::string::npos)
                        << log;
                }
            }

            // The configuration itself fails: APT serves another Debian
            // release than the one running here.
            AptWorld world(AptWorld::Layout::SourcesList, "11");
            const std::string sourcesList = readFile("/etc/apt/sources.list");
            const ProgramRun run = batch(world, with({"--show-components"}, tavik10));
            EXPECT_EQ(run.status, 1) << run.out << run.err;
            EXPECT_NE(run.out.find("Not found source for system packages"), std::string::npos)
                << run.out;
            EXPECT_EQ(readFile("/etc/apt/sources.list"), sourcesList);
            EXPECT_FALSE(std::filesystem::exists("/etc/apt/sources.list.yb_back"));
        },
        sandbox());
}

TEST_F(BatchModeTest, ReleaseChoicesThatAreMissingOrCannotBeMet) {
    YB_IN_SANDBOX(
        [] {
            AptWorld world(AptWorld::Layout::SourcesList);
            const std::string noneSelected = text("releases_no_selected");
            ProgramRun run = batch(world, {"--show-components"});
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out, "\nERROR: " + noneSelected + "\n\n");
            run = batch(world, {"--show-installation-types", xml});
            EXPECT_EQ(run.status, 0);
            EXPECT_NE(run.out.find(xmlUserError(noneSelected)), std::string::npos) << run.out;
            EXPECT_TRUE(run.err.ends_with("\nERROR: " + noneSelected + "\n\n")) << run.err;

            // A release that is not there: --show-releases shows what there
            // is to choose from, any other command fails.
            const std::vector<std::string> missing = {"--select-product-id=tavik",
                                                      "--select-release-id=tavik-99"};
            run = batch(world, with(missing, {"--show-releases"}));
            EXPECT_EQ(run.status, 0) << run.err;
            expectGolden("releases_none_installed.txt", run.out);
            run = batch(world, with({"--show-components"}, missing));
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out.rfind("\nERROR: ", 0), 0u) << run.out;
            run = batch(world, {"--check-updates"});
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out, "\nERROR: " + formatMessage("err_rel_nocurrent", "tavik") + "\n\n");

            // Releases that do not go together: an error; releases that are
            // not the best match for each other: a warning.
            run = batch(world, {"--show-installation-types", "--select-product-id=webloom",
                                "--select-release-id=webloom-4.2.0", "--select-product-id=ozrin",
                                "--select-release-id=ozrin-2.1.0"});
            EXPECT_EQ(run.status, 1);
            expectGolden("incompatible.txt", run.out);
            run = batch(world, {"--show-installation-types", "--select-product-id=tavik",
                                "--select-release-id=tavik-9.5.4", "--select-product-id=webloom",
                                "--select-release-id=webloom-4.2.0"});
            EXPECT_EQ(run.status, 0) << run.err;
            expectGolden("types_not_best.txt", run.out);
            EXPECT_NE(run.err.find("\nWarning: \nTavik 9.5 works better with Webloom 4.1.0, but "
                                   "Webloom 4.2 was selected\n"),
                      std::string::npos)
                << run.err;

            // The systems list has no XML form.
            run = batch(world, with({"--show-os-list", xml}, tavik10));
            EXPECT_EQ(run.status, 0);
            EXPECT_NE(run.out.find(xmlUserError(text("err_src_xmlblist"))), std::string::npos)
                << run.out;
        },
        sandbox());
}

// The same road on other systems: the build, the reader of installed
// packages and the package-manager choice follow the overridden system.
TEST_F(BatchModeTest, OtherSystems) {
    YB_IN_SANDBOX(
        [] {
            AptWorld world(AptWorld::Layout::SourcesList);
            const std::vector<std::string> centos = {"--override-os-vendor=CentOS",
                                                     "--override-os-version=7"};
            const std::vector<std::string> suse = {"--override-os-vendor=SuSE",
                                                   "--override-os-version=15"};
            // A container: the build for exactly this version would be the
            // container's own; at another point release the plain build is
            // taken, with its container-only components.
            const std::vector<std::string> container = {"--override-os-version=12.11",
                                                        "--override-environment=qx"};
            runCases(
                world,
                {
                    {with(with({"--show-os-list"}, centos), tavik10), "os_list.txt"},
                    {with(with({"--show-components"}, centos), tavik10), "components_centos.txt"},
                    {with(with({"--show-components", xml}, centos), tavik10),
                     "components_centos.xml"},
                    {with(with({"--show-installation-types"}, centos), tavik10),
                     "types_centos.txt"},
                    // The SuSE build includes a file, which loading refuses.
                    {with(with({"--show-components"}, suse), tavik10), "components_suse.txt", 1},
                    {with(with({"--show-components"}, container), tavik10), "components_qx.txt"},
                    // No package manager to configure: rpm and the solver.
                    {with(with({"--show-packages", "--install-everything", xml}, centos), tavik10),
                     "packages_centos.xml"},
                });

            // FreeBSD, with a stand-in of pkg_info that lists no package.
            const std::string bin = YB_FIXTURES_DIR "/packages/bin";
            const std::vector<std::string> freebsd = {
                "--override-os-name=FreeBSD", "--override-os-vendor=FreeBSD",
                "--override-os-version=13", "--override-os-arch=amd64"};
            runCases(
                world,
                {{with(with({"--show-components"}, freebsd), tavik10), "components_freebsd.txt"},
                 {with(with({"--show-packages", "--install-everything", xml}, freebsd), tavik10),
                  "packages_freebsd.xml"}},
                bin);
        },
        sandbox());
}

// A host name that does not resolve never stops a run: it is a warning, and
// the package tools started afterwards are told to skip their own check.
TEST_F(BatchModeTest, AFailedHostNameCheckOnlyWarns) {
    YB_IN_SANDBOX(
        [] {
            AptWorld world(AptWorld::Layout::SourcesList);
            // apt-get records the environment it was started with.
            std::ofstream("/etc/apt/apt.conf.d/99yb-test", std::ios::app)
                << "APT::Update::Pre-Invoke { \"env > /tmp/apt-get.env\"; };\n";
            char host[256] = {};
            ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
            const std::string warning = "Warning: Host name check failed.";
            const char* const variable = "TAVIK_DISABLE_HOSTNAME_CHECKING=1\n";

            yb::test::writeFile("/etc/hosts", "127.0.0.1 localhost " + std::string(host) + "\n");
            ProgramRun run = batch(world, with({"--show-components"}, tavik10));
            EXPECT_EQ(run.status, 0) << run.out << run.err;
            EXPECT_EQ(run.err.find(warning), std::string::npos) << run.err;
            EXPECT_EQ(readFile("/tmp/apt-get.env").find(variable), std::string::npos);

            yb::test::writeFile("/etc/hosts", "127.0.0.1 localhost\n");
            run = batch(world, with({"--show-components"}, tavik10));
            EXPECT_EQ(run.status, 0) << run.out << run.err;
            expectGolden("components.txt", run.out);
            EXPECT_NE(run.err.find(warning), std::string::npos) << run.err;
            EXPECT_NE(readFile("/tmp/apt-get.env").find(variable), std::string::npos)
                << readFile("/tmp/apt-get.env");
        },
        sandbox());
}

// Replaces the first `from` in the file at `path` by `to`.
void replaceInFile(const std::string& path, const std::string& from, const std::string& to) {
    std::string content = readFile(path);
    const std::size_t at = content.find(from);
    ASSERT_NE(at, std::string::npos) << path;
    content.replace(at, from.size(), to);
    yb::test::writeFile(path, content);
}

// A product that needs a newer installer, found in the catalogue or in a
// build description that is being loaded: the newer installer is fetched from
// the repository, checked, and run in place of this one with the same
// arguments.
TEST_F(BatchModeTest, AProductThatNeedsANewerInstallerRestartsTheRunWithIt) {
    yb::test::SandboxOptions options;
    options.privateHome = true;
    options.tmpfsDirs = {"/var/cache"};
    YB_IN_SANDBOX(
        [] {
            struct Case {
                const char* file;  // whose required installer version is raised
                const char* from;
                std::vector<std::string> args;
            };
            const Case cases[] = {
                {"products.inf3", R"(<required_yarrowby version="3.0.0")", {"--show-all-releases"}},
                {"tavik/debian/10.0.0-debian-12-x86_64.inf3",
                 R"(<required_yarrowby version="3.5.0")", with({"--show-components"}, tavik10)},
            };
            for (const Case& c : cases) {
                const std::string repo = "/tmp/repo";
                std::filesystem::remove_all(repo);
                std::filesystem::remove_all("/var/cache/vellomark_installer");
                std::filesystem::copy(yb::test::sampleRepo(), repo,
                                      std::filesystem::copy_options::recursive);
                replaceInFile(repo + "/" + c.file, c.from, R"(<required_yarrowby version="3.9.1")");
                // The newer installer answers its version and records how it
                // was started.
                const std::string name = SelfUpgrade::get_binary_name();
                const std::string binary = repo + "/Vellomark_Installer/" + name;
                std::filesystem::create_directories(repo + "/Vellomark_Installer");
                yb::test::writeFile(binary,
                                    "#!/bin/sh\n"
                                    "if [ \"$1\" = --print-version-of-this-binary ]; then\n"
                                    "    echo 3.9.1; exit 0\n"
                                    "fi\n"
                                    "echo \"$@\" > /tmp/restarted\n",
                                    0755);
                char sum[33] = {};
                ASSERT_TRUE(md5File(binary.c_str(), sum));
                yb::test::writeFile(binary + ".md5sum", std::string(sum) + "  " + name + "\n");

                yb::test::TestServer server(yb::test::TestServer::Kind::Http, {repo});
                std::vector<std::string> args = {"--source=" + server.url() + "products.inf3",
                                                 "--target=/tmp/yb-target"};
                args.insert(args.end(), c.args.begin(), c.args.end());
                std::filesystem::remove("/tmp/restarted");
                const ProgramRun run = yb::test::runYarrowby(args);
                EXPECT_EQ(run.status, 0) << c.file << run.out << run.err;
                std::string expected;
                for (const auto& arg : args) expected += (expected.empty() ? "" : " ") + arg;
                EXPECT_EQ(readFile("/tmp/restarted"), expected + "\n") << c.file << run.err;
            }
        },
        options);
}

// The packages of the resolved installation, after the APT sources were put
// back: new packages, then upgrades of an installed Tavik.
TEST_F(BatchModeTest, PackagesOfTheResolvedInstallation) {
    YB_IN_SANDBOX(
        [] {
            AptWorld world(AptWorld::Layout::SourcesList);
            const std::string sourcesList = readFile("/etc/apt/sources.list");
            const std::vector<std::string> core = with(tavik10, {"--install-component=core"});
            runCases(world, {
                                {with({"--show-packages"}, core), "packages.txt"},
                                {with({"--show-packages", xml}, core), "packages.xml"},
                                {with({"--show-packages", "--install-everything"}, tavik10),
                                 "packages_everything.txt"},
                            });
            installTavik954();
            runCases(world, {
                                {with({"--show-packages", "--install-everything"}, tavik10),
                                 "packages_upgrade.txt"},
                                {with({"--show-packages", "--install-everything", xml}, tavik10),
                                 "packages_upgrade.xml"},
                            });
            EXPECT_EQ(readFile("/etc/apt/sources.list"), sourcesList);

            // Nothing chosen: nothing to show.
            const ProgramRun run = batch(world, with({"--show-packages"}, tavik10));
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, "\n\n");
            EXPECT_NE(run.err.find(text("components_allready_installed")), std::string::npos)
                << run.err;
        },
        sandbox());
}

// A package over 4 GiB keeps its size in the packages report.
TEST_F(BatchModeTest, PackageSizesOver4GiB) {
    yb::test::SandboxOptions options;
    options.privateHome = true;
    options.tmpfsDirs = {"/var/cache"};
    YB_IN_SANDBOX(
        [] {
            const std::string repo = "/tmp/repo";
            std::filesystem::copy(yb::test::sampleRepo(), repo,
                                  std::filesystem::copy_options::recursive);
            // The FreeBSD build of Tavik 10 as if its package were a DVD image:
            // in its build description and in the header list.
            const std::string dir = repo + "/tavik/freebsd/";
            replaceInFile(dir + "10.0.0-freebsd-13-amd64.inf3", R"(size="195")",
                          R"(size="5000000000")");
            const ProgramRun edit = yb::test::runPython(
                "import gzip, sys\n"
                "path = sys.argv[1]\n"
                "text = gzip.open(path, 'rt').read().replace('s:195\\n', 's:5000000000\\n')\n"
                "gzip.open(path, 'wt').write(text)\n",
                {dir + "10.0.0/headers.gz"});
            ASSERT_EQ(edit.status, 0) << edit.err;

            yb::test::TestServer server(yb::test::TestServer::Kind::Http, {repo});
            const ProgramRun run = yb::test::runYarrowby(
                with({"--source=" + server.url() + "products.inf3", "--target=/tmp/yb-target",
                      "--override-os-name=FreeBSD", "--override-os-vendor=FreeBSD",
                      "--override-os-version=13", "--override-os-arch=amd64", "--show-packages",
                      "--install-everything", xml},
                     tavik10),
                {}, YB_FIXTURES_DIR "/packages/bin");
            EXPECT_EQ(run.status, 0);
            expectGolden("packages_over_4gib.xml", run.out);
            EXPECT_TRUE(wellFormed(run.out));
        },
        options);
}

// The configurator's clean-up at the end of the run can fail (a FreeBSD ports
// directory that cannot be listed): the run fails with that error and its
// summary says so, where the configurator's destructor could only log it.
TEST(BatchRunEnd, ACleanupThatFailsFailsTheRun) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        struct FailingCleanup : SystemSpecificConfigurator {
            void reconfigure() override {}
            void cleanup() override { throw error(4, 1, 1, 2) << "can't list the ports"; }

        protected:
            const Package* doGetPackageInfo(const std::string&) override { return nullptr; }
            void doConfigure() override {}
        };
        UnattendedQuestions nobody;
        driver::InstallationRun run(nobody);
        run.configurator = std::make_unique<FailingCleanup>();
        ReportSummary::instance().setOk();
        const error e = yb::test::caught([&] { run.finish(); });
        EXPECT_EQ(e.get_messages(), "can't list the ports\n");
        EXPECT_EQ(ReportSummary::instance().getResult(), "FAIL");
    });
}

}  // namespace
