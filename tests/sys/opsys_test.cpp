/*
 * Tests operating system detection by building a fake system inside the sandbox. An overlay over
 * /etc holds chosen release files, and a uname script sits first on PATH. A case may also bind a
 * fixture over the process's /proc status or add an empty /dev/hdv1. Each test then constructs an
 * Opsys and compares its printed form, or the error raised, with the expected text. Override
 * variables are set after makeFakeSystem and before construction; a successful detection is shared
 * by later handles, while a failed one runs again.
 */
#include "sys/opsys.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/log_fixture.h"
#include "core/messages.h"
#include "core/temp_dir.h"
#include "support/caught.h"
#include "support/sandbox.h"
#include "sys/host_utils.h"

namespace fs = std::filesystem;

namespace {

// YB_FIXTURES_DIR is joined to this literal at compile time, and each fixture name is appended to
// the result.
const std::string fixtures = YB_FIXTURES_DIR "/sys/opsys/";

// Every one of these paths is removed before a fake system is built, so only the case's own
// release files remain.
const char* const systemFiles[] = {
    "/etc/lsb-release",    "/etc/debian_version",     "/etc/SuSE-release",  "/etc/mandrake-release",
    "/etc/fedora-release", "/etc/CloudLinux-release", "/etc/redhat-release"};

// What a fake system is made of: release files under /etc (path, fixture),
// and optionally a kernel that is not this machine's.
struct FakeSystem {
    using Files = std::vector<std::pair<std::string, std::string>>;
    FakeSystem(Files files, std::string uname, std::string procStatus = "", bool hdv1 = false)
        : files(std::move(files)),
          uname(std::move(uname)),
          procStatus(std::move(procStatus)),
          hdv1(hdv1) {}

    Files files;
    // The answers of uname -s, -m and -r, blank-separated ('+' stands for a
    // blank inside one).
    std::string uname;
    std::string procStatus;  // fixture shown as /proc/self/status
    bool hdv1;               // an empty /dev/hdv1
};

// Puts a writable layer over `dir`, so the test can add and remove files there
// without touching the machine.
void overlay(const std::string& dir) {
    // Upper and work directories go under /tmp/overlay plus the path, for example
    // /tmp/overlay/etc/upper for /etc; the overlay mount needs both to exist.
    const std::string base = "/tmp/overlay" + dir;
    fs::create_directories(base + "/upper");
    fs::create_directories(base + "/work");
    const std::string options =
        "lowerdir=" + dir + ",upperdir=" + base + "/upper,workdir=" + base + "/work";
    ASSERT_EQ(::mount("overlay", dir.c_str(), "overlay", 0, options.c_str()), 0) << dir;
}

// Runs inside the sandbox: builds the fake system around this process.
void makeFakeSystem(const FakeSystem& system) {
    // Removals and copies then land in the upper layer, leaving the real /etc alone.
    overlay("/etc");
    for (const char* path : systemFiles) fs::remove(path);
    for (const auto& [path, fixture] : system.files)
        fs::copy_file(fixtures + fixture, path, fs::copy_options::overwrite_existing);
    {
        // Up to three answers are read. A missing one leaves its option out of the case statement,
        // so uname prints nothing for it; "Linux" alone answers only -s.
        std::istringstream answers(system.uname);
        std::string script = "#!/bin/sh\ncase \"$1\" in\n";
        std::string answer;
        for (const char* option : {"-s", "-m", "-r"}) {
            if (!(answers >> answer)) break;
            // A plus sign becomes a blank, so Power+Macintosh answers -m as "Power Macintosh".
            std::replace(answer.begin(), answer.end(), '+', ' ');
            script += std::string(option) + ") echo '" + answer + "' ;;\n";
        }
        fs::create_directories("/tmp/bin");
        writeFile("/tmp/bin/uname", script + "esac\n");
        fs::permissions("/tmp/bin/uname", fs::perms::owner_all);
        // Prepending /tmp/bin makes this script the uname found first on PATH.
        setEnv("PATH", "/tmp/bin:" + getEnv("PATH"));
    }
    if (!system.procStatus.empty()) {
        fs::copy_file(fixtures + system.procStatus, "/tmp/status");
        const std::string own = "/proc/" + std::to_string(::getpid()) + "/status";
        // Bind-mounts the fixture over this process's own status file, found by its pid.
        ASSERT_EQ(::mount("/tmp/status", own.c_str(), nullptr, MS_BIND, nullptr), 0);
    }
    if (system.hdv1) {
        overlay("/dev");
        writeFile("/dev/hdv1", "");
    }
}

// Dereferences the handle and streams the record; each expected value is compared with this text.
std::string printed(const Opsys& system) {
    std::ostringstream text;
    text << *system;
    return text.str();
}

// Constructs an Opsys only for the error it raises, returning that error's messages.
std::string detectionFailure() {
    return yb::test::caught([] { Opsys detected; }).get_messages();
}

class OpsysDetection : public LogFixture {};

struct DetectionCase {
    const char* title;
    FakeSystem system;
    const char* expected;  // as printed
};

// Makes gtest show a failing case by its title.
void PrintTo(const DetectionCase& c, std::ostream* out) { *out << c.title; }

class Distributions : public OpsysDetection, public ::testing::WithParamInterface<DetectionCase> {};

TEST_P(Distributions, DetectedFromTheirReleaseFiles) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        makeFakeSystem(GetParam().system);
        // GetParam is reachable inside the lambda because it is a static member of the parameter
        // interface.
        EXPECT_EQ(printed(Opsys()), GetParam().expected);
    });
}

// The expected text is vendor, kernel name, version and arch, then "under" and the environment
// when there is one. The cases show lsb-release without a release number falling back to
// debian_version, and SuSE-release winning over redhat-release. The last argument names each
// instance by its title.
INSTANTIATE_TEST_SUITE_P(
    Cases, Distributions,
    ::testing::Values(
        DetectionCase{"ubuntu",
                      {{{"/etc/lsb-release", "lsb-release-ubuntu"},
                        {"/etc/debian_version", "debian_version-lenny"}},
                       "Linux x86_64"},
                      "Ubuntu Linux 10.04 x86_64"},
        DetectionCase{"lsb_without_release",
                      {{{"/etc/lsb-release", "lsb-release-id-only"},
                        {"/etc/debian_version", "debian_version-lenny"}},
                       "Linux i686"},
                      "Debian Linux 5.0.4 i686"},
        DetectionCase{"rhel",
                      {{{"/etc/redhat-release", "redhat-release-rhel"}}, "Linux x86_64"},
                      "RedHat Linux el5.5 x86_64"},
        DetectionCase{"centos",
                      {{{"/etc/redhat-release", "redhat-release-centos"}}, "Linux x86_64"},
                      "CentOS Linux 5.5 x86_64"},
        DetectionCase{"sles_before_redhat",
                      {{{"/etc/SuSE-release", "SuSE-release-sles"},
                        {"/etc/redhat-release", "redhat-release-rhel"}},
                       "Linux x86_64"},
                      "SuSE Linux es10 x86_64"},
        DetectionCase{"fedora",
                      {{{"/etc/fedora-release", "fedora-release-core6"}}, "Linux i686"},
                      "FedoraCore Linux 6 i686"},
        DetectionCase{"cloudlinux",
                      {{{"/etc/CloudLinux-release", "CloudLinux-release"}}, "Linux x86_64"},
                      "CloudLinux Linux 5.8 x86_64"},
        DetectionCase{"container",
                      {{{"/etc/debian_version", "debian_version-lenny"}},
                       "Linux i686",
                       "proc-status-container"},
                      "Debian Linux 5.0.4 i686 under qx"},
        DetectionCase{"lycos",
                      {{{"/etc/debian_version", "debian_version-lenny"}}, "Linux x86_64", "", true},
                      "Debian Linux 5.0.4 x86_64 under lycos"},
        DetectionCase{"freebsd", {{}, "FreeBSD amd64 7.2-RELEASE-p3"}, "FreeBSD FreeBSD 7.2 amd64"},
        DetectionCase{
            "darwin", {{}, "Darwin Power+Macintosh 8.11.0"}, "Apple MacOS 10.4w powerpc"}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(OpsysDetection, ThisMachineIsDebian12) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        Opsys system;
        utsname machine{};
        ASSERT_EQ(::uname(&machine), 0);
        EXPECT_EQ(system->os_name, "Linux");
        EXPECT_EQ(system->os_vendor, "Debian");
        // rfind at position 0 checks that the version starts with "12.".
        EXPECT_EQ(system->version.rfind("12.", 0), 0u) << system->version;
        EXPECT_EQ(system->arch, machine.machine);
        EXPECT_EQ(system->environment, "");
        // Detected once: later handles share the record.
        EXPECT_EQ(&*Opsys(), &*system);
    });
}

TEST_F(OpsysDetection, OverridesReplaceDetectedFields) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        makeFakeSystem({{{"/etc/redhat-release", "redhat-release-centos"}}, "Linux x86_64"});
        // Both overrides are set before construction. The log keeps the detected fields and the
        // final ones with overrides applied.
        opsysOverrideEnvironment = "dedicated";
        opsysOverrideArch = "i386";
        EXPECT_EQ(printed(Opsys()), "CentOS Linux 5.5 i386 under dedicated");
        const std::string log = Log::mail_buffer.str();
        EXPECT_NE(log.find("Opsys detected as: os_vendor=CentOS os_name=Linux version=5.5 "
                           "arch=x86_64 environment=\n"),
                  std::string::npos);
        EXPECT_NE(log.find("Final opsys (with overriding) is: os_vendor=CentOS os_name=Linux "
                           "version=5.5 arch=i386 environment=dedicated\n"),
                  std::string::npos);
    });
}

TEST_F(OpsysDetection, ReleaseFileWithoutVersion) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        makeFakeSystem({{{"/etc/fedora-release", "fedora-release-no-digits"}}, "Linux x86_64"});
        // Without an override, a release file with no digits fails detection with
        // err_define_osversion naming the file.
        EXPECT_EQ(detectionFailure(),
                  formatMessage("err_define_osversion", "/etc/fedora-release") + "\n");
        // With a version given, the problem is only logged.
        opsysOverrideVersion = "5";
        // With opsysOverrideVersion set, the same files pass, and the problem goes to the early
        // log prefixed "Error: ".
        EXPECT_EQ(printed(Opsys()), "FedoraCore Linux 5 x86_64");
        EXPECT_NE(Log::early_buffer.str().find(
                      "Error: " + formatMessage("err_define_osversion", "/etc/fedora-release")),
                  std::string::npos);
    });
}

TEST_F(OpsysDetection, FailedDetectionIsTriedAgain) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        makeFakeSystem({{}, "Linux x86_64"});
        // No release files at all gives err_opsys_define. Adding debian_version and constructing
        // again succeeds, so the failure was not kept.
        EXPECT_EQ(detectionFailure(), Messages::getMessage("err_opsys_define") + "\n");
        fs::copy_file(fixtures + "debian_version-lenny", "/etc/debian_version");
        EXPECT_EQ(printed(Opsys()), "Debian Linux 5.0.4 x86_64");
    });
}

TEST_F(OpsysDetection, UnsupportedKernel) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        // A SunOS kernel is refused with err_opsys_define and a log line naming it.
        makeFakeSystem({{}, "SunOS sun4u 5.10"});
        EXPECT_EQ(detectionFailure(), Messages::getMessage("err_opsys_define") + "\n");
        EXPECT_NE(Log::mail_buffer.str().find("Unsupported OS detected: SunOS"), std::string::npos);
    });
}

TEST_F(OpsysDetection, UnameWithoutAnswer) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        // Only -s is answered, so uname -m prints nothing. The error carries err_define_osarch,
        // then err_empty_output for uname, with class 4 and state 1.
        makeFakeSystem({{}, "Linux"});
        const error e = yb::test::caught([] { Opsys detected; });
        EXPECT_EQ(e.get_messages(), Messages::getMessage("err_define_osarch") + "\n" +
                                        formatMessage("err_empty_output", "uname") + "\n");
        EXPECT_EQ(e.e_class, 4);
        EXPECT_EQ(e.e_state, 1);
    });
}

TEST(OpsysRecord, FiveFieldsOfItsOwn) {
    // The five-argument constructor takes kernel name, vendor, version, arch and environment in
    // that order; an empty environment drops the "under" part.
    Opsys mirror("Linux", "Debian", "5.0.4", "i686", "qx");
    EXPECT_EQ(printed(mirror), "Debian Linux 5.0.4 i686 under qx");
    EXPECT_EQ(printed(Opsys("Linux", "RedHat", "el5.5", "x86_64", "")),
              "RedHat Linux el5.5 x86_64");
}

}  // namespace
