// Installations that end before their time on a Debian server (see
// sample_host.h): the installer killed outright in the middle of dpkg's work,
// as a power cut or an OOM kill does, and stopped with SIGTERM at several
// moments, as kill, systemd and a shutdown do. The moments are made exact by
// stand-ins in front of apt-get and dpkg (interrupting_tool.sh), not by
// waiting. The APT configuration must come back byte for byte, a run must
// never end in success while a package is unfinished, and the same command
// run again must finish the installation.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/lock.h"
#include "core/messages.h"
#include "driver/status_server.h"
#include "sample_host.h"

namespace {

namespace fs = std::filesystem;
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

const Args latestTypical = {"--select-product-id", "tavik", "--select-release-latest",
                            "--installation-type", "typical"};
const Packages typical = {{"tavik-base", "10.0.0-1"},
                          {"tavik-bootstrap", "10.0.0-1"},
                          {"tavik-core", "10.0.0-1"},
                          {"tavik-mail", "10.0.0-1"},
                          {"tavik-web", "10.0.0-1"}};

std::string text(const char* key) {
    Messages::init();
    return Messages::getMessage(key);
}

// Puts the interrupting stand-in in front of apt-get and dpkg.
void interruptingTools() {
    for (const char* tool : {"apt-get", "dpkg"}) {
        const std::string path = std::string("/usr/bin/") + tool;
        fs::rename(path, path + ".real");
        fs::copy_file(std::string(YB_SOURCE_DIR) + "/tests/integration/interrupting_tool.sh", path);
        fs::permissions(path, fs::perms(0755));
    }
}

// What dpkg reports unfinished; empty when every package is whole.
std::string dpkgAudit() {
    return yb::test::runProgram({"/usr/bin/dpkg.real", "--audit"}, yb::test::cleanEnvironment())
        .out;
}

class InterruptedInstall : public ::testing::Test {
protected:
    void SetUp() override { YB_REQUIRE_SANDBOX(); }
};

// The installer and apt-get are killed right after dpkg unpacked the
// product's packages. The next run, an upgrade of what is installed, finds
// them unfinished; finishing them fails (a package's script refuses while an
// old panel runs), and the run ends in that error instead of success. Once
// the cause is gone, the same command as the first finishes everything.
TEST_F(InterruptedInstall, KilledDuringUnpackThenTheSameCommandFinishes) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            const auto apt = fileContents("/etc/apt");
            interruptingTools();
            writeFile("/tmp/yb-interrupt", "dpkg tavik-web_ KILL\n");

            ProgramRun run = host.run(latestTypical);
            EXPECT_EQ(run.signal, SIGKILL) << said(run);
            EXPECT_EQ(readFile("/tmp/yb-interrupts-sent"), "dpkg tavik-web_ KILL\n");
            EXPECT_NE(dpkgAudit().find("tavik-web"), std::string::npos) << dpkgAudit();
            stopLeftovers();

            fs::create_directories("/etc/tavik");
            writeFile("/etc/tavik/legacy-panel.pid", "4242\n");
            run = host.run({"--select-product-id", "tavik", "--select-release-latest",
                            "--upgrade-installed-components"});
            EXPECT_EQ(run.status, 1) << said(run);
            EXPECT_TRUE(says(run, "An earlier installation was interrupted")) << said(run);
            EXPECT_TRUE(says(run, "Run 'dpkg --configure -a' and then 'apt-get -f install'"))
                << said(run);
            EXPECT_FALSE(says(run, text("install_ok")));
            EXPECT_FALSE(says(run, text("components_allready_installed")));
            EXPECT_EQ(fileContents("/etc/apt"), apt) << "APT's configuration is put back";
            stopLeftovers();

            fs::remove("/etc/tavik/legacy-panel.pid");
            run = host.run(latestTypical);
            EXPECT_EQ(run.status, 0) << said(run);
            EXPECT_TRUE(says(run, "The package system is repaired")) << said(run);
            EXPECT_FALSE(says(run, "ERROR")) << said(run);
            EXPECT_EQ(dpkgAudit(), "");
            EXPECT_EQ(SampleHost::installed("tavik"), typical);
            EXPECT_EQ(fileContents("/etc/apt"), apt);
            stopLeftovers();
        },
        yb::test::sampleHostOptions());
}

// dpkg killed under apt-get half-way through its unpack: apt-get fails, and
// the run names what dpkg left unfinished and the commands that finish it, as
// after a success that left some. The next run finishes the installation.
TEST_F(InterruptedInstall, FailedAptGetNamesWhatDpkgLeftUnfinished) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            const auto apt = fileContents("/etc/apt");
            interruptingTools();
            writeFile("/tmp/yb-interrupt", "dpkg tavik-core_ DIE\n");
            ProgramRun run = host.run(latestTypical);
            EXPECT_EQ(run.status, 1) << said(run);
            EXPECT_TRUE(says(run, text("err_debinstall"))) << said(run);
            EXPECT_TRUE(says(run, "Run 'dpkg --configure -a' and then 'apt-get -f install'"))
                << said(run);
            EXPECT_NE(dpkgAudit(), "");
            EXPECT_TRUE(says(run, dpkgAudit())) << said(run) << dpkgAudit();
            EXPECT_EQ(fileContents("/etc/apt"), apt);
            stopLeftovers();

            run = host.run(latestTypical);
            EXPECT_EQ(run.status, 0) << said(run);
            EXPECT_TRUE(says(run, "The package system is repaired")) << said(run);
            EXPECT_EQ(SampleHost::installed("tavik"), typical);
            stopLeftovers();
        },
        yb::test::sampleHostOptions());
}

// A first installation killed half-way through dpkg's unpack, before the
// product's key package (tavik-core) was placed: the product is not
// installed, whatever else of it is, so an upgrade of its installed
// components says so instead of calling it up to date. The installation
// itself then finishes it.
TEST_F(InterruptedInstall, ProductWithoutItsKeyPackageIsNotUpToDate) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            interruptingTools();
            writeFile("/tmp/yb-interrupt", "dpkg tavik-base_ HALF\n");
            ProgramRun run = host.run(latestTypical);
            EXPECT_EQ(run.signal, SIGKILL) << said(run);
            EXPECT_EQ(SampleHost::installed("tavik").count("tavik-core"), 0u);
            stopLeftovers();

            run = host.run({"--select-product-id", "tavik", "--select-release-latest",
                            "--upgrade-installed-components"});
            EXPECT_EQ(run.status, 1) << said(run);
            EXPECT_TRUE(says(run, formatMessage("err_rel_nocurrent", "tavik"))) << said(run);
            EXPECT_FALSE(says(run, text("components_allready_installed"))) << said(run);
            stopLeftovers();

            run = host.run(latestTypical);
            EXPECT_EQ(run.status, 0) << said(run);
            EXPECT_EQ(SampleHost::installed("tavik"), typical);
            stopLeftovers();
        },
        yb::test::sampleHostOptions());
}

// The installer killed outright, with the tool under it, right after the
// run's index refresh, half-way through dpkg's unpack (the first archive
// unpacked, the others not), and after dpkg configured the packages: the same
// command run again finishes the installation, leaves nothing unfinished for
// dpkg and puts APT's configuration back as it was before the first run.
struct KillMoment {
    const char* name;
    const char* moment;
    bool unfinished;  // dpkg is left with unfinished packages, which the rerun repairs
};

void PrintTo(const KillMoment& moment, std::ostream* out) { *out << moment.moment; }

class KillAt : public ::testing::TestWithParam<KillMoment> {
protected:
    void SetUp() override { YB_REQUIRE_SANDBOX(); }
};

TEST_P(KillAt, TheSameCommandFinishes) {
    const KillMoment c = GetParam();
    YB_IN_SANDBOX(
        [&c] {
            SampleHost host;
            const auto apt = fileContents("/etc/apt");
            interruptingTools();
            writeFile("/tmp/yb-interrupt", std::string(c.moment) + "\n");

            ProgramRun run = host.run(latestTypical);
            EXPECT_EQ(run.signal, SIGKILL) << said(run);
            EXPECT_EQ(readFile("/tmp/yb-interrupts-sent"), std::string(c.moment) + "\n");
            EXPECT_EQ(dpkgAudit().empty(), !c.unfinished) << dpkgAudit();
            stopLeftovers();

            run = host.run(latestTypical);
            EXPECT_EQ(run.status, 0) << said(run);
            EXPECT_FALSE(says(run, "ERROR")) << said(run);
            EXPECT_EQ(says(run, "The package system is repaired"), c.unfinished);
            EXPECT_EQ(dpkgAudit(), "");
            EXPECT_EQ(SampleHost::installed("tavik"), typical);
            EXPECT_EQ(fileContents("/etc/apt"), apt) << "APT's configuration is put back";
            stopLeftovers();
        },
        yb::test::sampleHostOptions());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, KillAt,
    ::testing::Values(KillMoment{"AfterIndexRefresh", "apt-get update KILL", false},
                      KillMoment{"HalfWayThroughUnpack", "dpkg tavik-base_ HALF", true},
                      KillMoment{"AfterConfigure", "dpkg --configure KILL", false}),
    [](const ::testing::TestParamInfo<KillMoment>& info) { return std::string(info.param.name); });

// SIGTERM while APT's index is refreshed and during apt-get's dry run: the run
// is cancelled with the interrupted message and a status that is not 0, and
// APT's configuration is as before, byte for byte. In the second case the
// restore's own index refresh gets a second SIGTERM, which does not cut it
// short.
struct TermMoment {
    const char* name;
    const char* moment;
    const char* next;
};

void PrintTo(const TermMoment& moment, std::ostream* out) { *out << moment.moment; }

class TermAt : public ::testing::TestWithParam<TermMoment> {
protected:
    void SetUp() override { YB_REQUIRE_SANDBOX(); }
};

TEST_P(TermAt, CancelsAndRestoresApt) {
    const TermMoment c = GetParam();
    YB_IN_SANDBOX(
        [&c] {
            SampleHost host;
            const auto apt = fileContents("/etc/apt");
            interruptingTools();
            writeFile("/tmp/yb-interrupt", std::string(c.moment) + "\n");
            std::string sent = std::string(c.moment) + "\n";
            if (*c.next) {
                writeFile("/tmp/yb-interrupt.next", std::string(c.next) + "\n");
                sent += std::string(c.next) + "\n";
            }

            const ProgramRun run = host.run(latestTypical);
            EXPECT_EQ(run.status, 1) << said(run);
            EXPECT_TRUE(says(run, text("user_canceled"))) << said(run);
            EXPECT_FALSE(says(run, text("install_ok")));
            EXPECT_EQ(readFile("/tmp/yb-interrupts-sent"), sent);
            EXPECT_EQ(fileContents("/etc/apt"), apt) << "APT's configuration is put back";
            stopLeftovers();
        },
        yb::test::sampleHostOptions());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, TermAt,
    ::testing::Values(TermMoment{"IndexRefresh", "apt-get update TERM", ""},
                      TermMoment{"DryRunThenAgainInTheRestore", "apt-get --just-print TERM",
                                 "apt-get update TERM"}),
    [](const ::testing::TestParamInfo<TermMoment>& info) { return std::string(info.param.name); });

// A Ctrl+C in the installer's terminal (SIGINT to its whole process group),
// SIGTERM and a double SIGTERM in the middle of dpkg's unpack (some archives
// unpacked, the others not yet) and of its configure step: dpkg is neither
// signalled nor cut off from its output, and the installer says that it waits
// for it. apt-get ends its work, so nothing is left half installed; the run
// then stops as cancelled, with APT's configuration as before, and the same
// command run again gives a true answer. The configure moment meets the
// bootstrapper's package, installed alone before the PREP actions, which then
// never run.
struct CancelMoment {
    const char* name;
    const char* moment;
    bool wholeSelection;  // the cancelled run installed the whole selection
};

void PrintTo(const CancelMoment& moment, std::ostream* out) { *out << moment.moment; }

class CancelAt : public ::testing::TestWithParam<CancelMoment> {
protected:
    void SetUp() override { YB_REQUIRE_SANDBOX(); }
};

TEST_P(CancelAt, DpkgFinishesAndTheRunStopsWhole) {
    const CancelMoment c = GetParam();
    YB_IN_SANDBOX(
        [&c] {
            SampleHost host;
            const auto apt = fileContents("/etc/apt");
            interruptingTools();
            writeFile("/tmp/yb-interrupt", std::string(c.moment) + "\n");

            ProgramRun run = host.run(latestTypical);
            EXPECT_EQ(run.status, 1) << said(run);
            EXPECT_TRUE(says(run, text("wait_package_manager_step"))) << said(run);
            EXPECT_TRUE(says(run, text("user_canceled"))) << said(run);
            EXPECT_FALSE(says(run, text("install_ok")));
            EXPECT_EQ(readFile("/tmp/yb-interrupts-sent"), std::string(c.moment) + "\n");
            EXPECT_EQ(dpkgAudit(), "") << "nothing is left half installed";
            const Packages bootstrapper = {{"tavik-bootstrap", "10.0.0-1"}};
            EXPECT_EQ(SampleHost::installed("tavik"), c.wholeSelection ? typical : bootstrapper);
            EXPECT_EQ(fileContents("/etc/apt"), apt) << "APT's configuration is put back";
            stopLeftovers();

            run = host.run(latestTypical);
            EXPECT_EQ(run.status, 0) << said(run);
            EXPECT_FALSE(says(run, "ERROR")) << said(run);
            EXPECT_FALSE(says(run, "The package system is repaired")) << said(run);
            EXPECT_TRUE(
                says(run, text(c.wholeSelection ? "components_allready_installed" : "install_ok")))
                << said(run);
            EXPECT_EQ(SampleHost::installed("tavik"), typical);
            EXPECT_EQ(fileContents("/etc/apt"), apt);
            stopLeftovers();
        },
        yb::test::sampleHostOptions());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, CancelAt,
    ::testing::Values(CancelMoment{"CtrlCDuringUnpack", "dpkg tavik-web_ INT", true},
                      CancelMoment{"TermDuringUnpack", "dpkg tavik-core_ TERMS", true},
                      CancelMoment{"DoubleTermDuringUnpack", "dpkg tavik-web_ TERM2", true},
                      CancelMoment{"CtrlCDuringConfigure", "dpkg --configure INT", false},
                      CancelMoment{"TermDuringConfigure", "dpkg --configure TERMS", false}),
    [](const ::testing::TestParamInfo<CancelMoment>& info) {
        return std::string(info.param.name);
    });

}  // namespace
