// The installation-type presets of the batch command line and the web
// interface, and the console wizard's installation-types page, on a small tree
// of two products.
#include "driver/installation_type_preset.h"

#include <gtest/gtest.h>

#include "catalog/build_inf_file.h"
#include "components/tree_fixture.h"
#include "support/caught.h"
#include "support/sample_repo.h"

using yb::test::caught;
using yb::test::checkedNames;
using Names = std::vector<std::string>;

namespace {

class PresetTest : public yb::test::TreeFixture {
public:
    // Tavik: base <- core <- web, dns (all to be installed) and a legacy
    // component; Webloom: one component. `declared` adds Tavik's own types.
    void load(bool declared, const Names& baseNeeds = {}) {
        auto base = component("base", 1);
        base->requirements = baseNeeds;
        auto core = component("core", 1);
        core->requirements = {"base"};
        auto web = component("web", 1);
        web->requirements = {"core"};
        auto dns = component("dns", 1);
        dns->requirements = {"core"};
        auto legacy = component("legacy-ui", 1);
        legacy->legacy = true;
        auto site = component("site", 1, "webloom");
        manager.roots = {base, core, web, dns, legacy, site};
        const Build& tavik = *build("tavik");
        if (declared) {
            manager.instTypesData.addType(tavik, {"typical", "", 0, {"base", "core", "web"}});
            manager.instTypesData.addType(tavik, {"Minimal", "", 0, {"base", "core"}});
        }
        manager.instTypesData.addType(tavik, {"Full", "", 1, {}});
        manager.instTypesData.addType(tavik, {"Custom", "", 2, {}});
        const Build& webloom = *build("webloom");
        manager.instTypesData.addType(webloom, {"Full", "", 1, {}});
        manager.instTypesData.addType(webloom, {"Custom", "", 2, {}});
    }

    ComponentManager manager;
};

TEST_F(PresetTest, TypesCheckTheirComponents) {
    struct Case {
        bool declared;
        std::string type;
        Names checked;
    } cases[] = {
        // Full in any case checks every product's components, legacy ones excepted.
        {true, "fULL", {"base", "core", "web", "dns", "site"}},
        {false, "Full", {"base", "core", "web", "dns", "site"}},
        // Custom: the first declared type, else the base with what it needs.
        {true, "Custom", {"base", "core", "web"}},
        {false, "custom", {"base"}},
        {true, "MINIMAL", {"base", "core"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        manager.roots.clear();
        manager.instTypesData.products.clear();
        load(c.declared);
        applyInstallationType(manager, c.type, "tavik");
        EXPECT_EQ(checkedNames(manager), c.checked);
    }
}

// A named type checks its components by name, and every check by name gives
// each radio group of the tree its preferred member: "Minimal" brings the
// default mail server along, on the batch and web roads as in the wizard.
TEST_F(PresetTest, ANamedTypeAlsoGivesEachRadioGroupItsPreferredMember) {
    load(true);
    manager.roots.push_back(
        radio("mail", {component("mail-full", 1), component("mail-lite", 1)}, "mail-full"));
    applyInstallationType(manager, "Minimal", "tavik");
    EXPECT_EQ(checkedNames(manager), (Names{"base", "core", "mail-full"}));
}

TEST_F(PresetTest, CustomWithoutTypesTakesWhatTheBaseNeeds) {
    load(false, {"dns"});
    applyInstallationType(manager, "Custom", "tavik");
    EXPECT_EQ(checkedNames(manager), (Names{"base", "dns"}));
}

TEST_F(PresetTest, NothingIsUnchecked) {
    load(true);
    static_cast<YbComponent&>(*manager.roots[3]).setChecked(true);  // dns
    applyInstallationType(manager, "minimal", "tavik");
    EXPECT_EQ(checkedNames(manager), (Names{"base", "core", "dns"}));
}

TEST_F(PresetTest, UnknownTypeOrProductFailsWithTheLookupError) {
    load(true);
    EXPECT_NE(caught([&] { applyInstallationType(manager, "huge", "tavik"); })
                  .get_messages()
                  .find("can't get install type from product: tavik/huge"),
              std::string::npos);
    EXPECT_NE(caught([&] { applyInstallationType(manager, "typical", "ozrin"); })
                  .get_messages()
                  .find("can't get product by id='ozrin'"),
              std::string::npos);
    EXPECT_EQ(checkedNames(manager), Names{});
}

// A product whose release is installed has no entry in the table: a run that
// repeats the type of its first installation takes the types of the loaded
// build description and checks only what is not up to date, so it installs
// what an interrupted run left out, or nothing at all.
TEST_F(PresetTest, InstalledReleaseTakesTheTypesOfItsDescription) {
    const std::string config = "tavik/debian/10.0.0-debian-12-x86_64.inf3";
    build("tavik")->buildInfFile =
        std::make_shared<BuildInfFile>(yb::test::sampleRepo() + "/" + config, config);
    struct Case {
        std::string type;
        int webStatus;
        Names checked;
    } cases[] = {
        {"typical", 1, {"web"}},  // left out by an interrupted run
        {"Custom", 1, {"web"}},   // the first declared type
        {"typical", 3, {}},       // everything there: nothing to do
        {"minimal", 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type + " web status " + std::to_string(c.webStatus));
        manager.roots = {component("base", 3), component("core", 3), component("web", c.webStatus),
                         component("dns", 1)};
        applyInstallationType(manager, c.type, "tavik");
        EXPECT_EQ(checkedNames(manager), c.checked);
        EXPECT_EQ(manager.isAnySelected(), !c.checked.empty());
    }
    EXPECT_TRUE(manager.instTypesData.products.empty()) << "the table is left as it was";
    EXPECT_NE(caught([&] { applyInstallationType(manager, "huge", "tavik"); })
                  .get_messages()
                  .find("can't get install type from product: tavik/huge"),
              std::string::npos);
}

// The console wizard's page sets the product's selection anew (what was
// checked of the product before is unchecked) and leaves the other product's
// alone; only "Custom" sends the product to the components page.
TEST_F(PresetTest, TheConsolePageSetsTheProductsSelectionAnew) {
    struct Case {
        bool declared;
        std::string type;
        Names checked;
        bool componentsPage;
    } cases[] = {
        {true, "Full", {"base", "core", "web", "dns", "site"}, false},
        {true, "Custom", {"base", "core", "web", "site"}, true},
        {false, "Custom", {"base", "core", "web", "dns", "site"}, true},
        {true, "Minimal", {"base", "core", "site"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        manager.roots.clear();
        manager.instTypesData.products.clear();
        load(c.declared);
        static_cast<YbComponent&>(*manager.roots[3]).setChecked(true);  // dns, picked before
        static_cast<YbComponent&>(*manager.roots[5]).setChecked(true);  // site, of Webloom
        EXPECT_EQ(applyConsoleInstallationType(manager, c.type, "tavik"), c.componentsPage);
        EXPECT_EQ(checkedNames(manager), c.checked);
    }
    const error e = caught([&] { applyConsoleInstallationType(manager, "huge", "tavik"); });
    EXPECT_NE(e.get_messages().find("can't get install type from product: tavik/huge"),
              std::string::npos);
}

}  // namespace
