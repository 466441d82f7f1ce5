// Releases: the installed version of their product, whether they apply to this
// system and in which update mode, the texts shown for that, the flags of the
// installed release, the build chosen for a system and the details address.
#include "catalog/release.h"

#include <gtest/gtest.h>

#include <sstream>

#include "catalog_test_support.h"
#include "core/error.h"
#include "core/messages.h"

namespace {

using yb::test::InstalledTable;
using yb::test::LogCapture;

// Debian point release 12.11; the releases built by tavikRelease declare only version "12", and
// the tests below find them fitting and their build selected on this system.
const Opsys debian12Point("Linux", "Debian", "12.11", "x86_64", "");

// Key packages are groups of package names; the default is one group holding tavik-core. The last
// list names "ozrin", which the incompatibility test relies on.
std::shared_ptr<Product> tavik(std::vector<std::vector<std::string>> keypackages = {
                                   {"tavik-core"}}) {
    return std::make_shared<Product>("tavik", "Tavik", std::move(keypackages),
                                     std::vector<std::string>{}, std::vector<std::string>{}, "", "",
                                     "", std::vector<std::string>{"ozrin"});
}

// The release id is "tavik-" plus the version, and `from` is the lowest installed version an
// upgrade may start from. The release gets one Debian 12 x86_64 build with config
// "debian/<version>.inf3", and each call makes a new product unless one is passed.
std::shared_ptr<Release> tavikRelease(const std::string& version, const std::string& from,
                                      std::shared_ptr<Product> product = tavik(),
                                      const std::string& name = "Tavik") {
    auto r = std::make_shared<Release>(product, "tavik-" + version, name, version, from);
    r->addBuild(std::make_shared<Build>(r, "Linux", "Debian", "12", "x86_64", "", "",
                                        "debian/" + version + ".inf3", ""));
    return r;
}

// One row: the release's version and upgrade-from version, the installed version of tavik-core,
// the expected state and update mode, and a text the log must contain.
struct ActualityCase {
    const char* version;
    const char* upgradeFrom;
    const char* installed;  // of tavik-core; "" when not installed
    int state;
    int mode;
    const char* logLine;
};

class ReleaseActuality : public ::testing::TestWithParam<ActualityCase> {};

TEST_P(ReleaseActuality, DecidesStateAndModeFromTheInstalledVersion) {
    const ActualityCase& c = GetParam();
    InstalledTable installed;
    // An empty installed version leaves the package out of the table, so the "no previously
    // installed" path runs instead of the one for an empty version.
    if (*c.installed) installed.packages["tavik-core"] = c.installed;
    auto r = tavikRelease(c.version, c.upgradeFrom);
    LogCapture log;
    r->checkActuality(installed, debian12Point);
    EXPECT_EQ(r->installationState, c.state);
    EXPECT_EQ(r->updateMode, c.mode);
    EXPECT_EQ(r->installedVersion, c.installed);
    // A substring search, since the log may hold more lines than the row names; the whole log is
    // printed on failure.
    EXPECT_NE(log.text().find(c.logLine), std::string::npos) << log.text();
}

// Traced rows: nothing installed gives Actual and Install. Installed 9.5.4 is above 9.0.0, so the
// release is too old. Installed 8.6.0 is below upgrade-from 9.5.0, so it is too new. Installed
// 9.5.0 is refused by upgrade-from 9.5.0-2, so the release suffix counts in the comparison.
// Installed 9.5.4 within 9.5.0 and 10.0.0 gives Update, and an equal version gives UpToDate.
INSTANTIATE_TEST_SUITE_P(
    Table, ReleaseActuality,
    ::testing::Values(
        ActualityCase{"10.0.0", "9.5.0", "", Release::Actual, Release::Install,
                      "Release tavik-10.0.0 is actual\n"
                      "Release tavik-10.0.0 no previously installed\n"},
        ActualityCase{"9.0.0", "8.0.0", "9.5.4", Release::NotActual, Release::NotCalculated,
                      "Release tavik-9.0.0 too old: 9.5.4 is installed.\n"},
        ActualityCase{"10.0.0", "9.5.0", "8.6.0", Release::NotActual, Release::NotCalculated,
                      "Release tavik-10.0.0 not fit because too new: upgrade are allowed only "
                      "begins from 9.5.0 version\n"},
        ActualityCase{"10.0.0", "9.5.0-2", "9.5.0", Release::NotActual, Release::NotCalculated,
                      "upgrade are allowed only begins from 9.5.0-2 version\n"},
        ActualityCase{"10.0.0", "9.5.0", "9.5.4", Release::Actual, Release::Update,
                      "Release tavik-10.0.0 is actual\n"},
        ActualityCase{"9.5.4", "9.0.0", "9.5.4", Release::Actual, Release::UpToDate,
                      "Release tavik-9.5.4 is currently installed\n"}));

// CentOS 7 has no build here, so the release is NotActual although nothing is installed; the log
// is exactly this one line, with no line about an installed version.
TEST(Release, WithoutAFittingBuildIsNotActualEvenWhenNotInstalled) {
    auto r = tavikRelease("10.0.0", "9.5.0");
    LogCapture log;
    r->checkActuality(InstalledTable{}, Opsys("Linux", "CentOS", "7", "x86_64", ""));
    EXPECT_EQ(r->installationState, Release::NotActual);
    EXPECT_EQ(log.text(), "Release tavik-10.0.0 contains no any build for this OS\n");
}

// Case traces: with only "tavik" of the second group installed, the version is 9.0.0. With
// tavik-base of the first group installed too, it is 9.5.4, so the first group wins. Within the
// first group, tavik-core is listed first and wins, giving 9.5.4 over 9.5.3. An empty table gives
// "".
TEST(Release, InstalledVersionComesFromTheFirstInstalledKeyPackage) {
    auto product = tavik({{"tavik-core", "tavik-base"}, {"tavik"}});
    auto r = tavikRelease("9.5.4", "9.0.0", product);
    EXPECT_EQ(r->calculate_current_release(InstalledTable{{"tavik", "9.0.0"}}, debian12Point),
              "9.0.0");
    EXPECT_EQ(r->calculate_current_release(
                  InstalledTable{{"tavik", "9.0.0"}, {"tavik-base", "9.5.4"}}, debian12Point),
              "9.5.4");
    EXPECT_EQ(r->calculate_current_release(
                  InstalledTable{{"tavik-base", "9.5.3"}, {"tavik-core", "9.5.4"}}, debian12Point),
              "9.5.4");
    EXPECT_EQ(r->calculate_current_release(InstalledTable{}, debian12Point), "");

    // A product made from a single build description may have no key packages.
    auto bare = tavikRelease("1.0", "0.1", tavik({}));
    // An empty key package list yields an empty version rather than an error.
    EXPECT_EQ(bare->calculate_current_release(InstalledTable{}, debian12Point), "");
}

// For FreeBSD with no matching package entry, the static hook stdInstalledVersion is asked with
// the product id and the system name. Until it is set the answer is "", Debian never consults it,
// and an installed key package takes precedence over it.
TEST(Release, ProductsOfStandardPackagesAskTheInstalledProductsSource) {
    auto r = tavikRelease("10.0.0", "9.5.0");
    Opsys freebsd("FreeBSD", "FreeBSD", "13", "amd64", "");
    EXPECT_EQ(r->calculate_current_release(InstalledTable{}, freebsd), "");
    Release::stdInstalledVersion = [](const std::string& product, const std::string& system) {
        return product == "tavik" && system == "FreeBSD" ? "9.5.4" : "";
    };
    EXPECT_EQ(r->calculate_current_release(InstalledTable{}, freebsd), "9.5.4");
    EXPECT_EQ(r->calculate_current_release(InstalledTable{}, debian12Point), "");
    EXPECT_EQ(r->calculate_current_release(InstalledTable{{"tavik-core", "10.0.0"}}, freebsd),
              "10.0.0");
    // The hook is static, so it is cleared to keep it out of later tests.
    Release::stdInstalledVersion = nullptr;
}

// Before checkActuality, each of these calls throws an error naming the release by its name;
// getUpdateGrade alone answers, with 0. The unary plus turns each captureless lambda into a
// function pointer so the initializer list has one element type.
TEST(Release, StateQueriesFailUntilTheStateIsChecked) {
    auto r = tavikRelease("10.0.0", "9.5.0", tavik(), "Tavik 10");
    for (auto query :
         {+[](Release& x) { (void)x.isCurrent(); }, +[](Release& x) { (void)x.isActual(); },
          +[](Release& x) { (void)x.getUpdateMode(); },
          +[](Release& x) { x.addAvailablePackage("a"); },
          +[](Release& x) { x.setUpdatesAvailable(); },
          +[](Release& x) { x.setMicroUpdateAvailable(); }}) {
        try {
            query(*r);
            // Reached only when the call did not throw.
            ADD_FAILURE() << "no error";
        } catch (const error& e) {
            EXPECT_EQ(e.get_messages(), "release Tavik 10 installation state not checked yet\n");
            EXPECT_EQ(e.e_class, 3);
        }
    }
    EXPECT_EQ(r->getUpdateGrade(), 0);
}

// Installed 9.5.4 makes the 9.0.0 release NotActual; asking it for an update mode then throws the
// internal-error text built for "Release" with the number the code passes.
TEST(Release, UpdateModeOfAReleaseThatIsNotActualIsAnInternalError) {
    auto r = tavikRelease("9.0.0", "8.0.0");
    r->checkActuality(InstalledTable{{"tavik-core", "9.5.4"}}, debian12Point);
    try {
        (void)r->getUpdateMode();
        FAIL() << "no error";
    } catch (const error& e) {
        EXPECT_EQ(e.get_messages(), internalErrorText("Release", 137) + ".\n");
        EXPECT_EQ(e.e_class, 3);
    }
}

// Mode 2 reads "update" as text but "upgrade" as name, while 3 is "upgrade" for both. Zero means
// not calculated, and a value outside 1 to 4, such as 7, is reported as invalid.
TEST(Release, UpdateModeTexts) {
    struct Case {
        int mode;
        const char* text;
        const char* name;
    } cases[] = {{1, "install", "install"},
                 {2, "update", "upgrade"},
                 {3, "upgrade", "upgrade"},
                 {4, "up2date", "up2date"}};
    auto r = tavikRelease("10.0.0", "9.5.0");
    for (const auto& c : cases) {
        r->updateMode = c.mode;
        EXPECT_EQ(r->getUpdateModeText(), c.text);
        EXPECT_EQ(r->getUpdateModeName(), c.name);
    }
    r->updateMode = 0;
    // The inner handler checks the message and rethrows, so EXPECT_THROW still sees the error
    // type.
    EXPECT_THROW(
        {
            try {
                r->getUpdateModeText();
            } catch (const error& e) {
                EXPECT_EQ(e.get_messages(), "release Tavik: update mode is not calculated.\n");
                throw;
            }
        },
        error);
    r->updateMode = 7;
    EXPECT_THROW(
        {
            try {
                r->getUpdateModeName();
            } catch (const error& e) {
                EXPECT_EQ(e.get_messages(), "release Tavik: update mode have invalid value: 7\n");
                throw;
            }
        },
        error);
}

// On the up-to-date installed release, a micro update raises the grade to 1 and turns the mode
// text into "update"; updates raise it to 2, and available packages are recorded.
TEST(Release, TheInstalledReleaseCollectsAvailableUpdates) {
    auto current = tavikRelease("9.5.4", "9.0.0");
    current->checkActuality(InstalledTable{{"tavik-core", "9.5.4"}}, debian12Point);
    EXPECT_EQ(current->getUpdateModeText(), "up2date");
    current->setMicroUpdateAvailable();
    EXPECT_EQ(current->getUpdateGrade(), 1);
    EXPECT_EQ(current->getUpdateModeText(), "update");
    EXPECT_EQ(current->getUpdateModeName(), "update");
    current->setUpdatesAvailable();
    EXPECT_EQ(current->getUpdateGrade(), 2);
    current->addAvailablePackage("tavik-core");
    EXPECT_EQ(current->availablePackages, std::vector<std::string>{"tavik-core"});

    // On a release that is not installed, the same three calls change nothing: the grade stays 0,
    // no package is kept and the mode text stays "install".
    auto fresh = tavikRelease("10.0.0", "9.5.0");
    fresh->checkActuality(InstalledTable{}, debian12Point);
    fresh->setUpdatesAvailable();
    fresh->setMicroUpdateAvailable();
    fresh->addAvailablePackage("tavik-core");
    EXPECT_EQ(fresh->getUpdateGrade(), 0);
    EXPECT_TRUE(fresh->availablePackages.empty());
    EXPECT_EQ(fresh->getUpdateModeText(), "install");
}

// Installed "9.5.4" equals the release version, so the release is current; "1:9.5.4" carries epoch
// 1 and is not, so the epoch takes part in the comparison.
TEST(Release, InstalledVersionWithoutItsReleasePartIsCurrent) {
    // The installed-package lookup gives epoch and version only.
    auto r = tavikRelease("9.5.4", "9.0.0");
    r->checkActuality(InstalledTable{{"tavik-core", "9.5.4"}}, debian12Point);
    EXPECT_TRUE(r->isCurrent());
    auto withEpoch = tavikRelease("9.5.4", "9.0.0");
    withEpoch->checkActuality(InstalledTable{{"tavik-core", "1:9.5.4"}}, debian12Point);
    EXPECT_FALSE(withEpoch->isCurrent());
}

// Streaming a release writes its name, or its id when the name is empty.
TEST(Release, IsNamedByItsNameOrItsId) {
    std::ostringstream named, unnamed;
    named << *tavikRelease("1.0", "0.1", tavik(), "Tavik 1");
    unnamed << *tavikRelease("1.0", "0.1", tavik(), "");
    EXPECT_EQ(named.str(), "Tavik 1");
    EXPECT_EQ(unnamed.str(), "tavik-1.0");
}

// Construction throws when either the version or the upgrade-from version is empty.
TEST(Release, AnEmptyVersionCannotMakeARelease) {
    EXPECT_THROW(Release(tavik(), "x", "X", "", "1.0"), error);
    EXPECT_THROW(Release(tavik(), "x", "X", "1.0", ""), error);
}

// Incompatibility is one-sided: tavik's product lists "ozrin", while the ozrin product lists
// nothing, so the reverse check is false.
TEST(Release, IncompatibilityIsDeclaredByTheReleasesOwnProduct) {
    auto ozrinProduct = std::make_shared<Product>(
        "ozrin", "OZRIN", std::vector<std::vector<std::string>>{{"ozrin-agent"}},
        std::vector<std::string>{}, std::vector<std::string>{}, "", "", "",
        std::vector<std::string>{});
    auto ozrin = std::make_shared<Release>(ozrinProduct, "ozrin-2.1.0", "", "2.1.0", "2.0");
    auto t = tavikRelease("10.0.0", "9.5.0");
    EXPECT_TRUE(t->isIncompatibleWith(*ozrin));
    EXPECT_FALSE(ozrin->isIncompatibleWith(*t));
}

TEST(Release, ChoosesItsBuildAndTellsWhetherItIsAvailable) {
    auto r = tavikRelease("10.0.0", "9.5.0");
    // The last argument "true" marks this CentOS 7 build as deprecated.
    auto deprecated = std::make_shared<Build>(r, "Linux", "CentOS", "7", "x86_64", "", "",
                                              "rpm/old.inf3", "true");
    r->addBuild(deprecated);
    LogCapture log;
    // The Debian build is chosen, and the choice is logged with its config name.
    EXPECT_EQ(r->SelectBestBuild(debian12Point), r->builds[0]);
    EXPECT_NE(log.text().find("Select best build of tavik-10.0.0 for current OS\n"),
              std::string::npos);
    EXPECT_NE(log.text().find("The SelectBestBuild function has selected the build "
                              "debian/10.0.0.inf3 for installation.\n"),
              std::string::npos);
    EXPECT_TRUE(r->isBuildAvailable(debian12Point));

    // Actual on CentOS 7, but its only build there is deprecated.
    Opsys centos("Linux", "CentOS", "7.9", "x86_64", "");
    // CentOS 7.9 is matched by the version 7 build, so the release is actual. Because that build
    // is deprecated, no build is available there.
    r->checkActuality(InstalledTable{}, centos);
    EXPECT_TRUE(r->isActual());
    EXPECT_FALSE(r->isBuildAvailable(centos));
    // No build fits SuSE, so no build is selected.
    EXPECT_EQ(r->SelectBestBuild(Opsys("Linux", "SuSE", "15", "x86_64", "")), nullptr);
    // Looking up "old.inf3" finds the build whose config is "rpm/old.inf3".
    EXPECT_EQ(r->findBuildByConfigName("old.inf3"), deprecated);
}

// Every "[LOCALE]" becomes the current locale with its underscore turned into a hyphen, de_DE into
// de-DE. Other bracketed tags stay as written, and an empty address stays empty.
TEST(Release, DetailsAddressGetsTheLocaleTag) {
    auto r = tavikRelease("10.0.0", "9.5.0");
    r->details_url = "https://www.vellomark.example/[LOCALE]/notes?l=[LOCALE]&x=[OTHER]";
    Messages::setLocale("de_DE");
    EXPECT_EQ(r->getDetailsUrl(), "https://www.vellomark.example/de-DE/notes?l=de-DE&x=[OTHER]");
    Messages::setLocale("en_US");
    EXPECT_EQ(r->getDetailsUrl(), "https://www.vellomark.example/en-US/notes?l=en-US&x=[OTHER]");
    r->details_url = "";
    EXPECT_EQ(r->getDetailsUrl(), "");
}

}  // namespace
