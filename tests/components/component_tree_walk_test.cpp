// The walk the package sources see: every component of the tree, members of
// radio groups and children of sub-groups included, with its build and
// whether it is checked.
#include <gtest/gtest.h>

#include "components/component_manager.h"
#include "sources/component_tree.h"
#include "tree_fixture.h"

namespace {

class ComponentTreeWalkTest : public yb::test::TreeFixture {};

TEST_F(ComponentTreeWalkTest, EveryComponentWithItsBuildAndSelection) {
    ComponentManager manager;
    auto a = component("a");
    auto web = component("web", 1, "webloom");
    a->checked = true;
    manager.roots = {component("c1"), sub("S", {radio("g", {a, component("b")}), web})};

    struct Collect : ComponentTree::Visitor {
        void visitComponent(const Component& c, const std::shared_ptr<Build>& build,
                            bool checked) override {
            seen.push_back(c.name + (checked ? "*" : "") + "@" + build->getParent()->id);
        }
        std::vector<std::string> seen;
    } collect;
    const ComponentTree& tree = manager;
    tree.acceptComponents(collect);
    EXPECT_EQ(collect.seen, (std::vector<std::string>{"c1@tavik-10.0.0", "a*@tavik-10.0.0",
                                                      "b@tavik-10.0.0", "web@webloom-10.0.0"}));
}

}  // namespace
