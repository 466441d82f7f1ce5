// The FreeBSD back end from start to end over the sample repository's FreeBSD
// 13 build served on 127.0.0.1: the configurator made by the back-end choice,
// the whole configure sequence (system ports downloaded and swapped in, make.conf
// tuned, tools installed from packages, product ports deployed, templates and
// pkgtools.conf written), the installer's resolution and installation, and the
// restore at the end, after which /etc/make.conf is byte for byte as before.
#include <gtest/gtest.h>

#include <filesystem>

#include "components/component_manager.h"
#include "driver/backend_factory.h"
#include "installers/backend_questions.h"
#include "installers/bsd_ports_configurator.h"
#include "installers/freebsd_world.h"
#include "installers/install_pkg.h"
#include "installers/installers_test_support.h"
#include "packages/pkg_package.h"
#include "packages/source_sys.h"

namespace {

namespace fb = yb::test::freebsd;

class FreeBsdPortsTest : public yb::test::InstallerLogTest {
protected:
    void SetUp() override {
        InstallerLogTest::SetUp();
        // The base log fixture is set up first, then the batch options and the sample repository
        // that every test here relies on.
        fb::batchOptions();
        yb::test::sampleRepo();
    }
};

TEST_F(FreeBsdPortsTest, SampleBuildIsConfiguredInstalledAndRestored) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [this] {
            fb::setUpHost();
            const std::string repo = fb::freebsdRepository();
            // The repository is served for as long as server stays in scope, and its URL feeds
            // both the build and the configurator.
            const auto server = fb::serve(repo);
            fb::FreeBsdBuild build(server->url(), repo);
            SourceSysPkg installed(&build.repository);
            build.repository.getBriefInfo();
            // The forced removal is checked below by the "pkg_delete old-panel-1.0" call. The
            // installed() call on the next line gives it a package to remove.
            build.sources.settings->forceRemovePackages = {"old-panel-1.0"};
            // The port option reappears below as WITH_THREADS=true in that port's options file.
            build.sources.settings->portOptions = {{"lang/perl5.8", {{"THREADS", "on"}}}};
            fb::installed("old-panel-1.0");

            ComponentManager tree;
            // The repository takes ownership of the product. Its file name is the port directory
            // that the final "make kl-install" runs in.
            Package* product = build.repository.own(new PkgPackage("tavik", "10.0.0"));
            product->setFileName("kelvor/tavik");
            product->setType('b');
            build.repository.addPackage(product, nullptr);
            yb::test::addComponent(tree, "base", {product}, true);

            // A second run: make.conf already holds the include block.
            const std::string makeConf =
                "CFLAGS=-O2\n\n## This is appended by Yarrowby from Kelvor for \n"
                "## make software installation from ports with proper params.\n"
                ".if exists(/usr/local/etc/make.conf)\n.include \"/usr/local/etc/make.conf\"\n"
                ".endif\n\n\n";
            // The make.conf already contains the include block, so configure must not append a
            // second one. The restore must also bring back exactly this text.
            fb::writeText("/etc/make.conf", makeConf);

            // FreeBSD 13 on amd64 is what makes the factory choose the ports configurator checked
            // by the dynamic_cast below.
            const Opsys freebsd("FreeBSD", "FreeBSD", "13", "amd64", "");
            {
                // The unattended questions let configure run without any input.
                UnattendedQuestions nobody;
                auto configurator = createSystemSpecificConfigurator(
                    &build.repository, build.fetcher.get(), server->url(), &tree, nullptr,
                    &build.sources, nobody, freebsd);
                auto* ports = dynamic_cast<BSDPortsConfigurator*>(configurator.get());
                ASSERT_NE(ports, nullptr);
                // The configurator takes its ports archive from the sources settings.
                EXPECT_EQ(ports->ports_tarball, build.sources.portsArchiveUrl);
                configurator->configure();

                // The system ports match the shipped ones. That is why "portsdb -F" must not run
                // below.
                EXPECT_TRUE(ports->sysports_match_shipped);
                EXPECT_EQ(ports->getExtractedPortsDate(), fb::portsDate);
                EXPECT_TRUE(std::filesystem::exists("/usr/ports/lang/perl5.8/Makefile"));
                EXPECT_TRUE(std::filesystem::exists("/usr/ports/kelvor/tavik/Makefile"));
                EXPECT_TRUE(std::filesystem::exists("/usr/ports/www/apache24/Makefile"));
                EXPECT_NE(fb::readFile("/var/db/ports/perl/options").find("WITH_THREADS=true"),
                          std::string::npos);
                // The fake host records each command. Each of these lines must have been run at
                // some point during configure.
                for (const char* line :
                     {"pkg_delete old-panel-1.0", "pkg_add -r perl-5.8.9", "pkg_add -r ruby-1.8.7",
                      "pkg_add -r db41-4.1.25", "pkg_add -r ruby18-bdb-0.6.5",
                      "pkg_add -r portupgrade-2.4.6,2", "pkg_delete ports-common-*",
                      "make deinstall /usr/ports/kelvor/ports-common",
                      "make install /usr/ports/kelvor/ports-common"})
                    EXPECT_TRUE(fb::called(line)) << line;
                EXPECT_FALSE(fb::called("portsdb -F"));  // the shipped ports carry their index
                EXPECT_NE(fb::readFile("/etc/make.conf").find("MASTER_SITES="), std::string::npos);
                EXPECT_EQ(fb::readFile("/usr/local/etc/make.conf"),
                          "# the product's make.conf\nWITHOUT_X11=yes\n");
                EXPECT_TRUE(std::filesystem::exists("/usr/share/mk/tavik.install.mk"));
                EXPECT_NE(fb::readFile("/usr/local/etc/pkgtools.conf.kelvor")
                              .find("sprintf('" + build.sources.getBuildUrls().front()),
                          std::string::npos);

                // The calls are cleared so that the install check below sees only the installer's
                // commands.
                fb::clearCalls();
                auto installer =
                    createInstaller(&build.repository, &tree, configurator.get(), &build.sources);
                ASSERT_NE(dynamic_cast<InstallPkg*>(installer.get()), nullptr);
                // Resolution over the single component yields exactly the product package and
                // nothing else.
                EXPECT_EQ(yb::test::namesOf(installer->resolveAll()),
                          std::vector<std::string>{"tavik"});
                installer->install(false);
                EXPECT_TRUE(fb::called("make kl-install /usr/ports/kelvor/tavik"));
            }
            // Once the block closes and the configurator is gone, make.conf is back to its earlier
            // text. The backup file and the temporary extraction directories are gone, while
            // pkgtools.conf stays.
            EXPECT_EQ(fb::readFile("/etc/make.conf"), makeConf);
            EXPECT_FALSE(std::filesystem::exists("/etc/make.conf.ybbackup"));
            for (const auto& entry : std::filesystem::directory_iterator("/usr/ports"))
                EXPECT_NE(entry.path().filename().string().rfind("tmp_extract_ports_", 0), 0u)
                    << entry.path();
            EXPECT_TRUE(std::filesystem::exists("/usr/local/etc/pkgtools.conf.kelvor"));
            // No failed removal was logged while restoring.
            EXPECT_EQ(logText().find("Warning! failed to remove"), std::string::npos);
        },
        fb::sandbox());
}

}  // namespace
