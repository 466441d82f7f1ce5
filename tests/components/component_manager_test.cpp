// The component manager: the walk and its order, the tree edits, the base
// component and the disk-space table with its check.
#include "components/component_manager.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "core/error.h"
#include "support/caught.h"
#include "support/sandbox.h"
#include "sys/host_utils.h"
#include "tree_fixture.h"

using yb::test::caught;

namespace {

// Trees are built with TreeFixture's component, sub and radio helpers.
class ComponentManagerTest : public yb::test::TreeFixture {};

// Records every hook of a walk.
class Trace : public ComponentManager::Visitor {
public:
    void visitComponent(YbComponent& c) override { steps.push_back("visit " + c.name); }
    void enterRadioGroup(YbRadioGroup& g) override { steps.push_back("enterRadio " + g.name); }
    void enterSubGroup(YbSubGroup& g) override { steps.push_back("enterSub " + g.name); }
    void leaveSubGroup(YbSubGroup& g) override { steps.push_back("leaveSub " + g.name); }
    void leaveRadioGroup(YbRadioGroup& g) override { steps.push_back("leaveRadio " + g.name); }
    std::vector<std::string> steps;
};

// Runs accept on the const manager with a fresh Trace and returns the hooks in call order.
std::vector<std::string> walk(const ComponentManager& m) {
    Trace t;
    m.accept(t);
    return t.steps;
}

// The names of the nodes of a list.
std::vector<std::string> names(const ComponentManager::Nodes& nodes) {
    std::vector<std::string> out;
    for (const auto& n : nodes) {
        // Components are tried first, and any other node is taken as a group for its name.
        if (auto* c = dynamic_cast<YbComponent*>(n.get()))
            out.push_back(c->name);
        else
            out.push_back(dynamic_cast<YbGroup*>(n.get())->name);
    }
    return out;
}

TEST_F(ComponentManagerTest, WalkOrder) {
    ComponentManager m;
    m.roots = {
        component("c1"),
        sub("S", {radio("g", {component("a"), component("b")}), component("x"), sub("E", {})}),
        radio("R", {})};
    // The walk is depth-first with children in order. Enter and leave hooks bracket every group,
    // even the empty E and R, and a radio group's members are visited between its pair.
    EXPECT_EQ(walk(m), (std::vector<std::string>{"visit c1", "enterSub S", "enterRadio g",
                                                 "visit a", "visit b", "leaveRadio g", "visit x",
                                                 "enterSub E", "leaveSub E", "leaveSub S",
                                                 "enterRadio R", "leaveRadio R"}));
}

TEST_F(ComponentManagerTest, UnknownOrEmptyNodesAreInternalErrors) {
    class BareGroup : public YbGroup {
    public:
        using YbGroup::YbGroup;
        char getMark() const override { return ' '; }
        bool isEmpty() const override { return true; }
    };
    // Two bad roots: a null pointer and a group kind the walk does not know. Both give the same
    // internal error.
    for (std::shared_ptr<YbCompNode> bad :
         {std::shared_ptr<YbCompNode>(), std::shared_ptr<YbCompNode>(std::make_shared<BareGroup>(
                                             "bare", "", build()->getParent()))}) {
        ComponentManager m;
        m.roots = {component("c1"), bad, component("c2")};
        Trace t;
        error e = caught([&] { m.accept(t); });
        EXPECT_EQ(e.get_messages(), internalErrorText("ComponentManager", 108) + ".\n");
        // The walk stops at the bad node, so c2, which follows it, is never visited.
        EXPECT_EQ(t.steps, std::vector<std::string>{"visit c1"});
    }
}

TEST_F(ComponentManagerTest, ReplacingARadioGroupByItsMember) {
    struct Case {
        std::vector<std::string> roots;  // 'c…' components, 'g…' radio groups
        std::string target;
        std::vector<std::string> after;
    } cases[] = {
        {{"c1", "g1"}, "g1", {"c1", "m"}},
        {{"c1", "g1", "g2"}, "g1", {"c1", "g2", "m"}},
        {{"c1", "c2", "g1", "g2", "g3"}, "g2", {"c1", "c2", "m", "g1", "g3"}},
        {{"c1", "c2", "g1", "g2", "g3"}, "g1", {"c1", "c2", "g2", "m", "g3"}},
    };
    for (const Case& c : cases) {
        ComponentManager m;
        auto member = component("m");
        YbRadioGroup* target = nullptr;
        for (const std::string& n : c.roots) {
            if (n[0] == 'c') {
                m.roots.push_back(component(n));
            } else {
                // Only the target group holds the member, and every other radio group is empty.
                auto g = radio(n, n == c.target ? std::vector{member}
                                                : std::vector<std::shared_ptr<YbComponent>>{});
                if (n == c.target) target = g.get();
                m.roots.push_back(g);
            }
        }
        // The target group leaves the roots and the member joins them. The cases fix the resulting
        // order for each layout.
        m.edit_components_tree_replace(target, member);
        EXPECT_EQ(names(m.roots), c.after);
        // After the replacement the member no longer points to a radio group.
        EXPECT_FALSE(member->radioGroup);
    }
}

TEST_F(ComponentManagerTest, RemovingNestedAndMissingGroups) {
    ComponentManager m;
    auto inner = radio("inner", {});
    auto s = sub("S", {component("a"), inner, component("b")});
    m.roots = {component("c1"), s};
    std::weak_ptr<YbRadioGroup> watch = inner;
    // The nested group is taken out of the children of its sub-group S, while the roots themselves
    // still hold S.
    m.edit_components_tree_remove(inner.get());
    EXPECT_EQ(names(s->children), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(names(m.roots), (std::vector<std::string>{"c1", "S"}));
    inner.reset();
    EXPECT_FALSE(watch.expired());  // kept with the manager

    auto stranger = radio("stranger", {});
    clearLog();
    m.edit_components_tree_remove(stranger.get());
    // Neither call changes the tree for a group it cannot find. Each one logs a DEBUG line with
    // the pointer as gtest prints it.
    m.edit_components_tree_replace(stranger.get(), component("m"));
    const std::string address = testing::PrintToString(static_cast<const void*>(stranger.get()));
    EXPECT_EQ(logText(), "DEBUG: edit_components_tree_remove: " + address + " not found!\n" +
                             "DEBUG: edit_components_tree_replace: " + address + " not found!\n");
    EXPECT_EQ(names(m.roots), (std::vector<std::string>{"c1", "S"}));
}

TEST_F(ComponentManagerTest, BaseComponent) {
    ComponentManager m;
    error empty = caught([&] { m.getBaseComponent(""); });
    EXPECT_EQ(empty.get_messages(), "The list of product components is empty.\n");
    // An empty root list is a class-3 error, not an internal one.
    EXPECT_EQ(empty.e_class, 3);

    auto x = component("x", 1, "A");
    auto base = component("base", 1, "B");
    m.roots = {x, base, sub("S", {component("inside", 1, "C")}, "C")};
    // The product name selects the matching root component, and an empty name selects the one
    // named base. "inside" sits in a sub-group, so product C is not found: only roots are
    // searched.
    EXPECT_EQ(&m.getBaseComponent("A"), x.get());
    EXPECT_EQ(&m.getBaseComponent("B"), base.get());
    EXPECT_EQ(&m.getBaseComponent(""), base.get());
    error none = caught([&] { m.getBaseComponent("C"); });
    EXPECT_EQ(none.get_messages(), internalErrorText("ComponentManager", 186) + ".\n");

    // Only the base component becomes checked and required. x is left as it was.
    m.selectBaseComponent();
    EXPECT_TRUE(base->checked);
    EXPECT_TRUE(base->required);
    EXPECT_FALSE(x->checked);
}

TEST_F(ComponentManagerTest, DiskSpaceSumsPerDirectory) {
    ComponentManager m;
    m.addDiskSpace({"/usr", 300 * 1024});
    m.addDiskSpace({"/usr", 300 * 1024});
    m.addDiskSpace({"/usr/", 1});
    // Entries for the same key add up: 307200 + 307200 = 614400. "/usr/" stays a separate key, so
    // paths are not normalised.
    EXPECT_EQ(m.diskSpace, (std::map<std::string, std::uint64_t>{{"/usr", 614400}, {"/usr/", 1}}));
}

// The check on a tmpfs of 4 MiB: the shortfall is the required megabytes less
// the free ones, each rounded down, so less than a megabyte short reads as 0.
TEST_F(ComponentManagerTest, DiskSpaceCheck) {
    // Mounting a tmpfs needs the sandbox, and the test skips without it.
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([&] {
        ASSERT_EQ(::mkdir("/tmp/small", 0755), 0);
        ASSERT_EQ(::mount("tmpfs", "/tmp/small", "tmpfs", 0, "size=4m"), 0);
        const std::uint64_t free = getFreeDiskSpace("/tmp/small");
        // Free space comes in KiB, so 4 MiB reads as 4096, and 1024 units make a megabyte. For
        // free*3 the required 12288 is 12 megabytes, less 4 free, giving 8.
        ASSERT_EQ(free, 4096u);
        struct Case {
            std::uint64_t required;
            const char* shortfall;  // nullptr: enough space
        } cases[] = {{free, nullptr},    {free + 1, "0"},    {free + 400, "0"},
                     {free + 1024, "1"}, {free + 1025, "1"}, {free * 3, "8"}};
        for (const Case& c : cases) {
            ComponentManager m;
            m.addDiskSpace({"/tmp/small/opt/tavik", c.required});
            clearLog();
            m.checkDiskSpace();
            // The check creates the directory even when the space suffices.
            EXPECT_TRUE(std::filesystem::is_directory("/tmp/small/opt/tavik"));
            std::string expected;
            if (c.shortfall)
                expected =
                    "There is not enough free disk space in the /tmp/small/opt/tavik "
                    "directory. You need to free up " +
                    std::string(c.shortfall) + " megabytes.\n\n";
            // Level 0: the mail gets it as the log file does.
            EXPECT_EQ(Log::mail_buffer.str(), expected) << c.required;
            EXPECT_NE(logText().find(expected), std::string::npos);
            // The mail buffer is emptied so the next case does not see this case's message.
            Log::mail_buffer.str("");
        }
        // A directory that cannot be made ends the check with the mkdir error.
        ComponentManager m;
        std::ofstream("/tmp/small/file") << "x";
        m.addDiskSpace({"/tmp/small/file/sub", 1});
        m.addDiskSpace({"/tmp/small/later", 1});
        // The map visits "/tmp/small/file/sub" before "/tmp/small/later". Creating it under a
        // regular file fails, and that error stops the check before the second directory is made.
        error e = caught([&] { m.checkDiskSpace(); });
        EXPECT_NE(e.get_messages().find("/tmp/small/file/sub"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists("/tmp/small/later"));
    });
}

}  // namespace
