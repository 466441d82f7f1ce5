// Batch installations end to end: the built installer against the sample
// product repository served on 127.0.0.1, installing with the real apt-get,
// dpkg and shell into a sandboxed Debian server (see sample_host.h).
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/lock.h"
#include "core/messages.h"
#include "driver/status_server.h"
#include "sample_host.h"

using yb::test::fileContents;
using yb::test::ProgramRun;
using yb::test::readFile;
using yb::test::said;
using yb::test::SampleHost;
using yb::test::says;
using yb::test::stopLeftovers;
using yb::test::writeFile;
using Packages = std::map<std::string, std::string>;
using Args = std::vector<std::string>;

namespace {

const Args latestTypical = {"--select-product-id", "tavik", "--select-release-latest",
                            "--installation-type", "typical"};

std::string text(const char* key) {
    Messages::init();
    return Messages::getMessage(key);
}

class BatchInstall : public ::testing::Test {
protected:
    void SetUp() override { YB_REQUIRE_SANDBOX(); }
};

TEST_F(BatchInstall, DebianProductThroughAptGetThenNothingLeftToDo) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            SampleHost::switchStatisticsOn();
            const auto apt = fileContents("/etc/apt");

            ProgramRun run = host.run(latestTypical);
            ASSERT_EQ(run.status, 0) << said(run);
            EXPECT_TRUE(says(run, text("install_ok"))) << said(run);
            // The typical type and the bootstrapper's package, at the build's versions.
            const Packages typical = {{"tavik-base", "10.0.0-1"},
                                      {"tavik-bootstrap", "10.0.0-1"},
                                      {"tavik-core", "10.0.0-1"},
                                      {"tavik-mail", "10.0.0-1"},
                                      {"tavik-web", "10.0.0-1"}};
            EXPECT_EQ(SampleHost::installed("tavik"), typical);
            EXPECT_EQ(fileContents("/etc/apt"), apt) << "APT's configuration is put back";
            ASSERT_EQ(host.statistics().size(), 1u);
            EXPECT_NE(host.statistics()[0].find("&backend=InstallDeb&product=tavik&new_ver=10.0.0"
                                                "&old_ver=&result=OK"),
                      std::string::npos)
                << host.statistics()[0];

            // The same command again, as an administrator runs it to check,
            // and an upgrade of what is installed: there is nothing to do.
            for (const Args& again :
                 {latestTypical, Args{"--select-product-id", "tavik", "--select-release-latest",
                                      "--upgrade-installed-components"}}) {
                run = host.run(again);
                EXPECT_EQ(run.status, 0) << said(run);
                EXPECT_TRUE(says(run, text("components_allready_installed"))) << said(run);
                EXPECT_FALSE(says(run, "ERROR")) << said(run);
                // mail-full, which the mail group shrank to, is in the tree.
                EXPECT_FALSE(says(run, "not found")) << said(run);
                EXPECT_EQ(SampleHost::installed("tavik"), typical);
                EXPECT_EQ(fileContents("/etc/apt"), apt);
                stopLeftovers();
            }
            EXPECT_EQ(host.statistics().size(), 1u) << "nothing installed, nothing recorded";
        },
        yb::test::sampleHostOptions());
}

TEST_F(BatchInstall, UpgradeFromAnOlderRelease) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            ProgramRun run = host.run({"--select-product-id", "tavik", "--select-release-id",
                                       "tavik-9.5.4", "--installation-type", "typical"});
            ASSERT_EQ(run.status, 0) << said(run);
            EXPECT_EQ(SampleHost::installed("tavik"),
                      (Packages{{"tavik-base", "9.5.4-1"}, {"tavik-core", "9.5.4-1"}}));

            run = host.run({"--select-product-id", "tavik", "--select-release-latest",
                            "--upgrade-installed-components"});
            ASSERT_EQ(run.status, 0) << said(run);
            EXPECT_TRUE(says(run, text("install_ok"))) << said(run);
            const Packages installed = SampleHost::installed("tavik");
            EXPECT_EQ(installed.at("tavik-base"), "10.0.0-1");
            EXPECT_EQ(installed.at("tavik-core").rfind("10.0.0-", 0), 0u)
                << installed.at("tavik-core");
            EXPECT_EQ(installed.count("tavik-web"), 0u) << "only installed components are upgraded";
            stopLeftovers();
        },
        yb::test::sampleHostOptions());
}

// The failure ends the run with status 1; with XML output it is in the report
// and the status is 0. Each on a fresh host: the failed run leaves tavik-base
// unpacked but not configured, as apt-get leaves it.
TEST_F(BatchInstall, FailingPackageEndsInFailAndRestoresTheSystemFiles) {
    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML output" : "text output");
        YB_IN_SANDBOX(
            [xml] {
                SampleHost host;
                SampleHost::switchStatisticsOn();
                // tavik-base refuses to be configured while an old panel runs.
                std::filesystem::create_directories("/etc/tavik");
                writeFile("/etc/tavik/legacy-panel.pid", "4242\n");
                const auto apt = fileContents("/etc/apt");

                Args args = latestTypical;
                if (xml) args.insert(args.end(), {"--enable-xml-output", "--no-daemon"});
                ProgramRun run = host.run(args);
                EXPECT_EQ(run.status, xml ? 0 : 1) << said(run);
                EXPECT_TRUE(says(run, "ERROR: ")) << said(run);
                EXPECT_FALSE(says(run, text("install_ok")));
                if (xml) {
                    EXPECT_NE(run.out.find(R"(<yarrowby status="error" error_message=")"),
                              std::string::npos)
                        << run.out;
                }
                EXPECT_EQ(fileContents("/etc/apt"), apt)
                    << "every edited file restored byte for byte";
                EXPECT_EQ(SampleHost::installed("tavik-base"), Packages{});
                ASSERT_EQ(host.statistics().size(), 1u);
                EXPECT_NE(host.statistics()[0].find("&result=FAIL"), std::string::npos)
                    << host.statistics()[0];
                stopLeftovers();
            },
            yb::test::sampleHostOptions());
    }
}

const std::string shellCatalogue = "shell/products.inf3";
// The file that the shell-script build's micro-update replaces.
const std::string patched = "/usr/local/tavik/share/base";

// The shell-script build publishes patch 1 of Tavik 10.0.0, which replaces the
// base package's file.
TEST_F(BatchInstall, ShellScriptPackagesInstalledInTheBackgroundWithTheirMicroUpdates) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            SampleHost::switchStatisticsOn();
            // An XML installation goes on in the background once it has said so.
            Args xml = latestTypical;
            xml.push_back("--enable-xml-output");
            ProgramRun run = host.run(xml, shellCatalogue);
            EXPECT_EQ(run.status, 0) << said(run);
            EXPECT_NE(run.out.find("Installation started"), std::string::npos) << run.out;
            ASSERT_TRUE(yb::test::eventually([] { return Lock::test(0) == 0; }, 120));
            EXPECT_EQ(readFile("/usr/local/tavik/version"), "10.0.0 Debian 12 1001\n");
            EXPECT_EQ(readFile("/usr/local/tavik/share/core"), "tavik-core 10.0.0-1001\n");
            EXPECT_FALSE(std::filesystem::exists("/usr/lib/tavik-vz-kernel/vmlinuz"));
            EXPECT_EQ(readFile(patched), "tavik-base 10.0.0-1001 patch 1\n");
            ASSERT_EQ(host.statistics().size(), 1u);
            EXPECT_NE(host.statistics()[0].find("&backend=InstallStd&"), std::string::npos)
                << host.statistics()[0];
            EXPECT_NE(host.statistics()[0].find("&result=OK"), std::string::npos);
            stopLeftovers();

            // The version file and the installed-patch database tell the next
            // run that everything is there.
            run = host.run(latestTypical, shellCatalogue);
            EXPECT_EQ(run.status, 0) << said(run);
            EXPECT_TRUE(says(run, text("components_allready_installed"))) << said(run);
            EXPECT_FALSE(says(run, text("process_install_patches"))) << said(run);
            stopLeftovers();

            // A patch the database does not record: only the patch is applied.
            std::filesystem::remove(yb::test::homeDirectory() + "/.yarrowby/microupdates.xml");
            writeFile(patched, "tavik-base 10.0.0-1001\n");
            run = host.run({"--select-product-id", "tavik", "--select-release-latest",
                            "--upgrade-installed-components"},
                           shellCatalogue);
            EXPECT_EQ(run.status, 0) << said(run);
            EXPECT_TRUE(says(run, text("process_patches_installed"))) << said(run);
            EXPECT_FALSE(says(run, text("components_allready_installed"))) << said(run);
            EXPECT_FALSE(says(run, text("install_ok"))) << said(run);
            EXPECT_EQ(readFile(patched), "tavik-base 10.0.0-1001 patch 1\n");
            EXPECT_EQ(host.statistics().size(), 1u) << "no release was installed";
            stopLeftovers();
        },
        yb::test::sampleHostOptions());
}

TEST_F(BatchInstall, NewKernelOnlyWhenAllowed) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            const Args kernel = {"--select-product-id", "tavik", "--select-release-latest",
                                 "--install-component", "vz-kernel"};
            ProgramRun run = host.run(kernel, shellCatalogue);
            EXPECT_EQ(run.status, 1) << said(run);
            // The kernel's package needs the base package of a component not chosen.
            EXPECT_TRUE(says(run, text("added_comps_by_deps") + " 'base'\n")) << said(run);
            EXPECT_TRUE(says(run, text("err_kern_inst"))) << said(run);
            EXPECT_FALSE(std::filesystem::exists("/usr/lib/tavik-vz-kernel/vmlinuz"));
            EXPECT_FALSE(std::filesystem::exists("/usr/local/tavik/version"));
            stopLeftovers();

            // Every component of the product, the kernel's with the others.
            run = host.run({"--select-product-id", "tavik", "--select-release-latest",
                            "--install-everything", "--allow-kernel-install"},
                           shellCatalogue);
            EXPECT_EQ(run.status, 0) << said(run);
            EXPECT_EQ(readFile("/usr/lib/tavik-vz-kernel/vmlinuz"),
                      "tavik-vz-kernel 5.14.0-1001\n");
            EXPECT_EQ(readFile("/usr/local/tavik/share/core"), "tavik-core 10.0.0-1001\n");
            stopLeftovers();
        },
        yb::test::sampleHostOptions());
}

// The download must fit into the target directory, unless the checks are off
// or the products source is a local path (nothing is downloaded then).
TEST_F(BatchInstall, DownloadThatDoesNotFitTheTargetDirectory) {
    struct Case {
        const char* name;
        bool localSource;
        bool noSpaceCheck;
        bool refused;
    };
    for (const Case& c :
         {Case{"remote source", false, false, true}, Case{"--no-space-check", false, true, false},
          Case{"local source", true, false, false}}) {
        SCOPED_TRACE(c.name);
        YB_IN_SANDBOX(
            [&c] {
                SampleHost host;
                // Room for the catalogue files, not for the 256 KiB of the core package.
                const std::string target = "/tmp/small-target";
                std::filesystem::create_directories(target);
                ASSERT_EQ(::mount("tmpfs", target.c_str(), "tmpfs", 0, "size=128k"), 0);
                Args args = latestTypical;
                args.insert(args.end(), {"--target", target});
                if (c.noSpaceCheck) args.push_back("--no-space-check");
                ProgramRun run;
                if (c.localSource) {
                    args.insert(args.begin(),
                                {"--source", yb::test::sampleRepo() + "/" + shellCatalogue});
                    run = yb::test::runYarrowby(args);
                } else {
                    run = host.run(args, shellCatalogue);
                }
                const std::string noSpace = text("err_no_space").substr(0, 60);
                if (c.refused) {
                    EXPECT_EQ(run.status, 1) << said(run);
                    EXPECT_TRUE(says(run, noSpace)) << said(run);
                    EXPECT_TRUE(says(run, target)) << said(run);
                    EXPECT_FALSE(std::filesystem::exists("/usr/local/tavik/version"));
                } else {
                    EXPECT_FALSE(says(run, noSpace)) << said(run);
                }
                if (c.localSource) {
                    EXPECT_EQ(run.status, 0) << said(run);
                    EXPECT_EQ(readFile("/usr/local/tavik/version"), "10.0.0 Debian 12 1001\n");
                }
                if (c.noSpaceCheck) {
                    // Unchecked, the download itself runs out of room.
                    EXPECT_EQ(run.status, 1) << said(run);
                    EXPECT_FALSE(std::filesystem::exists("/usr/local/tavik/share/core"));
                }
                stopLeftovers();
            },
            yb::test::sampleHostOptions());
    }
}

// Runs that install nothing: the packages report of the resolved selection
// (APT's configuration put back), no component choice, an unknown component
// name, and major updates forbidden.
TEST_F(BatchInstall, RunsThatInstallNothing) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            const auto apt = fileContents("/etc/apt");
            Args args = latestTypical;
            args.push_back("--show-packages");
            ProgramRun run = host.run(args);
            EXPECT_EQ(run.status, 0) << said(run);
            // The report shows what the system must add besides the product's
            // own packages: here nothing.
            EXPECT_NE(run.out.find(text("packages_no_reqpackages")), std::string::npos) << run.out;
            EXPECT_FALSE(says(run, text("install_ok")));
            EXPECT_EQ(SampleHost::installed("tavik"), Packages{});
            EXPECT_EQ(fileContents("/etc/apt"), apt);
            stopLeftovers();

            // Without a component choice there is nothing to show.
            run = host.run(
                {"--select-product-id", "tavik", "--select-release-latest", "--show-packages"});
            EXPECT_EQ(run.status, 0) << said(run);
            EXPECT_TRUE(says(run, text("components_allready_installed"))) << said(run);
            EXPECT_EQ(run.out.find(text("packages_no_reqpackages")), std::string::npos) << run.out;
            stopLeftovers();

            // A name that matches no component is named; in a tree where
            // nothing is checked by default, nothing is installed.
            run = host.run({"--select-product-id", "tavik", "--select-release-latest",
                            "--install-component", "no-such-component"},
                           shellCatalogue);
            EXPECT_EQ(run.status, 0) << said(run);
            EXPECT_TRUE(says(run,
                             "Warning: following component(s) not found in product tavik: "
                             "'no-such-component'"))
                << said(run);
            EXPECT_TRUE(says(run, text("components_allready_installed"))) << said(run);
            EXPECT_FALSE(std::filesystem::exists("/usr/local/tavik/version"));
            stopLeftovers();

            // Major updates forbidden: the resolution is not installed.
            Args forbidden = latestTypical;
            forbidden.push_back("--disable-major-updates");
            run = host.run(forbidden, shellCatalogue);
            EXPECT_EQ(run.status, 0) << said(run);
            EXPECT_TRUE(says(run, text("major_updates_skipped"))) << said(run);
            EXPECT_FALSE(std::filesystem::exists("/usr/local/tavik/version"));
            stopLeftovers();
        },
        yb::test::sampleHostOptions());
}

}  // namespace
