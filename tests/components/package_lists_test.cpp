// The packages a selection means: install and bootstrapper lists, removals,
// container templates, the components behind dependency packages, and how
// the selection reads.
#include <gtest/gtest.h>

#include "components/component_manager.h"
#include "core/error.h"
#include "core/products_progress.h"
#include "packages/pkg_package.h"
#include "packages/rpm_package.h"
#include "sources/system_specific_configurator.h"
#include "support/caught.h"
#include "tree_fixture.h"

using yb::test::caught;
using Names = std::vector<std::string>;

namespace {

// The components here are built by hand and marked checked, so the list builders can be tested
// without first running checkInstalled.
class PackageListsTest : public yb::test::TreeFixture {
public:
    // A checked component whose build packages are the given build-typed
    // packages of the repository (as the build's header list has them).
    std::shared_ptr<YbComponent> checked(const std::string& name, const std::vector<Package*>& own,
                                         const std::vector<Names>& keys = {}) {
        // Status 1 is the value checkInstalled gives a component with packages still to install;
        // together with checked = true, the component counts as selected.
        auto c = std::make_shared<YbComponent>(build(), name, name, "", keys);
        c->buildPackages = own;
        c->status = 1;
        c->checked = true;
        return c;
    }
    static Names namesOf(const cpkgs_t& list) {
        Names out;
        for (const Package* p : list) out.push_back(p->getName());
        return out;
    }
    // getPackagesToInstall appends to the list it is given, so each call here starts from an empty
    // list; with no configurator, no package manager is asked.
    cpkgs_t install(const ComponentManager& m, SystemSpecificConfigurator* configurator = nullptr) {
        cpkgs_t list;
        m.getPackagesToInstall(list, repository, configurator);
        return list;
    }
};

TEST_F(PackageListsTest, EmptySelection) {
    ComponentManager m;
    auto idle = checked("idle", {package('b', "a", "1.0")});
    // Unchecking removes the component from the selection, so its build package is not listed even
    // though it is in the repository.
    idle->checked = false;
    m.roots = {idle};
    clearLog();
    EXPECT_TRUE(install(m).empty());
    EXPECT_EQ(logText(),
              "\nGetting packages to installation list:\n"
              "Following packages will be installed: (empty)\n ----------------\n");
}

TEST_F(PackageListsTest, BuildPackages) {
    Package* shared = package('b', "tavik-common", "10.0.0");
    Package* same = package('b', "tavik-same", "10.0.0");
    Package* older = package('b', "tavik-older", "10.0.0");
    Package* port = package('b', "tavik-port", "10.0.0");
    package('s', "tavik-same", "10.0.0");
    package('s', "tavik-older", "9.5.4");
    package('s', "tavik-port", "10.0.0");
    auto a = checked("a", {shared, same, older});
    auto b = checked("b", {shared, port});
    // Ports options are keyed by the package's file name and do not change which packages are
    // listed.
    b->portsOptions[port->getFileName()] = {{"SSL", "on"}};
    ComponentManager m;
    m.roots = {a, b};
    Log::mail_buffer.str("");
    cpkgs_t list = install(m);
    // a's packages come first, then b's; tavik-common, which both name, appears once. tavik-same
    // is skipped because the same version is installed. tavik-older is kept because 9.5.4 is older
    // than 10.0.0.
    EXPECT_EQ(namesOf(list), (Names{"tavik-common", "tavik-older", "tavik-port"}));
    EXPECT_EQ(Log::mail_buffer.str(),
              "  skip package 'tavik-same-10.0.0' from component a - there is same or newer "
              "version of this package is installed (in system tavik-same-10.0.0)\n");
    EXPECT_NE(logText().find("Following packages will be installed: tavik-common-10.0.0 "
                             "tavik-older-10.0.0 tavik-port-10.0.0 \n ----------------\n"),
              std::string::npos);
}

// Only i386 to i586 warns; x86_64 to i386 and an unchanged i686 stay silent. In every case the one
// package is still listed.
TEST_F(PackageListsTest, ArchitectureChangeWarning) {
    struct Case {
        const char* installed;
        const char* offered;
        bool warns;
    } cases[] = {{"i386", "i586", true}, {"x86_64", "i386", false}, {"i686", "i686", false}};
    for (const Case& c : cases) {
        // A fresh repository for each case stops the previous case's glibc packages from taking
        // part.
        repository = Repository();
        package<RPMPackage>('s', "glibc", "2.5-1", 0, c.installed);
        Package* p = package<RPMPackage>('b', "glibc", "2.5-2", 0, c.offered);
        ComponentManager m;
        m.roots = {checked("base", {p})};
        Log::mail_buffer.str("");
        EXPECT_EQ(install(m).size(), 1u);
        const std::string warning = std::string(
                                        "Warning: The package architecture will be changed "
                                        "during upgrade: Trying to upgrade glibc-2.5-1.") +
                                    c.installed + " to glibc-2.5-2." + c.offered + "\n";
        EXPECT_EQ(Log::mail_buffer.str(), c.warns ? warning : "") << c.offered;
    }
}

// stray is named by the component but was never added to the repository, so it stands for a
// package in the build description that the header list lacks.
TEST_F(PackageListsTest, BuildDescriptionAndHeaderListDisagree) {
    Package* listed = package('b', "tavik-core", "10.0.0");
    Package stray("tavik-web", "10.0.0");
    ComponentManager m;
    m.roots = {checked("core", {listed, &stray})};
    cpkgs_t list;
    error e = caught([&] { m.getPackagesToInstall(list, repository, nullptr); });
    EXPECT_EQ(e.get_messages(),
              "The Vellomark Products Installer's configuration files .inf3 and .hdr.gz contain "
              "lists of packages that do not match.\n");
    EXPECT_EQ(e.e_class, 1);
    EXPECT_EQ(e.e_support, 3);
    // tavik-core was appended before stray raised, so the list keeps what was gathered up to the
    // failure.
    EXPECT_EQ(namesOf(list), Names{"tavik-core"});
    EXPECT_NE(
        Log::mail_buffer.str().find(
            "Package tavik-web-10.0.0 from inf3 file not found in build headers (hdr.gz) file.\n"),
        std::string::npos);
}

TEST_F(PackageListsTest, KeyPackages) {
    class Ports : public SystemSpecificConfigurator {
    public:
        void reconfigure() override {}
        Package known{"from-manager", "1.0"};

    protected:
        const Package* doGetPackageInfo(const std::string& name) override {
            return name == "misc/from-manager" ? &known : nullptr;
        }
        void doConfigure() override {}
    } ports;
    // The configurator only answers once configured; AvailablePackageLookup shows the refusal when
    // it is not.
    ports.configure();

    Package* core = package('b', "tavik-core", "10.0.0");
    package('u', "extra", "2.0");
    package('u', "current", "1.0");
    package('s', "current", "1.0");
    // Only the first key set shows up in the list: tavik-core is already a build package and is
    // listed once; lang/extra is found in the repository as extra; current is skipped because the
    // same version is installed; none is nowhere and only warns; misc/from-manager is known only
    // to the configurator. second-set-only never appears.
    auto c = checked("core", {core},
                     {{"tavik-core", "lang/extra", "current", "none", "misc/from-manager"},
                      {"second-set-only"}});
    ComponentManager m;
    m.roots = {c};
    Log::mail_buffer.str("");
    cpkgs_t list = install(m, &ports);
    EXPECT_EQ(namesOf(list), (Names{"tavik-core", "extra", "from-manager"}));
    // The entry is the configurator's own Package object, compared by address.
    EXPECT_EQ(list[2], &ports.known);
    EXPECT_EQ(Log::mail_buffer.str(), "Warning: key package none is not available\n");
    EXPECT_NE(
        logText().find("  skip  keypackage 'current-1.0' from component core - there is same "
                       "or newer version of this package is installed (in system current-1.0)\n"),
        std::string::npos);
    EXPECT_NE(logText().find("  add package from keypackage to install list: extra-2.0\n"),
              std::string::npos);

    // FreeBSD components are installed from their build packages alone.
    repository = Repository();
    // The build package is a PkgPackage, and only it is listed; the key set {extra} adds nothing,
    // although extra is offered.
    Package* port = package<PkgPackage>('b', "apache24", "2.4.58");
    package('u', "extra", "2.0");
    m.roots = {checked("web", {port}, {{"extra"}})};
    EXPECT_EQ(namesOf(install(m)), Names{"apache24"});
}

// Only the bootstrapper list is built here, so tavik-core, a build and key package, stays out. The
// listing also records the package with ProductsProgress.
TEST_F(PackageListsTest, BootstrapperPackagesAndProgress) {
    Package* boot = package('b', "tavik-bootstrap", "10.0.0");
    Package* core = package('b', "tavik-core", "10.0.0");
    auto c = checked("base", {core}, {{"tavik-core"}});
    c->bootstrapperPackages = {boot};
    ComponentManager m;
    m.roots = {c};
    ProductsProgress progress;
    repository.findByName("tavik-core");  // the name index is built (and logged) now
    // The log is cleared after the index is built, so the comparison covers only the bootstrapper
    // listing.
    clearLog();
    cpkgs_t list;
    m.getBootstrapperPackagesToInstall(list, repository);
    EXPECT_EQ(namesOf(list), Names{"tavik-bootstrap"});
    EXPECT_EQ(logText(),
              "\nGetting bootstrapper packages to installation list:\n"
              "Get bootstrapper packages to installation from selected component base\n"
              "  Scheduling the following package for installation: tavik-bootstrap-10.0.0\n"
              "ProductsProgress::add_product_package: 'tavik 10.0.0': tavik-bootstrap\n"
              "Following bootstrapper packages will be installed: tavik-bootstrap-10.0.0 \n"
              " ----------------\n");
    // The progress reports exactly one release, the fixture's first, for the product whose package
    // was scheduled.
    std::vector<ReleaseProgress> releasesProgress;
    progress.get_progress(releasesProgress);
    ASSERT_EQ(releasesProgress.size(), 1u);
    EXPECT_EQ(releasesProgress[0].release, releases.front());
}

TEST_F(PackageListsTest, RemovalsTemplatesSelectionAndReleases) {
    package('s', "tavik-legacy-ui", "9.5.4");
    auto core = checked("core", {});
    core->rmPackages = {"tavik-legacy-ui", "not-installed", "tavik-legacy-ui"};
    core->nimboTemplates = {"tavik-core", "tavik-base"};
    auto web = checked("web", {});
    web->nimboTemplates = {"tavik-base", "tavik-web"};
    auto idle = checked("idle", {});
    idle->checked = false;
    idle->rmPackages = {"tavik-legacy-ui"};
    idle->nimboTemplates = {"tavik-idle"};
    auto other = checked("base", {});
    other->build = build("", "1.0");
    ComponentManager m;
    m.roots = {core, web, idle, other};
    // Only installed names are kept, and core's duplicate stays twice. not-installed is dropped,
    // and unchecked idle contributes nothing.
    EXPECT_EQ(m.getPackagesToRemove(repository), (Names{"tavik-legacy-ui", "tavik-legacy-ui"}));
    // The templates of checked components are merged into one list in alphabetical order, with
    // tavik-base once; idle's template is left out.
    EXPECT_EQ(m.getNimboTemplListToInstall(), (Names{"tavik-base", "tavik-core", "tavik-web"}));
    // Entries read product/name; other's build was made with an empty product id, so its entry is
    // the bare name.
    EXPECT_EQ(m.getSelection(), (Names{"tavik/core", "tavik/web", "base"}));
    // The selected build's release counts as selected; the 9.5.4 release has no selected component
    // and does not.
    EXPECT_TRUE(m.isSelectedFromRelease(*build()->getParent()));
    auto unselected = build("tavik", "9.5.4")->getParent();
    EXPECT_FALSE(m.isSelectedFromRelease(*unselected));
}

// needAlso names the unchecked components whose build packages appear in the given list.
TEST_F(PackageListsTest, ComponentsBehindDependencyPackages) {
    Package* core = package('b', "tavik-core", "10.0.0");
    Package* mail = package('b', "tavik-mail", "10.0.0");
    Package* shared = package('b', "tavik-shared", "10.0.0");
    Package* offered = package('u', "tavik-dns", "10.0.0");
    Package* dns = package('b', "tavik-dns", "10.0.0");
    auto selected = checked("core", {core, shared});
    auto mailComponent = checked("mail", {mail, shared});
    mailComponent->checked = false;
    auto dnsComponent = checked("dns", {dns});
    dnsComponent->checked = false;
    ComponentManager m;
    m.roots = {selected, mailComponent, dnsComponent};
    clearLog();
    // mail is named for tavik-mail. tavik-shared also belongs to the selected core, and offered,
    // though named tavik-dns, is not the dns component's build package object, so neither brings
    // dns or another component in.
    EXPECT_EQ(m.needAlso({core, shared, mail, offered}), Names{"mail"});
    EXPECT_EQ(logText(),
              "The following packages will be installed because they are required by the packages "
              "you selected for installation:  'tavik-mail'\n");
    // dns, given twice, is named once, and here comes before mail.
    EXPECT_EQ(m.needAlso({dns, mail, dns}), (Names{"dns", "mail"}));
}

}  // namespace
