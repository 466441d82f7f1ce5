// The zypper configurator and back end: the reading of zypper's dry-run XML
// (fixtures in tests/fixtures/installers/zypper), the package words of the
// command lines, and, against the machine's zypper (rpm_md_world.h), the
// product repositories registered and removed, the dry run and the real
// installation into the sandbox's own root.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "core/tinybind.h"
#include "installers/bootstrap_sequences.h"
#include "installers/install_zypper.h"
#include "installers/rpm_journal.h"
#include "installers/zypper_configurator.h"
#include "installers_test_support.h"
#include "packages/rpm_package.h"
#include "packages/source.h"
#include "rpm_md_world.h"
#include "sources/source_tavik.h"
#include "support/caught.h"

namespace {

namespace fs = std::filesystem;
using yb::test::addComponent;
using yb::test::caught;
using yb::test::described;
using yb::test::namesOf;
using yb::test::occurrences;
using Names = std::vector<std::string>;

// The path the installer reads zypper's dry-run XML from. The tests copy fixtures to it, plant a
// link at it, and check whether it is still there after an installer is destroyed.
const std::string dryRunFile = InstallZypper::dryRunFile;

// The aliases of the repositories registered with the tests' zypper.
Names zypperAliases() {
    // Calls zypper.real directly, so the listing still works while a test has replaced
    // /usr/bin/zypper with a script that refuses commands. The trailing "; true" makes the shell's
    // status zero whatever zypper returns.
    const std::string list = yb::test::commandOutput("/usr/bin/zypper.real --xmlout lr; true");
    Names aliases;
    // Each match captures one alias attribute of the XML listing. Aliases are pushed in listing
    // order, and the tests compare that order exactly, e.g. {"…-dist", "…-thirdparty"}.
    const std::regex alias("alias=\"([^\"]+)\"");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), alias);
         it != std::sregex_iterator(); ++it)
        aliases.push_back((*it)[1]);
    return aliases;
}

// Default sandbox options, used by the tests that never run the machine's zypper. The others pass
// rpmMdSandbox().
yb::test::SandboxOptions withTmp() { return {}; }

class ZypperTest : public yb::test::InstallerLogTest {
protected:
    // The bootstrap runner and the debug flag are process-wide. Tests set them (the runner in two
    // install tests, debug in the package-words test), so they are reset here, before the base
    // tear-down, or later tests would inherit them.
    void TearDown() override {
        BootstrapSequences::setRunner({});
        Options::instance().debug = false;
        InstallerLogTest::TearDown();
    }

    // Builds an RPM package owned by the repository and registers it there, so its lifetime
    // follows the repository's. The type letter and version show up as the third and second words
    // of described(), e.g. "name 10.0.0-1 b".
    Package* package(Repository& repository, const std::string& name, char type = 'b',
                     const std::string& version = "10.0.0-1") {
        Package* p = repository.own(new RPMPackage(name, version));
        p->setType(type);
        p->setArch("noarch");
        repository.addPackage(p, nullptr);
        return p;
    }
};

// Reads a fixed dry-run plan without running zypper, to check how zypper's solvables become the
// install list.
TEST_F(ZypperTest, DryRunPlanJoinsTheRequestedPackages) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(yb::test::reportingErrors([this] {
                      Repository repository;
                      ComponentManager tree;
                      InstallZypper installer(&repository, &tree, nullptr);
                      installer.installList = {package(repository, "tavik-core")};
                      // The fixture stands in for zypper's output. readDryRun(0) then treats it as
                      // the result of a successful run.
                      fs::copy_file(YB_FIXTURES_DIR "/installers/zypper/plan.xml", dryRunFile);
                      installer.readDryRun(0);
                      // Listed once each; removals as the repository's remover, as
                      // often as zypper names them; other kinds of solvable left out.
                      EXPECT_EQ(described(installer.installList),
                                (Names{"tavik-core 10.0.0-1 b", "vm-php82 8.2.10-1 u",
                                       "dummy_obsoleter_tavik-legacy-ui 0.0 d",
                                       "dummy_obsoleter_tavik-legacy-ui 0.0 d", "libtavik 2.0-1 u",
                                       "glibc 2.31-9 u"}));
                      // Both removal entries are the same object, the repository's one remover,
                      // not two copies.
                      EXPECT_EQ(installer.installList[2], installer.installList[3]);
                      // Each solvable added from the plan is logged with its name and version
                      // joined by a hyphen.
                      EXPECT_NE(logText().find("  add to install list vm-php82-8.2.10-1\n"),
                                std::string::npos)
                          << logText();
                  }),
                  withTmp());
}

// Each failure case below uses the same dry-run path, so copies overwrite, and each reads with a
// fresh installer.
TEST_F(ZypperTest, FailedDryRunShowsZyppersMessagesAndBadFilesAreRefused) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        yb::test::reportingErrors([this] {
            Repository repository;
            ComponentManager tree;
            const std::string dir = YB_FIXTURES_DIR "/installers/zypper/";
            auto readWith = [&](const std::string& fixture, int status) {
                fs::copy_file(dir + fixture, dryRunFile, fs::copy_options::overwrite_existing);
                InstallZypper installer(&repository, &tree, nullptr);
                installer.readDryRun(status);
            };

            // Non-zero status with a plan holding zypper's messages: the user sees only the
            // stopped-installation message, with class 5, while zypper's own lines go to the log
            // in their original order.
            error e = caught([&] { readWith("failed.xml", 104); });
            EXPECT_EQ(e.get_messages(), Messages::getMessage("err_installation_stopped") + "\n");
            EXPECT_EQ(e.e_class, 5);
            EXPECT_NE(logText().find("\nLoading repository data...\n"
                                     "No provider of 'no-such-package' found.\n"
                                     "Problem: nothing provides   tavik-missing\n"
                                     "  needed by tavik-web\n\n"),
                      std::string::npos)
                << logText();

            // Status zero but no summary in the XML is refused as an internal error of class 3,
            // naming InstallZypper.
            e = caught([&] { readWith("no-summary.xml", 0); });
            EXPECT_NE(e.get_messages().find("InstallZypper"), std::string::npos);
            EXPECT_NE(e.get_messages().find("131"), std::string::npos);
            EXPECT_EQ(e.e_class, 3);

            // Files that are not a plan fail in the XML binding itself, before any installer
            // check. A wrong root element gives this exact message.
            const tinybind::err root =
                caught<tinybind::err>([&] { readWith("wrong-root.xml", 0); });
            EXPECT_EQ(root.message, "Root element name not match");
            // A file that is not XML at all also throws tinybind::err. Its text is not checked.
            caught<tinybind::err>([&] { readWith("not-xml.txt", 0); });
        }),
        withTmp());
}

// Needs no sandbox: it only builds command-line words and never runs zypper.
TEST_F(ZypperTest, PackageWordsNameRemovalsWithAMinus) {
    Repository repository;
    ComponentManager tree;
    Package* core = package(repository, "tavik-core");
    package(repository, "tavik-legacy-ui", 's', "9.0.0-1");
    // The remover made for a name appears in the words as that name with a leading minus.
    const Package* remover = repository.addRemoverFor("sendmail");
    // Only selected components contribute removals. "not-installed" has no package in the
    // repository and gives no word, and the unselected mail component's removal is left out even
    // though its package exists.
    addComponent(tree, "core", {core}, true)->rmPackages = {"tavik-legacy-ui", "not-installed"};
    addComponent(tree, "mail", {}, false)->rmPackages = {"postfix"};
    package(repository, "postfix", 's', "3.0-1");
    InstallZypper installer(&repository, &tree, nullptr);
    // Removals are added only when the second argument is true. With {core} and true the words are
    // the core package followed by "-" and the legacy package's name.
    EXPECT_EQ(installer.makePackageArgs({core, remover}, false),
              (std::vector<std::string>{"tavik-core", "-sendmail"}));
    EXPECT_EQ(installer.makePackageArgs({core}, true),
              (std::vector<std::string>{"tavik-core", "-tavik-legacy-ui"}));
    // Surrounding spaces are dropped, so "install " yields "zypper install".
    EXPECT_EQ(InstallZypper::commandStart("install ").text(), "zypper install");
    Options::instance().debug = true;
    // With debug on, --verbose goes right after zypper, and the doubled space inside the argument
    // is reduced to one.
    EXPECT_EQ(InstallZypper::commandStart("install  --x ").text(), "zypper --verbose install --x");
}

// An empty selection must not start zypper: no dry-run file is written and the searching message
// never appears.
TEST_F(ZypperTest, SelectionWithoutPackagesRunsNoDryRun) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(yb::test::reportingErrors([this] {
                      Repository repository;
                      ComponentManager tree;
                      addComponent(tree, "empty", {}, true);
                      InstallZypper installer(&repository, &tree, nullptr);
                      EXPECT_TRUE(installer.resolveAll().empty());
                      EXPECT_FALSE(fs::exists(dryRunFile));
                      EXPECT_EQ(logText().find(Messages::getMessage("searching_need_pkgs")),
                                std::string::npos);
                      // A non-empty install list with nothing selected in the tree is refused with
                      // an error naming InstallZypper.
                      const error e = caught([&] {
                          installer.installList.push_back(package(repository, "x"));
                          installer.resolveAll();
                      });
                      EXPECT_NE(e.get_messages().find("InstallZypper"), std::string::npos);
                  }),
                  withTmp());
}

// The dry-run file has a fixed name in /tmp, where anybody may plant a link.
TEST_F(ZypperTest, DryRunFileIsNeverOpenedThroughALink) {
    // The link points at a file the installer must not touch. Resolving fails with class 4 and an
    // error naming the dry-run path, and the target keeps its text.
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(yb::test::reportingErrors([this] {
                      Repository repository;
                      ComponentManager tree;
                      addComponent(tree, "core", {package(repository, "tavik-core")}, true);
                      yb::test::writeText("/tmp/precious", "kept\n");
                      fs::create_symlink("/tmp/precious", dryRunFile);
                      InstallZypper installer(&repository, &tree, nullptr);
                      const error e = caught([&] { installer.resolveAll(); });
                      EXPECT_NE(e.get_messages().find(dryRunFile), std::string::npos);
                      EXPECT_EQ(e.e_class, 4);
                      EXPECT_EQ(yb::test::readFile("/tmp/precious"), "kept\n");
                  }),
                  withTmp());
}

// Against the machine's zypper ----------------------------------------------------

TEST_F(ZypperTest, ProductRepositoriesFollowTheSourcesAndGoAtTheEnd) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        yb::test::reportingErrors([this] {
            yb::test::RpmMdWorld world;
            // Builds the sources and product repository for the "suse-15" platform, pointing at
            // the world's product URL.
            yb::test::TavikRpmMdBuild tavik(world.products.url(), "suse-15");
            // An earlier run left the dist alias behind, at another address.
            yb::test::commandOutput("zypper addrepo " + world.products.url() +
                                    "gone/ tavik-10.0.0-dist 2>&1");
            {
                ZypperConfigurator zypper(world.productsSource(), &tavik.sources,
                                          &tavik.repository);
                zypper.checkReady();
                zypper.configure();
                // Registered aliases follow the sources' order, dist before third-party.
                EXPECT_EQ(zypperAliases(), (Names{"tavik-10.0.0-dist", "tavik-10.0.0-thirdparty"}));
                EXPECT_NE(logText().find("Info: zypper return non-zero code: try to remove this "
                                         "ID and add it again.\n"),
                          std::string::npos);
                EXPECT_NE(yb::test::commandOutput("zypper lr -u")
                              .find(world.rpmDirectory() + "10.0.0/dist/"),
                          std::string::npos);

                // The same sources: zypper is not asked at all.
                clearLog();
                // Unchanged sources lead to no zypper command at all, which the absence of any
                // "Execute command zypper" line shows.
                zypper.reconfigure();
                EXPECT_EQ(logText().find("Execute command zypper"), std::string::npos);

                // zypper's answers about single packages.
                const Package* web = zypper.getPackageInfo("tavik-web");
                ASSERT_NE(web, nullptr);
                EXPECT_EQ(web->getVersion()->toString(), "10.0.0-1");
                EXPECT_EQ(const_cast<Package*>(web)->getFileName(), "package_from_zypper_info");
                EXPECT_EQ(zypper.getPackageInfo("no-such-package"), nullptr);

                // The third-party directory is dropped: its repository alone goes.
                auto& list = tavik.sources.sources;
                // Erase-remove drops the sources of kind 't'. The following reconfigure then
                // issues exactly one zypper command, the removerepo of the third-party alias.
                list.erase(std::remove_if(list.begin(), list.end(),
                                          [](const auto& s) {
                                              auto* t = dynamic_cast<SourceTavik*>(s.get());
                                              return t && t->getKind() == 't';
                                          }),
                           list.end());
                clearLog();
                zypper.reconfigure();
                EXPECT_EQ(occurrences(logText(), "Execute command zypper"), 1) << logText();
                EXPECT_NE(
                    logText().find("Execute command zypper removerepo 'tavik-10.0.0-thirdparty'\n"),
                    std::string::npos);
                EXPECT_EQ(zypperAliases(), (Names{"tavik-10.0.0-dist"}));

                // Two sources of one id are refused; what was registered stays
                // until the end.
                tavik.sources.addBuildSources(*tavik.fetcher, tavik.build);
                const error e = caught([&] { zypper.reconfigure(); });
                EXPECT_EQ(e.get_messages(),
                          "Unable to configure sources to zypper: Used Release and Addons have "
                          "not uniq IDs.\n");
                EXPECT_EQ(e.e_class, 1);
                clearLog();
            }
            // Leaving the block destroys the configurator, which logs the restore message and
            // removes every alias it registered, leaving zypper's list empty.
            EXPECT_NE(logText().find(Messages::getMessage("process_restore_zypper_sources")),
                      std::string::npos);
            EXPECT_EQ(zypperAliases(), Names{});
        }),
        yb::test::rpmMdSandbox());
}

TEST_F(ZypperTest, LocalDirectoryIsRegisteredByItsPath) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        yb::test::reportingErrors([] {
            yb::test::RpmMdWorld world;
            // The trailing slash matters: the registered path is this directory followed by the
            // repository's relative path.
            const std::string local = yb::test::sampleRepo() + "/";
            yb::test::TavikRpmMdBuild tavik(local, "suse-15");
            ZypperConfigurator zypper(local, &tavik.sources, &tavik.repository);
            zypper.configure();
            EXPECT_NE(
                yb::test::commandOutput("zypper lr -u").find(local + "rpmmd/tavik/rpm/10.0.0/dist"),
                std::string::npos);
            // A local directory is added with an explicit rpm-md type and its quoted path, not a
            // URL.
            EXPECT_NE(logText().find("zypper addrepo -t rpm-md '" + local +
                                     "rpmmd/tavik/rpm/10.0.0/dist/' "),
                      std::string::npos);
        }),
        yb::test::rpmMdSandbox());
}

// A repository left with zypper would keep serving the products' packages:
// a removal that fails is an error, and at the end a warning that names it.
TEST_F(ZypperTest, RepositoryThatCannotBeRemovedIsReported) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        yb::test::reportingErrors([this] {
            yb::test::RpmMdWorld world;
            yb::test::TavikRpmMdBuild tavik(world.products.url(), "suse-15");
            {
                ZypperConfigurator zypper(world.productsSource(), &tavik.sources,
                                          &tavik.repository);
                zypper.configure();
                // From here on zypper refuses to remove repositories.
                yb::test::writeScript("/usr/bin/zypper",
                                      "#!/bin/sh\n"
                                      "[ \"$1\" = removerepo ] && exit 3\n"
                                      "exec /usr/bin/zypper.real \"$@\"\n");
                // With no sources left, reconfigure must remove both repositories. The first
                // failure, on dist, throws with zypper's exit code, and both stay recorded in
                // repos.
                tavik.sources.sources.clear();
                const error e = caught([&] { zypper.reconfigure(); });
                EXPECT_EQ(e.get_messages(),
                          "Unable to remove the repository tavik-10.0.0-dist from zypper: exit "
                          "code 3.\n");
                EXPECT_EQ(zypper.repos.size(), 2u);
                clearLog();
            }
            // On destruction the leftover third-party repository is not an error but a warning,
            // which gives the exact command that removes it.
            EXPECT_NE(logText().find("Warning: Unable to remove the repository "
                                     "tavik-10.0.0-thirdparty from zypper: exit code 3.\n"
                                     "Remove it with: zypper removerepo "
                                     "'tavik-10.0.0-thirdparty'\n"),
                      std::string::npos)
                << logText();
            // Both aliases really remain registered, as the real zypper's listing shows.
            EXPECT_EQ(zypperAliases(), (Names{"tavik-10.0.0-dist", "tavik-10.0.0-thirdparty"}));
        }),
        yb::test::rpmMdSandbox());
}

TEST_F(ZypperTest, InstallsZyppersPlanWithTheRemovalsAndKeepsTheDryRunOfAFailure) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        yb::test::reportingErrors([this] {
            yb::test::RpmMdWorld world;
            yb::test::TavikRpmMdBuild tavik(world.products.url(), "suse-15");
            ZypperConfigurator zypper(world.productsSource(), &tavik.sources, &tavik.repository);
            zypper.configure();
            // The old interface is installed; the core component removes it.
            yb::test::commandOutput(
                "zypper --non-interactive --no-gpg-checks install tavik-legacy-ui 2>&1");
            Repository& repository = tavik.repository;
            package(repository, "tavik-legacy-ui", 's', "9.0.0-1");
            ComponentManager tree;
            Package* helper = package(repository, "tavik-bootstrap");
            // The helper given to the base component is resolved and requested before every
            // component's packages, as the expected order shows.
            addComponent(tree, "base", {package(repository, "tavik-base")}, true, {helper});
            addComponent(tree, "core", {package(repository, "tavik-core")}, true)->rmPackages = {
                "tavik-legacy-ui"};
            addComponent(tree, "web", {package(repository, "tavik-web")}, true);
            Names seen;
            // Records each bootstrap stage together with whether the web package is already in the
            // root's RPM database at that moment. "prep 1" shows the first zypper run has finished
            // before the prep stage runs.
            BootstrapSequences::setRunner([&](const ComponentManager*, const std::string& s) {
                seen.push_back(
                    s + " " + std::to_string(yb::test::rpmsUnder("/").count("tavik-web-10.0.0-1")));
                return true;
            });
            {
                InstallZypper installer(&repository, &tree, &zypper);
                // The dry run adds the dependency vm-php82 and the remover for the legacy package
                // after the four requested ones.
                EXPECT_EQ(described(installer.resolveAll()),
                          (Names{"tavik-bootstrap 10.0.0-1 b", "tavik-base 10.0.0-1 b",
                                 "tavik-core 10.0.0-1 b", "tavik-web 10.0.0-1 b",
                                 "vm-php82 8.2.10-1 u", "dummy_obsoleter_tavik-legacy-ui 0.0 d"}));
                EXPECT_EQ(namesOf(installer.requestedPackages),
                          (Names{"tavik-bootstrap", "tavik-base", "tavik-core", "tavik-web"}));
                // The dry run passes the requested packages and the removal in a single command,
                // with --force-resolution.
                EXPECT_NE(logText().find("read output of zypper --non-interactive "
                                         "--no-gpg-checks --xmlout install --dry-run "
                                         "--force-resolution tavik-bootstrap tavik-base "
                                         "tavik-core tavik-web -tavik-legacy-ui\n"),
                          std::string::npos)
                    << logText();
                // The plan stays on disk while the installer lives.
                EXPECT_TRUE(fs::exists(dryRunFile));

                clearLog();
                installer.install(false);
                // The PREP run installs what was requested, without the removal.
                const std::string prefix =
                    "Execute command zypper --non-interactive --no-gpg-checks install "
                    "--auto-agree-with-licenses --force-resolution tavik-bootstrap "
                    "tavik-base tavik-core tavik-web";
                // Two runs: the first installs the requested packages alone, the second repeats
                // them with the removal appended.
                EXPECT_NE(logText().find(prefix + "\n"), std::string::npos) << logText();
                EXPECT_NE(logText().find(prefix + " -tavik-legacy-ui\n"), std::string::npos);
                EXPECT_EQ(seen, (Names{"prep 1", "post 1"}));
                // The legacy package is gone after the second run and the dependency is installed.
                EXPECT_EQ(yb::test::rpmsUnder("/"),
                          (std::set<std::string>{"tavik-base-10.0.0-1", "tavik-bootstrap-10.0.0-1",
                                                 "tavik-core-10.0.0-1", "tavik-web-10.0.0-1",
                                                 "vm-php82-8.2.10-1"}));
            }
            // After a successful install the installer's destruction deletes the dry-run file.
            EXPECT_FALSE(fs::exists(dryRunFile));

            // A package zypper does not know stops the resolution with zypper's
            // own message; the dry run stays for the administrator.
            ComponentManager unknown;
            addComponent(unknown, "x", {package(repository, "no-such-package")}, true);
            clearLog();
            {
                InstallZypper installer(&repository, &unknown, &zypper);
                // zypper cannot find the package, so resolution stops with the
                // stopped-installation message. zypper's "not found" text is kept in the log.
                const error e = caught([&] { installer.resolveAll(); });
                EXPECT_EQ(e.get_messages(),
                          Messages::getMessage("err_installation_stopped") + "\n");
                EXPECT_NE(logText().find("'no-such-package' found."), std::string::npos)
                    << logText();
            }
            // After this failure the dry-run file survives the installer's destruction.
            EXPECT_TRUE(fs::exists(dryRunFile));
        }),
        yb::test::rpmMdSandbox());
}

// The text keeps the dry run only when no real run succeeded, so a PREP run
// that succeeded before the main run failed would take the file away.
TEST_F(ZypperTest, DryRunStaysWhenTheMainRunFailsAfterTheBootstrapperRun) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        yb::test::reportingErrors([this] {
            yb::test::RpmMdWorld world;
            yb::test::TavikRpmMdBuild tavik(world.products.url(), "suse-15");
            ZypperConfigurator zypper(world.productsSource(), &tavik.sources, &tavik.repository);
            zypper.configure();
            Repository& repository = tavik.repository;
            ComponentManager tree;
            Package* helper = package(repository, "tavik-bootstrap");
            addComponent(tree, "base", {package(repository, "tavik-base")}, true, {helper});
            // After the PREP run zypper fails.
            BootstrapSequences::setRunner([](const ComponentManager*, const std::string& s) {
                // Replaces zypper with a script that always exits 8 once the prep stage runs, so
                // the first run succeeds and the main run fails.
                if (s == "prep") yb::test::writeScript("/usr/bin/zypper", "#!/bin/sh\nexit 8\n");
                return true;
            });
            {
                InstallZypper installer(&repository, &tree, &zypper);
                installer.resolveAll();
                // The failing main run gives class 6 and leaves installSucceeded false, even
                // though an earlier run succeeded, so the dry-run file is kept.
                const error e = caught([&] { installer.install(false); });
                EXPECT_EQ(e.get_messages(), Messages::getMessage("err_pkginst_zypper") + "\n");
                EXPECT_EQ(e.e_class, 6);
                EXPECT_FALSE(installer.installSucceeded);
            }
            EXPECT_TRUE(fs::exists(dryRunFile));
        }),
        yb::test::rpmMdSandbox());
}

// zypper's own status is not the whole truth. One that fails after it wrote
// packages (as with a package script that failed, its 107) leaves them
// unfinished: the error names them and the command that installs them again.
// One that ends well without installing what it was asked for fails the
// installation, naming the missing packages.
TEST_F(ZypperTest, RpmsDatabaseIsCheckedAfterZypperFailsOrEndsWell) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        yb::test::reportingErrors([this] {
            yb::test::RpmMdWorld world;
            yb::test::TavikRpmMdBuild tavik(world.products.url(), "suse-15");
            ZypperConfigurator zypper(world.productsSource(), &tavik.sources, &tavik.repository);
            zypper.configure();
            Repository& repository = tavik.repository;
            ComponentManager tree;
            InstallZypper installer(&repository, &tree, &zypper);
            // Sets the requested packages directly, with no dry run. installPackages checks the
            // RPM database against this list.
            installer.requestedPackages = {package(repository, "tavik-base")};
            // The wrapper passes dry runs to the real zypper unchanged. For any other install it
            // runs the given shell text in place of zypper; any other command still reaches the
            // real one.
            const auto zypperInstallEnds = [](const std::string& how) {
                yb::test::writeScript("/usr/bin/zypper",
                                      "#!/bin/sh\n"
                                      "case \" $* \" in *\" --dry-run \"*) ;; *\" install \"*) " +
                                          how +
                                          " ;; esac\n"
                                          "exec /usr/bin/zypper.real \"$@\"\n");
            };

            // The real install runs, then the wrapper reports 107. The error lists the package as
            // unfinished and gives the forced install command before the generic zypper error,
            // with class 6. The RPM journal file is left on disk.
            zypperInstallEnds("/usr/bin/zypper.real \"$@\"; exit 107");
            const error failed = caught([&] { installer.installPackages({}, false); });
            EXPECT_EQ(failed.get_messages(),
                      "The installation of these packages did not finish: tavik-base. Run "
                      "'zypper install --force tavik-base' as root, then start the installation "
                      "again.\n" +
                          Messages::getMessage("err_pkginst_zypper") + "\n");
            EXPECT_EQ(failed.e_class, 6);
            EXPECT_TRUE(fs::exists(RpmJournal::path));
            // Takes the package out again so the next case starts without it.
            yb::test::commandOutput("rpm -e --nodeps tavik-base 2>&1");

            // zypper reports success but installs nothing. The error names the missing package and
            // a plain install command, with no generic zypper line, and the journal file is gone.
            zypperInstallEnds("exit 0");
            const error missing = caught([&] { installer.installPackages({}, false); });
            EXPECT_EQ(missing.get_messages(),
                      "zypper ended without an error, but these packages are not installed: "
                      "tavik-base. Run 'zypper install tavik-base' as root, or start the "
                      "installation again.\n");
            EXPECT_FALSE(fs::exists(RpmJournal::path));
        }),
        yb::test::rpmMdSandbox());
}

}  // namespace
