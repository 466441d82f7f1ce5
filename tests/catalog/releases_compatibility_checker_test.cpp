// The check of the selected releases against each other: incompatible
// products and best-with recommendations.
#include "catalog/releases_compatibility_checker.h"

#include <gtest/gtest.h>

#include "catalog_test_support.h"
#include "core/messages.h"
#include "support/sample_repo.h"
#include "support/sample_systems.h"
#include "sys/file_fetcher.h"

namespace {

using yb::test::InstalledTable;
using yb::test::LogCapture;
using yb::test::sampleRepo;
using yb::test::ScratchDir;

using yb::test::debian12;

// One Debian 12 build, so every release made below fits debian12.
std::string build() {
    return R"(<build os_name="Linux" os_vendor="Debian" os_version="12" os_arch="x86_64" config="b.inf3"/>)";
}

// Every release allows upgrades from 0.1, and best-with links go inside compatibility_info.
std::string releaseXml(const std::string& id, const std::string& version,
                       const std::string& bestWith = "") {
    return "<release id=\"" + id + "\" name=\"" + id + "\" version=\"" + version +
           "\" upgrade_allowed_from=\"0.1\">" + build() + "<compatibility_info>" + bestWith +
           "</compatibility_info></release>";
}

// Versions are written in the order given; a1 lists 2.0, 3.0 and 2.5 so that the highest is not
// the last.
std::string bestWith(const std::string& product, std::initializer_list<const char*> versions) {
    std::string text = "<best_with product_id=\"" + product + "\">";
    for (const char* v : versions) text += std::string("<version>") + v + "</version>";
    return text + "</best_with>";
}

// The key package is "<id>-pkg"; InstalledReleasesAreLeftOut installs b-pkg to make b2 current.
std::string productXml(const std::string& id, const std::string& releases) {
    return "<product id=\"" + id + "\"><keypackages><keypackage>" + id +
           "-pkg</keypackage></keypackages>" + releases + "</product>";
}

// Products A and B declare each other incompatible; A's releases name versions
// of B and C that they work best with.
class Checker : public ::testing::Test {
protected:
    // Written once for the suite. a1's version "1:1.0-3" carries an epoch and a release part, and
    // a2 links Beta only at version 0.0.
    static void SetUpTestSuite() {
        dir = new ScratchDir;
        dir->write("products.inf3", R"(<vendors><vendor><products>
            <product id="a" name="Alpha" reference="a.inf3"><incompatible_with prod_id="b"/></product>
            <product id="b" name="Beta" reference="b.inf3"><incompatible_with prod_id="a"/></product>
            <product id="c" name="Gamma" reference="c.inf3"/></products></vendor></vendors>)");
        dir->write("a.inf3", productXml("a", releaseXml("a1", "1:1.0-3",
                                                        bestWith("b", {"2.0", "3.0", "2.5"}) +
                                                            bestWith("c", {"5.0"})) +
                                                 releaseXml("a2", "2.0", bestWith("b", {"0.0"}))));
        dir->write("b.inf3", productXml("b", releaseXml("b1", "1.0-1") + releaseXml("b2", "2.0")));
        dir->write("c.inf3", productXml("c", releaseXml("c1", "1.0")));
    }
    static void TearDownTestSuite() { delete dir; }

    // Each test reads a fresh catalogue from the scratch directory, so selections never carry over
    // between tests.
    void SetUp() override {
        FileFetcher fetcher(SourceUrl(dir->path()), "/nonexistent/");
        catalogue = std::make_unique<BuildManager>(fetcher, "");
    }
    // Runs the check with `selected` selected and `installed` on the system.
    std::unique_ptr<ReleasesCompatibilityChecker> run(std::initializer_list<const char*> selected,
                                                      InstalledTable installed = {}) {
        // Actuality is computed before selection, and installed releases are marked here; the
        // checker relies on that when it skips current releases.
        catalogue->checkActuality(installed, debian12);
        for (const char* id : selected) catalogue->findReleaseById(id)->selected = true;
        auto checker = std::make_unique<ReleasesCompatibilityChecker>(catalogue.get(), nullptr);
        // The checker works as a visitor over the catalogue's releases.
        catalogue->accept(*checker);
        return checker;
    }

    static ScratchDir* dir;
    std::unique_ptr<BuildManager> catalogue;
};
// Out-of-class definition of the static directory pointer, set in SetUpTestSuite.
ScratchDir* Checker::dir = nullptr;

TEST_F(Checker, NothingSelectedNothingFound) {
    auto checker = run({});
    EXPECT_FALSE(checker->isError());
    EXPECT_FALSE(checker->isWarning());
    EXPECT_TRUE(checker->getBestWithInfo().empty());
}

// a and b each declare the other incompatible, so two messages are joined by a newline, with none
// after the last; a1 lists b2's version 2.0, so there is no warning.
TEST_F(Checker, IncompatibleProductsAreReportedFromEachSide) {
    auto checker = run({"a1", "b2"});
    EXPECT_TRUE(checker->isError());
    EXPECT_EQ(checker->getErrorText(),
              formatMessage("err_incompatible_products", "Alpha", "Beta") + "\n" +
                  formatMessage("err_incompatible_products", "Beta", "Alpha"));
    // The formatted message comes out as English text.
    EXPECT_EQ(checker->getErrorText().substr(0, 20), "The products 'Alpha'");
    EXPECT_FALSE(checker->isWarning()) << "a1 lists b2's version 2.0";
}

// a1 lists Beta 2.0, 3.0 and 2.5, so 3.0 is recommended although it is not last. Each warning line
// starts with a newline. The Alpha entry's version "1.0" is a1's "1:1.0-3" without epoch or
// release, and instead_of "1.0" is b1's "1.0-1" reduced the same way.
TEST_F(Checker, RecommendsTheHighestListedVersion) {
    LogCapture log;
    auto checker = run({"a1", "b1", "c1"});
    EXPECT_TRUE(checker->isError()) << "an incompatible pair is also checked for best-with";
    EXPECT_EQ(checker->getWarningText(),
              "\na1 works better with Beta 3.0, but b1 was selected"
              "\na1 works better with Gamma 5.0, but c1 was selected");
    ASSERT_EQ(checker->getBestWithInfo().size(), 1u);
    const BestWithProduct& alpha = checker->getBestWithInfo()[0];
    EXPECT_EQ(alpha.id, "a");
    EXPECT_EQ(alpha.description, "Alpha");
    EXPECT_EQ(alpha.version, "1.0") << "the version component only";
    ASSERT_EQ(alpha.advices.size(), 2u);
    EXPECT_EQ(alpha.advices[0].id, "b");
    EXPECT_EQ(alpha.advices[0].description, "Beta");
    EXPECT_EQ(alpha.advices[0].version, "3.0");
    EXPECT_EQ(alpha.advices[0].instead_of, "1.0");
    EXPECT_EQ(alpha.advices[1].id, "c");
    EXPECT_NE(log.text().find("ReleasesCompatibilityChecker: check a1\n"), std::string::npos);
}

// With a2 and c1 the log reports a link, but no warning is given because a2 itself has no Gamma
// link.
TEST_F(Checker, OnlyThePrimarysOwnLinksRecommend) {
    // a1, of the same product, links Gamma: the link is found, but a2 has none.
    LogCapture log;
    auto checker = run({"a2", "c1"});
    EXPECT_FALSE(checker->isWarning());
    EXPECT_NE(log.text().find("have products a2 and c1 any best with link?... yes \n"),
              std::string::npos);
    // a2's only link to Beta names 0.0, which never recommends.
    catalogue->findReleaseById("c1")->selected = false;
    catalogue->findReleaseById("b1")->selected = true;
    // A second checker runs on the same catalogue, whose actuality is already computed, after c1
    // is swapped for b1.
    ReleasesCompatibilityChecker again(catalogue.get(), nullptr);
    catalogue->accept(again);
    EXPECT_FALSE(again.isWarning());
    EXPECT_TRUE(again.isError());
}

// b-pkg 2.0 makes b2 current, and it is skipped both as primary and as secondary, so the a-b
// incompatibility is not reported.
TEST_F(Checker, InstalledReleasesAreLeftOut) {
    LogCapture log;
    auto checker = run({"a1", "b2"}, {{"b-pkg", "2.0"}});
    EXPECT_FALSE(checker->isError());
    EXPECT_FALSE(checker->isWarning());
    EXPECT_NE(log.text().find("b2 is currently installed, skip check\n"), std::string::npos);
    EXPECT_NE(log.text().find("  secondary b2 is current, skip\n"), std::string::npos);
}

// On the sample repository, three selected releases give exactly one incompatibility error and one
// best-with warning.
TEST(ReleasesCompatibilityChecker, SampleRepository) {
    FileFetcher fetcher(SourceUrl(sampleRepo()), "/nonexistent/");
    BuildManager catalogue(fetcher, "");
    catalogue.checkActuality(InstalledTable{}, debian12);
    catalogue.selectRelease("tavik", "tavik-10.0.0");
    catalogue.selectRelease("webloom", "webloom-4.1.0");
    catalogue.selectRelease("ozrin", "ozrin-2.1.0");
    ReleasesCompatibilityChecker checker(&catalogue, nullptr);
    catalogue.accept(checker);
    EXPECT_EQ(checker.getErrorText(),
              formatMessage("err_incompatible_products", "OZRIN", "Webloom"));
    EXPECT_EQ(checker.getWarningText(),
              "\nWebloom 4.1 works better with Tavik 9.5.4, but Tavik 10 "
              "was selected");
}

}  // namespace
