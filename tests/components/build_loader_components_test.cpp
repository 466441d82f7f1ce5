// The rules by which the build loader makes components and groups, on a small
// catalogue written by the test: a component name declared twice (skipped by
// a release, replaced by an add-on), the environment test, the control
// panel's "webloom" component, groups that look for their components by
// product, add-ons attached to one release, the container templates, and
// the failures of a load.
#include <gtest/gtest.h>

#include "catalog/addon.h"
#include "core/tinybind.h"
#include "loader_fixture.h"
#include "packages/repository.h"
#include "support/caught.h"
#include "support/sample_systems.h"

using yb::test::caught;
using yb::test::printTree;
using Names = std::vector<std::string>;

namespace {

using yb::test::debian12;

// A build description for Debian 12 with the given attributes and body.
std::string description(const std::string& productId, const std::string& body,
                        const std::string& attributes = "") {
    // Every description is a Debian 12 build with an empty environment and build_dir 'pool',
    // naming its product and the release "<id>-1"; extra attributes go into the build element.
    return "<build os_name='Linux' os_vendor='Debian' os_version='12' os_arch='x86_64' "
           "environment='' build_dir='pool' " +
           attributes + ">\n<product id='" + productId + "'><release id='" + productId +
           "-1'/></product>\n" + body + "</build>\n";
}

// A component with one key package named after it.
std::string componentXml(const std::string& name, const std::string& description,
                         const std::string& attributes = "") {
    // The key package is named "<name>-pkg".
    return "<component name='" + name + "' description='" + description + "' " + attributes +
           "><keypackages><keypackage name='" + name + "-pkg'/></keypackages></component>\n";
}

// A component whose package carries a settings element.
const std::string coreWithSettings =
    "<component name='core' description='Core'>"
    "<package name='tavik-core' file='tavik-core_1_all.deb' version='1' release='1' arch='all' "
    "md5='' buildtime='1' size='1'><settings/></package></component>\n";

class LoaderRulesTest : public yb::test::LoaderFixture {
public:
    // Two products and two add-ons. "extra" fits tavik and webloom from 1.0.0 to 1.9 on Debian 12,
    // while "centos-only" has only a CentOS 7 build.
    void SetUp() override {
        LoaderFixture::SetUp();
        write("products.inf3",
              "<vendors><vendor name='Vellomark'><products>\n"
              "<product id='tavik' name='Tavik' reference='tavik/product.inf3'/>\n"
              "<product id='webloom' name='Webloom' reference='webloom/product.inf3'/>\n"
              "<addon id='extra' name='Extra' reference='addons/extra.inf3'/>\n"
              "<addon id='centos-only' name='CentOS only' reference='addons/centos.inf3'/>\n"
              "</products></vendor></vendors>\n");
        product("tavik", {"1.0.0", "2.0.0"});
        product("webloom", {"1.0.0"});
        write("addons/extra.inf3",
              "<addon><release id='extra-1' name='Extra' version='1'>"
              "<compatibility_info>"
              "<compatible product_id='tavik' from_version='1.0.0' to_version='1.9'/>"
              "<compatible product_id='webloom' from_version='1.0.0' to_version='1.9'/>"
              "</compatibility_info>"
              "<build os_name='Linux' os_vendor='Debian' os_version='12' os_arch='x86_64' "
              "config='extra/1.inf3'/></release></addon>\n");
        write("addons/centos.inf3",
              "<addon><release id='centos-1' name='CentOS only' version='1'>"
              "<compatibility_info>"
              "<compatible product_id='tavik' from_version='1.0.0' to_version='1.9'/>"
              "</compatibility_info>"
              "<build os_name='Linux' os_vendor='CentOS' os_version='7' os_arch='x86_64' "
              "config='centos/1.inf3'/></release></addon>\n");

        // The tavik build declares base, core with settings, webloom, x1 and x2. Its groups are
        // panel (core, base), tools (core), the radio group choice with default x1, and "empty",
        // which names a component that does not exist.
        write("tavik/1.0.0.inf3",
              description("tavik",
                          componentXml("base", "Base") + coreWithSettings +
                              componentXml("webloom", "Panel site builder") +
                              componentXml("x1", "X one") + componentXml("x2", "X two") +
                              "<component_groups>\n"
                              "<group name='panel' description='Panel'>"
                              "<component name='core'/><component name='base'/></group>\n"
                              "<group name='tools' description='Tools'>"
                              "<component name='core'/></group>\n"
                              "<group type='radio' name='choice' description='Choice'>"
                              "<component name='x1' default='true'/><component name='x2'/>"
                              "<switch_rules/></group>\n"
                              "<group name='empty' description='Empty'>"
                              "<component name='nothing'/></group>\n"
                              "</component_groups>\n",
                          "repodata='no'"));
        // The webloom build declares webloom and core again; its group names base, which this
        // build does not declare.
        write(
            "webloom/1.0.0.inf3",
            description("webloom",
                        componentXml("webloom", "Webloom") + componentXml("core", "Webloom core") +
                            "<component_groups><group name='wl' description='Webloom'>"
                            "<component name='base'/></group></component_groups>\n",
                        "repodata='yes'"));
        // The add-on declares core again, base with environment 'qx' (which Debian 12's build does
        // not match), and the new extra-tool.
        write("addons/extra/1.inf3",
              description("extra",
                          componentXml("core", "Core from extra") +
                              componentXml("base", "Container base", "environment='qx'") +
                              componentXml("extra-tool", "Tool"),
                          "repodata='yes'"));
    }

    // Writes the product file with key package "<id>-core" and one release per version, whose
    // config "<version>.inf3" lies beside the product file.
    void product(const std::string& id, const Names& versions) {
        std::string text = "<product id='" + id + "' name='" + id + "'><keypackages><keypackage>" +
                           id + "-core</keypackage></keypackages>\n";
        for (const std::string& version : versions)
            text += "<release id='" + id + "-" + version + "' name='" + id + " " + version +
                    "' version='" + version +
                    "' upgrade_allowed_from='0.1'><build os_name='Linux' os_vendor='Debian' "
                    "os_version='12' os_arch='x86_64' config='" +
                    version + ".inf3'/></release>\n";
        write(id + "/product.inf3", text + "</product>\n");
    }

    // Reads the catalogue for debian12, then loads the given release ids; the flag says whether
    // webloom is selected.
    void loadLocal(const Names& releaseIds, bool webloomSelected = false) {
        readCatalogue(repoDir(), {}, debian12);
        load(releaseIds, debian12, webloomSelected);
    }

    // Substring search in everything logged so far.
    bool logged(const std::string& line) const { return logText().find(line) != std::string::npos; }
};

TEST_F(LoaderRulesTest, NamesDeclaredTwiceAndGroups) {
    const YbComponent* replaced = nullptr;
    // Only core carries settings, so the hook receives the core from the tavik build.
    settingsHook = [&](YbComponent& c) { replaced = &c; };
    loadLocal({"tavik-1.0.0", "webloom-1.0.0"});

    // The first release build keeps a name; the add-on replaces "core" in
    // place, and its "base", which needs a container, leaves the first alone.
    Names entries;
    // The order of components shows that the add-on's core takes the slot of the first core (index
    // 1) instead of being appended, while extra-tool is appended.
    for (const auto& entry : loader->components)
        entries.push_back(entry.component->name + "@" + entry.component->build->config);
    EXPECT_EQ(entries, (Names{"base@tavik/1.0.0.inf3", "core@addons/extra/1.inf3",
                              "webloom@tavik/1.0.0.inf3", "x1@tavik/1.0.0.inf3",
                              "x2@tavik/1.0.0.inf3", "extra-tool@addons/extra/1.inf3"}));
    EXPECT_TRUE(logged("Skip component webloom - it is already come from <include> product\n"));
    EXPECT_TRUE(logged("Skip component core - it is already come from <include> product\n"));
    EXPECT_TRUE(logged("Overwrite component core with component from <include>\n"));
    EXPECT_TRUE(logged("Skip component base because incompatible environment\n"));
    // The replaced component lives on with the tree: its settings refer to it.
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->build->config, "tavik/1.0.0.inf3");
    EXPECT_EQ(&named("core"), loader->components[1].component.get());

    // Groups take the components of their own product: "core" is in two
    // groups; Webloom's group finds no "base" of its own and, empty, stays
    // out of the tree, as does the group whose component does not exist.
    EXPECT_EQ(printTree(manager),
              "webloom \"Panel site builder\" tavik/1.0.0.inf3; templates tavik8-webloom\n"
              "extra-tool \"Tool\" addons/extra/1.inf3; templates tavik8-extra-tool\n"
              "<panel> \"Panel\"\n"
              "  core \"Core from extra\" addons/extra/1.inf3; templates tavik8-core\n"
              "  base \"Base\" tavik/1.0.0.inf3; templates tavik8\n"
              "<tools> \"Tools\"\n"
              "  core \"Core from extra\" addons/extra/1.inf3; templates tavik8-core\n"
              "(choice) \"Choice\" default x1; switch\n"
              "  x1 \"X one\" tavik/1.0.0.inf3; templates tavik8-x1\n"
              "  x2 \"X two\" tavik/1.0.0.inf3; templates tavik8-x2\n");
    EXPECT_TRUE(
        logged("Components grouping warning: unable to find component with name base "
               "for group 'wl'\n"));
    EXPECT_TRUE(
        logged("Components grouping warning: unable to find component with name "
               "nothing for group 'empty'\n"));
    // All five declared groups are kept by the loader, including the two missing from the tree.
    EXPECT_EQ(loader->groups.size(), 5u);

    // The add-on fits both releases and joins the first; the other add-on
    // has no build here.
    EXPECT_EQ(named("extra-tool").build->getParent(), catalogue->findReleaseById("tavik-1.0.0"));
    EXPECT_TRUE(logged("Attach addon extra-1 to release tavik 1.0.0\n"));
    EXPECT_FALSE(logged("Attach addon extra-1 to release webloom"));
    EXPECT_TRUE(logged("Addon centos-1 have no build for current OS\n"));

    // The unselected release is passed over without a word.
    EXPECT_FALSE(logged("visit release tavik-2.0.0"));
    EXPECT_TRUE(logged("BuildLoader: 2 releases processed\n"));
    // Webloom's build allows the system's own package managers.
    EXPECT_TRUE(sources->nativePackageManagers);
}

// Only the tavik build (repodata 'no') counts; the add-on's repodata 'yes' does not turn native
// package managers on.
TEST_F(LoaderRulesTest, AddonsHaveNoSayOnNativePackageManagers) {
    loadLocal({"tavik-1.0.0"});
    EXPECT_FALSE(sources->nativePackageManagers);
}

// Once a build has turned native package managers on, a later build's 'no' leaves them on.
TEST_F(LoaderRulesTest, ALaterReleaseBuildDoesNotTakeBackNativePackageManagers) {
    write("tavik/1.0.0.inf3", description("tavik", componentXml("base", "B"), "repodata='yes'"));
    write("webloom/1.0.0.inf3", description("webloom", componentXml("wl", "W"), "repodata='no'"));
    loadLocal({"tavik-1.0.0", "webloom-1.0.0"});
    EXPECT_TRUE(sources->nativePackageManagers);
}

// With webloom selected, tavik's webloom component is skipped and webloom's own is kept; asking
// for it from tavik throws.
TEST_F(LoaderRulesTest, WebloomSelectedOnItsOwnTakesThePanelsComponent) {
    loadLocal({"tavik-1.0.0", "webloom-1.0.0"}, true);
    EXPECT_TRUE(logged("Skip component webloom by some hack\n"));
    EXPECT_EQ(named("webloom", "webloom").description, "Webloom");
    EXPECT_THROW(named("webloom", "tavik"), std::runtime_error);
}

// With nothing selected, a warning is logged, the loader still ends committed and the tree stays
// empty.
TEST_F(LoaderRulesTest, NoReleaseSelected) {
    loadLocal({});
    EXPECT_TRUE(logged("Warning: no any release selected!\n"));
    EXPECT_TRUE(logged("BuildLoader: 0 releases processed\n"));
    EXPECT_TRUE(loader->committed);
    EXPECT_TRUE(manager.roots.empty());
}

TEST_F(LoaderRulesTest, FailuresOfALoad) {
    // An `error` of a receiver names the release; the components made
    // before stay with the loader (and with the tree once it is gone).
    write("tavik/1.0.0.inf3",
          description("tavik", componentXml("base", "Base") + coreWithSettings));
    // Throwing on core's settings comes after base is made, so one component exists when the load
    // fails.
    settingsHook = [](YbComponent&) { throw error(2, 1, 1, 1) << "bad setting"; };
    readCatalogue(repoDir(), {}, debian12);
    auto e = caught<BuildLoader::ErrLoadRelease>([&] { load({"tavik-1.0.0"}, debian12); });
    EXPECT_EQ(e.get_messages(), "bad setting\n");
    // The wrapped error keeps the receiver's messages and points weakly at the failing release.
    EXPECT_EQ(e.release.lock(), catalogue->findReleaseById("tavik-1.0.0"));
    ASSERT_EQ(loader->components.size(), 1u);
    std::weak_ptr<YbComponent> base = loader->components[0].component;
    loader.reset();
    // The component list is shared with the tree, so base survives the loader.
    EXPECT_FALSE(base.expired()) << "settings may still refer to it";

    // Anything else passes unchanged.
    settingsHook = [](YbComponent&) { throw tinybind::err(1, "not a setting"); };
    // Clears the log so the check below sees only the second load.
    clearLog();
    EXPECT_THROW(load({"tavik-1.0.0"}, debian12), tinybind::err);
    EXPECT_TRUE(logged("DEBUG: BuildLoader: release visit failed (throwing an exception).\n"));
}

// Without the description file, the error carries the fields 4, 2, 1, 1 and the release; no guard
// is left behind and no component is made.
TEST_F(LoaderRulesTest, AMissingDescriptionNamesItsRelease) {
    std::filesystem::remove(repoDir() + "tavik/1.0.0.inf3");
    readCatalogue(repoDir(), {}, debian12);
    auto e = caught<BuildLoader::ErrLoadRelease>([&] { load({"tavik-1.0.0"}, debian12); });
    EXPECT_EQ((std::vector<int>{e.e_class, e.e_repeat, e.e_state, e.e_support}),
              (std::vector<int>{4, 2, 1, 1}));
    EXPECT_EQ(e.release.lock(), catalogue->findReleaseById("tavik-1.0.0"));
    EXPECT_TRUE(guards.empty());
    EXPECT_TRUE(loader->components.empty());
}

// The broken add-on description is blamed on tavik-1.0.0, the release it joined, with error class
// 1.
TEST_F(LoaderRulesTest, AnAddonsFailureNamesTheReleaseItJoined) {
    write("addons/extra/1.inf3", "<build/>");
    readCatalogue(repoDir(), {}, debian12);
    auto e = caught<BuildLoader::ErrLoadRelease>([&] { load({"tavik-1.0.0"}, debian12); });
    EXPECT_EQ(e.release.lock(), catalogue->findReleaseById("tavik-1.0.0"));
    EXPECT_EQ(e.e_class, 1);
    EXPECT_TRUE(logged("DEBUG: BuildLoader: addon visit failed (throwing an exception).\n"));
}

// The second release declares a different template suffix, so its load fails, and the first suffix
// stays in the settings.
TEST_F(LoaderRulesTest, TwoContainerTemplateNames) {
    write("tavik/1.0.0.inf3",
          description("tavik", componentXml("base", "B"), "nimbo-template-suffix='debian-12'"));
    write("webloom/1.0.0.inf3", description("webloom", componentXml("wl", "W"),
                                            "nimbo-template-suffix='debian-12-x86_64'"));
    readCatalogue(repoDir(), {}, debian12);
    auto e = caught<BuildLoader::ErrLoadRelease>([&] {
        load({"tavik-1.0.0", "webloom-1.0.0"}, debian12);
    });
    EXPECT_EQ(e.release.lock(), catalogue->findReleaseById("webloom-1.0.0"));
    EXPECT_EQ(sources->settings->osTemplateName, "debian-12");
}

// Traced cases: on Debian an empty prefix becomes "tavik8", base gets the prefix alone, other
// components get "<prefix>-<name>", and a declared list replaces the derived name. On SuSE 10.x,
// wl-publish gets a php4 or php5 part, and even a declared list is replaced, with the correction
// logged.
TEST_F(LoaderRulesTest, ContainerTemplates) {
    struct Case {
        const char* vendor;
        const char* version;
        const char* component;
        Names declared;
        const char* prefix;
        bool php5;
        Names expected;
    } cases[] = {
        {"Debian", "12", "core", {}, "", false, {"tavik8-core"}},
        {"Debian", "12", "base", {}, "", false, {"tavik8"}},
        {"Debian", "12", "base", {}, "tavik10", false, {"tavik10"}},
        {"Debian", "12", "core", {}, "tavik10", false, {"tavik10-core"}},
        {"Debian", "12", "core", {"a", "b"}, "tavik10", false, {"a", "b"}},
        {"SuSE", "11.4", "wl-publish", {}, "sles", false, {"sles-wl-publish"}},
        {"SuSE", "10.3", "core", {}, "sles", false, {"sles-core"}},
        // On SuSE 10 the installed PHP module decides; an empty prefix stays empty.
        {"SuSE", "10.3", "wl-publish", {}, "", false, {"-php4-wl-publish"}},
        {"SuSE", "10", "wl-publish", {"x"}, "sles", true, {"sles-php5-wl-publish"}},
    };
    readCatalogue(repoDir(), {}, debian12);
    sources = std::make_unique<SourceManager>(&repository);
    for (const Case& c : cases) {
        // The repository is shared by all cases, so the php5 module, once added, stays; the php4
        // case must come before this one.
        if (c.php5 && !repository.findInstalled("apache2-mod_php5"))
            package('s', "apache2-mod_php5", "5.2.14");
        // A new loader for each case carries that case's system.
        BuildLoader templates(&repository, &manager, fetcher.get(), sources.get(), {}, &guards,
                              Opsys("Linux", c.vendor, c.version, "x86_64", ""));
        auto node = component(c.component);
        templates.setNimboTemplates(*node, c.declared, c.prefix);
        EXPECT_EQ(node->nimboTemplates, c.expected)
            << c.vendor << " " << c.version << " " << c.component << " " << c.prefix;
        templates.committed = true;
    }
    EXPECT_TRUE(
        logged("Info: Nimbo templates for component wl-publish was corrected:  "
               "'sles-php5-wl-publish'\n"));
}

}  // namespace
