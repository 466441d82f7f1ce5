// The readiness checks of the yum and zypper configurators: the tool must be
// there, and not older than the lowest version the installer works with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/messages.h"
#include "installers/yum_configurator.h"
#include "installers/zypper_configurator.h"
#include "packages/package.h"
#include "packages/repository.h"
#include "support/caught.h"
#include "support/sandbox.h"

namespace {

using yb::test::caught;

// Adds a package of this name and version as kind 's'; checkReady reads it as the tool's installed
// version.
void installed(Repository& repository, const std::string& name, const std::string& version) {
    Package* p = repository.own(new Package(name, version));
    p->setType('s');
    repository.addPackage(p, nullptr);
}

// Creates the tool's file at path, holding a shell script that exits 0; once it is there the
// missing-tool error no longer comes.
void standIn(const std::string& path) { std::ofstream(path) << "#!/bin/sh\nexit 0\n"; }

// Sandbox options with /usr/bin among the overlay directories, where the tests write and remove
// the tools' executables.
yb::test::SandboxOptions withUsrBin() {
    yb::test::SandboxOptions options;
    options.overlayDirs = {"/usr/bin"};
    return options;
}

// Trace: with no yum executable, err_yum_not_found of class 4. With it and no yum package,
// accepted. Yum 3.2.19 is refused on CentOS 5.4 but accepted on CentOS 6.1 and Fedora 12. Adding
// 3.2.22 makes CentOS 5.4 accept.
TEST(PackageManagerReadiness, YumMustBeThereAndNewEnoughOnCentOS5) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            Messages::init();
            Repository repository;
            YumConfigurator yum("http://example.com/", nullptr, &repository);
            const Opsys centos5("Linux", "CentOS", "5.4", "x86_64", "");
            error e = caught([&] { yum.checkReady(centos5); });
            EXPECT_EQ(e.get_messages(), Messages::getMessage("err_yum_not_found") + "\n");
            EXPECT_EQ(e.e_class, 4);

            standIn(YumConfigurator::yumExecutable);
            yum.checkReady(centos5);  // no yum package known: accepted
            installed(repository, "yum", "3.2.19");
            e = caught([&] { yum.checkReady(centos5); });
            EXPECT_EQ(e.get_messages(), Messages::getMessage("err_yum_version_unsupported") + "\n");
            // Only CentOS 5 asks for the version.
            yum.checkReady(Opsys("Linux", "CentOS", "6.1", "x86_64", ""));
            yum.checkReady(Opsys("Linux", "Fedora", "12", "x86_64", ""));
            installed(repository, "yum", "3.2.22");
            yum.checkReady(centos5);
        },
        withUsrBin());
}

TEST(PackageManagerReadiness, ZypperMustBeThereAndNewEnough) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            Messages::init();
            Repository repository;
            ZypperConfigurator zypper("http://example.com/", nullptr, &repository);
            // Removed first, so the check starts without zypper in the sandbox's /usr/bin.
            std::filesystem::remove(ZypperConfigurator::zypperExecutable);
            error e = caught([&] { zypper.checkReady(); });
            EXPECT_EQ(e.get_messages(), Messages::getMessage("err_zypper_not_found") + "\n");

            standIn(ZypperConfigurator::zypperExecutable);
            zypper.checkReady();
            // 0.11.5 is refused with class 4, and adding 0.11.6 makes the check pass.
            installed(repository, "zypper", "0.11.5");
            e = caught([&] { zypper.checkReady(); });
            EXPECT_EQ(e.get_messages(),
                      Messages::getMessage("err_zypper_version_unsupported") + "\n");
            EXPECT_EQ(e.e_class, 4);
            installed(repository, "zypper", "0.11.6");
            zypper.checkReady();
        },
        withUsrBin());
}

}  // namespace
