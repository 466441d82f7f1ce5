// The console wizard end to end: the built installer at a pseudo-terminal,
// driven by the scenarios of console_session.py (pexpect) inside the sandbox
// of a sample host, against the sample product repository on 127.0.0.1.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "core/lock.h"
#include "driver/status_server.h"
#include "integration/sample_host.h"
#include "support/sample_repo.h"

using yb::test::ProgramRun;
using yb::test::SampleHost;

namespace {

// Runs one scenario against `source` with the installer's extra `args`; the
// scenario's transcript is the failure message.
void session(const std::string& scenario, const std::string& source,
             const std::vector<std::string>& args = {}) {
    std::vector<std::string> argv = {
        "/usr/bin/python3", std::string(YB_SOURCE_DIR) + "/tests/wizard/console_session.py",
        scenario, yb::test::yarrowbyBinary(), source};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env =
        yb::test::cleanEnvironment({"HOME=" + yb::test::homeDirectory()});
    const ProgramRun run = yb::test::runProgram(argv, env);
    // YB_SHOW_SESSION=1 shows what the terminal showed also when all went well.
    if (std::getenv("YB_SHOW_SESSION")) std::cout << run.out;
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("SCENARIO PASSED"), std::string::npos) << run.out << run.err;
    EXPECT_EQ(run.out.find("runtime error:"), std::string::npos) << run.out;
    // The status server that every run leaves behind.
    yb::test::eventually([] { return Lock::test(0) == 0; });
    stopStatusServer();
}

class ConsoleWizard : public ::testing::Test {
protected:
    void SetUp() override { YB_REQUIRE_SANDBOX(); }
};

TEST_F(ConsoleWizard, ForwardAndBackFromTheWelcomeToTheInstallationTypes) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            session("forward_and_back", host.source());
        },
        yb::test::sampleHostOptions());
}

TEST_F(ConsoleWizard, InstallsTheSampleProductThroughAptGet) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            SampleHost::switchStatisticsOn();
            session("install", host.source());
            EXPECT_EQ(SampleHost::installed("tavik-core"),
                      (std::map<std::string, std::string>{{"tavik-core", "10.0.0-1"}}));
            EXPECT_FALSE(std::filesystem::exists("/tmp/yarrowby_system_packages.cache"));
            ASSERT_EQ(host.statistics().size(), 1u);
            EXPECT_NE(host.statistics()[0].find("&backend=InstallDeb&product=tavik&new_ver=10.0.0"
                                                "&old_ver=&result=OK"),
                      std::string::npos)
                << host.statistics()[0];
            session("installed_already", host.source());
        },
        yb::test::sampleHostOptions());
}

TEST_F(ConsoleWizard, FailedInstallationIsRecordedAsAFailure) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            SampleHost::switchStatisticsOn();
            // tavik-base refuses to be configured while an old panel runs.
            std::filesystem::create_directories("/etc/tavik");
            yb::test::writeFile("/etc/tavik/legacy-panel.pid", "4242\n");
            session("install_fails", host.source());
            EXPECT_EQ(SampleHost::installed("tavik-base"), (std::map<std::string, std::string>{}));
            ASSERT_EQ(host.statistics().size(), 1u);
            EXPECT_NE(
                host.statistics()[0].find("&product=tavik&new_ver=10.0.0&old_ver=&result=FAIL"),
                std::string::npos)
                << host.statistics()[0];
        },
        yb::test::sampleHostOptions());
}

TEST_F(ConsoleWizard, PackagesPageShowsTheListAndGoesBackToTheComponents) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            session("back_from_packages", host.source());
            EXPECT_TRUE(SampleHost::installed("tavik").empty());
        },
        yb::test::sampleHostOptions());
}

TEST_F(ConsoleWizard, ComponentsPageGroupsRadioGroupsAndDependencies) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            session("components_page", host.source());
        },
        yb::test::sampleHostOptions());
}

TEST_F(ConsoleWizard, FullDownloadDirectoryOnlyLetsTheUserGoBackOrQuit) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            std::filesystem::create_directories("/tmp/full");
            // Room for the catalogue; the scenario fills the rest.
            ASSERT_EQ(::mount("tmpfs", "/tmp/full", "tmpfs", 0, "size=8m"), 0);
            session("low_disk", host.source(), {"--target", "/tmp/full"});
        },
        yb::test::sampleHostOptions());
}

TEST_F(ConsoleWizard, LocalSourceHasNoProxyPageAndCtrlCCancels) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            session("local_source", yb::test::sampleRepo() + "/products.inf3");
        },
        yb::test::sampleHostOptions());
}

// Against a proxy that never answers and one that refuses, then without one.
// Ctrl+C stops the catalogue download at once, else versions.inf3 would wait
// for the same proxy again; a cleared proxy is no longer used, else nothing
// could be read; the failed catalogue names its address, else the report
// reads "from the file : "; marking a product chooses its first listed
// release, else the hidden deprecated one would be installed; Ctrl+C at a
// message is the interruption, else it would be taken for Ctrl+D.
TEST_F(ConsoleWizard, CancelProxyAndFirstReleaseBehaveAsShownElseTheWizardWouldStallOrMislead) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            session("proxy_and_cancel", host.source(""));
        },
        yb::test::sampleHostOptions());
}

// A refused setting was asked again without a word when its description
// gave no error text; Ctrl+C at a prompt left the prompt's line open, and the
// next text ran on behind the "^C": "...[L]: ^CSynchronizing...".
TEST_F(ConsoleWizard, RefusedSettingsSayWhyAndCtrlCAtAPromptEndsItsLine) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            session("refused_settings_and_ctrl_c", host.source());
        },
        yb::test::sampleHostOptions());
}

TEST_F(ConsoleWizard, RestartAfterSelfUpgradeResumesWithTheChosenReleases) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            session("resumed", host.source());
        },
        yb::test::sampleHostOptions());
}

TEST_F(ConsoleWizard, UnresolvedHostNameEndsTheWizardUnlessConfirmed) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            // The host's own name no longer resolves.
            yb::test::writeFile("/tmp/sample-host.hosts", "127.0.0.1 localhost\n");
            session("hostname_refused", host.source());
        },
        yb::test::sampleHostOptions());
}

TEST_F(ConsoleWizard,
       ProductGivenUpOnTheReleasesPageLeavesTheComponentsListElseItsPageHasNothingToShowAndFails) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            session("product_given_up", host.source());
        },
        yb::test::sampleHostOptions());
}

TEST_F(
    ConsoleWizard,
    FailedInstallationOffersTheNewBuildAndYesReadsTheCatalogueAgainElseTheOldBuildWouldBeRepeated) {
    YB_IN_SANDBOX(
        [] {
            // A copy that the scenario changes as the server would.
            const std::string served = "/tmp/served-repo";
            std::filesystem::copy(yb::test::sampleRepo(), served,
                                  std::filesystem::copy_options::recursive);
            SampleHost host({}, served);
            session("new_build_after_failure", host.source());
            EXPECT_EQ(SampleHost::installed("tavik-base"),
                      (std::map<std::string, std::string>{{"tavik-base", "10.0.0-1"}}));
        },
        yb::test::sampleHostOptions());
}

TEST_F(ConsoleWizard, ReleasesChecks) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            session("releases_checks", host.source());
        },
        yb::test::sampleHostOptions());
}

}  // namespace
