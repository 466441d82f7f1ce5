// The FreeBSD configure sequence over a ports tree this installer deployed
// before: the tools already installed, the perl selection script, the cvsup
// branch with its supfile, and a failing step that leaves the configurator
// unconfigured while the destructor still puts make.conf back; the explicit
// clean-up at the end of a run and the error it raises.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "components/component_manager.h"
#include "freebsd_world.h"
#include "installers/bsd_ports_configurator.h"
#include "installers_test_support.h"
#include "packages/source_sys.h"
#include "support/caught.h"

namespace {

namespace fb = yb::test::freebsd;
using yb::test::caught;

class BSDPortsSequenceTest : public yb::test::InstallerLogTest {
protected:
    void SetUp() override {
        InstallerLogTest::SetUp();
        fb::batchOptions();
        yb::test::sampleRepo();
    }
};

TEST_F(BSDPortsSequenceTest, ConfigureWithCvsupOverTheShippedTree) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [this] {
            fb::setUpHost();
            const std::string repo = fb::freebsdRepository();
            fb::FreeBsdBuild build(repo, repo);
            // The shipped tree is in place already, and the tools are installed.
            fb::portsTree();
            fb::writeText("/usr/ports/UPDATING", "\nYB_EXTRACTED_PORTS_DATE: 2023-11-14\n");
            fb::port("lang/perl5.8", "perl", "5.8.9", "THREADS \"threads\" off");
            fb::port("ports-mgmt/portupgrade", "portupgrade", "2.4.6");
            for (const char* p : {"perl-5.8.9", "cvsup-without-gui-16.1", "portupgrade-2.4.6,2"})
                fb::installed(p);
            SourceSysPkg installed(&build.repository);
            build.repository.getBriefInfo();
            build.sources.settings->portOptions = {{"lang/perl5.8", {{"THREADS", "on"}}}};
            fb::writeText("/usr/local/bin/use.perl",
                          "#!/bin/sh\necho \"use.perl $*\" >> /tmp/fbsd/calls\n");
            std::filesystem::permissions("/usr/local/bin/use.perl",
                                         std::filesystem::perms::owner_all);
            const std::string before = "CFLAGS=-O2\n";
            fb::writeText("/etc/make.conf", before);

            ComponentManager tree;
            // The supfile's template is read before the product ports are
            // deployed: here it is the installed common port's copy.
            fb::writeText("/usr/local/etc/supfile.templ",
                          "*default host=@@HOST@@\n*default prefix=@@PREFIX@@\n*default "
                          "date=@@DATE@@\n");
            {
                BSDPortsConfigurator configurator(&build.repository, &tree, {}, &build.sources,
                                                  *build.fetcher, build.nobody);
                configurator.ports_common_installed = true;
                EXPECT_EQ(configurator.ports_tarball, "");
                configurator.cvsup_host = "cvsup.example.org";
                configurator.configure();
                EXPECT_TRUE(configurator.isConfigured());
                const auto calls = fb::calls();
                for (const char* line : {"use.perl port", "cvsup /usr/local/etc/supfile"})
                    EXPECT_TRUE(fb::called(line)) << line;
                for (const auto& line : calls) {
                    EXPECT_EQ(line.rfind("pkg_add", 0), std::string::npos) << line;
                    EXPECT_NE(line, "portsdb -F");  // the shipped tree has its index
                }
                EXPECT_EQ(fb::readFile("/usr/local/etc/supfile"),
                          "*default host=cvsup.example.org\n*default prefix=/usr\n*default "
                          "date=.\n");
                EXPECT_NE(fb::readFile("/var/db/ports/perl/options").find("WITH_THREADS=true"),
                          std::string::npos);
                EXPECT_STREQ(std::getenv("PORTSDIR"), "/usr/ports");
                const error again = caught([&] { configurator.configure(); });
                EXPECT_EQ(again.e_class, 3);
            }
            EXPECT_EQ(fb::readFile("/etc/make.conf").substr(0, before.size()), before);
            EXPECT_EQ(fb::readFile("/etc/make.conf").find("MASTER_SITES"), std::string::npos);
            EXPECT_FALSE(std::filesystem::exists("/etc/make.conf.ybbackup"));

            // cvsup fails: the error of the step, not configured, make.conf put back.
            fb::toolStatus("cvsup", 1);
            const std::string second = fb::readFile("/etc/make.conf");
            {
                BSDPortsConfigurator configurator(&build.repository, &tree, {}, &build.sources,
                                                  *build.fetcher, build.nobody);
                configurator.cvsup_host = "cvsup.example.org";
                configurator.ports_common_installed = true;
                const error e = caught([&] { configurator.configure(); });
                EXPECT_EQ(e.parts.back(), Messages::getMessage("err_cvsuping"));
                EXPECT_FALSE(configurator.isConfigured());
            }
            EXPECT_EQ(fb::readFile("/etc/make.conf"), second);
        },
        fb::sandbox());
}

// A ports directory that exists but cannot be listed at the end of the run:
// the clean-up does the rest of its work, then raises "err_opendir" for its
// caller to report; the destructor has nothing left to do.
TEST_F(BSDPortsSequenceTest, CleanupRaisesAPortsDirectoryItCannotList) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [this] {
            fb::setUpHost();
            const std::string repo = fb::freebsdRepository();
            fb::FreeBsdBuild build(repo, repo);
            fb::writeText("/etc/make.conf", "CFLAGS=-O2\n");
            const std::string notListable = "/tmp/fbsd/ports-file";
            fb::writeText(notListable, "not a directory\n");
            {
                BSDPortsConfigurator configurator(&build.repository, nullptr, {}, &build.sources,
                                                  *build.fetcher, build.nobody);
                configurator.prepare_make_conf();
                std::filesystem::create_directories("/tmp/fbsd/extracted/ports");
                configurator.extracted_product = {"/tmp/fbsd/extracted"};
                configurator.portsdir = notListable;
                const error e = caught([&] { configurator.cleanup(); });
                EXPECT_EQ(e.get_messages(),
                          formatMessage("err_opendir", notListable, std::strerror(ENOTDIR)) + "\n");
                EXPECT_EQ(e.e_class, 4);
                EXPECT_EQ(fb::readFile("/etc/make.conf").find("MASTER_SITES"), std::string::npos);
                EXPECT_FALSE(std::filesystem::exists("/tmp/fbsd/extracted"));
                clearLog();
            }
            EXPECT_EQ(logText(), "");
        },
        fb::sandbox());
}

}  // namespace
