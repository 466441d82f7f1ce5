// The FreeBSD ports installer: the INDEX read into the repository, the
// selection resolved with the solver, and the product ports installed with
// their make target or with portupgrade (a recording stand-in) in the sandbox.
#include "installers/install_pkg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "components/component_manager.h"
#include "freebsd_world.h"
#include "installers/backend_questions.h"
#include "installers/bsd_ports_configurator.h"
#include "installers_test_support.h"
#include "packages/dependency.h"
#include "packages/pkg_package.h"
#include "support/caught.h"

namespace {

namespace fb = yb::test::freebsd;
using yb::test::caught;

// Fixture whose tests read the installer log through logText(); SetUp runs the base setup first
// and then fb::batchOptions, so every test here starts from that state.
class InstallPkgTest : public yb::test::InstallerLogTest {
protected:
    void SetUp() override {
        InstallerLogTest::SetUp();
        fb::batchOptions();
    }
};

// A checked base component whose port is kelvor/tavik, the ports tree with
// that port, and the installer over them.
struct World {
    // The installer is built last because it takes configurator.get() and the pointers to
    // repository, tree and sources, so the configurator must already exist; the product is
    // registered in the repository before the base component lists it.
    World() {
        fb::portsTree();
        fb::port("kelvor/tavik", "tavik", "10.0.0");
        // The configurator keeps raw pointers to members of this World, so the World must outlive
        // both the configurator and the installer.
        configurator = std::make_unique<BSDPortsConfigurator>(&repository, &tree, PortsOverride{},
                                                              &sources, fetcher, nobody);
        // The file name holds the port origin category/name; the tests expect make to run in
        // /usr/ports/kelvor and /usr/ports/kelvor/tavik from it.
        product->setFileName("kelvor/tavik");
        // Same type letter the INDEX reader gives a port under kelvor/, as the first test expects
        // for kelvor-tools.
        product->setType('b');
        repository.addPackage(product, nullptr);
        base = yb::test::addComponent(tree, "base", {product}, true);
        installer = std::make_unique<InstallPkg>(&repository, &tree, configurator.get(), &sources);
    }
    // Registers an extra package of type 's' under the given name and version; the portupgrade
    // case uses it to put tavik 9.0 next to the 10.0.0 product before installing with true.
    Package* install(const std::string& name, const std::string& version) {
        Package* p = repository.own(new Package(name, version));
        p->setType('s');
        repository.addPackage(p, nullptr);
        return p;
    }
    Repository repository;
    ComponentManager tree;
    // Declared after repository so that &repository points to an already constructed object;
    // members are initialized in declaration order.
    SourceManager sources{&repository};
    FileFetcher fetcher{SourceUrl("/tmp/"), "/tmp/fbsd/fetched/"};
    UnattendedQuestions nobody;
    std::unique_ptr<BSDPortsConfigurator> configurator;
    // Default member initializers run before the constructor body, so product already exists when
    // the constructor sets its file name; the repository owns it.
    Package* product = repository.own(new PkgPackage("tavik", "10.0.0"));
    std::shared_ptr<YbComponent> base;
    std::unique_ptr<InstallPkg> installer;
};

// Asks getRequire(i) from 0 upward until it returns null and keeps the names in order; for the
// INDEX field "perl-5.8.9 apache-2.4" this gives {"perl", "apache"}, with the versions dropped.
std::vector<std::string> requirementsOf(const Package* p) {
    std::vector<std::string> names;
    for (unsigned i = 0; const Dependency* d = p->getRequire(i); ++i) names.push_back(d->getName());
    return names;
}

TEST_F(InstallPkgTest, IndexLinesBecomePackagesWithTheirRunDependencies) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [this] {
            fb::setUpHost();
            World world;
            // r fills fields 3 to 11 and opens field 12, the run-depend field, so the text after
            // it is that field; "|x|y" then makes 14 fields, above the minimum of 13.
            const std::string r = "|c|m|d|e|f|g|h|i|j|";
            fb::writeText("/usr/ports/INDEX-7", "tavik-10.0.0|/usr/ports/kelvor/tavik" + r +
                                                    "perl-5.8.9 apache-2.4|x|y\n"
                                                    "perl-5.8.9|/usr/ports/lang/perl5.8" +
                                                    r +
                                                    "|x|y\n"
                                                    "apache-2.4.58|/usr/ports/www/apache24" +
                                                    r +
                                                    "perl-5.8.9 broken|x|y|z\n"
                                                    "short-1.0|/usr/ports/misc/short" +
                                                    r +
                                                    "x\n"
                                                    "outside-1.0|/opt/ports/misc/outside" +
                                                    r +
                                                    "|x|y\n"
                                                    "-1.0|/usr/ports/misc/broken" +
                                                    r +
                                                    "|x|y\n"
                                                    "kelvor-tools-2.0|/usr/ports/kelvor/tools" +
                                                    r + "|x|y\n");
            world.installer->getPackagesFromIndex();
            Repository& repo = world.repository;
            // The tavik line matches the product that is already registered, so its run
            // dependencies are attached to that package rather than adding a second tavik.
            EXPECT_EQ(repo.findNewest("tavik"), world.product);  // no second package
            EXPECT_EQ(requirementsOf(world.product), (std::vector<std::string>{"perl", "apache"}));
            ASSERT_NE(repo.findNewest("perl"), nullptr);
            EXPECT_EQ(repo.findNewest("perl")->getType(), 'u');
            EXPECT_EQ(repo.findNewest("kelvor-tools")->getType(), 'b');
            // The word "broken" in apache's run-depend has no version and is skipped with a
            // warning, so only perl remains as a requirement.
            EXPECT_EQ(requirementsOf(repo.findNewest("apache")), std::vector<std::string>{"perl"});
            // "short" has only 12 fields and "outside" lives under /opt/ports, so neither line
            // becomes a package.
            EXPECT_EQ(repo.findNewest("short"), nullptr);
            EXPECT_EQ(repo.findNewest("outside"), nullptr);
            const std::string log = logText();
            for (const char* line :
                 {"Warning: line 4 contains 12 fields, less than 13, skip it\n",
                  "Warning: ports dir of outside-1.0 not in /usr/ports, skip\n",
                  "Warning: line 6: name-ver field broken: -1.0, skip\n",
                  "Warning: name-ver field in run-depend of apache broken: broken, skip\n",
                  "Warning: line 8 contains 1 fields, less than 13, skip it\n",
                  "DEBUG: InstallPkg::getPackagesFromIndex(): out\n"})
                EXPECT_NE(log.find(line), std::string::npos) << line;
        },
        fb::sandbox());
}

// An INDEX name that ends in '-' carries no version, and a package cannot be
// made without one: the line is skipped as broken rather than ending the
// resolution. In a run dependency the version is dropped anyway, so such a
// word still names its package.
TEST_F(InstallPkgTest, IndexNameWithoutVersionIsSkippedForAPackageNeedsOne) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [this] {
            fb::setUpHost();
            World world;
            const std::string r = "|c|m|d|e|f|g|h|i|j|";
            fb::writeText("/usr/ports/INDEX-7", "nover-|/usr/ports/misc/nover" + r + "|x|y\n" +
                                                    "apache-2.4.58|/usr/ports/www/apache24" + r +
                                                    "perl- ruby-1.8|x|y\n");
            world.installer->getPackagesFromIndex();
            EXPECT_EQ(world.repository.findNewest("nover"), nullptr);
            ASSERT_NE(world.repository.findNewest("apache"), nullptr);
            EXPECT_EQ(requirementsOf(world.repository.findNewest("apache")),
                      (std::vector<std::string>{"perl", "ruby"}));
            EXPECT_NE(logText().find("Warning: line 1: name-ver field broken: nover-, skip\n"),
                      std::string::npos);
        },
        fb::sandbox());
}

TEST_F(InstallPkgTest, ResolutionCompletesTheSelectionFromTheIndex) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [this] {
            fb::setUpHost();
            World world;
            // The apache port declares option SSL, off by default, and the base component switches
            // it on for www/apache24; resolution writes this to /var/db/ports/apache/options as
            // WITH_SSL=true.
            fb::port("www/apache24", "apache", "2.4.58", "SSL \"ssl\" off");
            world.base->portsOptions = {{"www/apache24", {{"SSL", "on"}}}};
            const std::string r = "|c|m|d|e|f|g|h|i|j|";
            fb::writeText("/usr/ports/INDEX-7", "tavik-10.0.0|/usr/ports/kelvor/tavik" + r +
                                                    "perl-5.8.9|x|y\n"
                                                    "perl-5.8.9|/usr/ports/lang/perl5.8" +
                                                    r + "|x|y\n");
            // The selection holds only tavik; perl is added because it is in tavik's run-depend
            // field, giving the order tavik, perl.
            const cpkgs_t& list = world.installer->resolveAll();
            EXPECT_EQ(yb::test::namesOf(list), (std::vector<std::string>{"tavik", "perl"}));
            // Before it reads the INDEX, resolution rebuilds the index for the product's category
            // and updates both ports databases, in this order.
            EXPECT_EQ(fb::calls(), (std::vector<std::string>{"make index /usr/ports/kelvor",
                                                             "portsdb -u", "pkgdb --update"}));
            EXPECT_NE(fb::readFile("/var/db/ports/apache/options").find("WITH_SSL=true"),
                      std::string::npos);
            EXPECT_NE(logText().find("set component specific option for base\n"),
                      std::string::npos);
            // A second resolveAll on the same installer raises an internal error, so each
            // installer resolves only once.
            const error again = caught([&] { world.installer->resolveAll(); });
            EXPECT_EQ(again.get_messages(), internalErrorText("InstallPkg", 47) + ".\n");

            // A requirement nobody provides stops the installation.
            World broken;
            // The INDEX is rewritten after the second World is built but before its resolveAll,
            // which is when the file is read.
            fb::writeText("/usr/ports/INDEX-7",
                          "tavik-10.0.0|/usr/ports/kelvor/tavik" + r + "nowhere-1.0|x|y\n");
            const error e = caught([&] { broken.installer->resolveAll(); });
            EXPECT_NE(e.get_messages(), "");
            EXPECT_NE(logText().find("Warning: "), std::string::npos);
        },
        fb::sandbox());
}

TEST_F(InstallPkgTest, PortsAreInstalledWithKlInstallOrPortupgrade) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [this] {
            fb::setUpHost();
            World world;
            world.installer->resolveAll();
            fb::clearCalls();
            // With kl-install-check succeeding, the port is installed with its kl-install target,
            // with the pre-command, conflicts check and cleaning around it.
            world.installer->install(false);
            EXPECT_EQ(
                fb::calls(),
                (std::vector<std::string>{
                    "make clean /usr/ports/kelvor", "make clean /usr/ports/kelvor",
                    "make all-conflicts /usr/ports/kelvor/tavik",
                    "make product-pre-cmd /usr/ports/kelvor/tavik",
                    "make kl-install-check /usr/ports/kelvor/tavik",
                    "make kl-install /usr/ports/kelvor/tavik", "make clean /usr/ports/kelvor"}));
            // After install, BATCH=yes is in the process environment.
            EXPECT_STREQ(std::getenv("BATCH"), "yes");

            // Without kl-install: portupgrade, -N for a port not installed yet,
            // the tag of the results file from the origin.
            fb::failTarget("kl-install-check");
            // The results file tag comes from the origin with '/' turned into '_': kelvor/tavik
            // gives kelvor_tavik.
            const std::string results =
                " --results-file /var/db/yarrowby/yb3_portupgrade_kelvor_tavik.log";
            // These default arguments are used while portupgradeArgs is empty; the %s::%s pattern
            // is passed to portupgrade as written.
            const std::string args =
                " --verbose --use-packages -w --log-file "
                "/var/db/yarrowby/yb3_port_%s::%s.log";
            fb::clearCalls();
            world.installer->installPackages({world.product}, false);
            EXPECT_TRUE(fb::called("portupgrade" + args + results + " -N kelvor/tavik"))
                << ::testing::PrintToString(fb::calls());
            world.install("tavik", "9.0");
            // A non-empty portupgradeArgs replaces the default arguments entirely: the expected
            // line has "-v" and the results file, with no --verbose or --log-file.
            Options::instance().portupgradeArgs = "-v";
            fb::clearCalls();
            world.installer->installPackages({world.product}, true);
            // With tavik 9.0 registered and true passed, -N is gone and the whole kelvor category
            // is excluded from the upgrade.
            EXPECT_TRUE(fb::called("portupgrade -v" + results + " --exclude kelvor/* kelvor/tavik"))
                << ::testing::PrintToString(fb::calls());
            // Cleared because Options is a shared instance and would otherwise carry "-v" into
            // later installs.
            Options::instance().portupgradeArgs.clear();
            EXPECT_NE(logText().find(Messages::getMessage("install_upgrade_port") + "kelvor/tavik"),
                      std::string::npos);

            // A failing port ends the installation; the next is not tried; a
            // package without an origin is passed over.
            PkgPackage tomcat("zdn-tomcat-configurator", "1.0");
            tomcat.setFileName("kelvor/zdn-tomcat-configurator");
            PkgPackage after("after", "1.0");
            after.setFileName("misc/after");
            Package plain("plain", "1.0");
            fb::toolStatus("portupgrade", 1);
            fb::clearCalls();
            const error e = caught([&] {
                world.installer->installPackages({&plain, &tomcat, &after}, false);
            });
            EXPECT_EQ(e.get_messages(),
                      formatMessage("err_port_inst", "kelvor/zdn-tomcat-configurator") + "\n");
            EXPECT_EQ(e.e_class, 5);
            EXPECT_EQ(e.e_state, 3);
            // Installing through portupgrade leaves PACKAGE_BUILDING=yes in the environment even
            // when it fails.
            EXPECT_STREQ(std::getenv("PACKAGE_BUILDING"), "yes");
            for (const auto& line : fb::calls())
                EXPECT_EQ(line.find("misc/after"), std::string::npos);
            // Each '/' becomes '_', so "a/b/c" becomes "a_b_c".
            EXPECT_EQ(InstallPkg::originToFileTag("a/b/c"), "a_b_c");
        },
        fb::sandbox());
}

TEST_F(InstallPkgTest, SystemOnlyInstallationSkipsTheBootstrapActions) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            fb::setUpHost();
            World world;
            world.installer->resolveAll();
            fb::clearCalls();
            // With true, kl-install gets SYSTEM_ONLY appended to its make call.
            world.installer->install(true);
            EXPECT_TRUE(fb::called("make kl-install /usr/ports/kelvor/tavik SYSTEM_ONLY"))
                << ::testing::PrintToString(fb::calls());
        },
        fb::sandbox());
}

}  // namespace
