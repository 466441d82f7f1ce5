// Sub-groups and radio groups: marks, the title summary, the combined status,
// the default and preferred members and the switch rules.
#include "components/yb_group.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "support/caught.h"
#include "tree_fixture.h"

using yb::test::caught;

namespace {

// memberNames lists a radio group's current members in order, so the tests can see which members
// the switch rules dropped.
class YbGroupTest : public yb::test::TreeFixture {
public:
    std::vector<std::string> memberNames(const YbRadioGroup& g) {
        std::vector<std::string> names;
        for (const auto& m : g.members) names.push_back(m->name);
        return names;
    }
};

TEST_F(YbGroupTest, SubGroupMarkAndTitle) {
    auto checked = component("a", 1);
    checked->checked = true;
    auto group = sub("services", {checked, component("b", 3), component("c", 1)});
    // The members are mixed, so the mark is '.'. a is checked, b is up2date and c is neither; the
    // title counts a and b, so up2date members count as selected.
    EXPECT_EQ(group->getMark(), '.');
    EXPECT_EQ(group->getTitle(), "<+> services title // 2 of 3 components selected");
    EXPECT_EQ(group->getProductId(), "tavik");
    EXPECT_FALSE(group->isEmpty());

    auto empty = sub("empty", {});
    EXPECT_EQ(empty->getMark(), ' ');
    EXPECT_EQ(empty->getTitle(), "<+> empty title // 0 of 0 components selected");
    EXPECT_TRUE(empty->isEmpty());

    // When all members are up2date the mark is '='; a group with no children gives ' '.
    auto same = sub("same", {component("x", 3), component("y", 3)});
    EXPECT_EQ(same->getMark(), '=');
    // A nested mixed group counts as selected.
    EXPECT_EQ(sub("outer", {group, component("z", 1)})->getTitle(),
              "<+> outer title // 1 of 2 components selected");
}

TEST_F(YbGroupTest, CombinedStatusAndPreferredMember) {
    struct Case {
        std::vector<int> statuses;
        int combined;
        const char* preferred;  // with no default member named
    } cases[] = {
        {{3, 2, 1}, 3, "m1"}, {{2, 3, 1}, 3, "m1"}, {{1, 4}, 4, "m0"},    {{4, 1}, 1, "m0"},
        {{1, 1}, 1, "m0"},    {{2, 1, 2}, 2, "m2"}, {{1, 2, 4}, 2, "m1"},
    };
    // Member i is named "m" followed by i and has status statuses[i]. Order matters: {1,4} gives
    // combined status 4 while {4,1} gives 1.
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<YbComponent>> members;
        for (std::size_t i = 0; i < c.statuses.size(); ++i)
            members.push_back(component("m" + std::to_string(i), c.statuses[i]));
        auto g = radio("g", members);
        SCOPED_TRACE(testing::PrintToString(c.statuses));
        EXPECT_EQ(g->getStatus(), c.combined);
        EXPECT_EQ(g->getPreferred().name, c.preferred);
        EXPECT_EQ(g->getMark(), ' ');
        // A checked member decides both.
        members.back()->checked = true;
        // Checking the last member makes its status the group's, makes it the preferred and
        // selected member, and marks the group '*'.
        EXPECT_EQ(g->getStatus(), c.statuses.back());
        EXPECT_EQ(&g->getPreferred(), members.back().get());
        EXPECT_EQ(g->getSelected(), members.back().get());
        EXPECT_EQ(g->getMark(), '*');
    }
    // A group without members reads status 0.
    EXPECT_EQ(radio("none", {})->getStatus(), 0);
    EXPECT_TRUE(radio("none", {})->isEmpty());
}

TEST_F(YbGroupTest, DefaultMemberPassesOverLegacyMembers) {
    auto old = component("old", 1);
    old->legacy = true;
    auto a = component("a", 1);
    auto b = component("b", 1);
    EXPECT_EQ(radio("g", {old, a, b}, "b")->getDefaultMember().name, "b");
    // A legacy default is passed over, giving a instead; with no default named, a is also the
    // preferred member.
    EXPECT_EQ(radio("g", {old, a, b}, "old")->getDefaultMember().name, "a");
    EXPECT_EQ(radio("g", {old, a, b}, "")->getPreferred().name, "a");

    // Legacy members are preferred only when checked; an installed legacy
    // member does not count.
    auto installedOld = component("old2", 3);
    installedOld->legacy = true;
    auto allLegacy = radio("legacy", {old, installedOld});
    // With only legacy members and none of them checked, getPreferred raises an internal error.
    error e = caught([&] { allLegacy->getPreferred(); });
    EXPECT_EQ(e.get_messages(), internalErrorText("YbRadioGroup", 123) + ".\n");
    old->checked = true;
    EXPECT_EQ(&allLegacy->getPreferred(), old.get());
}

TEST_F(YbGroupTest, SwitchRules) {
    struct Case {
        std::vector<int> statuses;  // of A, B, C
        bool declared;
        std::vector<std::pair<std::string, std::string>> rules;
        std::vector<std::string> left;
    } cases[] = {
        {{3, 1, 1}, true, {{"A", "B"}}, {"A", "B"}},
        {{1, 1, 1}, true, {{"A", "B"}}, {"A", "B", "C"}},
        {{2, 1, 1}, true, {}, {"A"}},
        {{3, 1, 1}, false, {}, {"A", "B", "C"}},
        {{1, 3, 1}, true, {{"B", "C"}, {"B", "A"}}, {"A", "B", "C"}},
        {{1, 2, 3}, true, {{"B", "C"}}, {"B", "C"}},
    };
    // In the first row A is up2date and the only rule lets A switch to B, so C is dropped. With
    // nothing installed, nothing is dropped, and with no rules declared the group is left whole.
    for (const Case& c : cases) {
        auto a = component("A", c.statuses[0]);
        auto b = component("B", c.statuses[1]);
        auto cc = component("C", c.statuses[2]);
        auto g = radio("g", {a, b, cc});
        g->hasSwitchRules = c.declared;
        for (const auto& [from, to] : c.rules) g->addSwitchRule(from, to);
        g->dropNotAllowedSwitches();
        EXPECT_EQ(memberNames(*g), c.left) << testing::PrintToString(c.statuses);
        for (const auto& m : {a, b, cc}) {
            const bool member = std::find(c.left.begin(), c.left.end(), m->name) != c.left.end();
            // Dropped members lose their link to the group; kept members still point to it.
            EXPECT_EQ(m->radioGroup.ptr, member ? g.get() : nullptr) << m->name;
        }
    }
}

TEST_F(YbGroupTest, SwitchRulesLog) {
    auto a = component("A", 3);
    auto b = component("B", 1);
    auto g = radio("g", {a, b});
    g->hasSwitchRules = true;
    clearLog();
    g->dropNotAllowedSwitches();
    // The erase line prints the dropped member's address, so the expected text is built from the
    // same pointer.
    const std::string address = testing::PrintToString(static_cast<const void*>(b.get()));
    EXPECT_EQ(logText(),
              "DEBUG: drop_not_allowed_switches: from=A\n"
              "DEBUG: drop_not_allowed_switches: to=B\n"
              "DEBUG: drop_not_allowed_switches: allowed=false\n"
              "DEBUG: drop_not_allowed_switches: erase component " +
                  address + " B\n");
    ASSERT_EQ(g->dropped.size(), 1u);  // kept alive with the group
    EXPECT_EQ(g->dropped.front(), b);
}

}  // namespace
