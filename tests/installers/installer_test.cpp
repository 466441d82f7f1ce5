// The installer base: the hold and downgrade checks, the kernel test and the
// installation flow with its PREP and POST phases.
#include "installers/installer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "components/component_manager.h"
#include "core/products_progress.h"
#include "installers/bootstrap_sequences.h"
#include "installers/install_up2date.h"
#include "installers/install_yum.h"
#include "installers/install_zypper.h"
#include "installers_test_support.h"
#include "support/caught.h"
#include "support/sandbox.h"

namespace {

using yb::test::classOf;

using yb::test::addRecipe;
using yb::test::caught;
using yb::test::RecordingInstaller;
using yb::test::RpmRecipe;
using yb::test::TestInstaller;

class InstallerTest : public yb::test::InstallerLogTest {
protected:
    void TearDown() override {
        // The runner is set through a static call, and the tests' runners capture their locals by
        // reference, so it is cleared before a later test could call a runner whose captures are
        // gone.
        BootstrapSequences::setRunner(nullptr);
        InstallerLogTest::TearDown();
    }

    // Each test gets its own repository and component tree, which every installer of the test is
    // built on.
    Repository repository;
    ComponentManager components;
};

// Building an installer creates the ProductsProgress singleton and keeps it in productsProgress.
// When the installer is destroyed at the end of the scope, the singleton goes with it, so the
// instance reads null both before and after.
TEST_F(InstallerTest, ProgressBelongsToTheInstaller) {
    EXPECT_EQ(ProductsProgress::instance(), nullptr);
    {
        TestInstaller installer(&repository, &components, nullptr);
        EXPECT_EQ(ProductsProgress::instance(), installer.productsProgress.get());
        EXPECT_EQ(installer.sizeKb, 0u);
    }
    EXPECT_EQ(ProductsProgress::instance(), nullptr);
    EXPECT_NE(logText().find("Installer::Installer: create ProductsProgress \n"),
              std::string::npos);
}

// Runs checkPackages over one listed package at a time, with each case's hold patterns. Three
// packages of kind 's' are already in the repository; 's' is the kind these tests give installed
// packages.
TEST_F(InstallerTest, CheckPackagesHoldAndDowngradeRules) {
    addRecipe(repository, {"yb-mail", "2.0"}, 's');
    addRecipe(repository, {"yb-web", "1.0"}, 's');
    addRecipe(repository, {"yb-old-mta", "1.0"}, 's');
    // The key names the expected message, formatted with argument. The classification is compared
    // field by field as class, repeat, state and support.
    struct Case {
        const char* what;
        RpmRecipe listed;
        char kind;
        std::vector<std::string> hold;
        const char* key = nullptr;  // null: passes
        std::vector<int> classification = {};
        std::string argument = {};
    };
    // Traces: yb-mta obsoletes the installed yb-old-mta, whose name holds 'old-', so err_rmhold
    // names it. '^yb-web$' matches the installed yb-web-1.0, which 1.1 would replace. '^web' does
    // not match at the start of yb-web, so that upgrade passes. The last listed package is itself
    // of kind 's', so its obsoleting a held name is not checked.
    const std::vector<Case> cases = {
        {"older than installed, no hold list",
         {"yb-mail", "1.0"},
         'u',
         {},
         "err_downgrade",
         {5, 1, 1, 2},
         "yb-mail"},
        {"held name obsoleted",
         {"yb-mta", "1.0", "1", {}, {}, {"yb-old-mta"}},
         'u',
         {"old-"},
         "err_rmhold",
         {5, 1, 1, 1},
         "yb-old-mta"},
        {"held installed package replaced",
         {"yb-web", "1.1"},
         'u',
         {"^yb-web$"},
         "err_hold_replace",
         {5, 1, 1, 1},
         "yb-web-1.0-1.noarch"},
        {"held installed package, same version", {"yb-web", "1.0"}, 'b', {"yb-web"}, nullptr},
        {"pattern anchored elsewhere", {"yb-web", "1.1"}, 'u', {"^web"}, nullptr},
        {"installed entry of the list is skipped",
         {"yb-x", "1.0", "1", {}, {}, {"yb-old-mta"}},
         's',
         {"mta"},
         nullptr},
    };
    // A fresh installer for each case, while the repository is shared: the packages listed by
    // earlier cases stay in it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestInstaller installer(&repository, &components, nullptr);
        installer.installList = {addRecipe(repository, c.listed, c.kind)};
        if (!c.key) {
            EXPECT_NO_THROW(installer.checkPackages(c.hold));
            continue;
        }
        // caught returns the error the call raised, so its message and classification can be
        // compared.
        error e = caught([&] { installer.checkPackages(c.hold); });
        EXPECT_EQ(e.get_messages(), formatMessage(c.key, c.argument) + "\n");
        EXPECT_EQ(classOf(e), c.classification);
    }
    // Written by the held-replacement case, in the exact text the installer logs, spaces included.
    EXPECT_NE(logText().find("Package yb-web-1.1-1.noarch can't be upgraded  because installed "
                             "package yb-web-1.0-1.noarch is holded"),
              std::string::npos);
}

// A kernel install needs a package of the list that provides 'kernel' and is not of kind 's'. The
// same package counts only after setType('u').
TEST_F(InstallerTest, KernelInstallOnlyForPackagesNotInstalledYet) {
    TestInstaller installer(&repository, &components, nullptr);
    EXPECT_FALSE(installer.isKernelInstall());
    Package* kernel = addRecipe(repository, {"yb-kernel", "5.1", "1", {}, {"kernel = 5.1"}}, 's');
    installer.installList = {addRecipe(repository, {"yb-tool", "1.0"}, 'u'), kernel};
    EXPECT_FALSE(installer.isKernelInstall());
    kernel->setType('u');
    EXPECT_TRUE(installer.isKernelInstall());
}

// The flow of install(), with the groups recorded and the bootstrap runner
// telling when it ran; in the sandbox for the progress record.
TEST_F(InstallerTest, InstallFlowAroundThePrepAndPostActions) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([&] {
        // yb-product requires yb-lib and yb-lib requires yb-helper; helper and product start as
        // 'b', lib as 'u'.
        Package* helper = addRecipe(repository, {"yb-helper", "1.0"}, 'b');
        Package* product = addRecipe(repository, {"yb-product", "1.0", "1", {"yb-lib"}}, 'b');
        Package* lib = addRecipe(repository, {"yb-lib", "1.0", "1", {"yb-helper"}}, 'u');
        std::vector<std::string> events;
        bool prepSucceeds = true;
        // Records each sequence name and checks that it gets the fixture's tree. Every sequence
        // succeeds except 'prep' once prepSucceeds is false.
        BootstrapSequences::setRunner([&](const ComponentManager* manager, const std::string& s) {
            EXPECT_EQ(manager, &components);
            events.push_back(s);
            return s != BootstrapSequences::prep || prepSucceeds;
        });
        // Puts every package back to its starting kind and clears the events, so each block below
        // starts from the same state.
        auto fresh = [&] {
            for (Package* p : {helper, product, lib}) p->setType(p == lib ? 'u' : 'b');
            events.clear();
        };

        {
            SCOPED_TRACE("system packages only: no bootstrapper packages, no actions");
            fresh();
            RecordingInstaller installer(&repository, &components, nullptr);
            installer.bootstrapperPackages = {helper};
            installer.installList = {helper, product, lib};
            installer.install(true);
            // No walk starts at a product package; one that is needed comes
            // along, one that is not (yb-product) stays out.
            EXPECT_EQ(installer.groups,
                      (std::vector<std::vector<std::string>>{{"yb-helper"}, {"yb-lib"}}));
            // Called with true, install runs no bootstrap sequence at all.
            EXPECT_TRUE(events.empty());
        }
        {
            SCOPED_TRACE("full installation");
            fresh();
            RecordingInstaller installer(&repository, &components, nullptr);
            installer.bootstrapperPackages = {helper};
            installer.installList = {helper, product, lib};
            // With false, every package of the list is installed, yb-product's group coming after
            // the other two. The runner is called for prep, then post; the next block shows that
            // PREP comes before any group.
            installer.install(false);
            EXPECT_EQ(installer.groups, (std::vector<std::vector<std::string>>{
                                            {"yb-helper"}, {"yb-lib"}, {"yb-product"}}));
            EXPECT_EQ(events, (std::vector<std::string>{"prep", "post"}));
            EXPECT_NE(logText().find("Starting installation of packages\n"), std::string::npos);
        }
        {
            SCOPED_TRACE("a failed PREP sequence installs nothing of the list");
            fresh();
            // From here on the runner reports failure for prep, so install raises before any group
            // and never calls post.
            prepSucceeds = false;
            RecordingInstaller installer(&repository, &components, nullptr);
            installer.installList = {product, lib};
            error e = caught([&] { installer.install(false); });
            EXPECT_EQ(e.get_messages(), Messages::getMessage("err_prep_actions_failed") + "\n");
            // Class, repeat, state and support of the err_prep_actions_failed error.
            EXPECT_EQ(classOf(e), (std::vector<int>{4, 0, 2, 2}));
            EXPECT_TRUE(installer.groups.empty());
            EXPECT_EQ(events, (std::vector<std::string>{"prep"}));
        }
    });
}

// installPost needs the component tree: without one it raises the null-pointer error. With a tree
// and no runner it passes, and a runner that fails makes it raise err_post_actions_failed.
TEST_F(InstallerTest, ActionsNeedTheTreeAndARunner) {
    TestInstaller withoutTree(&repository, nullptr, nullptr);
    error e = caught([&] { withoutTree.installPost(); });
    EXPECT_NE(e.get_messages().find("Try of use NULL pointer: "), std::string::npos);

    // Without a runner a tree without actions has nothing to run.
    TestInstaller installer(&repository, &components, nullptr);
    EXPECT_NO_THROW(installer.installPost());
    BootstrapSequences::setRunner(
        [](const ComponentManager*, const std::string&) { return false; });
    e = caught([&] { installer.installPost(); });
    EXPECT_EQ(e.get_messages(), Messages::getMessage("err_post_actions_failed") + "\n");
}

// The back ends that hand the selection to the system's package manager
// need the repository and the component tree: without one they raise the
// null-pointer error, before any command runs.
TEST_F(InstallerTest, PackageManagerBackEndsWithoutRepositoryOrTreeRaiseTheNullPointerError) {
    using Make = std::function<std::unique_ptr<Installer>(Repository*, ComponentManager*)>;
    const std::vector<std::pair<const char*, Make>> backEnds = {
        {"up2date",
         [](Repository* r, ComponentManager* c) {
             return std::make_unique<InstallUp2date>(r, c, nullptr);
         }},
        {"yum", [](Repository* r,
                   ComponentManager* c) { return std::make_unique<InstallYum>(r, c, nullptr); }},
        {"zypper",
         [](Repository* r, ComponentManager* c) {
             return std::make_unique<InstallZypper>(r, c, nullptr);
         }},
    };
    for (const auto& [name, make] : backEnds) {
        for (const bool withRepository : {false, true}) {
            // Each call leaves out one pointer: no repository with the tree, or the repository
            // with no tree.
            const auto installer = make(withRepository ? &repository : nullptr,
                                        withRepository ? nullptr : &components);
            const error e = caught([&] { installer->resolveAll(); });
            EXPECT_NE(e.get_messages().find("Try of use NULL pointer: "), std::string::npos)
                << name << " " << withRepository << ": " << e.get_messages();
            // Every back end raises the error with class 3 and leaves installList empty.
            EXPECT_EQ(e.e_class, 3) << name;
            EXPECT_TRUE(installer->installList.empty()) << name;
        }
    }
    // checkDiskSpace of up2date without a tree raises the same class of error.
    InstallUp2date up2date(&repository, nullptr, nullptr);
    EXPECT_EQ(caught([&] { up2date.checkDiskSpace(); }).e_class, 3);
}

}  // namespace
