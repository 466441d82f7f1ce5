// Builds: their one-line description, the fit to an operating system and the
// choice of the build of a list for a system.
#include "catalog/build.h"

#include <gtest/gtest.h>

#include <sstream>

#include "catalog/release.h"
#include "catalog_test_support.h"

namespace {

// Tests how a Build prints itself, reads its deprecated text, fits an Opsys by vendor, version and
// architecture, and how a BuildList picks, finds and logs builds. makeBuild is the single way most
// tests make a build: it has no parent release, empty strings for the fields the tests leave
// unset, and the system name Linux unless told otherwise, so each fit row varies only vendor,
// version and architecture. The log tests make a LogCapture before the call they check, so its
// text holds only the lines written after that point.
std::shared_ptr<Build> makeBuild(const std::string& vendor, const std::string& version,
                                 const std::string& arch, const std::string& environment = "",
                                 const std::string& config = "",
                                 const std::string& name = "Linux") {
    return std::make_shared<Build>(nullptr, name, vendor, version, arch, "", environment, config,
                                   "");
}

// Gathers what print writes into a string, so each test compares one whole description.
std::string printed(const Build& build) {
    std::ostringstream out;
    build.print(out);
    return out.str();
}

TEST(Build, PrintsItsSystemAndOptionalParts) {
    // With no environment and no config the description ends at the architecture.
    EXPECT_EQ(printed(*makeBuild("Debian", "12", "x86_64")), "build for Linux Debian 12 x86_64");
    // The environment follows the word under, and the config is shown in parentheses with its
    // directory kept.
    EXPECT_EQ(printed(*makeBuild("Debian", "12", "x86_64", "qx", "tavik/a.inf3")),
              "build for Linux Debian 12 x86_64 under qx (tavik/a.inf3)");
    // An empty environment drops the under part, but the config still shows on its own.
    EXPECT_EQ(printed(*makeBuild("CentOS", "7", "i386", "", "c.inf3")),
              "build for Linux CentOS 7 i386 (c.inf3)");
}

TEST(Build, OnlyTheExactWordTrueDeprecates) {
    // Capitalised and upper-case spellings, other words that read as yes, the digit one and the
    // empty text all leave the flag false.
    for (const char* text : {"True", "yes", "TRUE", "", "1"}) {
        Build build(nullptr, "Linux", "Debian", "12", "x86_64", "", "", "", text);
        EXPECT_FALSE(build.deprecated) << text;
    }
    // Only the lower-case word true, passed as the last constructor argument, sets deprecated.
    EXPECT_TRUE(Build(nullptr, "Linux", "Debian", "12", "x86_64", "", "", "", "true").deprecated);
}

// One row of the fit table: the build's vendor, version and architecture, the system's three, and
// the expected answer.
struct FitCase {
    const char* buildVendor;
    const char* buildVersion;
    const char* buildArch;
    const char* systemVendor;
    const char* systemVersion;
    const char* systemArch;
    bool fits;
};

class BuildFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(BuildFit, FollowsTheVendorsVersionRuleAndTheArchitectureRule) {
    const FitCase& c = GetParam();
    // The system is always named Linux and has no environment, as is every build from makeBuild.
    Opsys os("Linux", c.systemVendor, c.systemVersion, c.systemArch, "");
    // The streamed fields name the failing row, since the parameterised test otherwise reports
    // only its index.
    EXPECT_EQ(makeBuild(c.buildVendor, c.buildVersion, c.buildArch)->fitsOpsys(os), c.fits)
        << c.buildVendor << " " << c.buildVersion << " " << c.buildArch << " on " << c.systemVendor
        << " " << c.systemVersion << " " << c.systemArch;
}

// For Debian, build 5 fits system 50 because the test is a text prefix, not a number; 11 does not
// fit 12.11 because the prefix must start the text; an empty build version fits any. For CentOS,
// 5.2 and 5.5 both cut to 5 and fit, while 5 and 6.1 do not. An i686 system takes i386 and i586
// builds, an i586 system takes i386 but not i686, and i486 or x86_64 take no i386 build.
INSTANTIATE_TEST_SUITE_P(
    Table, BuildFit,
    ::testing::Values(
        // Debian: the shorter version is a prefix of the longer one, as text.
        FitCase{"Debian", "12", "x86_64", "Debian", "12.11", "x86_64", true},
        FitCase{"Debian", "4", "i386", "Debian", "4.0", "i386", true},
        FitCase{"Debian", "4.0.1", "i386", "Debian", "4.0", "i386", true},
        FitCase{"Debian", "5", "i386", "Debian", "50", "i386", true},
        FitCase{"Debian", "11", "x86_64", "Debian", "12.11", "x86_64", false},
        FitCase{"Debian", "", "x86_64", "Debian", "12", "x86_64", true},
        // CentOS, FreeBSD, RedHat, CloudLinux: the text before the first '.'.
        FitCase{"CentOS", "5.2", "i386", "CentOS", "5.5", "i386", true},
        FitCase{"CentOS", "5", "x86_64", "CentOS", "6.1", "x86_64", false},
        FitCase{"FreeBSD", "7.1", "amd64", "FreeBSD", "7.3", "amd64", true},
        FitCase{"CloudLinux", "8", "x86_64", "CloudLinux", "8.9", "x86_64", true},
        // Microsoft: the text before the first '-'.
        FitCase{"Microsoft", "2003-SP1", "i386", "Microsoft", "2003-SP2", "i386", true},
        // Any other vendor: equal texts only.
        FitCase{"Ubuntu", "22.04", "x86_64", "Ubuntu", "22.04", "x86_64", true},
        FitCase{"SuSE", "15", "x86_64", "SuSE", "15.5", "x86_64", false},
        // The vendor is compared exactly.
        FitCase{"debian", "12", "x86_64", "Debian", "12", "x86_64", false},
        // Architectures: i686 and i586 take the older 32-bit builds; nothing else.
        FitCase{"CentOS", "5", "i386", "CentOS", "5", "i686", true},
        FitCase{"CentOS", "5", "i586", "CentOS", "5", "i686", true},
        FitCase{"CentOS", "5", "i386", "CentOS", "5", "i586", true},
        FitCase{"CentOS", "5", "i686", "CentOS", "5", "i586", false},
        FitCase{"CentOS", "5", "i386", "CentOS", "5", "i486", false},
        FitCase{"CentOS", "5", "i386", "CentOS", "5", "x86_64", false}));

// A build made for environment qx still fits a system with no environment.
TEST(Build, TheEnvironmentTakesNoPartInTheFit) {
    Opsys os("Linux", "Debian", "12", "x86_64", "");
    EXPECT_TRUE(makeBuild("Debian", "12", "x86_64", "qx")->fitsOpsys(os));
    // The system name counts: a FreeBSD build never fits the Linux system even when the other
    // fields agree.
    EXPECT_FALSE(makeBuild("Debian", "12", "x86_64", "", "", "FreeBSD")->fitsOpsys(os));
}

// Takes the list by value so tests can pass a braced list; a null result from getBestBuild becomes
// the text none.
std::string chosenConfig(BuildList list, const Opsys& os) {
    auto build = list.getBestBuild(os);
    return build ? build->config : "none";
}

// The family build fits 5.5 only through the CentOS rule that cuts at the first dot, while the
// exact build has the same version text, so the exact one is chosen in either order.
TEST(BuildList, ChoosesTheLastExactBuildElseTheFirstFittingOne) {
    Opsys centos("Linux", "CentOS", "5.5", "i686", "");
    auto family = makeBuild("CentOS", "5", "i386", "", "family");
    auto exact = makeBuild("CentOS", "5.5", "i386", "", "exact");
    EXPECT_EQ(chosenConfig({family, exact}, centos), "exact");
    EXPECT_EQ(chosenConfig({exact, family}, centos), "exact");

    // Of two exact builds the one with the system's environment wins, either order.
    Opsys container("Linux", "Debian", "12", "x86_64", "qx");
    // Both builds match Debian 12 x86_64 exactly; only the environment tells them apart.
    auto plain = makeBuild("Debian", "12", "x86_64", "", "plain");
    auto qx = makeBuild("Debian", "12", "x86_64", "qx", "qx");
    EXPECT_EQ(chosenConfig({plain, qx}, container), "qx");
    EXPECT_EQ(chosenConfig({qx, plain}, container), "qx");

    // Both exact: the later one wins, whatever its architecture.
    auto i386 = makeBuild("CentOS", "5.5", "i386", "", "i386");
    auto i686 = makeBuild("CentOS", "5.5", "i686", "", "i686");
    EXPECT_EQ(chosenConfig({i686, i386}, centos), "i386");
    EXPECT_EQ(chosenConfig({i386, i686}, centos), "i686");

    // Only family fits: the first one stays.
    auto family2 = makeBuild("CentOS", "5.1", "i386", "", "family2");
    // Neither 5 nor 5.1 equals 5.5, so the earlier fitting build is kept.
    EXPECT_EQ(chosenConfig({family, family2}, centos), "family");
    // A list with no fitting build, like an empty list, gives null.
    EXPECT_EQ(chosenConfig({makeBuild("Debian", "12", "x86_64")}, centos), "none");
    EXPECT_EQ(chosenConfig({}, centos), "none");
}

// The header line prints the system as vendor, name, version and architecture with its
// environment, and each rejected build is then named by its address.
TEST(BuildList, LogsTheSystemAndEachBuildThatDoesNotFit) {
    yb::test::LogCapture log;
    Opsys os("Linux", "Debian", "12", "x86_64", "qx");
    auto other = makeBuild("CentOS", "7", "x86_64");
    BuildList{other}.getBestBuild(os);
    std::ostringstream address;
    // Writes the address through the same ostream conversion of a const void pointer that the
    // expected log line must match.
    address << static_cast<const void*>(other.get());
    EXPECT_NE(log.text().find("DEBUG: BuildList::getBestBuild for Debian Linux 12 x86_64 under qx\n"
                              "DEBUG: " +
                              address.str() + " is not compatible\n"),
              std::string::npos)
        << log.text();
}

// Two configs share the base name a.inf3 in different directories.
TEST(BuildList, FindsABuildByTheBaseNameOfItsConfig) {
    BuildList list{makeBuild("Debian", "12", "x86_64", "", "tavik/debian/a.inf3"),
                   makeBuild("Debian", "11", "x86_64", "", "b.inf3"),
                   makeBuild("Debian", "10", "x86_64", "", "other/a.inf3")};
    // The lookup compares the base name and returns the first match, not the later other/a.inf3.
    EXPECT_EQ(list.findByConfigName("a.inf3"), list[0]);
    EXPECT_EQ(list.findByConfigName("b.inf3"), list[1]);
    // A full path given as the name matches nothing, since only base names are compared.
    EXPECT_EQ(list.findByConfigName("tavik/debian/a.inf3"), nullptr);
    EXPECT_EQ(list.findByConfigName("c.inf3"), nullptr);
}

TEST(Build, ChangingTheParentIsLoggedAndKeepsNoOldRelease) {
    auto product = std::make_shared<Product>("tavik", "Tavik",
                                             std::vector<std::vector<std::string>>{{"tavik-core"}},
                                             std::vector<std::string>{}, std::vector<std::string>{},
                                             "", "", "", std::vector<std::string>{});
    auto first = std::make_shared<Release>(product, "r1", "", "1.0", "0.1");
    auto second = std::make_shared<Release>(product, "r2", "Second", "2.0", "0.1");
    auto build = makeBuild("Debian", "12", "x86_64", "", "x.inf3");
    yb::test::LogCapture log;
    // Setting a parent on a build that has none writes no log line.
    build->setParent(first);
    EXPECT_EQ(log.text(), "");
    build->setParent(second);
    EXPECT_EQ(build->getParent(), second);
    // The release with an empty second text is named by its first, r1; the other by its second,
    // Second.
    EXPECT_EQ(log.text(),
              "DEBUG: Build (addon?) build for Linux Debian 12 x86_64 (x.inf3) change parent from "
              "r1 to Second\n");
    // Once the test drops its own pointer the first release is gone, so the build holds no owning
    // reference to it after the change.
    std::weak_ptr<Release> gone = first;
    first.reset();
    EXPECT_TRUE(gone.expired());
}

}  // namespace
