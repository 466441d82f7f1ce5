// The component tree of the sample repository's Tavik 10 release for Debian
// 12, loaded by the build loader and read with the header lists of its
// build's directories, through the road a run takes: installed states,
// shrinking radio groups, a selection with what it needs, and the packages
// that it means.
#include <gtest/gtest.h>

#include "loader_fixture.h"
#include "support/sample_repo.h"
#include "support/sample_systems.h"

using yb::test::checkedNames;
using yb::test::InstalledTable;
using yb::test::sampleRepo;
using Names = std::vector<std::string>;

namespace {

using yb::test::debian12;

class SampleBuildTest : public yb::test::LoaderFixture {
public:
    // The release with its add-ons, then the packages of its sources.
    void loadSample(const InstalledTable& installed) {
        readCatalogue(sampleRepo() + "/", installed, debian12);
        load({"tavik-10.0.0"}, debian12);
        repository.getFullInfo();
        ComponentManager::CheckInstalled check(repository, nullptr);
        manager.accept(check);
    }

    Names packagesToInstall() {
        cpkgs_t list;
        manager.getPackagesToInstall(list, repository, nullptr);
        Names names;
        for (const Package* p : list) names.push_back(p->getName());
        return names;
    }
};

TEST_F(SampleBuildTest, FreshInstallByType) {
    loadSample({});
    InstTypesData::product_t& product = manager.instTypesData.findProduct("tavik");
    const Names typical = InstTypesData::findType(product, "Typical").components;
    EXPECT_EQ(typical, (Names{"base", "core", "web", "mail-full"}));
    EXPECT_EQ(InstTypesData::findType(product, "FULL").description, "Everything");
    {
        ComponentManager::MarkSpecifiedNamesComponents mark(manager, "tavik", typical, 0);
        manager.accept(mark);
    }
    manager.selectBaseComponent();
    {
        ComponentManager::MarkNeedForChecked needs(&manager);
        manager.accept(needs);
    }
    EXPECT_EQ(manager.getSelection(),
              (Names{"tavik/base", "tavik/core", "tavik/web", "tavik/mail-full"}));
    EXPECT_EQ(packagesToInstall(), (Names{"tavik-base", "tavik-core", "tavik-web", "tavik-mail"}));
    cpkgs_t bootstrapper;
    manager.getBootstrapperPackagesToInstall(bootstrapper, repository);
    ASSERT_EQ(bootstrapper.size(), 1u);
    EXPECT_STREQ(bootstrapper[0]->getName(), "tavik-bootstrap");
}

TEST_F(SampleBuildTest, UpgradeOfAnInstalledPanel) {
    package('s', "tavik-base", "10.0.0-1");
    package('s', "tavik-core", "9.5.4-1");
    package('s', "tavik-mail-lite", "9.5.4-1");
    package('s', "tavik-legacy-ui", "9.5.4-1");
    loadSample({{"tavik-core", "9.5.4"}});
    struct Expected {
        const char* name;
        int status;
    } expected[] = {{"base", 3},      {"core", 2}, {"web", 1},      {"mail-full", 1},
                    {"mail-lite", 2}, {"dns", 1},  {"legacy-ui", 3}};
    for (const auto& e : expected) EXPECT_EQ(named(e.name).getStatus(), e.status) << e.name;
    EXPECT_EQ(named("core").getInstalledVersion(), "9.5.4-1");
    EXPECT_EQ(named("core").getAvailableVersion(), "10.0.0-1");

    {
        // mail-lite may be switched to mail-full: the radio group stays.
        ComponentManager::ShriveledRadioGroupsRemover remover(manager);
        manager.accept(remover);
    }
    EXPECT_TRUE(named("mail-full").radioGroup);

    {
        ComponentManager::MarkComponentsForUpgrade upgrade;
        manager.accept(upgrade);
    }
    {
        ComponentManager::MarkNeedForChecked needs(&manager);
        manager.accept(needs);
    }
    EXPECT_EQ(manager.getSelection(), (Names{"tavik/core", "tavik/mail-lite"}));
    ComponentManager::SelectedCounter counter("tavik");
    manager.accept(counter);
    // base, antivirus, backup, core, web, dns, the mail group, legacy-ui
    EXPECT_EQ(counter.total, 8);
    EXPECT_EQ(counter.checkedCount, 2);

    EXPECT_EQ(packagesToInstall(), (Names{"tavik-core", "tavik-mail-lite"}));
    EXPECT_EQ(manager.getPackagesToRemove(repository), Names{"tavik-legacy-ui"});
    EXPECT_EQ(manager.needAlso({repository.findNewest("tavik-dns")}), Names{"dns"});
}

TEST_F(SampleBuildTest, RadioGroupShrinksToItsInstalledMember) {
    package('s', "tavik-mail", "10.0.0-1");
    loadSample({{"tavik-mail", "10.0.0"}});
    {
        // No rule lets mail-full be switched to mail-lite.
        ComponentManager::ShriveledRadioGroupsRemover remover(manager);
        manager.accept(remover);
    }
    YbComponent& full = named("mail");
    EXPECT_FALSE(full.radioGroup);
    auto& panel = dynamic_cast<YbSubGroup&>(*manager.roots.at(3));
    auto& services = dynamic_cast<YbSubGroup&>(*panel.children.back());
    EXPECT_EQ(services.name, "services");
    EXPECT_EQ(services.children.back().get(), static_cast<YbCompNode*>(&full));

    // The base component is a root of the tree, so the run can select it.
    manager.selectBaseComponent();
    EXPECT_TRUE(named("base").required);
    EXPECT_EQ(checkedNames(manager), Names{"base"});

    // Checking a whole product passes over the legacy component and the
    // up2date mail server.
    ComponentManager::setCheckedAll(manager.roots, true, "tavik");
    EXPECT_EQ(checkedNames(manager), (Names{"base", "antivirus", "backup", "core", "web", "dns"}));
}

}  // namespace
