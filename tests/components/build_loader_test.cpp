// The build loader on the sample product repository served over HTTP: the
// catalogue read by the real reader, the tree of the chosen releases and
// add-ons, what the loader hands to the sources, the solver, the repository
// and the layers above the tree; a release without a fitting build; other
// systems (SuSE, FreeBSD) chosen in place of this one.
#include <gtest/gtest.h>

#include <algorithm>

#include "catalog/addon.h"
#include "loader_fixture.h"
#include "packages/repository.h"
#include "solver/pkg_manager.h"
#include "sources/source_tavik.h"
#include "support/caught.h"
#include "support/sample_repo.h"
#include "support/sample_systems.h"
#include "support/test_server.h"

using yb::test::caught;
using yb::test::InstalledTable;
using yb::test::printTree;
using yb::test::sampleRepo;
using yb::test::TestServer;
using Names = std::vector<std::string>;

namespace {

using yb::test::debian12;

// Fixture that starts an HTTP test server over the sample repository for each test. The manager,
// catalogue, sources, repository, loader and log used below are not declared here, so they come
// from LoaderFixture.
class BuildLoaderTest : public yb::test::LoaderFixture {
public:
    void SetUp() override {
        LoaderFixture::SetUp();
        server = std::make_unique<TestServer>(TestServer::Kind::Http,
                                              TestServer::Options{.root = sampleRepo()});
    }
    // The server is dropped before the base TearDown, so it lives only as long as the state of
    // this fixture.
    void TearDown() override {
        server.reset();
        LoaderFixture::TearDown();
    }

    // Reads the catalogue and loads the releases with the same Opsys. An empty installed table
    // means nothing is installed, which puts the release in install mode.
    void loadSample(const Names& releaseIds, const Opsys& os = debian12,
                    const InstalledTable& installed = {}) {
        readCatalogue(server->url(), installed, os);
        load(releaseIds, os);
    }

    // The sources of product directories, as "kind config" lines.
    Names productSources() const {
        Names lines;
        // Only SourceTavik entries are kept and every other kind of source is skipped. The kind
        // character comes before the build's config path, so a 'b' source of the release's
        // description reads "b tavik/debian/…inf3".
        for (const auto& source : sources->sources) {
            if (auto* tavik = dynamic_cast<const SourceTavik*>(source.get()))
                lines.push_back(std::string(1, char(tavik->getKind())) + " " +
                                tavik->getBuild()->config);
        }
        return lines;
    }

    std::unique_ptr<TestServer> server;
};

TEST_F(BuildLoaderTest, FreshInstallOfTavikWithItsAddons) {
    loadSample({"tavik-10.0.0"});

    EXPECT_EQ(printTree(manager),
              "base \"Tavik base system\" tavik/debian/10.0.0-debian-12-x86_64.inf3; packages "
              "tavik-base; bootstrapper tavik-bootstrap; templates tavik8\n"
              "antivirus \"Antivirus for mailboxes and web sites\" "
              "addons/antivirus/1.0.0-debian-12-x86_64.inf3; packages tavik-antivirus; requires "
              "core; templates tavik8-antivirus\n"
              "backup \"Cloud backup\" addons/backup/1.2.0-debian-12-x86_64.inf3; packages "
              "tavik-backup; requires core; templates tavik8-backup; lazy\n"
              "<panel> \"Control panel\"\n"
              "  core \"Tavik control panel\" tavik/debian/10.0.0-debian-12-x86_64.inf3; packages "
              "tavik-core; requires base; templates tavik8-core\n"
              "  <services> \"Hosting services\"\n"
              "    web \"Web hosting\" tavik/debian/10.0.0-debian-12-x86_64.inf3; packages "
              "tavik-web; requires core; hardwired core; templates tavik8-web\n"
              "    dns \"DNS server\" tavik/debian/10.0.0-debian-12-x86_64.inf3; packages "
              "tavik-dns; requires core; templates tavik8-dns; component_1\n"
              "    (mail) \"Mail server\" default mail-full; switch mail-lite>mail-full\n"
              "      mail-full \"Mail server (Postfix and Dovecot)\" "
              "tavik/debian/10.0.0-debian-12-x86_64.inf3; packages tavik-mail; requires core; "
              "templates tavik8-mail-full\n"
              "      mail-lite \"mail-lite (description empty)\" "
              "tavik/debian/10.0.0-debian-12-x86_64.inf3; packages tavik-mail-lite; requires "
              "core; templates tavik8-mail-lite\n"
              "<other> \"Other components\"\n"
              "  legacy-ui \"Tavik 9 interface\" tavik/debian/10.0.0-debian-12-x86_64.inf3; "
              "templates tavik8-legacy-ui; legacy\n");
    // The base component is a root, so the run can select it.
    EXPECT_EQ(&manager.getBaseComponent("tavik"), &named("base"));

    // Both add-ons joined the release; the lazy one's sources wait for its selection.
    const auto tavik = catalogue->findReleaseById("tavik-10.0.0");
    // The antivirus build has the release as its parent, so the add-on was attached to the release
    // and not loaded as a release of its own.
    EXPECT_EQ(named("antivirus").build->getParent(), tavik);
    // Backup is the lazy add-on. Its weak addonBuild still resolves to the same build its
    // components carry.
    EXPECT_EQ(named("backup").addonBuild.lock(), named("backup").build);
    // Sources appear in tree order. The release description gives three kinds ('b', 'u', 't'),
    // antivirus gives one 'b', and backup gives none.
    EXPECT_EQ(productSources(), (Names{"b tavik/debian/10.0.0-debian-12-x86_64.inf3",
                                       "u tavik/debian/10.0.0-debian-12-x86_64.inf3",
                                       "t tavik/debian/10.0.0-debian-12-x86_64.inf3",
                                       "b addons/antivirus/1.0.0-debian-12-x86_64.inf3"}));

    // The build records what the settings and the APT configuration read.
    const auto& build = named("core").build;
    EXPECT_EQ(build->os_release_name, "bookworm");
    EXPECT_EQ(build->parameters_file, "/etc/tavik/installer.params");
    EXPECT_EQ(guards.size(), 3u);
    // Nine requests: six catalogue files, then three descriptions. Each distinct .inf3 in the tree
    // (release, antivirus, backup) is fetched only once, although most components share the
    // release's description.
    EXPECT_EQ(server->requests().size(), 3u + 6u)
        << "the catalogue (products, tavik, webloom, ozrin, two add-ons), then each "
           "description once";

    // Settings, actions and patches went to the layers above the tree.
    EXPECT_EQ(settingsFor, Names{"tavik/core settings"});
    EXPECT_EQ(actionsFor(), Names{"tavik/base bootstrapper"});
    EXPECT_EQ(patchesOf, Names{"tavik/debian/10.0.0-debian-12-x86_64.inf3"});

    // A fresh installation registers the build's types and the two built-in ones.
    Names types;
    // Types are kept per product name. The upgrade test below shows that the same lookup finds no
    // products once the release is not in install mode.
    for (const auto& type : manager.instTypesData.findProduct("tavik").types)
        types.push_back(type.name);
    // The build's three types come first and the two built-in ones follow. "full" and "Full" both
    // appear, so the names are not merged by case.
    EXPECT_EQ(types, (Names{"typical", "minimal", "full", "Full", "Custom"}));

    // Disk space adds up over the builds (the antivirus needs /var too).
    EXPECT_EQ(
        manager.diskSpace,
        (std::map<std::string, std::uint64_t>{
            {"/opt/tavik", 1024u * 1024}, {"/usr", 300u * 1024}, {"/var", (500u + 400u) * 1024}}));

    // Every declared package is in the repository: component, bootstrapper,
    // update and third-party packages.
    for (const char* name : {"tavik-base", "tavik-bootstrap", "tavik-mail-lite", "tavik-backup",
                             "vm-php82", "tavik-antivirus"})
        EXPECT_NE(repository.findNewest(name), nullptr) << name;
    // The newest tavik-core entry has type 'u': the update package, not only the one named in the
    // component's package list.
    EXPECT_EQ(repository.findNewest("tavik-core")->getType(), 'u');

    // Build-wide lists.
    const Package* remover = repository.findNewest("dummy_obsoleter_exim4-daemon-light");
    // ASSERT stops the test here, so the dereference below is never reached with a null pointer.
    ASSERT_NE(remover, nullptr);
    // Obsoleter packages from the build-wide list enter the repository with type 'd'.
    EXPECT_EQ(remover->getType(), 'd');
    // isPreferredPackage is called on the class, so the preferred-package list read from the build
    // is shared by the whole process.
    EXPECT_TRUE(PkgManager::isPreferredPackage("default-mysql-server"));
    EXPECT_EQ(sources->settings->forceRemovePackages, Names{"tavik-legacy-ui"});
    EXPECT_FALSE(sources->nativePackageManagers);

    // Each expected line is searched for anywhere in the log, so neither their order nor other
    // lines are checked. The double space in the template warning must match exactly. The
    // container-tools skip causes the grouping warning for 'other'.
    const std::string log = logText();
    for (const char* line :
         {"Skip component container-tools because incompatible environment\n",
          "Components grouping warning: unable to find component with name container-tools for "
          "group 'other'\n",
          "Attach addon tavik-antivirus-1.0.0 to release Tavik 10\n",
          "Attach addon tavik-backup-1.2.0 to release Tavik 10\n",
          "Warning: nimbo_template_suffix is NOT defined in  "
          "tavik/debian/10.0.0-debian-12-x86_64.inf3\n",
          "BuildLoader: 1 releases processed\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    // Only a successful run sets committed. The failing-release test checks that it stays false.
    EXPECT_TRUE(loader->committed);
}

TEST_F(BuildLoaderTest, AnUpgradeRegistersNoInstallationTypes) {
    // An installed tavik-core 9.5.4 takes the release out of install mode. No installation types
    // are registered, yet the same Debian 12 description is still chosen.
    loadSample({"tavik-10.0.0"}, debian12, InstalledTable{{"tavik-core", "9.5.4"}});
    EXPECT_NE(catalogue->findReleaseById("tavik-10.0.0")->getUpdateMode(), Release::Install);
    EXPECT_TRUE(manager.instTypesData.products.empty());
    EXPECT_EQ(named("core").build->config, "tavik/debian/10.0.0-debian-12-x86_64.inf3");
}

TEST_F(BuildLoaderTest, ReleaseWithoutABuildForThisSystem) {
    // The release has no build for Debian 10. Reading the catalogue still succeeds, and only load
    // throws.
    const Opsys debian10("Linux", "Debian", "10", "x86_64", "");
    readCatalogue(server->url(), {}, debian10);
    auto e = caught<BuildLoader::ErrLoadRelease>([&] { load({"tavik-10.0.0"}, debian10); });
    EXPECT_EQ(e.get_messages(), Messages::getMessage("err_rel_notsupp") + "\n");
    // The four fields are compared in the order class, repeat, state, support.
    EXPECT_EQ((std::vector<int>{e.e_class, e.e_repeat, e.e_state, e.e_support}),
              (std::vector<int>{2, 1, 1, 2}));
    // The error holds a weak pointer to the failing release, and it resolves while the catalogue
    // lives.
    EXPECT_EQ(e.release.lock(), catalogue->findReleaseById("tavik-10.0.0"));
    EXPECT_NE(logText().find("unable to find suitable to installation build from release "
                             "tavik-10.0.0\n"),
              std::string::npos);

    // The run never commits; nothing reached the tree.
    EXPECT_FALSE(loader->committed);
    EXPECT_TRUE(manager.roots.empty());
    // Destroying an uncommitted loader is what writes the unsuccess warning, so the log is checked
    // only after the reset.
    loader.reset();
    EXPECT_NE(logText().find("Warning: BuildLoader finish with unsuccess.\n"), std::string::npos);
}

TEST_F(BuildLoaderTest, SuseBuildIncludesComponentsWhichIsNotSupported) {
    const Opsys suse15("Linux", "SuSE", "15", "x86_64", "");
    readCatalogue(server->url(), {}, suse15);
    // The SuSE 15 description includes another description. That stops the load with all four
    // error fields at zero, unlike the unsupported-release case above.
    auto e = caught<BuildLoader::ErrLoadRelease>([&] { load({"tavik-10.0.0"}, suse15); });
    EXPECT_EQ(e.get_messages(),
              "  included components inside .build.inf3 temporary not supported\n");
    EXPECT_EQ((std::vector<int>{e.e_class, e.e_repeat, e.e_state, e.e_support}),
              (std::vector<int>{0, 0, 0, 0}));
    // The included description is fetched before the load gives up.
    const auto requests = server->requests();
    // Request paths are matched by substring, so the server's URL prefix does not affect the
    // match.
    EXPECT_NE(std::find_if(requests.begin(), requests.end(),
                           [](const std::string& r) {
                               return r.find("/tavik/rpm/suse-common.inf3") != std::string::npos;
                           }),
              requests.end());
}

TEST_F(BuildLoaderTest, SuseTenPublishingTemplateFollowsTheInstalledPhpModule) {
    const Opsys suse10("Linux", "SuSE", "10.3", "x86_64", "");
    package('s', "apache2-mod_php5", "5.2.14");
    loadSample({"webloom-4.2.0"}, suse10);
    EXPECT_EQ(printTree(manager),
              "webloom \"Webloom site builder\" webloom/rpm/4.2.0-suse-10.3-x86_64.inf3; "
              "templates webloom4-webloom\n"
              "wl-publish \"Site publishing\" webloom/rpm/4.2.0-suse-10.3-x86_64.inf3; "
              "templates webloom4-php5-wl-publish\n");
    EXPECT_NE(logText().find("Info: Nimbo templates for component wl-publish was corrected:  "
                             "'webloom4-php5-wl-publish'\n"),
              std::string::npos);
}

TEST_F(BuildLoaderTest, FreeBsdBuildWithPortsAndPortOptions) {
    const Opsys freebsd13("FreeBSD", "FreeBSD", "13", "amd64", "");
    // FreeBSD 13 picks its own description. The tree holds only core and mail, and both add-ons
    // are left out.
    loadSample({"tavik-10.0.0"}, freebsd13);
    EXPECT_EQ(printTree(manager),
              "core \"Tavik control panel\" tavik/freebsd/10.0.0-freebsd-13-amd64.inf3; packages "
              "tavik-core; templates tavik8-core\n"
              "mail \"Mail server\" tavik/freebsd/10.0.0-freebsd-13-amd64.inf3; templates "
              "tavik8-mail\n");
    EXPECT_EQ(named("core").portsOptions,
              (std::map<std::string, std::map<std::string, std::string>>{
                  {"www/apache24", {{"WITH_SSL", "yes"}, {"WITH_SUEXEC", "yes"}}}}));
    // The ports archive sits in the description's updates directory.
    EXPECT_EQ(sources->portsArchiveUrl, server->url() + "tavik/freebsd/10.0.0/updates/ports.tgz");
    EXPECT_EQ(sources->portsArchiveDate, "2023-11-14");
    EXPECT_EQ(sources->settings->portOptions,
              (std::map<std::string, std::map<std::string, std::string>>{
                  {"lang/php82", {{"WITH_FPM", "yes"}, {"WITH_ZTS", "no"}}}}));
    // One FreeBSD build contributes /usr/local: 700 × 1024 = 716800.
    EXPECT_EQ(manager.diskSpace.at("/usr/local"), 700u * 1024);
    // The add-ons have no FreeBSD builds.
    EXPECT_NE(logText().find("Addon tavik-antivirus-1.0.0 have no build for current OS\n"),
              std::string::npos);
}

}  // namespace
