// The installer's way to the bootstrap actions: the registered runner, and the
// refusal to pass over actions when none is registered.
#include "installers/bootstrap_sequences.h"

#include <gtest/gtest.h>

#include "catalog/build.h"
#include "catalog/release.h"
#include "components/component_manager.h"
#include "installers_test_support.h"
#include "support/caught.h"

namespace {

using yb::test::caught;

class BootstrapSequencesTest : public yb::test::InstallerLogTest {
protected:
    void TearDown() override {
        BootstrapSequences::setRunner(nullptr);
        InstallerLogTest::TearDown();
    }

    // A root component, checked or not, with one bootstrap action or none.
    void addComponent(bool checked, bool withAction) {
        static const auto release =
            std::make_shared<Release>(nullptr, "tavik-10", "Tavik 10", "10.0.0", "1.0");
        static const auto build = std::make_shared<Build>(
            release, "Linux", "Debian", "12", "x86_64", "bookworm", "", "tavik/10.inf3", "false");
        auto component = std::make_shared<YbComponent>(build, "base", "base", "",
                                                       std::vector<Component::Names>{});
        component->checked = checked;
        // Only the presence of an action counts here; its kind is the bootstrapper's.
        if (withAction) component->bootstrapperActions.push_back(nullptr);
        tree.roots.push_back(component);
    }

    ComponentManager tree;
};

TEST_F(BootstrapSequencesTest, RegisteredRunnerRunsTheSequence) {
    std::vector<std::string> runs;
    BootstrapSequences::setRunner([&](const ComponentManager* manager, const std::string& s) {
        EXPECT_EQ(manager, &tree);
        runs.push_back(s);
        return s == BootstrapSequences::prep;
    });
    EXPECT_TRUE(BootstrapSequences::execute(&tree, BootstrapSequences::prep));
    EXPECT_FALSE(BootstrapSequences::execute(&tree, BootstrapSequences::post));
    EXPECT_EQ(runs, (std::vector<std::string>{"prep", "post"}));
}

TEST_F(BootstrapSequencesTest, WithoutRunnerOnlyATreeWithoutActionsSucceeds) {
    addComponent(false, true);  // not checked: its actions never run
    addComponent(true, false);
    EXPECT_TRUE(BootstrapSequences::execute(&tree, BootstrapSequences::post));

    addComponent(true, true);
    error e = caught([&] { BootstrapSequences::execute(&tree, BootstrapSequences::post); });
    EXPECT_NE(e.get_messages().find("No runner of bootstrap actions for the sequence 'post'"),
              std::string::npos);
    EXPECT_EQ(e.e_class, 3);

    e = caught([&] { BootstrapSequences::execute(nullptr, BootstrapSequences::prep); });
    EXPECT_NE(e.get_messages().find("Try of use NULL pointer: "), std::string::npos);
}

}  // namespace
