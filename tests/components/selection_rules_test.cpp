// The selection rules: checking by name, what checked and required components
// need, shrinking radio groups, counting, checking whole products.
#include <gtest/gtest.h>

#include "components/component_manager.h"
#include "core/error.h"
#include "support/caught.h"
#include "tree_fixture.h"

using yb::test::caught;
using yb::test::checkedNames;
using Names = std::vector<std::string>;

namespace {

// Each test builds its own ComponentManager and sets its roots directly from fixture-made nodes,
// so no catalogue or loader is involved.
class SelectionRulesTest : public yb::test::TreeFixture {
public:
    // Runs MarkSpecifiedNamesComponents over the whole tree of m; mode 0 checks the named
    // components and mode 1 unchecks them, as the tests below show.
    void markNames(ComponentManager& m, const std::string& product, const Names& names,
                   int mode = 0) {
        ComponentManager::MarkSpecifiedNamesComponents mark(m, product, names, mode);
        m.accept(mark);
    }
};

TEST_F(SelectionRulesTest, ByNameWithWarningsAndSkips) {
    ComponentManager m;
    auto a = component("a", 1, "P");
    auto up = component("up", 3, "P");
    auto broken = component("broken", 4, "P");
    auto otherA = component("a", 1, "Q");
    m.roots = {a, up, broken, otherA};

    // In product P, "a" is checked, while "up" (status 3) and "broken" (status 4) are each skipped
    // with a log line. "zz" matches nothing, so it goes into one warning written after the walk.
    markNames(m, "P", {"zz", "a", "up", "broken"});
    EXPECT_EQ(logText(),
              " skip component up: already up2date\n"
              " skip component broken: not available\n"
              "Warning: following component(s) not found in product P: 'zz'\n");
    EXPECT_TRUE(a->checked);
    // The product is named, so the Q component of the same name is left alone.
    EXPECT_FALSE(otherA->checked);
    // The fixture sets the mail level so that only the warning reaches the mail buffer, not the
    // skip lines.
    EXPECT_EQ(Log::mail_buffer.str(),
              "Warning: following component(s) not found in product P: 'zz'\n");

    // Any product: the first component of the name takes it.
    a->checked = false;
    clearLog();
    // With an empty product, every unmatched name is reported in the order given, here 'b' then
    // 'c'.
    markNames(m, "", {"a", "b", "c"});
    EXPECT_EQ(logText(), "Warning: following component(s) not found: 'b' 'c'\n");
    EXPECT_TRUE(a->checked);
    EXPECT_FALSE(otherA->checked);

    // Mode 1 unchecks the named component.
    markNames(m, "P", {"a"}, 1);
    EXPECT_FALSE(a->checked);

    // Mode 2 is refused with an error whose message text is only a newline.
    error e = caught([&] { markNames(m, "P", {"a"}, 2); });
    EXPECT_EQ(e.get_messages(), "\n");
    EXPECT_EQ(e.e_class, 3);
}

TEST_F(SelectionRulesTest, ByNameGivesRadioGroupsAMember) {
    struct Case {
        Names names;
        Names checked;
    } cases[] = {{{}, {"y"}}, {{"y"}, {"y"}}, {{"x"}, {"x"}}};
    for (const Case& c : cases) {
        ComponentManager m;
        m.roots = {radio("g", {component("x"), component("y")}, "y")};
        markNames(m, "tavik", c.names);
        EXPECT_EQ(checkedNames(m), c.checked);
        // Unchecking with an empty list clears the group's member again, so each case starts and
        // ends with nothing checked.
        markNames(m, "tavik", {}, 1);
        EXPECT_EQ(checkedNames(m), Names{});
    }
    // A preferred member in error is left alone.
    ComponentManager m;
    // The only member has status 4 and there is no default, so no member is checked and no error
    // is raised.
    m.roots = {radio("g", {component("x", 4)})};
    markNames(m, "", {});
    EXPECT_EQ(checkedNames(m), Names{});
}

TEST_F(SelectionRulesTest, OneStepNeedLists) {
    ComponentManager m;
    auto web = component("web");
    web->requirements = {"core", "base", "dns"};
    auto core = component("core");
    auto base = component("base");
    base->checked = true;
    auto dns = component("dns", 3);
    m.roots = {web, core, base, dns};
    // base is already checked and dns is up2date (status 3), so of web's three requirements only
    // core is still to be checked.
    EXPECT_EQ(m.getComponentsForCheckWith(*web), Names{"core"});
    web->checked = true;
    auto mail = component("mail");
    mail->requirements = {"core"};
    m.roots.push_back(mail);
    // mail also requires core but is not checked, so unchecking core brings only web along.
    EXPECT_EQ(m.getComponentsForUncheckWith(*core), Names{"web"});
}

TEST_F(SelectionRulesTest, NeedsOfCheckedComponentsInOneWalk) {
    // a needs b, b needs c; a is checked. b's own needs are followed only when
    // the walk comes to b after a checked it.
    const struct {
        Names order;
        size_t checked;
    } cases[] = {{{"a", "b", "c"}, 3u}, {{"b", "a", "c"}, 2u}, {{"c", "b", "a"}, 2u}};
    // Traced for the order b, a, c: the walk passes b while it is still unchecked, then a checks
    // b, and b's need of c is never followed, giving 2.
    for (const auto& [order, checked] : cases) {
        std::map<std::string, std::shared_ptr<YbComponent>> byName;
        for (const auto& n : {"a", "b", "c"}) byName[n] = component(n);
        byName["a"]->requirements = {"b"};
        byName["b"]->requirements = {"c"};
        byName["a"]->checked = true;
        ComponentManager m;
        for (const auto& n : order) m.roots.push_back(byName[n]);
        ComponentManager::MarkNeedForChecked rule(&m);
        m.accept(rule);
        EXPECT_EQ(checkedNames(m).size(), checked) << testing::PrintToString(order);
    }

    ComponentManager m;
    auto a = component("a");
    a->requirements = {"b"};
    a->checked = true;
    m.roots = {a, component("b")};
    clearLog();
    ComponentManager::MarkNeedForChecked rule(&m);
    m.accept(rule);
    // rfind with position 0 tests that the log starts with this line; "a description" is the title
    // the fixture gives component a.
    EXPECT_EQ(logText().rfind("MarkNeedForChecked: for a a description also need: 'b'\n", 0), 0u);

    // A rule made without a manager raises an error on its first visit.
    ComponentManager::MarkNeedForChecked absent(nullptr);
    error e = caught([&] { absent.visitComponent(*a); });
    EXPECT_EQ(e.get_messages().rfind("Try of use NULL pointer: ", 0), 0u);
}

TEST_F(SelectionRulesTest, NeedsOfRequiredComponents) {
    ComponentManager m;
    auto base = component("base");
    base->requirements = {"core"};
    // markRequired also checks base, which is why base is among the checked names below.
    base->markRequired();
    auto core = component("core");
    core->requirements = {"web"};
    m.roots = {base, core, component("web")};
    ComponentManager::MarkNeedForRequired rule(&m);
    m.accept(rule);
    EXPECT_EQ(checkedNames(m), (Names{"base", "core"}));  // one step only
}

TEST_F(SelectionRulesTest, ShrinkingRadioGroups) {
    ComponentManager m;
    auto full = component("mail-full", 1);
    auto lite = component("mail-lite", 3);
    auto mail = radio("mail", {full, lite});
    mail->hasSwitchRules = true;  // no rule: nothing may replace mail-lite
    auto dbMysql = component("mysql", 1);
    auto dbPgsql = component("pgsql", 1);
    auto db = radio("db", {dbMysql, dbPgsql});
    auto empty = radio("empty", {});
    auto services = sub("services", {component("web"), empty, mail});
    m.roots = {component("base"), services, db};
    {
        ComponentManager::ShriveledRadioGroupsRemover remover(m);
        m.accept(remover);
    }
    const auto& children = services->children;
    // The empty radio group is removed and the mail group is replaced in place by lite, so
    // services keeps only web and lite.
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[1].get(), static_cast<YbCompNode*>(lite.get()));
    // lite takes the group's name, which is why a requirement on "mail" still finds it below.
    EXPECT_EQ(lite->name, "mail");
    EXPECT_FALSE(lite->radioGroup);
    // db declares no switch rules, so neither the group nor its members change.
    EXPECT_EQ(m.roots.size(), 3u);  // db keeps its two members
    EXPECT_EQ(db->members.size(), 2u);

    // A requirement on the radio group now names the component itself.
    auto web = component("web");
    web->requirements = {"mail"};
    // requiresComponent holds only for status 1 components, so lite's status is reset before the
    // check.
    lite->status = 1;
    EXPECT_TRUE(web->requiresComponent(*lite));

    // An installation type or the user still names it by its own name (as a
    // rerun names mail-full, which the group shrank to): it is found, and
    // only names that match nothing are reported.
    clearLog();
    // lite is still found under its own name "mail-lite" after being renamed to "mail".
    markNames(m, "", {"mail-lite", "mail-none"});
    EXPECT_TRUE(lite->checked);
    EXPECT_EQ(logText(), "Warning: following component(s) not found: 'mail-none'\n");
}

TEST_F(SelectionRulesTest, CountingAProductsSelection) {
    ComponentManager m;
    auto c1 = component("c1", 1, "P");
    c1->checked = true;
    auto member = component("m", 1, "P");
    member->checked = true;
    m.roots = {c1, component("c2", 1, "P"), radio("g", {member, component("n", 1, "P")}, "", "P"),
               radio("h", {component("q", 1, "Q")}, "", "Q")};
    // The group g counts as one item of P, and h belongs to product Q, so it is not counted. That
    // gives a total of 3 (c1, c2, g) and 2 checked (c1 and g's checked member).
    ComponentManager::SelectedCounter counter("P");
    m.accept(counter);
    EXPECT_EQ(counter.total, 3);
    EXPECT_EQ(counter.checkedCount, 2);
}

TEST_F(SelectionRulesTest, CheckingAndClearingAProduct) {
    ComponentManager m;
    auto legacy = component("legacy-ui", 1);
    legacy->legacy = true;
    auto broken = component("broken", 4);
    auto base = component("base", 1);
    auto mail = radio("mail", {component("full", 1), component("lite", 1)}, "lite");
    auto other = component("other", 1, "webloom");
    m.roots = {base, legacy, broken, sub("S", {mail, component("web", 3)}), other};
    // base is checked, and the mail group gets its default member lite. legacy-ui (legacy), broken
    // (status 4), web (status 3) and the webloom component are passed over.
    ComponentManager::setCheckedAll(m.roots, true, "tavik");
    EXPECT_EQ(checkedNames(m), (Names{"base", "lite"}));

    base->markRequired();
    // Clearing with an empty product reaches every product but leaves the required base checked.
    ComponentManager::setCheckedAll(m.roots, false, "");
    EXPECT_EQ(checkedNames(m), Names{"base"});

    ComponentManager::Nodes bad = {nullptr};
    // A null node in the list raises an internal error.
    error e = caught([&] { ComponentManager::setCheckedAll(bad, true, ""); });
    EXPECT_EQ(e.get_messages(), internalErrorText("ComponentManager", 589) + ".\n");
}

TEST_F(SelectionRulesTest, MarkingAProductRequired) {
    ComponentManager m;
    auto up = component("up", 3);
    auto a = component("a", 1);
    auto b = component("b", 2);
    m.roots = {up, radio("g", {a, b}), component("other", 1, "webloom")};
    // Every tavik component ends checked and required, including the up2date one and both members
    // of the radio group; the webloom component does not.
    m.markAllAsRequired("tavik");
    for (const auto& c : {up, a, b}) {
        EXPECT_TRUE(c->checked) << c->name;
        EXPECT_TRUE(c->required) << c->name;
    }
    EXPECT_EQ(checkedNames(m).size(), 3u);

    m.roots.push_back(component("broken", 4));
    // With an empty product, the status 4 component is reached and the call raises its
    // not-available error.
    error e = caught([&] { m.markAllAsRequired(""); });
    EXPECT_EQ(e.get_messages(), "The component tavik/broken is not available.\n");
}

TEST_F(SelectionRulesTest, AnySelectedAllInstalledAndUpgradable) {
    ComponentManager m;
    // An empty tree counts as all installed, with nothing selected.
    EXPECT_TRUE(m.isAllInstalled());
    EXPECT_FALSE(m.isAnySelected());
    auto up = component("up", 3);
    m.roots = {up};
    EXPECT_TRUE(m.isAllInstalled());
    up->microUpdateAvailable = true;
    // A micro update makes the up2date component read as upgradable, so the tree is no longer all
    // installed.
    EXPECT_FALSE(m.isAllInstalled());

    auto old = component("old", 2);
    old->legacy = true;
    auto first = component("first", 2);
    auto second = component("second", 2);
    auto current = component("current", 3);
    m.roots = {up, old, radio("g", {first, second, current})};
    ComponentManager::MarkComponentsForUpgrade upgrade;
    // up is checked because of its micro update, and old is passed over as legacy. In the group,
    // only second is checked: first is not, and current (status 3) stays unchecked.
    m.accept(upgrade);
    EXPECT_EQ(checkedNames(m), (Names{"up", "second"}));
    EXPECT_TRUE(m.isAnySelected());
}

TEST_F(SelectionRulesTest, PairsOfNeeds) {
    auto web = component("web");
    web->checked = true;
    web->requirements = {"core", "dns"};
    auto core = component("core");
    auto dns = component("dns", 3);
    auto mail = component("mail");
    mail->checked = true;
    mail->requirements = {"core"};
    ComponentManager m;
    m.roots = {web, core, dns, mail};
    ComponentManager::NeedAlsoForSelected needs;
    m.accept(needs);
    // Each pair is (needing component, needed component) in walk order. web's need of dns gives no
    // pair because dns is up2date.
    const auto pairs = needs.getNeeded();
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0], std::make_pair(web.get(), core.get()));
    EXPECT_EQ(pairs[1], std::make_pair(mail.get(), core.get()));
}

}  // namespace
