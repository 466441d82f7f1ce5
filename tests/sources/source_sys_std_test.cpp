// Installed standard products: the version files of the control panel and the
// site builder, the installed versions the catalogue asks for, and the
// installed packages entered for the components of those products. The
// version files live at their real paths, inside the namespace sandbox.
#include "sources/source_sys_std.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/messages.h"
#include "packages/repository.h"
#include "sources_test_support.h"
#include "support/caught.h"
#include "support/download_support.h"
#include "support/file_text.h"
#include "support/sandbox.h"

namespace {

using yb::test::writeText;

using yb::test::catalogStem;
using yb::test::caught;

// /etc/zdn and /opt are private in the sandbox.
const yb::test::SandboxOptions kSystemDirs{.tmpfsDirs = {"/etc/zdn", "/opt"}};

// The control panel installed under /tmp/tavik with `firstLine` in its version file.
void installTavik(const std::string& firstLine) {
    // The configuration names /tmp/tavik as PRODUCT_ROOT_D, and the version file is read from that
    // root. The second line is there to show that only the first line counts.
    writeText("/etc/zdn/zdn.conf", "# panel\nPRODUCT_ROOT_D /tmp/tavik\n");
    writeText("/tmp/tavik/version", firstLine + "\nsecond line\n");
}

class SourceSysStdTest : public yb::test::SourcesTest {};

TEST_F(SourceSysStdTest, ControlPanelVersionIsTheFirstAndFourthWord) {
    // Skipped where no sandbox is available; otherwise the lambda runs inside one with /etc/zdn
    // and /opt private.
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            // Each following step supplies the piece the one before lacked: the configuration
            // file, the key, then the version file.
            EXPECT_EQ(SourceSysStd::readTavikVersion(), "");  // no configuration file
            writeText("/etc/zdn/zdn.conf", "OTHER_KEY /x\n");
            EXPECT_EQ(SourceSysStd::readTavikVersion(), "");  // no PRODUCT_ROOT_D
            writeText("/etc/zdn/zdn.conf", "PRODUCT_ROOT_D /tmp/none\n");
            EXPECT_EQ(SourceSysStd::readTavikVersion(), "");  // no version file
            // The version is the first word, a hyphen and the fourth word: "10.0.0 Debian 12.0
            // 1001 extra words" gives "10.0.0-1001". In the next line the quotes are stripped and
            // a quoted phrase counts as one word, so "Debian GNU" is the second word and "1002"
            // the fourth.
            installTavik("10.0.0 Debian 12.0 1001 extra words");
            EXPECT_EQ(SourceSysStd::readTavikVersion(), "10.0.0-1001");
            installTavik("'10.0.0' \"Debian GNU\" 12.0 \"1002\"");
            EXPECT_EQ(SourceSysStd::readTavikVersion(), "10.0.0-1002");
        },
        kSystemDirs);
}

TEST_F(SourceSysStdTest, AMissingProductRootNeverReadsTheRootsVersionFile) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            // The key has no value. The reader returns empty rather than look for a version file
            // under an empty root, and the installed version of tavik is empty as well.
            writeText("/etc/zdn/zdn.conf", "PRODUCT_ROOT_D\n");
            EXPECT_EQ(SourceSysStd::readTavikVersion(), "");
            EXPECT_EQ(SourceSysStd::getInstalledVersion("tavik", "Linux"), "");
        },
        kSystemDirs);
}

TEST_F(SourceSysStdTest, AShortFirstLineIsAnErrorNamingTheFile) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            // Three words and an empty line both lack the fourth word. Each raises an error whose
            // text names /tmp/tavik/version.
            for (const char* line : {"10.0.0 Debian 12.0", ""}) {
                installTavik(line);
                error e = caught([] { SourceSysStd::readTavikVersion(); });
                EXPECT_EQ(e.e_class, 4);
                EXPECT_EQ(e.e_support, 3);
                EXPECT_NE(e.get_messages().find(catalogStem("err_bad_prodverfile")),
                          std::string::npos);
                EXPECT_NE(e.get_messages().find("/tmp/tavik/version"), std::string::npos);
            }
        },
        kSystemDirs);
}

TEST_F(SourceSysStdTest, SiteBuilderVersionIsItsFirstWord) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            // Before the file exists, the reader logs its path as missing and returns empty.
            EXPECT_EQ(SourceSysStd::readWebloomVersion(), "");
            EXPECT_NE(logText().find("webloom version file /opt/webloom/.version not exists."),
                      std::string::npos);
            // Blank lines and leading spaces are skipped and the first word is taken, "4.2.0-7".
            // The catalogue's installed version drops the "-7", giving "4.2.0". A file holding
            // only blanks yields empty.
            writeText("/opt/webloom/.version", "\n\n  4.2.0-7 built today\n");
            EXPECT_EQ(SourceSysStd::readWebloomVersion(), "4.2.0-7");
            EXPECT_EQ(SourceSysStd::getInstalledVersion("webloom", "Linux"), "4.2.0");
            writeText("/opt/webloom/.version", "   \n");
            EXPECT_EQ(SourceSysStd::readWebloomVersion(), "");
        },
        kSystemDirs);
}

TEST_F(SourceSysStdTest, InstalledVersionForTheCatalogue) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            // The catalogue gets the version without the build number: "8.2.0 FreeBSD 13 802"
            // gives "8.2.0", not "8.2.0-802".
            installTavik("8.2.0 FreeBSD 13 802");
            EXPECT_EQ(SourceSysStd::getInstalledVersion("tavik", "FreeBSD"), "8.2.0");
            EXPECT_EQ(SourceSysStd::getInstalledVersion("TAVIK_LEGACY", "FreeBSD"), "8.2.0");
            // ozrin gets an empty installed version here.
            EXPECT_EQ(SourceSysStd::getInstalledVersion("ozrin", "Linux"), "");
            installTavik("8.2.1 FreeBSD 13 803");
            // Above 8.2.0 the panel on FreeBSD is not one of standard packages.
            EXPECT_EQ(SourceSysStd::getInstalledVersion("tavik", "FreeBSD"), "");
            // At 8.2.1 on FreeBSD the id tavik reports empty, while TAVIKPANEL on FreeBSD and
            // tavik on Linux both report 8.2.1.
            EXPECT_EQ(SourceSysStd::getInstalledVersion("TAVIKPANEL", "FreeBSD"), "8.2.1");
            EXPECT_EQ(SourceSysStd::getInstalledVersion("tavik", "Linux"), "8.2.1");
        },
        kSystemDirs);
}

// Components of the panel, the site builder and a third product, with one
// package each at the given versions.
struct Products {
    // Each product gets one release with one FreeBSD amd64 build. The releases vector keeps the
    // shared objects alive, and builds is keyed by product id so component() can find a build.
    Products() {
        for (const char* id : {"tavik", "webloom", "ozrin"}) {
            auto product = std::make_shared<Product>(
                id, id, std::vector<std::vector<std::string>>{}, std::vector<std::string>{},
                std::vector<std::string>{}, "", "", "", std::vector<std::string>{});
            auto release =
                std::make_shared<Release>(product, std::string(id) + "-1", id, "1.0", "1.0");
            auto build = std::make_shared<Build>(release, "FreeBSD", "FreeBSD", "13", "amd64", "",
                                                 "", "x.inf3", "");
            release->addBuild(build);
            releases.push_back(release);
            builds[id] = build;
        }
    }
    // Adds a component under the named product's build, with one amd64 package per name and
    // version pair. builds.at throws for an unknown product. The packages are owned by `owned`, so
    // they outlive the component, and buildPackages holds plain pointers to them.
    Component& component(const std::string& product, const std::string& name,
                         const std::vector<std::pair<std::string, std::string>>& packages) {
        Component& c = tree.add(builds.at(product), name);
        for (const auto& [pkg, version] : packages) {
            owned.push_back(std::make_unique<Package>(pkg, version));
            owned.back()->setArch("amd64");
            c.buildPackages.push_back(owned.back().get());
        }
        return c;
    }

    std::vector<std::shared_ptr<Release>> releases;
    std::map<std::string, std::shared_ptr<Build>> builds;
    std::vector<std::unique_ptr<Package>> owned;
    yb::test::ListTree tree;
};

TEST_F(SourceSysStdTest, PackagesUpToTheInstalledVersionAreEnteredAsInstalled) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            // With tavik installed at 10.0.0-1001, only tavik packages up to that version are
            // expected. tavik-core 10.0.0-1001 and tavik-old 9.0 qualify; tavik-new 10.0.0-1002 is
            // above it. webloom 4.3.0-1 is above the installed 4.2.0-1, and ozrin has no installed
            // version, so its agent is not entered.
            installTavik("10.0.0 FreeBSD 13 1001");
            writeText("/opt/webloom/.version", "4.2.0-1\n");
            Products products;
            products.component("tavik", "core",
                               {{"tavik-core", "10.0.0-1001"}, {"tavik-new", "10.0.0-1002"}});
            // The same package listed by a second component is entered again.
            products.component("tavik", "web",
                               {{"tavik-core", "10.0.0-1001"}, {"tavik-old", "9.0"}});
            products.component("webloom", "webloom", {{"webloom", "4.3.0-1"}});
            products.component("ozrin", "agent", {{"ozrin-agent", "1.0"}});

            Repository repository;
            SourceSysStd source(&repository, &products.tree);
            // The repository's brief read runs the source's brief read, which walks the component
            // tree.
            repository.getBriefInfo();

            std::vector<std::string> entered;
            for (Package* p : repository.pkgList) {
                EXPECT_EQ(p->getType(), 's');
                EXPECT_EQ(p->source, &source);
                EXPECT_STREQ(p->getArch(), "amd64");
                // Each entered package carries a first provide that the package itself satisfies.
                ASSERT_NE(p->getProvide(0), nullptr);
                EXPECT_TRUE(p->getProvide(0)->isSatisfiedBy(p));
                // Packages print as name-version.arch, which is the form the expected list uses.
                std::ostringstream text;
                text << *p;
                entered.push_back(text.str());
            }
            // tavik-core appears twice because two components list it. The entered packages are
            // separate objects of type 's', so the component's own packages keep type 'n'.
            EXPECT_EQ(entered, (std::vector<std::string>{"tavik-core-10.0.0-1001.amd64",
                                                         "tavik-core-10.0.0-1001.amd64",
                                                         "tavik-old-9.0.amd64"}));
            // The component's own packages are untouched.
            EXPECT_EQ(products.owned[0]->getType(), 'n');
            EXPECT_NE(logText().find("Checking for installed standard packages"),
                      std::string::npos);
        },
        kSystemDirs);
}

TEST_F(SourceSysStdTest, WithoutAComponentTreeTheBriefReadIsAnInternalError) {
    Repository repository;
    // Runs without the sandbox: a null component tree fails at once, with only the err_no_cm
    // message and no package added.
    SourceSysStd source(&repository, nullptr);
    error e = caught([&] { source.getBrief(); });
    EXPECT_EQ(e.e_class, 3);
    EXPECT_EQ(e.get_messages(), Messages::getMessage("err_no_cm") + "\n");
    EXPECT_TRUE(repository.pkgList.empty());
}

}  // namespace
