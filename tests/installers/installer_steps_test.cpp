// The package phase of the installer base. The grouping is checked with the
// groups recorded; the commands, transactions and repository updates with real
// rpm and sh in the sandbox, on packages built here.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalog/release.h"
#include "components/component_manager.h"
#include "core/products_progress.h"
#include "installers/installer.h"
#include "installers_test_support.h"
#include "packages/deb_package.h"
#include "packages/rpm_package.h"
#include "packages/std_package.h"
#include "support/caught.h"
#include "support/sandbox.h"
#include "sys/command_line.h"
#include "sys/opsys.h"
#include "sys/options.h"

namespace {

using yb::test::classOf;

namespace fs = std::filesystem;
using yb::test::addRecipe;
using yb::test::appRecipe;
using yb::test::caught;
using yb::test::installedRpms;
using yb::test::libRecipe;
using yb::test::RecordingInstaller;
using yb::test::rpmInstall;
using yb::test::RpmRecipe;
using yb::test::rpmSandbox;
using yb::test::RpmSet;
using yb::test::TestInstaller;
using Groups = std::vector<std::vector<std::string>>;
using NameSet = std::set<std::string>;

// Fixture holding a repository and component manager; the grouping tests make their own repository
// for each run.
class InstallerStepsTest : public yb::test::InstallerLogTest {
protected:
    Repository repository;
    ComponentManager components;
};

// One list to group: the packages (installed ones with kind 's') and the
// groups expected, in order.
struct GroupingCase {
    // Shown through SCOPED_TRACE, so a failure names its case.
    const char* what;
    // Each recipe with its kind; only kinds other than 's' go to the install list.
    std::vector<std::pair<RpmRecipe, char>> packages;
    // Expected groups in installation order, with names within a group as the installer records
    // them.
    Groups groups;
};

// Builds a recipe of version 1.0-1 with requirements and conflicts only; the two empty slots
// between them are provides and obsoletes.
RpmRecipe pkg(const std::string& name, std::vector<std::string> requires_ = {},
              std::vector<std::string> conflicts = {}) {
    return {name, "1.0", "1", std::move(requires_), {}, {}, std::move(conflicts)};
}

TEST_F(InstallerStepsTest, GroupsAreChosenByTheSolver) {
    YB_REQUIRE_SANDBOX();
    // Both entries of the twin case share this one recipe, once with kind 'u' and once with 'b'.
    RpmRecipe twin = pkg("yb-twin");
    const std::vector<GroupingCase> cases = {
        {"a chain is installed from its end, then an independent package",
         {{pkg("a", {"b"}), 'u'}, {pkg("b", {"c"}), 'u'}, {pkg("c"), 'u'}, {pkg("d"), 'u'}},
         {{"c"}, {"b"}, {"a"}, {"d"}}},
        {"packages that need each other go together",
         {{pkg("x", {"y"}), 'u'}, {pkg("y", {"x"}), 'u'}},
         {{"y", "x"}}},
        {"a cycle below a package, reached through it",
         {{pkg("top", {"x"}), 'u'},
          {pkg("x", {"y"}), 'u'},
          {pkg("y", {"x", "base"}), 'u'},
          {pkg("base"), 's'}},
         {{"y", "x"}, {"top"}}},
        {"a package and its twin go together",
         {{twin, 'u'}, {twin, 'b'}},
         {{"yb-twin", "yb-twin"}}},
        {"installed packages are not installed again",
         {{pkg("old"), 's'}, {pkg("new", {"old"}), 'u'}},
         {{"new"}}},
        {"nothing to install", {{pkg("old"), 's'}}, {}},
    };
    // Each case runs with resolution reuse on and off, and both runs must give the same groups.
    for (const GroupingCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool reuse : {true, false}) {
            YB_IN_SANDBOX([&] {
                // A fresh repository for each run, so that no package from an earlier case or run
                // is left over.
                Repository repo;
                RecordingInstaller installer(&repo, &components, nullptr);
                installer.reuseResolutions = reuse;
                for (const auto& [recipe, kind] : c.packages) {
                    Package* p = addRecipe(repo, recipe, kind);
                    // Installed packages ('s') are only in the repository, where they meet
                    // requirements without being installed again.
                    if (kind != 's') installer.installList.push_back(p);
                }
                // A requirer of the selection never enters the phase.
                Package* requirer = repo.addRequirerFor("comp", "missing-capability", false);
                installer.installList.push_back(requirer);
                installer.installPackages(installer.installList, false);
                EXPECT_EQ(installer.groups, c.groups) << "reuse " << reuse;
                EXPECT_EQ(requirer->getType(), 'd');
            });
        }
    }
}

TEST_F(InstallerStepsTest, LongChainCostsALinearNumberOfSolverRuns) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([&] {
        const int length = 40;
        // Indexed by the bool reuse: runs[0] is without reuse, runs[1] with it.
        long runs[2];
        for (bool reuse : {false, true}) {
            Repository repo;
            RecordingInstaller installer(&repo, &components, nullptr);
            installer.reuseResolutions = reuse;
            // p0 needs p1, which needs p2, ...
            auto name = [](int i) { return std::string("p").append(std::to_string(i)); };
            for (int i = 0; i < length; ++i) {
                std::vector<std::string> needs;
                // The last package, p39, needs nothing, so it forms the first group.
                if (i + 1 < length) needs.push_back(name(i + 1));
                installer.installList.push_back(addRecipe(repo, pkg(name(i), needs), 'u'));
            }
            installer.installPackages(installer.installList, false);
            // One group per package, since none needs a package that comes before it in the chain.
            ASSERT_EQ(installer.groups.size(), static_cast<std::size_t>(length));
            EXPECT_EQ(installer.groups.front(), std::vector<std::string>{"p39"});
            runs[reuse] = installer.getWork().solverRuns;
        }
        // Without reuse the solver runs add up to 1+2+...+40 = 40*41/2 = 820, quadratic in the
        // chain's length; with reuse they must stay within 6 per package, 240 here.
        EXPECT_EQ(runs[false], length * (length + 1) / 2);
        EXPECT_LE(runs[true], 6 * length);
    });
}

// A package whose resolution must start again a hundred times (here one the
// tiny repository does not hold, so that its unresolved requirement bans
// nothing and every attempt ends the same way) fails the phase with
// "err_prep_group".
TEST_F(InstallerStepsTest, AResolutionRestartedAHundredTimesFails) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([&] {
        Repository repo;
        RecordingInstaller installer(&repo, &components, nullptr);
        // stray is never added to repo, and its kind and arch are set by hand.
        RPMPackage stray("stray", "1.0-1");
        stray.setType('u');
        stray.setArch("noarch");
        stray.addRequires("missing-capability");
        const error e = caught([&] { installer.installPackages({&stray}, false); });
        EXPECT_EQ(e.get_messages(), Messages::getMessage("err_prep_group") + "\n");
        EXPECT_EQ(classOf(e), (std::vector<int>{5, 1, 1, 3}));
        EXPECT_TRUE(installer.groups.empty());
        size_t retries = 0;
        const std::string text = logText();
        // Searching again from one past each match counts every occurrence once; 99 retry messages
        // are expected.
        for (size_t at = 0;
             (at = text.find("In prepareInstallGroup: resolver failed, will try again now", at)) !=
             std::string::npos;
             ++at)
            ++retries;
        EXPECT_EQ(retries, 99u);
    });
}

// On FedoraCore 7 a group whose first package is xml-commons-apis 1.3.03 is
// installed with "rpm -i", the other packages of the group with it.
TEST_F(InstallerStepsTest, XmlCommonsApisOnFedoraCore7UsesRpmInstall) {
    YB_REQUIRE_SANDBOX();
    // In the threadsafe style the death test's child re-runs the test binary instead of continuing
    // from a fork of the current state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A fresh process, so that the system is detected with the overrides.
    EXPECT_EXIT(
        {
            opsysOverrideVendor = "FedoraCore";
            opsysOverrideVersion = "7";
            const bool ok = yb::test::runInSandbox(
                [&] {
                    TestInstaller installer(&repository, &components, nullptr);
                    // The files do not exist, so rpm fails; caught takes the error, and only the
                    // logged command lines are checked.
                    Package* apis = addRecipe(repository, {"xml-commons-apis", "1.3.03", "5"}, 'u',
                                              "/missing/apis.rpm");
                    Package* other = addRecipe(repository, pkg("other"), 'u', "/missing/o.rpm");
                    caught([&] { installer.installGroup({apis, other}); });
                    EXPECT_NE(logText().find("Notice: install xml-commons-apis-1.3.03 with rpm -i "
                                             "flag\n"),
                              std::string::npos);
                    // Both files of the group go to one rpm -i test run.
                    EXPECT_NE(logText().find("Execute command rpm -i --test /missing/apis.rpm "
                                             "/missing/o.rpm\n"),
                              std::string::npos)
                        << logText();
                    clearLog();
                    // With xml-commons-apis second in the group, the usual rpm -U is used.
                    caught([&] { installer.installGroup({other, apis}); });
                    EXPECT_NE(logText().find("Execute command rpm -U --test /missing/o.rpm"),
                              std::string::npos)
                        << logText();
                },
                rpmSandbox());
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(InstallerStepsTest, FailedGroupIsMarkedFailedAndNotInstalled) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([&] {
        auto release = std::make_shared<Release>(nullptr, "tavik-10", "Tavik 10", "10.0.0", "1.0");
        RecordingInstaller installer(&repository, &components, nullptr);
        Package* lib = addRecipe(repository, pkg("lib"), 'u');
        Package* app = addRecipe(repository, pkg("app", {"lib"}), 'u');
        installer.installList = {app, lib};
        // With failOn naming "app", lib's group, installed first because app needs lib, succeeds
        // and is marked 's', while app's group fails and app keeps 'u'.
        installer.failOn = "app";
        // Both packages are registered for the release, so the failure of app's group marks that
        // release's progress failed.
        installer.productsProgress->add_product_package(release, "lib");
        installer.productsProgress->add_product_package(release, "app");
        caught([&] { installer.installPackages(installer.installList, false); });
        EXPECT_EQ(lib->getType(), 's');
        EXPECT_EQ(app->getType(), 'u');
        std::vector<ReleaseProgress> progress;
        installer.productsProgress->get_progress(progress);
        ASSERT_EQ(progress.size(), 1u);
        EXPECT_EQ(progress[0].status, ProductsProgress::failed);
    });
}

TEST_F(InstallerStepsTest, RepositoryFollowsTheInstalledGroup) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([&] {
        TestInstaller installer(&repository, &components, nullptr);
        // Packages already on the system: yb-mta, and yb-web in versions 1.0 and 3.0.
        Package* replaced = addRecipe(repository, {"yb-mta", "1.0"}, 's');
        Package* older = addRecipe(repository, {"yb-web", "1.0"}, 's');
        Package* newer = addRecipe(repository, {"yb-web", "3.0"}, 's');
        Package* mta = addRecipe(repository, {"yb-mail", "2.0", "1", {}, {}, {"yb-mta"}}, 'u');
        Package* web = addRecipe(repository, {"yb-web", "2.0"}, 'u');
        // Marks the installed group 's'. What yb-mail obsoletes, and the yb-web older than the 2.0
        // just installed, turn 'z' and leave pkgList, while the newer yb-web 3.0 stays.
        installer.updateSystemRepository({mta, web});
        EXPECT_EQ(mta->getType(), 's');
        EXPECT_EQ(web->getType(), 's');
        EXPECT_EQ(replaced->getType(), 'z');
        EXPECT_EQ(older->getType(), 'z');
        EXPECT_EQ(newer->getType(), 's');
        const auto& list = repository.pkgList;
        EXPECT_EQ(std::count(list.begin(), list.end(), replaced), 0);
        EXPECT_EQ(std::count(list.begin(), list.end(), older), 0);
        EXPECT_NE(logText().find("DEBUG: The package yb-mta-1.0-1.noarch was removed from the "
                                 "system because it was replaced (obsoleted) with package "
                                 "yb-mail-2.0-1.noarch"),
                  std::string::npos);
    });
}

// ---- with real rpm -------------------------------------------------------------

const RpmRecipe plainOldMta{"yb-mta", "1.0"};
// yb-mail needing yb-lib and conflicting with yb-mta.
const RpmRecipe mailOnLib{"yb-mail", "2.0", "1", {"yb-lib"}, {}, {}, {"yb-mta"}};
// Kernels own no file: two versions are installed side by side.
RpmRecipe kernelRecipe(const std::string& version) {
    // Each version provides "kernel = " followed by its own version.
    RpmRecipe r{"yb-kernel", version, "1", {}, {"kernel = " + version}};
    r.noFile = true;
    return r;
}
const RpmRecipe kernel = kernelRecipe("5.1");
const RpmRecipe kernel2 = kernelRecipe("5.2");

class InstallerRpmTest : public InstallerStepsTest {
protected:
    // The rpm files are built once for the suite and shared by its tests, each of which installs
    // into its own sandbox.
    static void SetUpTestSuite() {
        rpms = new RpmSet({plainOldMta, mailOnLib, libRecipe, appRecipe, kernel, kernel2});
    }
    static void TearDownTestSuite() { delete rpms; }

    Package* add(const RpmRecipe& recipe, char kind) {
        // Adds the recipe together with its built file, so the installer can hand that path to
        // rpm.
        return addRecipe(repository, recipe, kind, rpms->path(recipe));
    }
    // The rpm and sh command lines the log shows, in order.
    static std::vector<std::string> commands() {
        std::vector<std::string> lines;
        std::istringstream log(logText());
        for (std::string line; std::getline(log, line);)
            if (line.rfind("Execute command ", 0) == 0) lines.push_back(line.substr(16));
        return lines;
    }

    static RpmSet* rpms;
};

RpmSet* InstallerRpmTest::rpms = nullptr;

TEST_F(InstallerRpmTest, GroupsAreInstalledWithTestRunFirst) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            TestInstaller installer(&repository, &components, nullptr);
            Package* a = add(appRecipe, 'u');
            Package* l = add(libRecipe, 'u');
            installer.installList = {a, l};
            installer.installPackages(installer.installList, false);
            // shellWord gives the path in the quoted form the log shows.
            const std::string libFile = shellWord(rpms->path(libRecipe));
            const std::string appFile = shellWord(rpms->path(appRecipe));
            // lib comes first because app needs it, and each group gets an rpm --test run before
            // the real one: 4 rpm commands in all.
            EXPECT_EQ(commands(),
                      (std::vector<std::string>{"rpm -U --test " + libFile, "rpm -U " + libFile,
                                                "rpm -U --test " + appFile, "rpm -U " + appFile}));
            // Both packages are in rpm's database, and app is marked installed.
            EXPECT_EQ(installedRpms(), (NameSet{"yb-app-1.0-1", "yb-lib-1.0-1"}));
            EXPECT_EQ(a->getType(), 's');
            EXPECT_NE(logText().find("Installing the package yb-lib-1.0-1.noarch\n"),
                      std::string::npos);
            EXPECT_EQ(installer.getWork().rpmCommands, 4);
        },
        rpmSandbox());
}

TEST_F(InstallerRpmTest, DebugAddsVerboseAndKernelsUseInstall) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            // debug adds -v to rpm's command lines.
            Options::instance().debug = true;
            TestInstaller installer(&repository, &components, nullptr);
            rpmInstall({rpms->path(kernel)});
            add(kernel, 's');
            Package* k = add(kernel2, 'u');
            // With kernel 5.1 installed, the new kernel goes in with rpm -i instead of -U.
            installer.installGroup({k});
            const std::string file = shellWord(rpms->path(kernel2));
            EXPECT_EQ(commands(),
                      (std::vector<std::string>{"rpm -i -v --test " + file, "rpm -i -v " + file}));
            // Kernels are installed beside each other, not upgraded.
            EXPECT_EQ(installedRpms(), (NameSet{"yb-kernel-5.1-1", "yb-kernel-5.2-1"}));

            clearLog();
            error e = caught([&] {
                // A kernel in a group with another package is refused with err_kernel_depsproblem
                // before any rpm command runs.
                installer.installGroup({add(kernel, 'u'), add(libRecipe, 'u')});
            });
            EXPECT_EQ(e.get_messages(), Messages::getMessage("err_kernel_depsproblem") + "\n");
            EXPECT_TRUE(commands().empty());
            Options::instance().debug = false;
        },
        rpmSandbox());
}

TEST_F(InstallerRpmTest, RemoversRunAsEraseOrTransaction) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            // yb-mta and yb-lib are put into rpm's database directly and enter the repository as
            // 's'.
            rpmInstall({rpms->path(plainOldMta), rpms->path(libRecipe)});
            Package* installedMta = add(plainOldMta, 's');
            add(libRecipe, 's');
            TestInstaller installer(&repository, &components, nullptr);
            Package* remover = repository.addRemoverFor("yb-mta");

            // With another package: one transaction in a child.
            Package* m = add(mailOnLib, 'u');
            // A remover grouped with yb-mail logs no rpm command line; yb-mta becomes 'z' and the
            // remover 's'.
            installer.installGroup({remover, m});
            EXPECT_TRUE(commands().empty());
            EXPECT_EQ(installedRpms(), (NameSet{"yb-mail-2.0-1", "yb-lib-1.0-1"}));
            EXPECT_EQ(installedMta->getType(), 'z');
            EXPECT_EQ(remover->getType(), 's');
            EXPECT_EQ(installer.getWork().transactions, 1);
            EXPECT_NE(logText().find("Installation with rpm transaction OK"), std::string::npos);

            // Alone: rpm -e of the obsoleted name.
            clearLog();
            Package* libRemover = repository.addRemoverFor("yb-lib");
            // A group holding only a remover becomes rpm -e of the name it removes, with a --test
            // run first.
            error e = caught([&] { installer.installGroup({libRemover}); });
            // yb-mail needs yb-lib: the test run refuses, nothing is erased.
            EXPECT_EQ(e.get_messages(), Messages::getMessage("err_installation_stopped") + "\n");
            EXPECT_EQ(classOf(e), (std::vector<int>{5, 1, 2, 3}));
            EXPECT_EQ(commands(), std::vector<std::string>{"rpm -e --test yb-lib"});
            // The refused remover ends with kind 'd'.
            EXPECT_EQ(libRemover->getType(), 'd');

            clearLog();
            // Nothing needs yb-mail, so both the test run and the erase go through, leaving only
            // yb-lib.
            installer.installGroup({repository.addRemoverFor("yb-mail")});
            EXPECT_EQ(commands(),
                      (std::vector<std::string>{"rpm -e --test yb-mail", "rpm -e yb-mail"}));
            EXPECT_EQ(installedRpms(), NameSet{"yb-lib-1.0-1"});
        },
        rpmSandbox());
}

TEST_F(InstallerRpmTest, NamesFromTheRepositoryReachRpmAsOneWord) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            // Run by a shell, the name would be cut at its blanks and ';', and
            // "$(id -u)" would become the user's number; rpm gets it as one
            // word, and the log shows it quoted as a shell would need it.
            // (rpm itself takes quotes in file names for its own, so none here.)
            fs::create_directories("/tmp/odd dir");
            // Blanks, a command substitution and ';' all in one path.
            const std::string file = "/tmp/odd dir/yb-lib $(id -u); x.rpm";
            fs::copy_file(rpms->path(libRecipe), file);
            TestInstaller installer(&repository, &components, nullptr);
            installer.installGroup({addRecipe(repository, libRecipe, 'u', file)});
            EXPECT_EQ(installedRpms(), NameSet{"yb-lib-1.0-1"});
            // The logged line wraps the path in single quotes, the form shellWord gives.
            EXPECT_EQ(commands().back(), "rpm -U '/tmp/odd dir/yb-lib $(id -u); x.rpm'");
        },
        rpmSandbox());
}

TEST_F(InstallerRpmTest, FailedTestRunStopsBeforeInstalling) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            // The repository takes yb-lib for installed; rpm's database knows better.
            add(libRecipe, 's');
            TestInstaller installer(&repository, &components, nullptr);
            Package* a = add(appRecipe, 'u');
            installer.installList = {a};
            // rpm's test run finds yb-lib missing and stops the phase with
            // err_installation_stopped.
            error e = caught([&] { installer.installPackages(installer.installList, false); });
            EXPECT_EQ(e.get_messages(), Messages::getMessage("err_installation_stopped") + "\n");
            // Only the --test command ran, so app stays 'u' and rpm's database stays empty.
            EXPECT_EQ(commands().size(), 1u);
            EXPECT_EQ(a->getType(), 'u');
            EXPECT_EQ(installedRpms(), NameSet{});
            // rpm's own complaint about the missing requirement reaches the log.
            EXPECT_NE(logText().find("yb-lib >= 1.0 is needed by yb-app-1.0-1"), std::string::npos);
        },
        rpmSandbox());
}

// ---- shell-script packages and other kinds -----------------------------------

// A shell-script package whose script leaves a marker file (or fails).
Package* addScript(Repository& repo, const std::string& name, const std::string& body) {
    const std::string file = "/tmp/yb-sh/" + name + "_v1.0_build1_os_debian_12_all.sh";
    fs::create_directories("/tmp/yb-sh");
    // The temporary ofstream is flushed and closed at the end of this statement, before readInfo
    // reads the file.
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    // The name and version here are placeholders; readInfo takes the real ones from the file name,
    // so errors later name the package as "yb-bad-1.0-1.all".
    Package* p = repo.own(new StdPackage("placeholder", "0"));
    p->setFileName(file);
    p->readInfo();
    p->setType('u');
    repo.addPackage(p, nullptr);
    return p;
}

TEST_F(InstallerStepsTest, ShellScriptPackagesRunWithSh) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([&] {
        TestInstaller installer(&repository, &components, nullptr);
        // The script writes a marker file, so whether it ran is checked by that file's existence.
        Package* good = addScript(repository, "yb-tool", "echo installed > /tmp/yb-tool.marker");
        installer.installGroup({good});
        EXPECT_TRUE(fs::exists("/tmp/yb-tool.marker"));
        // shellRuns counts one sh run for the single script.
        EXPECT_EQ(installer.getWork().shellRuns, 1);

        // The script exits 3 after writing to stderr. The error names the package as
        // name-version-release.arch, and the log holds both that stderr output and the script
        // path.
        Package* bad = addScript(repository, "yb-bad", "echo broken >&2; exit 3");
        error e = caught([&] { installer.installGroup({bad}); });
        EXPECT_EQ(e.get_messages(), formatMessage("err_inst_shpkg", "yb-bad-1.0-1.all") + "\n");
        EXPECT_EQ(classOf(e), (std::vector<int>{6, 1, 3, 3}));
        EXPECT_NE(logText().find("broken\n"), std::string::npos);
        EXPECT_NE(logText().find(Messages::getMessage("install_error") +
                                 "/tmp/yb-sh/yb-bad_v1.0_build1_os_debian_12_all.sh\n"),
                  std::string::npos);

        // A group of more than one shell-script package gives err_inst_msh instead.
        e = caught([&] { installer.installGroup({good, bad}); });
        EXPECT_EQ(e.get_messages(), Messages::getMessage("err_inst_msh") + "\n");

        // A Debian package owned by the repository but not added to its list; installGroup stops
        // with err_unkn_pkgtype for it.
        Package* deb = repository.own(new DebPackage("yb-deb", "1.0-1"));
        e = caught([&] { installer.installGroup({deb}); });
        EXPECT_EQ(e.get_messages(), Messages::getMessage("err_unkn_pkgtype") + "\n");
        EXPECT_EQ(classOf(e), (std::vector<int>{3, 1, 1, 3}));
    });
}

}  // namespace
