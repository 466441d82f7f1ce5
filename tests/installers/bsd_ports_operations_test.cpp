// The ports index, port options and the port and package operations of the
// FreeBSD configurator, over generated port Makefiles read by bmake and the
// recording stand-ins of pkg_add, pkg_delete, portsdb, pkgdb and portupgrade.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "components/component_manager.h"
#include "core/interrupt.h"
#include "freebsd_world.h"
#include "installers/bsd_ports_configurator.h"
#include "installers_test_support.h"
#include "packages/pkg_package.h"
#include "support/caught.h"

namespace {

namespace fb = yb::test::freebsd;
using yb::test::caught;

// Each test reads what the configurator logged through logText and resets it with clearLog, both
// of which come from InstallerLogTest.
class BSDPortsOperationsTest : public yb::test::InstallerLogTest {
protected:
    void SetUp() override {
        // The base set-up runs first, as in the deploy fixture, so the FreeBSD batch options and
        // the sample repository are put in place after it.
        InstallerLogTest::SetUp();
        fb::batchOptions();
        yb::test::sampleRepo();
    }
};

// The protected package question, open to the test.
class Configurator : public BSDPortsConfigurator {
public:
    using BSDPortsConfigurator::BSDPortsConfigurator;
    using BSDPortsConfigurator::doGetPackageInfo;
};

// A configurator whose run has no product sources; packages are installed by
// the test in its repository.
struct Plain {
    // The constructor body runs after every member is built, and configurator is declared last, so
    // it is also destroyed first: its destructor still finds the repository, tree, sources,
    // fetcher and nobody alive.
    Plain() {
        // Unlike LocalConfigurator in the deploy tests, this one gets the component tree and an
        // empty PortsOverride, and its fetcher stores files under /tmp/fbsd/fetched/.
        configurator = std::make_unique<Configurator>(&repository, &tree, PortsOverride{}, &sources,
                                                      fetcher, nobody);
    }
    // Registers an installed package straight in the repository, so the configurator's checks (the
    // MySQL rule, the portupgrade version) see it without any pkg tool being called.
    Package* install(const std::string& name, const std::string& version) {
        Package* p = repository.own(new Package(name, version));
        p->setType('s');
        repository.addPackage(p, nullptr);
        return p;
    }
    Repository repository;
    ComponentManager tree;
    SourceManager sources{&repository};
    FileFetcher fetcher{SourceUrl("/tmp/"), "/tmp/fbsd/fetched/"};
    UnattendedQuestions nobody;
    std::unique_ptr<Configurator> configurator;
};

// Traces the index choice: nothing at first, then INDEX-6 over plain INDEX, then a fallback search
// when the name make gives is absent, then make's name once it exists, and the last find kept
// after every file is gone.
TEST_F(BSDPortsOperationsTest, IndexFileIsFoundAndUpdated) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [this] {
            fb::setUpHost();
            fb::portsTree();
            Plain world;
            auto& c = *world.configurator;
            // Nothing on the first call; an earlier find stays when none is left.
            EXPECT_EQ(c.getIndexFilePath(), "");
            fb::writeText("/usr/ports/INDEX-6", "");
            fb::writeText("/usr/ports/INDEX", "");
            EXPECT_EQ(c.getIndexFilePath(), "/usr/ports/INDEX-6");
            fb::writeText("/usr/ports/Makefile", "INDEXFILE=\tINDEX-9\n" + fb::recordingTargets());
            fb::writeText("/usr/ports/INDEX-7", "");
            clearLog();
            // INDEX-9 named by make is absent, so the ports directory is searched again and now
            // yields INDEX-7 instead of the earlier INDEX-6; the warning and notice below record
            // that fallback.
            EXPECT_EQ(c.getIndexFilePath(), "/usr/ports/INDEX-7");
            EXPECT_NE(logText().find("Warning: index filename from make is INDEX-9 but it does not "
                                     "exist in /usr/ports\nNotice: try to find index file in "
                                     "portsdir\n"),
                      std::string::npos);
            fb::writeText("/usr/ports/INDEX-9", "");
            EXPECT_EQ(c.getIndexFilePath(), "/usr/ports/INDEX-9");
            for (const char* name : {"INDEX-9", "INDEX-7", "INDEX-6", "INDEX"})
                std::filesystem::remove(std::string("/usr/ports/") + name);
            // With every index file removed, the path found by the previous call is still
            // returned.
            EXPECT_EQ(c.getIndexFilePath(), "/usr/ports/INDEX-9");

            // The database files: the package database and the index's.
            fb::writeText("/usr/ports/INDEX-9.db", "");
            fb::writeText("/var/db/pkg/pkgdb.db", "");
            // Both database files are expected gone: the .db beside the index found above
            // (INDEX-9.db) and the package database under /var/db/pkg.
            c.removePkgDbFiles();
            EXPECT_FALSE(std::filesystem::exists("/usr/ports/INDEX-9.db"));
            EXPECT_FALSE(std::filesystem::exists("/var/db/pkg/pkgdb.db"));

            // portsdb -F fetches it; the stamp then skips the next hour.
            c.updatePortsIndex();
            EXPECT_EQ(fb::calls(), std::vector<std::string>{"portsdb -F"});
            fb::clearCalls();
            clearLog();
            c.updatePortsIndex();
            EXPECT_TRUE(fb::calls().empty());
            EXPECT_EQ(
                logText(),
                "skip update freeBSD system ports index - it was done less than 60 min ago\n");
            // With sysports_match_shipped set, even a missing stamp file leads to no portsdb call
            // at all.
            c.sysports_match_shipped = true;
            std::filesystem::remove("/var/db/yarrowby/yarrowby_last_update_freebsd_ports_index");
            c.updatePortsIndex();
            EXPECT_TRUE(fb::calls().empty());
            c.sysports_match_shipped = false;

            // portsdb fails: the index is made; make failing leaves no stamp.
            fb::toolStatus("portsdb", 1);
            clearLog();
            c.updatePortsIndex();
            // When portsdb exits 1, make index on /usr/ports follows, and the log holds the
            // download error, the missing-index notice and the generation notice in that order.
            EXPECT_EQ(fb::calls(),
                      (std::vector<std::string>{"portsdb -F", "make index /usr/ports"}));
            EXPECT_NE(logText().find(Messages::getMessage("err_downl_ports_index") + "\n" +
                                     Messages::getMessage("no_ports_index") + "\n" +
                                     Messages::getMessage("gen_ports_index") + "\n"),
                      std::string::npos);
            // The stamp is removed so the 60-minute skip does not hide the make failure that
            // follows.
            std::filesystem::remove("/var/db/yarrowby/yarrowby_last_update_freebsd_ports_index");
            fb::failTarget("index");
            // make index failing throws err_make_idx and writes no stamp, so the next run tries
            // again instead of skipping.
            const error e = caught([&] { c.updatePortsIndex(); });
            EXPECT_EQ(e.parts.back(), Messages::getMessage("err_make_idx"));
            EXPECT_FALSE(std::filesystem::exists(
                "/var/db/yarrowby/yarrowby_last_update_freebsd_ports_index"));
        },
        fb::sandbox());
}

TEST_F(BSDPortsOperationsTest, PortOptionsAndThePackageQuestion) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [this] {
            fb::setUpHost();
            fb::portsTree();
            fb::port("www/apache24", "apache", "2.4.58", "SSL \"Use SSL\" ON SUEXEC 'su exec' off");
            fb::port("mail/postfix", "postfix", "3.8", "TLS \"With TLS\" ON EXTRA");
            fb::port("kelvor/zdn-mysql-configurator", "zdn-mysql-configurator", "1.0",
                     "MYSQL5 \"MySQL 5\" ON");
            Plain world;
            auto& c = *world.configurator;

            std::map<std::string, std::string> defaults;
            // Worked example of the OPTIONS line: each name, an optional quoted description, then
            // a default that ends up lower-cased, so SSL "Use SSL" ON becomes SSL=on and SUEXEC
            // 'su exec' off becomes SUEXEC=off.
            c.readDefaultPortOptions("/usr/ports/www/apache24", defaults);
            EXPECT_EQ(defaults,
                      (std::map<std::string, std::string>{{"SSL", "on"}, {"SUEXEC", "off"}}));

            // Four cases at once: a valid override, the value "yes" that is refused, a port absent
            // from the tree, and a path climbing out of it; postfix's line ends in a bare EXTRA,
            // so reading its defaults fails and is logged.
            c.setPortsOptions({{"www/apache24", {{"SUEXEC", "on"}}},
                               {"mail/postfix", {{"TLS", "yes"}}},
                               {"misc/missing", {{"X", "on"}}},
                               {"../../etc", {{"X", "on"}}}});
            const std::string apache = fb::readFile("/var/db/ports/apache/options");
            // The options file starts with _OPTIONS_READ set to name-version, then one WITH_ line
            // per option: SSL keeps its default on, SUEXEC takes the override on.
            EXPECT_NE(apache.find("_OPTIONS_READ=apache-2.4.58\nWITH_SSL=true\nWITH_SUEXEC=true\n"),
                      std::string::npos)
                << apache;
            const std::string log = logText();
            EXPECT_NE(log.find(Messages::getMessage("err_read_port_options") +
                               "/usr/ports/mail/postfix\n"),
                      std::string::npos);
            EXPECT_NE(log.find(Messages::getMessage("err_set_port_options") +
                               "/usr/ports/mail/postfix\n("),
                      std::string::npos);
            EXPECT_NE(log.find(formatMessage("err_port_bad_option", "yes")), std::string::npos);
            // An origin with no port directory produces no set-options error at all.
            EXPECT_EQ(
                log.find(Messages::getMessage("err_set_port_options") + "/usr/ports/misc/missing"),
                std::string::npos);

            // The MySQL rule: MYSQL5 off only for an old server without the
            // configurator installed.
            struct Case {
                const char* server;
                bool configuratorInstalled;
                const char* expected;
            };
            const Case cases[] = {{"4.1.22", false, "WITHOUT_MYSQL5"},
                                  {"5.0.96", false, "WITH_MYSQL5"},
                                  {"", false, "WITH_MYSQL5"},
                                  {"4.1.22", true, "WITH_MYSQL5"}};
            // Each case gets a fresh Plain, so packages installed for one case never count in the
            // next.
            for (const auto& c2 : cases) {
                Plain w;
                // An empty server string installs no mysql-server, which the third case expects to
                // leave MYSQL5 on.
                if (*c2.server) w.install("mysql-server", c2.server);
                if (c2.configuratorInstalled) w.install("zdn-mysql-configurator", "0.9");
                w.configurator->setPortsOptions(
                    {{"kelvor/zdn-mysql-configurator", {{"MYSQL5", "on"}}}});
                EXPECT_NE(fb::readFile("/var/db/ports/zdn-mysql-configurator/options")
                              .find(std::string(c2.expected) + "=true"),
                          std::string::npos)
                    << c2.server << " " << c2.configuratorInstalled;
            }
            // The notice names the installed server as name-version, here mysql-server-4.1.22 from
            // the first case.
            EXPECT_NE(logText().find("Notice: set in zdn-mysql-configurator MYSQL5=off because "
                                     "mysql-server-4.1.22 currently installed.\n"),
                      std::string::npos);

            // mysql-server is no port origin in the tree, so there is no package info;
            // www/apache24 is, and its Makefile gives the name apache and version 2.4.58.
            EXPECT_EQ(c.doGetPackageInfo("mysql-server"), nullptr);
            const Package* p = c.doGetPackageInfo("www/apache24");
            ASSERT_NE(p, nullptr);
            EXPECT_STREQ(p->name, "apache");
            EXPECT_EQ(p->getVersion()->toString(), "2.4.58");
            EXPECT_EQ(p->getType(), 'u');
        },
        fb::sandbox());
}

TEST_F(BSDPortsOperationsTest, PortsAndPackagesAreInstalledAndRemoved) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [this] {
            fb::setUpHost();
            const std::string repo = fb::freebsdRepository();
            fb::FreeBsdBuild build(repo, repo);
            fb::portsTree();
            fb::port("lang/perl5.8", "perl", "5.8.9");
            fb::port("www/p5-libwww", "p5-libwww", "6.0");
            BSDPortsConfigurator c(&build.repository, nullptr, {}, &build.sources, *build.fetcher,
                                   build.nobody);
            // Same registration as Plain::install, but into the build's repository that the
            // configurator c was given.
            auto install = [&](const std::string& name, const std::string& version) {
                Package* p = build.repository.own(new Package(name, version));
                p->setType('s');
                build.repository.addPackage(p, nullptr);
            };

            // An empty list runs no pkg_delete and logs no removal heading.
            c.removePackages({});
            EXPECT_TRUE(fb::calls().empty());
            EXPECT_EQ(logText().find(Messages::getMessage("freebsd_configurator_remove_packages")),
                      std::string::npos);
            fb::installed("old-1.0");
            // Each name goes to pkg_delete as one argument; the shell text in the second is
            // expected not to run, so /tmp/fbsd/owned must stay absent.
            c.removePackages({"old-1.0", "gone; touch /tmp/fbsd/owned"});
            EXPECT_EQ(fb::calls(),
                      (std::vector<std::string>{"pkg_delete old-1.0",
                                                "pkg_delete gone; touch /tmp/fbsd/owned"}));
            EXPECT_FALSE(std::filesystem::exists("/tmp/fbsd/owned"));
            EXPECT_FALSE(std::filesystem::exists("/var/db/pkg/old-1.0"));

            // The installed version decides; "p5" (before the first '-') does
            // not stand for p5-libwww.
            install("perl", "5.8.9");
            install("p5", "9.9");
            fb::clearCalls();
            // perl is installed at 5.8.9, the port's own version, so no tool runs.
            c.installPort("lang/perl5.8");
            EXPECT_TRUE(fb::calls().empty());
            // Only a package named p5 is installed, so the binary package p5-libwww-6.0 is tried
            // with pkg_add -r, and PACKAGESITE is set to packages/All/ under the first updates
            // URL.
            c.installPort("www/p5-libwww");
            EXPECT_EQ(fb::calls(), std::vector<std::string>{"pkg_add -r p5-libwww-6.0"});
            EXPECT_STREQ(std::getenv("PACKAGESITE"),
                         (build.sources.getUpdatesUrls().front() + "/packages/All/").c_str());

            // pkg_add fails: built from source.
            fb::clearCalls();
            fb::toolStatus("pkg_add", 1);
            // The binary attempt fails, so the port is built in its directory with make all,
            // install and clean, in that order.
            c.installPort("www/p5-libwww");
            EXPECT_EQ(fb::calls(),
                      (std::vector<std::string>{"pkg_add -r p5-libwww-6.0",
                                                "make all /usr/ports/www/p5-libwww",
                                                "make install /usr/ports/www/p5-libwww",
                                                "make clean /usr/ports/www/p5-libwww"}));
            fb::failTarget("all");
            error e = caught([&] { c.installPort("www/p5-libwww"); });
            // The expected message has two spaces after install, exactly as the configurator words
            // it.
            EXPECT_EQ(e.parts.back(), "Can't install  port 'www/p5-libwww'");
            // Removing this marker undoes failTarget("all") for the rest of the test.
            std::filesystem::remove("/tmp/fbsd/fail/all");

            // A cancel during the binary attempt ends there.
            fb::clearCalls();
            // pkg_add still exits 1 here; with the interrupt pending, the error is only
            // user_canceled and no make all follows.
            requestInterrupt(SIGINT);
            e = caught([&] { c.installPort("www/p5-libwww"); });
            EXPECT_EQ(e.get_messages(), Messages::getMessage("user_canceled") + "\n");
            for (const auto& line : fb::calls())
                EXPECT_EQ(line.find("make all"), std::string::npos);
            // Clears the pending interrupt so it cannot cancel anything run after this test.
            resetInterrupt();
        },
        fb::sandbox());
}

TEST_F(BSDPortsOperationsTest, PortupgradeAndTheCommonPort) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [this] {
            fb::setUpHost();
            fb::portsTree();
            Plain world;
            auto& c = *world.configurator;
            // No portupgrade port exists yet, so the lookup throws err_pupgr_no_port alone.
            error e = caught([&] { c.getPortupgradeOrigin(); });
            EXPECT_EQ(e.get_messages(), Messages::getMessage("err_pupgr_no_port") + "\n");
            fb::port("sysutils/portupgrade", "portupgrade", "2.4.6");
            EXPECT_EQ(c.getPortupgradeOrigin(), "sysutils/portupgrade");
            fb::writeText(
                "/usr/ports/ports-mgmt/portupgrade/Makefile",
                "PORTNAME=\tportupgrade\nPORTVERSION=\t2.4.6\nPORTREVISION=\nPORTEPOCH=\t2\n"
                "PKGNAME=\tportupgrade-2.4.6,2\nOPTIONSFILE=\nOPTIONS=\n" +
                    fb::recordingTargets());
            // Once ports-mgmt/portupgrade exists it is chosen over sysutils/portupgrade; its
            // PKGNAME carries the epoch suffix ,2.
            EXPECT_EQ(c.getPortupgradeOrigin(), "ports-mgmt/portupgrade");

            EXPECT_FALSE(c.isPortupgradeInstalled());
            clearLog();
            c.checkPortupgradeVersion();
            EXPECT_EQ(logText(), "Checking portupgrade version...not installed\n");

            world.install("portupgrade-devel", "2:2.2.2.0");
            EXPECT_TRUE(c.isPortupgradeInstalled());
            clearLog();
            c.checkPortupgradeVersion();
            EXPECT_EQ(logText(), "Checking portupgrade version...version is OK\n");

            // Older: portupgrade updates itself from its port, then the databases go.
            Plain older;
            // Installed at 1:9.9, so the check runs portupgrade -P on the ports-mgmt origin and
            // then removes pkgdb.db.
            older.install("portupgrade", "1:9.9");
            fb::writeText("/var/db/pkg/pkgdb.db", "");
            older.configurator->checkPortupgradeVersion();
            EXPECT_TRUE(fb::called("portupgrade -P ports-mgmt/portupgrade"));
            EXPECT_FALSE(std::filesystem::exists("/var/db/pkg/pkgdb.db"));
            // ... unless the port is old too.
            std::filesystem::remove_all("/usr/ports/ports-mgmt");
            e = caught([&] { older.configurator->checkPortupgradeVersion(); });
            EXPECT_EQ(e.get_messages(),
                      formatMessage("err_pupgr_port_old", "2.4.6", "2.2.2.0") + "\n");
            EXPECT_EQ(e.e_repeat, 2);

            // The common port.
            clearLog();
            // Without kelvor/ports-common in the tree only a warning is logged and nothing is
            // thrown.
            c.reinstallPortsCommon();
            EXPECT_NE(logText().find("Warning: port kelvor/ports-common not found\n"),
                      std::string::npos);
            fb::port("kelvor/ports-common", "ports-common", "1.0");
            fb::installed("ports-common-0.9");
            fb::clearCalls();
            // An installed ports-common is deleted by pattern, then the port is cleaned and
            // installed, which sets ports_common_installed.
            c.reinstallPortsCommon();
            EXPECT_EQ(fb::calls(),
                      (std::vector<std::string>{"pkg_delete ports-common-*",
                                                "make clean /usr/ports/kelvor/ports-common",
                                                "make install /usr/ports/kelvor/ports-common"}));
            EXPECT_TRUE(c.ports_common_installed);
            fb::clearCalls();
            std::filesystem::remove_all("/var/db/pkg/ports-common-1.0");
            c.reinstallPortsCommon();  // nothing to delete: deinstall instead
            EXPECT_TRUE(fb::called("make deinstall /usr/ports/kelvor/ports-common"));
            fb::failTarget("install");
            // make install failing throws err_inst_shpkg naming ports-common.
            e = caught([&] { c.reinstallPortsCommon(); });
            EXPECT_EQ(e.parts.back(), formatMessage("err_inst_shpkg", "ports-common"));
        },
        fb::sandbox());
}

TEST_F(BSDPortsOperationsTest, ProductPortsIndexCleanAndPreparation) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [this] {
            fb::setUpHost();
            fb::portsTree();
            fb::port("kelvor/tavik", "tavik", "10.0.0");
            Plain world;
            auto& c = *world.configurator;
            // make index runs on the kelvor category only, followed by portsdb -u and pkgdb
            // --update.
            c.refreshPortsIndex();
            EXPECT_EQ(fb::calls(), (std::vector<std::string>{"make index /usr/ports/kelvor",
                                                             "portsdb -u", "pkgdb --update"}));
            fb::toolStatus("portsdb", 1);
            clearLog();
            // A failing portsdb here is only logged as err_update_ports_binindex, not thrown.
            c.updatePackageDatabases();
            EXPECT_NE(logText().find(Messages::getMessage("err_update_ports_binindex")),
                      std::string::npos);
            fb::failTarget("index");
            // With make index failing, refreshPortsIndex throws err_port_idx carrying e_class 4
            // and e_support 3.
            const error e = caught([&] { c.refreshPortsIndex(); });
            EXPECT_EQ(e.parts.back(), Messages::getMessage("err_port_idx"));
            EXPECT_EQ(e.e_class, 4);
            EXPECT_EQ(e.e_support, 3);

            fb::failTarget("clean");
            clearLog();
            // A failing clean is logged as an Error line and does not throw.
            c.cleanProductPorts();
            EXPECT_NE(logText().find("\nError: "), std::string::npos);

            // The preparation step runs the product port's two targets; the
            // first failing does not stop the second.
            const error empty = caught([&] {
                Plain none;
                // The main component has no packages, so prepare throws "Main component is
                // empty!".
                auto base = yb::test::addComponent(none.tree, "base", {}, true);
                none.configurator->prepare();
            });
            EXPECT_EQ(empty.get_messages(), "Main component is empty!\n");
            PkgPackage product("tavik", "10.0.0");
            // The file name is the port origin, so the product's targets run in
            // /usr/ports/kelvor/tavik.
            product.setFileName("kelvor/tavik");
            yb::test::addComponent(world.tree, "base", {&product}, true);
            fb::failTarget("all-conflicts");
            fb::clearCalls();
            // prepare cleans the kelvor category first, then runs all-conflicts and
            // product-pre-cmd; the failing all-conflicts only adds a warning.
            c.prepare();
            EXPECT_EQ(fb::calls(),
                      (std::vector<std::string>{"make clean /usr/ports/kelvor",
                                                "make all-conflicts /usr/ports/kelvor/tavik",
                                                "make product-pre-cmd /usr/ports/kelvor/tavik"}));
            EXPECT_NE(
                logText().find("Warning: ignore non-success result of 'make all-conflicts' target"),
                std::string::npos);
        },
        fb::sandbox());
}

}  // namespace
