// The RPM back end: the resolution of a selection with the solver (kinds of
// unchecked build packages, sizes, the problems report) and an installation
// from a component tree to real rpm in the sandbox.
#include "installers/install_rpm.h"

#include <gtest/gtest.h>

#include "installers/bootstrap_sequences.h"
#include "installers_test_support.h"
#include "support/caught.h"
#include "support/sandbox.h"
#include "sys/options.h"

namespace {

using yb::test::addComponent;
using yb::test::addRecipe;
using yb::test::caught;
using yb::test::installedRpms;
using yb::test::namesOf;
using yb::test::rpmInstall;
using yb::test::RpmRecipe;
using yb::test::rpmSandbox;
using yb::test::RpmSet;
using Names = std::vector<std::string>;

class InstallRpmTest : public yb::test::InstallerLogTest {
protected:
    Repository repository;
    ComponentManager tree;
};

// The resolved list puts the bootstrapper packages of checked components first, then the checked
// selection, then what the solver adds for it. yb-shared is listed by both components and appears
// once, and yb-extra, listed only by the unchecked "extras", is left out.
TEST_F(InstallRpmTest, ResolvesTheSelectionWithBootstrapperPackagesFirst) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([&] {
        Package* helper = addRecipe(repository, {"yb-helper", "1.0"}, 'b');
        Package* app = addRecipe(repository, {"yb-app", "1.0", "1", {"yb-lib"}}, 'b');
        Package* lib = addRecipe(repository, {"yb-lib", "1.0"}, 'u');
        Package* shared = addRecipe(repository, {"yb-shared", "1.0"}, 'b');
        Package* extra = addRecipe(repository, {"yb-extra", "1.0"}, 'b');
        // helper's single byte joins app's 2047 in the product's own total, which is how that part
        // reaches exactly 2048 bytes.
        app->size = 2047;
        lib->size = 3071;
        helper->size = 1;
        addComponent(tree, "base", {app, shared}, true, {helper});
        addComponent(tree, "extras", {extra, shared}, false);

        InstallRPM installer(&repository, &tree, nullptr);
        EXPECT_EQ(namesOf(installer.resolveAll()),
                  (Names{"yb-helper", "yb-app", "yb-shared", "yb-lib"}));
        EXPECT_EQ(namesOf(installer.bootstrapperPackages), Names{"yb-helper"});
        // The product's own packages and the others: 2048/1024 + 3071/1024.
        EXPECT_EQ(installer.sizeKb, 4u);
        // Listed by an unchecked component only: a thirdparty package now.
        EXPECT_EQ(extra->getType(), 't');
        // yb-shared keeps kind 'b' because the checked "base" component also lists it, even though
        // the unchecked one does too.
        EXPECT_EQ(shared->getType(), 'b');
        EXPECT_NE(logText().find("Determining the packages that need to be installed.\n"),
                  std::string::npos);

        // A second resolveAll on the same installer is refused; the test checks only that the
        // error's messages name InstallRPM.
        error e = caught([&] { installer.resolveAll(); });
        EXPECT_NE(e.get_messages().find("InstallRPM, line 103."), std::string::npos);
    });
}

// Each kind's bytes are divided by 1024 on their own. 1023/1024 gives 0 for app ('b') and 0 for
// lib ('u'), so the total is 0 even though together they pass 1024 bytes.
TEST_F(InstallRpmTest, SizesOfEachKindAreRoundedDownApart) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([&] {
        Package* app = addRecipe(repository, {"yb-app", "1.0", "1", {"yb-lib"}}, 'b');
        Package* lib = addRecipe(repository, {"yb-lib", "1.0"}, 'u');
        app->size = 1023;
        lib->size = 1023;
        addComponent(tree, "base", {app}, true);
        InstallRPM installer(&repository, &tree, nullptr);
        installer.resolveAll();
        EXPECT_EQ(installer.sizeKb, 0u);
    });
}

TEST_F(InstallRpmTest, WithoutMajorUpdatesOnlyTheSelectionItself) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([&] {
        // With major updates off, resolveAll neither runs the solver nor adds bootstrapper
        // packages or dependencies, so yb-lib, which yb-app needs, stays out and no size is
        // counted.
        Options::instance().disableMajorUpdates = true;
        Package* helper = addRecipe(repository, {"yb-helper", "1.0"}, 'b');
        Package* app = addRecipe(repository, {"yb-app", "1.0", "1", {"yb-lib"}}, 'b');
        addRecipe(repository, {"yb-lib", "1.0"}, 'u');
        addComponent(tree, "base", {app}, true, {helper});
        InstallRPM installer(&repository, &tree, nullptr);
        EXPECT_EQ(namesOf(installer.resolveAll()), Names{"yb-app"});
        EXPECT_TRUE(installer.bootstrapperPackages.empty());
        EXPECT_EQ(installer.sizeKb, 0u);
        EXPECT_EQ(logText().find("Determining the packages"), std::string::npos);
    });
}

// The only component is unchecked, so nothing is selected; resolveAll returns an empty list and
// the solver's start message never reaches the log.
TEST_F(InstallRpmTest, EmptySelectionRunsNoSolver) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([&] {
        addComponent(tree, "base", {addRecipe(repository, {"yb-app", "1.0"}, 'b')}, false);
        InstallRPM installer(&repository, &tree, nullptr);
        EXPECT_TRUE(installer.resolveAll().empty());
        EXPECT_EQ(logText().find("PkgManager: start to resolving packages"), std::string::npos);
    });
}

// yb-missing is in no recipe, so the solver cannot satisfy yb-app, and the thrown error carries
// the problems report as its parts, the first naming the missing requirement.
TEST_F(InstallRpmTest, SolverFailureCarriesTheProblemsReport) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([&] {
        Package* app = addRecipe(repository, {"yb-app", "1.0", "1", {"yb-missing"}}, 'b');
        addComponent(tree, "base", {app}, true);
        InstallRPM installer(&repository, &tree, nullptr);
        error e = caught([&] { installer.resolveAll(); });
        ASSERT_GE(e.parts.size(), 2u);
        EXPECT_NE(e.parts.front().find("yb-missing"), std::string::npos) << e.get_messages();
        EXPECT_EQ(e.e_class, 5);
        EXPECT_TRUE(e.marks.count(0));
    });
}

// ---- from the tree to rpm's database --------------------------------------------

const RpmRecipe oldMta{"yb-mta", "1.0", "1", {}, {"mail-transport"}};
const RpmRecipe mailer{"yb-mailer", "1.0", "1", {"mail-transport"}};
// Recipe fields, as their uses here bear out: name, version, release, requires, provides,
// obsoletes and conflicts. yb-mail conflicts with yb-mta and provides the mail-transport that
// yb-mailer needs.
const RpmRecipe mail{"yb-mail", "2.0", "1", {"yb-core"}, {"mail-transport"}, {}, {"yb-mta"}};
// yb-core needs exactly yb-base 2.0-1, so the installed yb-base 1.0 has to be upgraded.
const RpmRecipe core{"yb-core", "2.0", "1", {"yb-base = 2.0-1"}};
const RpmRecipe base1{"yb-base", "1.0"};
const RpmRecipe base2{"yb-base", "2.0"};
const RpmRecipe webNew{"yb-web", "2.0", "1", {"yb-core"}, {}, {"yb-web-old"}};
const RpmRecipe webOld{"yb-web-old", "1.0"};

TEST_F(InstallRpmTest, InstallsTheTreeIntoRpmsDatabase) {
    YB_REQUIRE_SANDBOX();
    // RpmSet builds the rpm file of each recipe, and rpms.path gives that file.
    RpmSet rpms({oldMta, mailer, mail, core, base1, base2, webNew, webOld});
    YB_IN_SANDBOX(
        [&] {
            // The bootstrap sequences are replaced by a runner that reports success, so only the
            // packages' own installation is exercised.
            BootstrapSequences::setRunner(
                [](const ComponentManager*, const std::string&) { return true; });
            // Installed: an old base, a web package that the new one
            // obsoletes, and a mail transport that a mailer needs.
            rpmInstall({rpms.path(base1), rpms.path(webOld), rpms.path(oldMta), rpms.path(mailer)});
            // Packages already in rpm's database enter the repository with kind 's' and their
            // files.
            for (const RpmRecipe* r : {&base1, &webOld, &oldMta, &mailer})
                addRecipe(repository, *r, 's', rpms.path(*r));
            Package* web = addRecipe(repository, webNew, 'b', rpms.path(webNew));
            Package* m = addRecipe(repository, mail, 'b', rpms.path(mail));
            addRecipe(repository, core, 'u', rpms.path(core));
            addRecipe(repository, base2, 'u', rpms.path(base2));
            // The build description removes the old transport.
            Package* remover = repository.addRemoverFor("yb-mta");
            addComponent(tree, "base", {web, m, remover}, true);

            InstallRPM installer(&repository, &tree, nullptr);
            installer.resolveAll();
            installer.install(false);
            // yb-base moves to 2.0 for yb-core, yb-web-old goes as obsoleted, yb-mta is removed,
            // and yb-mailer stays because yb-mail now provides mail-transport.
            EXPECT_EQ(installedRpms(),
                      (std::set<std::string>{"yb-base-2.0-1", "yb-core-2.0-1", "yb-web-2.0-1",
                                             "yb-mail-2.0-1", "yb-mailer-1.0-1"}));
            // After the installation every package of the install list is marked installed.
            for (const Package* p : installer.getInstallList()) EXPECT_EQ(p->getType(), 's');
            const Installer::work_t& work = installer.getWork();
            // Everything, the removal included, goes through a single rpm transaction.
            EXPECT_EQ(work.transactions, 1) << logText();
        },
        rpmSandbox());
}

}  // namespace
