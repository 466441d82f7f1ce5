// The component tree of the sample repository's Tavik 10 build for Debian 12,
// from its build description and its header list, through the road a run
// takes: installed states, shrinking radio groups, a selection by
// installation type with what it needs, and the packages that it means.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "catalog/build_inf_file.h"
#include "components/component_manager.h"
#include "support/sample_repo.h"
#include "tree_fixture.h"

using yb::test::checkedNames;
using yb::test::sampleRepo;
using Names = std::vector<std::string>;

namespace {

class SampleBuildTest : public yb::test::TreeFixture {
public:
    void SetUp() override {
        TreeFixture::SetUp();
        const std::string dir = sampleRepo() + "/tavik/debian/";
        inf = std::make_unique<BuildInfFile>(dir + "10.0.0-debian-12-x86_64.inf3",
                                             "tavik/debian/10.0.0-debian-12-x86_64.inf3");
        tavik = build("tavik", "10.0.0");
        packages = inf->takePackages();
        // The header list of the build directory, as the build's package source reads it.
        FILE* headers = ::popen(("gzip -dc '" + dir + "pool/10.0.0/headers.gz'").c_str(), "r");
        ASSERT_NE(headers, nullptr);
        repository.addFromCache(headers, 'b', Repository::DUPS_SKIP, nullptr);
        ASSERT_EQ(::pclose(headers), 0);
    }

    // What the build loader makes of the description: the components that
    // suit a plain host, then the groups; ungrouped components are roots.
    void load(ComponentManager& m) {
        for (const auto& record : inf->components) {
            auto c = std::make_shared<YbComponent>(tavik, record->name, record->description,
                                                   record->environment, record->keypackages);
            if (!c->isEnvironmentSuitable("")) continue;
            c->requirements = record->requirements;
            c->hardwiredWith = record->hardwired_with;
            c->legacy = record->legacy;
            c->component1 = record->is_component_1;
            c->buildPackages = record->packages;
            c->bootstrapperPackages = record->bootstrapper_packages;
            c->rmPackages = record->rmpackages;
            c->exPackages = record->expackages;
            loaded.emplace_back(c, false);
        }
        ComponentManager::Nodes groups;
        for (const auto& g : inf->groups) groups.push_back(group(g));
        for (const auto& [c, grouped] : loaded) {
            if (!grouped) m.roots.push_back(c);
        }
        m.roots.insert(m.roots.end(), groups.begin(), groups.end());
        for (const auto& [path, kib] : inf->diskspace) m.addDiskSpace({path, std::uint64_t(kib)});
        for (const auto& t : inf->installation_types)
            m.instTypesData.addType(*tavik, {t.name, t.description, 0, t.components});
        m.instTypesData.addType(*tavik, {"Full", "Install all components.", 1, {}});
        m.instTypesData.addType(*tavik, {"Custom", "Custom components selection.", 2, {}});
    }

    std::shared_ptr<YbCompNode> group(const BuildInfFile::group_t& record) {
        auto find = [&](const std::string& name) -> std::pair<std::shared_ptr<YbComponent>, bool>* {
            for (auto& entry : loaded) {
                if (entry.first->name == name) return &entry;
            }
            return nullptr;
        };
        if (record.radio) {
            auto r = std::make_shared<YbRadioGroup>(record.name, record.title, tavik->getParent());
            r->defaultMember = record.default_component;
            r->hasSwitchRules = record.has_switch_rules;
            for (const auto& [from, to] : record.switch_rules) r->addSwitchRule(from, to);
            for (const auto& name : record.components) {
                if (auto* entry = find(name)) {
                    r->addMember(entry->first);
                    entry->second = true;
                }
            }
            return r;
        }
        auto s = std::make_shared<YbSubGroup>(record.name, record.title, tavik->getParent());
        for (const auto& name : record.components) {
            if (auto* entry = find(name)) {
                s->children.push_back(entry->first);
                entry->second = true;
            }
        }
        for (const auto& nested : record.groups) s->children.push_back(group(nested));
        return s;
    }

    YbComponent& named(const std::string& name) {
        for (auto& entry : loaded) {
            if (entry.first->name == name) return *entry.first;
        }
        throw std::runtime_error("no component " + name);
    }

    std::unique_ptr<BuildInfFile> inf;
    std::vector<std::unique_ptr<Package>> packages;
    std::shared_ptr<Build> tavik;
    std::vector<std::pair<std::shared_ptr<YbComponent>, bool>> loaded;
};

TEST_F(SampleBuildTest, UpgradeOfAnInstalledPanel) {
    package('s', "tavik-base", "10.0.0-1");
    package('s', "tavik-core", "9.5.4-1");
    package('s', "tavik-mail-lite", "9.5.4-1");
    package('s', "tavik-legacy-ui", "9.5.4-1");
    ComponentManager m;
    load(m);
    {
        ComponentManager::CheckInstalled check(repository, nullptr);
        m.accept(check);
    }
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
        ComponentManager::ShriveledRadioGroupsRemover remover(m);
        m.accept(remover);
    }
    EXPECT_TRUE(named("mail-full").radioGroup);

    InstTypesData::product_t& product = m.instTypesData.findProduct("tavik");
    const Names typical = InstTypesData::findType(product, "Typical").components;
    EXPECT_EQ(typical, (Names{"base", "core", "web", "mail-full"}));
    EXPECT_EQ(InstTypesData::findType(product, "FULL").description, "Everything");
    {
        ComponentManager::MarkSpecifiedNamesComponents mark(m, "tavik", typical, 0);
        m.accept(mark);
    }
    {
        ComponentManager::MarkNeedForChecked needs(&m);
        m.accept(needs);
    }
    EXPECT_EQ(m.getSelection(), (Names{"tavik/core", "tavik/web", "tavik/mail-full"}));
    ComponentManager::SelectedCounter counter("tavik");
    m.accept(counter);
    EXPECT_EQ(counter.total, 6);  // base, core, web, dns, the mail group, legacy-ui
    EXPECT_EQ(counter.checkedCount, 3);

    cpkgs_t list;
    m.getPackagesToInstall(list, repository, nullptr);
    Names names;
    for (const Package* p : list) names.push_back(p->getName());
    EXPECT_EQ(names, (Names{"tavik-core", "tavik-web", "tavik-mail"}));
    EXPECT_EQ(m.getPackagesToRemove(repository), Names{"tavik-legacy-ui"});
    EXPECT_EQ(m.needAlso({repository.findNewest("tavik-dns")}), Names{"dns"});

    EXPECT_EQ(m.diskSpace.at("/usr"), 300u * 1024);
    EXPECT_EQ(m.diskSpace.at("/opt/tavik"), 1024u * 1024);
}

TEST_F(SampleBuildTest, RadioGroupShrinksToItsInstalledMember) {
    package('s', "tavik-mail", "10.0.0-1");
    ComponentManager m;
    load(m);
    {
        ComponentManager::CheckInstalled check(repository, nullptr);
        m.accept(check);
    }
    {
        // No rule lets mail-full be switched to mail-lite.
        ComponentManager::ShriveledRadioGroupsRemover remover(m);
        m.accept(remover);
    }
    YbComponent& full = named("mail");
    EXPECT_FALSE(full.radioGroup);
    ASSERT_EQ(m.roots.size(), 3u);  // base, the panel and the other components
    auto& services =
        dynamic_cast<YbSubGroup&>(*dynamic_cast<YbSubGroup&>(*m.roots[1]).children.back());
    EXPECT_EQ(services.name, "services");
    EXPECT_EQ(services.children.back().get(), static_cast<YbCompNode*>(&full));

    // The base component is a root of the tree, so the run can select it.
    m.selectBaseComponent();
    EXPECT_TRUE(named("base").required);
    EXPECT_EQ(checkedNames(m), Names{"base"});

    // Checking a whole product passes over the legacy component and the
    // up2date mail server.
    ComponentManager::setCheckedAll(m.roots, true, "tavik");
    EXPECT_EQ(checkedNames(m), (Names{"base", "core", "web", "dns"}));
}

}  // namespace
