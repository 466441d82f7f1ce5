// The choice of the package-manager configurator and of the installer for
// every system, with the system given to the choice.
#include "driver/backend_factory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <typeinfo>

#include "components/tree_fixture.h"
#include "driver_test_support.h"
#include "installers/backend_questions.h"
#include "installers/bsd_ports_configurator.h"
#include "installers/debian_apt_configurator.h"
#include "installers/install_deb.h"
#include "installers/install_pkg.h"
#include "installers/install_qx_agent.h"
#include "installers/install_rpm.h"
#include "installers/install_std.h"
#include "installers/install_up2date.h"
#include "installers/install_yum.h"
#include "installers/install_zypper.h"
#include "installers/qx_agent_configurator.h"
#include "installers/rhn_checker.h"
#include "installers/up2date_configurator.h"
#include "installers/yum_configurator.h"
#include "installers/zypper_configurator.h"
#include "packages/deb_package.h"
#include "packages/pkg_package.h"
#include "packages/rpm_package.h"
#include "packages/std_package.h"
#include "sources/source_manager.h"
#include "support/caught.h"
#include "support/sandbox.h"
#include "sys/file_fetcher.h"

namespace {

using yb::test::caught;
using yb::test::testOptions;

// The kind of the configurator chosen, "none" for none.
std::string kind(const SystemSpecificConfigurator* configurator) {
    // Null means the factory chose no configurator. Otherwise the casts run in this order and the
    // first that succeeds names the kind, so a class that matches two casts is named by the
    // earlier one.
    if (!configurator) return "none";
    if (dynamic_cast<const QXAgentConfigurator*>(configurator)) return "agent";
    if (dynamic_cast<const Up2dateConfigurator*>(configurator)) return "up2date";
    if (dynamic_cast<const YumConfigurator*>(configurator)) return "yum";
    if (dynamic_cast<const ZypperConfigurator*>(configurator)) return "zypper";
    if (dynamic_cast<const BSDPortsConfigurator*>(configurator)) return "ports";
    if (dynamic_cast<const DebianAPTConfigurator*>(configurator)) return "apt";
    // No cast matched, so this returns the implementation-defined type name. An unexpected
    // configurator then shows up in the failure message instead of equalling any expected kind.
    return typeid(*configurator).name();
}

// Installers have their own kind names: Debian's is "apt-get" and the plain-package installer's is
// "sh". This way an installer's kind never equals a configurator's kind by accident.
std::string kind(const Installer* installer) {
    if (dynamic_cast<const InstallQXAgent*>(installer)) return "agent";
    if (dynamic_cast<const InstallUp2date*>(installer)) return "up2date";
    if (dynamic_cast<const InstallYum*>(installer)) return "yum";
    if (dynamic_cast<const InstallZypper*>(installer)) return "zypper";
    if (dynamic_cast<const InstallPkg*>(installer)) return "ports";
    if (dynamic_cast<const InstallDeb*>(installer)) return "apt-get";
    if (dynamic_cast<const InstallStd*>(installer)) return "sh";
    if (dynamic_cast<const InstallRPM*>(installer)) return "rpm";
    return typeid(*installer).name();
}

class BackendFactoryTest : public yb::test::TreeFixture {
protected:
    // testOptions() returns a reference to options shared across tests. The two flags the tests
    // change are saved here and restored in TearDown, so one test's settings do not leak into the
    // next.
    void SetUp() override {
        TreeFixture::SetUp();
        Options& options = testOptions();
        savedAgent = options.allowAgent;
        savedUp2date = options.allowUp2date;
    }
    void TearDown() override {
        Options& options = testOptions();
        options.allowAgent = savedAgent;
        options.allowUp2date = savedUp2date;
        // The flags are restored before the base fixture is torn down, which is the reverse of the
        // order in SetUp.
        TreeFixture::TearDown();
    }

    // A tree whose base component holds one package of kind P.
    template <class P>
    void baseOf() {
        // The roots are cleared so that each call replaces the tree rather than adding a second
        // base component.
        tree.roots.clear();
        auto base = component("base");
        // The package is handed to the repository through own(). The tree then points at a package
        // that lives as long as the repository.
        base->buildPackages.push_back(repository.own(new P("tavik-base", "10.0.0")));
        tree.roots.push_back(base);
    }

    // The kind chosen for `os` ("" and the error text when the choice fails).
    std::string choose(const Opsys& os, const std::string& source = "http://example.com/") {
        // The factory's error is turned into the expected text: "error: " followed by the
        // messages, which end in "\n". An example is the yumMissing string in the first test.
        try {
            // The result is kept in a member, so a configurator stays alive until the next choice
            // or the end of the test.
            configurator = createSystemSpecificConfigurator(&repository, &fetcher, source, &tree,
                                                            &ports, &sources, nobody, os);
        } catch (const error& e) {
            // On failure the previous choice is dropped, so configurator never holds a
            // configurator left over from an earlier call.
            configurator.reset();
            return "error: " + e.get_messages();
        }
        return kind(configurator.get());
    }

    // Only the vendor "FreeBSD" gets the OS name FreeBSD. Every other vendor becomes Linux, and
    // the architecture is always x86_64. For example, system("CentOS", "7") gives Opsys("Linux",
    // "CentOS", "7", "x86_64", "").
    static Opsys system(const std::string& vendor, const std::string& version,
                        const std::string& environment = "") {
        return Opsys(vendor == "FreeBSD" ? "FreeBSD" : "Linux", vendor, version, "x86_64",
                     environment);
    }

    // Writes a shell script that exits 0 and sets the permissions to owner_all. Any other
    // permission bits are dropped, so only the owner can run it.
    static void standIn(const std::string& path) {
        std::ofstream(path) << "#!/bin/sh\nexit 0\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }

    ComponentManager tree;
    FileFetcher fetcher{SourceUrl("http://example.com/"), "/nonexistent/target/"};
    SourceManager sources{&repository};
    PortsOverride ports;
    UnattendedQuestions nobody;
    std::unique_ptr<SystemSpecificConfigurator> configurator;
    bool savedAgent = false;
    bool savedUp2date = false;
};

// Both test bodies below write under /etc, and the first also removes and creates tool files.
yb::test::SandboxOptions systemTools() {
    yb::test::SandboxOptions options;
    options.overlayDirs = {"/etc", "/usr/bin"};
    return options;
}

TEST_F(BackendFactoryTest, ConfiguratorForEverySystem) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [this] {
            Options& options = testOptions();
            // The agent is allowed, yet the Debian container below still gets apt, while up2date
            // stays off until the last steps.
            options.allowAgent = true;
            options.allowUp2date = false;
            const std::string yumMissing =
                "error: " + Messages::getMessage("err_yum_not_found") + "\n";
            const std::string zypperMissing =
                "error: " + Messages::getMessage("err_zypper_not_found") + "\n";

            // The machine may have zypper: here it has not.
            std::filesystem::remove(ZypperConfigurator::zypperExecutable);
            baseOf<DebPackage>();
            // A container whose agent has no templates: the system's own rules.
            EXPECT_EQ(choose(system("Debian", "12", "qx")), "apt");
            EXPECT_EQ(choose(system("Ubuntu", "22.04")), "apt");

            baseOf<RPMPackage>();
            sources.nativePackageManagers = false;
            // The log is cleared so the search below only sees what this one choice wrote.
            clearLog();
            EXPECT_EQ(choose(system("CentOS", "7")), "none");
            EXPECT_NE(logText().find(Messages::getMessage("system_native_pkg_managers_disabled")),
                      std::string::npos);
            EXPECT_EQ(choose(system("SuSE", "15")), "none");
            sources.nativePackageManagers = true;
            for (const char* vendor : {"CentOS", "CloudLinux", "Fedora", "FedoraCore"})
                EXPECT_EQ(choose(system(vendor, "7")), yumMissing) << vendor;
            // SuSE 10.3 gets no configurator, while 11.0 asks for zypper. The version alone
            // decides between the two.
            EXPECT_EQ(choose(system("SuSE", "10.3")), "none");
            EXPECT_EQ(choose(system("SuSE", "11.0")), zypperMissing);
            EXPECT_EQ(choose(system("RedHat", "el5.5")), "none");  // not registered

            standIn(YumConfigurator::yumExecutable);
            standIn(ZypperConfigurator::zypperExecutable);
            EXPECT_EQ(choose(system("CentOS", "7")), "yum");
            EXPECT_EQ(choose(system("SuSE", "11.0")), "zypper");

            // Registered with Red Hat Network.
            std::filesystem::create_directories("/etc/sysconfig/rhn");
            // The file only has to exist with some content to mark the system as registered.
            std::ofstream(RHNChecker::systemIdFile) << "<params/>\n";
            sources.nativePackageManagers = false;
            // The native switch is off, yet a registered Red Hat el5.5 still gets yum. El4 gets
            // nothing until up2date is allowed.
            EXPECT_EQ(choose(system("RedHat", "el5.5")), "yum");
            EXPECT_EQ(choose(system("RedHat", "el4")), "none");
            options.allowUp2date = true;
            EXPECT_EQ(choose(system("RedHat", "el4")), "up2date");
            EXPECT_EQ(choose(system("RedHat", "el5.5")), "yum");
        },
        systemTools());
}

TEST_F(BackendFactoryTest, FreeBsdPortsAndTheOldControlPanel) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [this] {
            baseOf<PkgPackage>();
            const Opsys freebsd = system("FreeBSD", "13");
            // A source that is a local directory, not a URL, is refused for FreeBSD with its own
            // error.
            EXPECT_EQ(choose(freebsd, "/media/products/"),
                      "error: " + Messages::getMessage("err_no_pkg_local_src") + "\n");
            EXPECT_EQ(choose(freebsd), "ports");
            EXPECT_FALSE(freebsdTavikBefore81);  // no control panel installed

            // The installed panel's version file, found through its configuration.
            std::filesystem::create_directories("/etc/zdn");
            // The panel's configuration names its root directory in PRODUCT_ROOT_D. The version
            // file is read from that directory.
            std::ofstream("/etc/zdn/zdn.conf") << "PRODUCT_ROOT_D /tmp/tavik\n";
            std::filesystem::create_directories("/tmp/tavik");
            std::ofstream("/tmp/tavik/version") << "8.1.0 FreeBSD 13 1081\n";
            EXPECT_EQ(choose(freebsd), "ports");
            EXPECT_FALSE(freebsdTavikBefore81);
            // Opening the stream truncates the file, so the version becomes 8.0.1 and the flag
            // turns true: a panel before 8.1.
            std::ofstream("/tmp/tavik/version") << "8.0.1 FreeBSD 13 1080\n";
            EXPECT_EQ(choose(freebsd), "ports");
            EXPECT_TRUE(freebsdTavikBefore81);
        },
        systemTools());
}

TEST_F(BackendFactoryTest, InstallerBelongsToTheConfigurator) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [this] {
            baseOf<RPMPackage>();
            // The installer is only classified, and it is destroyed at the end of the expression.
            auto installerFor = [&](SystemSpecificConfigurator* c) {
                return kind(createInstaller(&repository, &tree, c, &sources).get());
            };
            QXAgentConfigurator agent(&repository, &tree, &sources);
            Up2dateConfigurator up2date("http://example.com/", &sources);
            YumConfigurator yum("http://example.com/", &sources, &repository);
            ZypperConfigurator zypper("http://example.com/", &sources, &repository);
            DebianAPTConfigurator apt(SourceUrl("http://example.com/"), &tree, &sources);
            BSDPortsConfigurator bsd(&repository, &tree, ports, &sources, fetcher, nobody);
            EXPECT_EQ(installerFor(&agent), "agent");
            EXPECT_EQ(installerFor(&up2date), "up2date");
            EXPECT_EQ(installerFor(&yum), "yum");
            EXPECT_EQ(installerFor(&zypper), "zypper");
            EXPECT_EQ(installerFor(&apt), "apt-get");
            EXPECT_EQ(installerFor(&bsd), "ports");

            // Without a configurator the packages' own format decides.
            EXPECT_EQ(installerFor(nullptr), "rpm");
            baseOf<StdPackage>();
            EXPECT_EQ(installerFor(nullptr), "sh");
            baseOf<DebPackage>();
            // Debian packages without a configurator have no installer, so the call throws the
            // unknown-package-system error with error class 3.
            const error e = caught([&] { installerFor(nullptr); });
            EXPECT_EQ(e.get_messages(), Messages::getMessage("err_unkn_pkgsys") + "\n");
            EXPECT_EQ(e.e_class, 3);
        },
        systemTools());
}

}  // namespace
