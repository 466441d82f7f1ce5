// The yum configurator and back end: the repository file of the product
// directories, the package questions, the yum command line, and, against the
// machine's dnf behind the tests' yum command (rpm_md_world.h), the
// installation between the "prep" and "post" actions, its failure, and the
// update of an old yum on CentOS 5.
#include <gtest/gtest.h>

#include <filesystem>

#include "installers/bootstrap_sequences.h"
#include "installers/install_yum.h"
#include "installers/product_repositories.h"
#include "installers/rpm_journal.h"
#include "installers/yum_configurator.h"
#include "installers/zypper_configurator.h"
#include "installers_test_support.h"
#include "packages/rpm_package.h"
#include "packages/source_sys.h"
#include "rpm_md_world.h"
#include "support/caught.h"
#include "sys/config_line_value.h"

namespace {

using yb::test::addComponent;
using yb::test::caught;
using yb::test::namesOf;
using yb::test::readFile;
using yb::test::snapshot;
using Names = std::vector<std::string>;

// /etc lies under an overlay. The repository file and any change to /etc/yum.repos.d stay in the
// sandbox.
yb::test::SandboxOptions withEtc() {
    yb::test::SandboxOptions options;
    options.overlayDirs = {"/etc"};
    return options;
}

// One test replaces the BootstrapSequences runner to record the prep and post actions. TearDown
// puts the default back.
class YumTest : public yb::test::InstallerLogTest {
protected:
    void TearDown() override {
        BootstrapSequences::setRunner({});
        InstallerLogTest::TearDown();
    }

    // A package of the product repository, known to the run's repository.
    Package* package(Repository& repository, const std::string& name, char type = 'b',
                     const std::string& version = "10.0.0-1") {
        // Owned by the repository and registered with it. Its arch is noarch, and its type and
        // version default to a binary 10.0.0-1.
        Package* p = repository.own(new RPMPackage(name, version));
        p->setType(type);
        p->setArch("noarch");
        repository.addPackage(p, nullptr);
        return p;
    }
};

// One section as configure writes it. enabled=0 keeps the repository off, so yum uses it only when
// the command enables its id; gpgcheck is off.
std::string section(const std::string& id, const std::string& release, const std::string& kind,
                    const std::string& url) {
    return "[" + id + "]\nname=Vellomark product " + release + " " + kind + "\nbaseurl=" + url +
           "\n#mirrorlist=http://autoinstall.vellomark.com/" + id +
           ".mirrors\nenabled=0\n#gpgkey=http://autoinstall.vellomark.com/RPM-GPG-KEY-vellomark\n"
           "gpgcheck=0\n\n";
}

// The file always begins with this text, even when it holds no section.
const std::string fileHead =
    "\n## This is temporary appended by Vellomark from Kelvor for \n"
    "## specify source of product's packages for yum.\n";

TEST_F(YumTest, RepositoryFileDeclaresTheBuildAndThirdPartyDirectoriesSwitchedOff) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        yb::test::reportingErrors([] {
            // yum's own repository file, snapshotted with its directory so the end of the test can
            // show it untouched.
            std::filesystem::create_directories("/etc/yum.repos.d");
            yb::test::writeText("/etc/yum.repos.d/system.repo", "[base]\nenabled=1\n");
            const auto before = snapshot("/etc/yum.repos.d");
            const std::string path = YumConfigurator::repositoryFile;
            {
                // The build has a build, an updates and a third-party directory.
                yb::test::TavikRpmMdBuild remote("http://updates.example/products/");
                YumConfigurator yum("http://updates.example/products/", &remote.sources,
                                    &remote.repository);
                // The head, then one section per product directory: the build's dist directory
                // first, then the third-party one.
                yum.configure();
                const std::string dir = "http://updates.example/products/rpmmd/tavik/rpm/";
                EXPECT_EQ(readFile(path), fileHead +
                                              section("tavik-10.0.0-dist", "tavik-10.0.0", "dist",
                                                      dir + "10.0.0/dist/") +
                                              section("tavik-10.0.0-thirdparty", "tavik-10.0.0",
                                                      "thirdparty", dir + "thirdparty/"));
                // repoIds lists the section ids in file order; the yum command enables exactly
                // these.
                EXPECT_EQ(yum.repoIds, (Names{"tavik-10.0.0-dist", "tavik-10.0.0-thirdparty"}));
                // Written anew, with the ids of the file alone.
                yum.reconfigure();
                // The file is written anew, so the ids are not appended a second time.
                EXPECT_EQ(yum.repoIds, (Names{"tavik-10.0.0-dist", "tavik-10.0.0-thirdparty"}));

                // A local directory becomes a file:// address.
                yb::test::TavikRpmMdBuild local("/srv/mirror/");
                YumConfigurator mirror("/srv/mirror/", &local.sources, &local.repository);
                mirror.configure();
                EXPECT_NE(readFile(path).find(
                              "\nbaseurl=file:///srv/mirror/rpmmd/tavik/rpm/10.0.0/dist/\n"),
                          std::string::npos)
                    << readFile(path);

                // Without product directories the file holds its head alone.
                Repository repository;
                SourceManager none(&repository);
                // An empty source set gives no sections.
                YumConfigurator empty("/srv/mirror/", &none, &repository);
                empty.configure();
                // The head alone, and no ids to enable.
                EXPECT_EQ(readFile(path), fileHead);
                EXPECT_TRUE(empty.repoIds.empty());
            }
            // Each configurator deleted the file; yum's own files are as they were.
            EXPECT_FALSE(std::filesystem::exists(path));
            // Snapshot equality shows the repository file gone and system.repo as it was.
            EXPECT_EQ(snapshot("/etc/yum.repos.d"), before);
        }),
        withEtc());
}

// The text leaves a repository file that cannot be written undetected; yum
// would then install without the product repositories.
TEST_F(YumTest, RepositoryFileThatCannotBeWrittenIsAnError) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        yb::test::reportingErrors([] {
            // Without /etc/yum.repos.d the file can't be created, so configure must raise.
            std::filesystem::remove_all("/etc/yum.repos.d");
            yb::test::TavikRpmMdBuild remote("http://updates.example/products/");
            YumConfigurator yum("http://updates.example/products/", &remote.sources,
                                &remote.repository);
            const error e = caught([&] { yum.configure(); });
            EXPECT_NE(e.get_messages().find(YumConfigurator::repositoryFile), std::string::npos)
                << e.get_messages();
            // Class 4, with the file named. The configurator stays unconfigured and keeps no ids.
            EXPECT_EQ(e.e_class, 4);
            EXPECT_FALSE(yum.isConfigured());
            EXPECT_TRUE(yum.repoIds.empty());
        }),
        withEtc());
}

// Newline, carriage return, NUL, tab and DEL are each refused with class 1, and the error names
// the field.
TEST(ProductRepositories, ValuesWithControlCharactersAreRefused) {
    // Plain TEST without the fixture, so messages are set up here.
    Messages::init();
    for (const std::string& bad :
         std::vector<std::string>{"a\nb", "a\rb", std::string("a\0b", 3), "a\tb", "a\x7f"}) {
        const error e = caught([&] { requireConfigLineValue(bad, "location"); });
        EXPECT_EQ(e.e_class, 1);
        EXPECT_NE(e.get_messages().find("location"), std::string::npos);
    }
    // Spaces and non-ASCII letters pass without an error.
    requireConfigLineValue("http://h/a b/é/", "location");
}

TEST(YumConfigurator, ReadsTheLastVersionAndReleaseOfYumInfo) {
    struct Case {
        Names lines;
        std::string version;
        std::string release;
    };
    // Keys match only as "Version" and "Release", with that case, and only when a blank follows
    // the colon. "Release :7" and "Release:5" therefore yield no release. A value keeps its inner
    // blanks. A later line overwrites an earlier one.
    const Case cases[] = {
        // An installed block, then an available one: the last values win.
        {{"Installed Packages", "Name        : tavik-core", "Version     : 1.0", "Release     : 1",
          "", "Available Packages", "Version     : 1.1", "Release     : 2"},
         "1.1",
         "2"},
        {{"Version: 3.0", "Release :7"}, "3.0", ""},      // no blank after the colon
        {{"Version : 3.0", "Arch : noarch"}, "3.0", ""},  // no release
        {{"version : 3.0", "Release : 4"}, "", "4"},      // a lower-case key does not count
        {{"Version    : 2.0 beta", "Release:5"}, "2.0 beta", ""},
        {{}, "", ""},
    };
    for (const Case& c : cases) {
        const YumConfigurator::Info info = YumConfigurator::readInfo(c.lines);
        EXPECT_EQ(info.version, c.version) << ::testing::PrintToString(c.lines);
        EXPECT_EQ(info.release, c.release) << ::testing::PrintToString(c.lines);
    }
}

TEST_F(YumTest, CommandEnablesTheProductRepositoriesAndExcludesWhatCheckedComponentsExclude) {
    Repository repository;
    ComponentManager tree;
    YumConfigurator yum("http://updates.example/", nullptr, &repository);
    Package* base = package(repository, "tavik-base");
    // A name with a quote shows the shell quoting: it becomes 'it'\''s'.
    Package* odd = package(repository, "it's");
    // Checked components contribute their exclusions; the unchecked web component's httpd must
    // never appear.
    addComponent(tree, "base", {base}, true)->exPackages = {"sendmail", "exim"};
    addComponent(tree, "mail", {}, true);
    addComponent(tree, "web", {}, false)->exPackages = {"httpd"};
    InstallYum installer(&repository, &tree, &yum);

    struct Case {
        Names ids;
        cpkgs_t list;
        std::string command;
    };
    // Each id becomes one --enablerepo, duplicates included. No ids means no option. The
    // exclusions come before the names, and an empty list ends the command after them.
    const Case cases[] = {
        {{"tavik-10.0.0-dist", "tavik-10.0.0-thirdparty"},
         {base, odd},
         "yum -y --enablerepo tavik-10.0.0-dist --enablerepo tavik-10.0.0-thirdparty install "
         "--exclude sendmail --exclude exim tavik-base 'it'\\''s'"},
        {{}, {base}, "yum -y install --exclude sendmail --exclude exim tavik-base"},
        {{"a", "a"},
         {},
         "yum -y --enablerepo a --enablerepo a install --exclude sendmail --exclude exim"},
    };
    for (const Case& c : cases) {
        yum.repoIds = c.ids;
        clearLog();
        // text() gives the command as it would be run, with its quoting.
        EXPECT_EQ(installer.yumCommand(c.list).text(), c.command);
        // Checked components are named in the log, unchecked ones are not.
        EXPECT_NE(logText().find("Get list of excluded packages from selected component mail\n"),
                  std::string::npos);
        EXPECT_EQ(logText().find("selected component web"), std::string::npos);
    }
}

TEST_F(YumTest, ResolutionIsTheSelectionWithTheBootstrapperPackagesFirst) {
    Repository repository;
    ComponentManager tree;
    YumConfigurator yum("http://updates.example/", nullptr, &repository);
    Package* helper = package(repository, "tavik-bootstrap");
    Package* base = package(repository, "tavik-base");
    Package* web = package(repository, "tavik-web");
    addComponent(tree, "base", {base}, true, {helper});
    addComponent(tree, "web", {web}, false);
    InstallYum installer(&repository, &tree, &yum);
    // The unchecked web component is left out, and the bootstrapper comes first.
    EXPECT_EQ(namesOf(installer.resolveAll()), (Names{"tavik-bootstrap", "tavik-base"}));
    // The bootstrapper is kept apart as well, for the prep action.
    EXPECT_EQ(namesOf(installer.bootstrapperPackages), (Names{"tavik-bootstrap"}));
    // A second resolveAll raises, naming InstallYum and 31, and the list of the first call stays
    // as it was.
    const error e = caught([&] { installer.resolveAll(); });
    EXPECT_NE(e.get_messages().find("InstallYum"), std::string::npos) << e.get_messages();
    EXPECT_NE(e.get_messages().find("31"), std::string::npos) << e.get_messages();
    EXPECT_EQ(namesOf(installer.installList), (Names{"tavik-bootstrap", "tavik-base"}));
}

TEST_F(YumTest, ConfiguratorMissingOrOfAnotherKindIsAFailureToRunYum) {
    Repository repository;
    ComponentManager tree;
    ZypperConfigurator zypper("http://updates.example/", nullptr, &repository);
    const std::string part = Messages::getMessage("err_pkginst_yum_exec") + "\n";
    for (SystemSpecificConfigurator* configurator :
         std::vector<SystemSpecificConfigurator*>{nullptr, &zypper}) {
        InstallYum installer(&repository, &tree, configurator);
        // Even an empty list fails: the configurator's kind is checked before anything is
        // installed.
        const error e = caught([&] { installer.installPackages({}, false); });
        EXPECT_EQ(e.get_messages().rfind(part, 0), 0u) << e.get_messages();
        // Class 3. The message names InstallYum for the wrong kind and "NULL pointer" for none.
        EXPECT_EQ(e.e_class, 3);
        EXPECT_NE(e.get_messages().find(configurator ? "InstallYum" : "NULL pointer"),
                  std::string::npos)
            << e.get_messages();
    }
}

// Against the machine's dnf ----------------------------------------------------

TEST_F(YumTest, InstallsTheSelectionThroughYumBetweenPrepAndPost) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        yb::test::reportingErrors([this] {
            // Provides the served products repository and the tests' yum command that installs
            // into the sandbox.
            yb::test::RpmMdWorld world;
            const auto before = snapshot("/etc/yum.repos.d");
            yb::test::TavikRpmMdBuild tavik(world.products.url());
            Names seen;
            // At prep and at post, records the names of the rpms installed under /. Returning true
            // lets the sequence go on.
            BootstrapSequences::setRunner([&](const ComponentManager*, const std::string& s) {
                Names installed;
                for (const auto& name : yb::test::rpmsUnder("/")) installed.push_back(name);
                seen.push_back(s + ": " + ::testing::PrintToString(installed));
                return true;
            });
            {
                Repository& repository = tavik.repository;
                ComponentManager tree;
                YumConfigurator yum(world.productsSource(), &tavik.sources, &repository);
                // checkReady on CentOS 7 expects no update of yum.
                yum.checkReady(Opsys("Linux", "CentOS", "7", "x86_64", ""));
                yum.configure();
                Package* helper = package(repository, "tavik-bootstrap");
                // The bootstrapper of base goes through the separate prep install; core excludes
                // tavik-legacy-ui from every yum run.
                addComponent(tree, "base", {package(repository, "tavik-base")}, true, {helper});
                addComponent(tree, "core", {package(repository, "tavik-core")}, true)
                    ->exPackages = {"tavik-legacy-ui"};
                addComponent(tree, "web", {package(repository, "tavik-web")}, true);
                InstallYum installer(&repository, &tree, &yum);
                ASSERT_EQ(namesOf(installer.resolveAll()),
                          (Names{"tavik-bootstrap", "tavik-base", "tavik-core", "tavik-web"}));
                clearLog();
                // Prep found only the bootstrapper installed. Post finds all four plus vm-php82,
                // which yum brought in though the list does not name it.
                installer.install(true);  // system packages only: the same as a full run
                EXPECT_EQ(seen, (Names{"prep: { \"tavik-bootstrap-10.0.0-1\" }",
                                       "post: { \"tavik-base-10.0.0-1\", "
                                       "\"tavik-bootstrap-10.0.0-1\", \"tavik-core-10.0.0-1\", "
                                       "\"tavik-web-10.0.0-1\", \"vm-php82-8.2.10-1\" }"}));
                // yum ran twice, the excluded package left out both times.
                EXPECT_NE(logText().find("Execute command yum -y --enablerepo "
                                         "tavik-10.0.0-dist --enablerepo "
                                         "tavik-10.0.0-thirdparty install --exclude "
                                         "tavik-legacy-ui tavik-bootstrap\n"),
                          std::string::npos)
                    << logText();

                // yum's answers about single packages.
                const Package* web = yum.getPackageInfo("tavik-web");
                ASSERT_NE(web, nullptr);
                EXPECT_EQ(web->getVersion()->toString(), "10.0.0-1");
                EXPECT_EQ(const_cast<Package*>(web)->getFileName(), "package_from_yum_info");
                EXPECT_EQ(web->getType(), 'u');
                // A name yum doesn't know gives null.
                EXPECT_EQ(yum.getPackageInfo("no-such-package"), nullptr);

                // A package yum cannot find fails the installation.
                Package* missing = package(repository, "no-such-package");
                // yum failing on an unknown package gives err_pkginst_yum with class 6 and state
                // 3.
                const error e = caught([&] { installer.installPackages({missing}, false); });
                EXPECT_EQ(e.get_messages(), Messages::getMessage("err_pkginst_yum") + "\n");
                EXPECT_EQ(e.e_class, 6);
                EXPECT_EQ(e.e_state, 3);

                // What yum was given must be in rpm's database afterwards.
                RpmJournal({"tavik-web"}, "yum reinstall").confirm("yum", "yum install");
                // Erasing tavik-web without its dependents makes a later confirm fail.
                ASSERT_EQ(std::system("rpm -e --nodeps tavik-web >/dev/null 2>&1"), 0);
                const error left = caught([&] {
                    RpmJournal({"tavik-base", "tavik-web"}, "yum reinstall")
                        .confirm("yum", "yum install");
                });
                // The error names only the missing package and gives the command that installs it.
                EXPECT_EQ(left.get_messages(),
                          "yum ended without an error, but these packages are not installed: "
                          "tavik-web. Run 'yum install tavik-web' as root, or start the "
                          "installation again.\n");
                EXPECT_EQ(left.e_class, 6);
            }
            // The configurator's destructor left yum's directory as it found it.
            EXPECT_EQ(snapshot("/etc/yum.repos.d"), before);
        }),
        yb::test::rpmMdSandbox());
}

// dnf's "install" leaves an installed package as it is, where yum's brings it
// up to the newest version: the repository knows yum 3.2.19 as installed,
// while the package database starts without yum, so that the update installs
// the newest yum the system's repository has.
TEST_F(YumTest, OldYumOnCentOS5IsUpdatedAndMustThenBeNewEnough) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(yb::test::reportingErrors([this] {
                      yb::test::RpmMdWorld world;
                      const Opsys centos5("Linux", "CentOS", "5.4", "x86_64", "");
                      Repository repository;
                      SourceSysRPM system(&repository);
                      package(repository, "yum", 's', "3.2.19-1");
                      YumConfigurator yum("http://updates.example/", nullptr, &repository);
                      {
                          // The system's repository has a yum that is still too old.
                          yb::test::SystemYumRepository base("base", {{"yum", "3.2.20"}});
                          const error e = caught([&] { yum.checkReady(centos5); });
                          EXPECT_EQ(e.get_messages(),
                                    Messages::getMessage("err_yum_version_unsupported") + "\n");
                          EXPECT_EQ(e.e_class, 4);
                          EXPECT_NE(logText().find(Messages::getMessage("process_update_yum")),
                                    std::string::npos);
                          EXPECT_EQ(yb::test::rpmsUnder("/").count("yum-3.2.20-1"), 1u);
                      }
                      // The base repository is dropped and the installed yum erased, so the next
                      // update can only install 3.2.22 from updates.
                      std::filesystem::remove("/etc/yum.repos.d/base.repo");
                      yb::test::commandOutput("rpm -e --nodeps yum 2>&1");
                      yb::test::SystemYumRepository updates("updates", {{"yum", "3.2.22"}});
                      clearLog();
                      // With 3.2.22 installed by the update, checkReady succeeds and logs that yum
                      // is ready.
                      yum.checkReady(centos5);
                      EXPECT_NE(logText().find("Notice: seems yum is ready to use\n."),
                                std::string::npos);
                      EXPECT_EQ(yb::test::rpmsUnder("/").count("yum-3.2.22-1"), 1u);
                  }),
                  yb::test::rpmMdSandbox());
}

}  // namespace
