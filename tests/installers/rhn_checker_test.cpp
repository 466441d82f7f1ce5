// The Red Hat Network registration check that chooses between up2date and yum.
#include "installers/rhn_checker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/messages.h"
#include "installers_test_support.h"
#include "support/sandbox.h"

namespace {

// Builds a Red Hat Opsys on i686 with every other argument fixed, so the tests that use it vary
// only the version string.
Opsys redHat(const std::string& version) { return Opsys("Linux", "RedHat", version, "i686", ""); }

// /etc is overlaid in the sandbox, so creating /etc/sysconfig/rhn below changes the sandbox's view
// and not the machine's own /etc.
TEST(RHNChecker, OnlyRegisteredRedHatSystems) {
    YB_REQUIRE_SANDBOX();
    yb::test::SandboxOptions sandbox;
    sandbox.overlayDirs = {"/etc"};
    YB_IN_SANDBOX(
        [] {
            // The checker writes log lines, as the second test shows, so the message tables are
            // set up before the first RHNChecker is built.
            Messages::init();
            // Not registered: no file.
            EXPECT_FALSE(RHNChecker(redHat("el5")).registered);

            // With only a placeholder in the registration file, every Red Hat case below still
            // counts as registered.
            std::filesystem::create_directories("/etc/sysconfig/rhn");
            std::ofstream(RHNChecker::systemIdFile) << "<params/>\n";
            struct Case {
                const char* vendor;
                const char* version;
                bool registered;
                bool useYum;
            };
            // Once the file exists, `registered` follows the vendor alone. `useYum` holds only for
            // el5, el5.5 and el6.0. For example, es5 and a bare "el" stay false, and so does el10.
            const Case cases[] = {
                {"RedHat", "el4", true, false},    {"RedHat", "el4.8", true, false},
                {"RedHat", "el5", true, true},     {"RedHat", "el5.5", true, true},
                {"RedHat", "el6.0", true, true},   {"RedHat", "es4", true, false},
                {"RedHat", "es5", true, false},    {"RedHat", "el", true, false},
                {"RedHat", "el10", true, false},   {"CentOS", "5.4", false, false},
                {"CloudLinux", "6", false, false},
            };
            for (const Case& c : cases) {
                // Every case uses x86_64 instead of the helper's i686, so the architecture is not
                // what decides these answers.
                const RHNChecker check(Opsys("Linux", c.vendor, c.version, "x86_64", ""));
                // The vendor and version streamed after the check name the case that fails.
                EXPECT_EQ(check.registered, c.registered) << c.vendor << " " << c.version;
                EXPECT_EQ(check.useYum(), c.useYum) << c.vendor << " " << c.version;
            }
        },
        sandbox);
}

class RHNCheckerLog : public yb::test::InstallerLogTest {};

// The answer's reason is in the log: the vendor that is not Red Hat, or the
// registration file that is missing.
TEST_F(RHNCheckerLog, SaysWhySystemIsNotRegistered) {
    YB_REQUIRE_SANDBOX();
    yb::test::SandboxOptions sandbox;
    sandbox.overlayDirs = {"/etc"};
    YB_IN_SANDBOX(
        [] {
            // Deletes any registration file the overlaid /etc shows from the host, so the Red Hat
            // case below finds it absent.
            std::filesystem::remove_all("/etc/sysconfig/rhn");
            // CentOS is turned away on its vendor before any file is looked at, and the log says
            // so.
            EXPECT_FALSE(RHNChecker(Opsys("Linux", "CentOS", "5.4", "x86_64", "")).registered);
            EXPECT_NE(logText().find("DEBUG: RHNChecker: os vendor not RedHat: CentOS\n"),
                      std::string::npos);
            EXPECT_FALSE(RHNChecker(redHat("el5")).registered);
            EXPECT_NE(logText().find("Notice: seems up2date is not configured: absent "
                                     "/etc/sysconfig/rhn/systemid\n"),
                      std::string::npos)
                << logText();
        },
        sandbox);
}

}  // namespace
