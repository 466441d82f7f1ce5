// The front ends' shared helpers: release choices from the options, the
// reader of installed packages and the web wizard's pending error.
#include "driver/run_mode_helpers.h"

#include <gtest/gtest.h>

#include "catalog/build_manager.h"
#include "core/messages.h"
#include "packages/repository.h"
#include "packages/source_sys.h"
#include "report_test_support.h"
#include "support/caught.h"
#include "support/sample_repo.h"
#include "sys/file_fetcher.h"

namespace {

using yb::test::caught;
using yb::test::sampleRepo;
using yb::test::testOptions;

// The catalogue is read from the sample repository; the target directory does not exist. Every
// release is marked as computed, but only tavik's get the installed version 9.5.4, so
// SELECT_CURRENT can be met for tavik and not for webloom.
class RunModeHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Messages::init();
        testOptions();
        FileFetcher fetcher(SourceUrl(sampleRepo() + "/"), "/nonexistent/target/");
        catalogue = std::make_unique<BuildManager>(fetcher, "");
        // The installed system: Tavik 9.5.4.
        for (const auto& release : catalogue->releases) {
            release->installationState = Release::Actual;
            release->installedVersion = release->prod()->id == "tavik" ? "9.5.4" : "";
        }
    }
    // testOptions() is shared, so its release selections are cleared after each test.
    void TearDown() override { yb::test::resetReportSettings(); }

    // Appends one selection to the shared options; release stays empty for the kinds that do not
    // name one.
    static void choose(const std::string& product, int kind, const std::string& release = "") {
        testOptions().releaseSelections.emplace_back(product, kind, release);
    }

    std::unique_ptr<BuildManager> catalogue;
};

TEST_F(RunModeHelpersTest, ReleaseChoicesSelectInTheirOrder) {
    // With no selections in the options nothing is selected.
    selectReleasesFromOptions(catalogue.get());
    EXPECT_TRUE(catalogue->getSelectedReleaseIds().empty());

    choose("tavik", Options::ReleaseSelection::SELECT_CURRENT);
    choose("webloom", Options::ReleaseSelection::SELECT_LATEST);
    selectReleasesFromOptions(catalogue.get());
    // The ids follow the order of the choices: the current choice for tavik resolves to the
    // installed 9.5.4, and the latest for webloom resolves to 4.2.0.
    EXPECT_EQ(catalogue->getSelectedReleaseIds(),
              (std::vector<std::string>{"tavik-9.5.4", "webloom-4.2.0"}));

    // The same product twice: the later choice of the product wins.
    testOptions().releaseSelections.clear();
    choose("tavik", Options::ReleaseSelection::SELECT_LATEST);
    choose("tavik", Options::ReleaseSelection::SELECT_ID, "tavik-9.5.4");
    // The earlier run's selection is cleared so the result shows only this run's choices.
    catalogue->unselectAll();
    selectReleasesFromOptions(catalogue.get());
    EXPECT_EQ(catalogue->getSelectedReleaseIds(), (std::vector<std::string>{"tavik-9.5.4"}));
}

TEST_F(RunModeHelpersTest, ChoicesThatCannotBeMet) {
    choose("webloom", Options::ReleaseSelection::SELECT_CURRENT);
    // caught returns the error thrown by the call. Webloom has an empty installed version here, so
    // the current-release choice fails with class 2 and support 2.
    error e = caught([&] { selectReleasesFromOptions(catalogue.get()); });
    EXPECT_EQ(e.get_messages(), "The product with ID webloom is not installed on the server\n");
    EXPECT_EQ(e.e_class, 2);
    EXPECT_EQ(e.e_support, 2);

    testOptions().releaseSelections.clear();
    // An unknown product is reported by its ID, with no mention of the release id given.
    choose("nothing", Options::ReleaseSelection::SELECT_ID, "X");
    e = caught([&] { selectReleasesFromOptions(catalogue.get()); });
    EXPECT_EQ(e.get_messages(), "There is no product with ID nothing\n");

    // A null catalogue is reported as an internal error.
    e = caught([&] { selectReleasesFromOptions(nullptr); });
    EXPECT_EQ(e.get_messages(),
              "An internal error occured in yarrowby, rev.297274 main, line 322.\n");
}

// The vendor of the Opsys picks the reader: Debian and Ubuntu get deb, FreeBSD gets pkg, CentOS
// and SuSE get rpm, and Apple gets none. Each case uses a fresh repository.
TEST(SystemReaderSource, OneReaderKindPerSystem) {
    struct Case {
        const char* vendor;
        const char* kind;  // the reader made, "" for none
    };
    const Case cases[] = {{"Debian", "deb"}, {"Ubuntu", "deb"}, {"FreeBSD", "pkg"},
                          {"CentOS", "rpm"}, {"SuSE", "rpm"},   {"Apple", ""}};
    for (const Case& c : cases) {
        Repository repository;
        auto reader = allocateSystemReaderSource(&repository, false,
                                                 Opsys("Linux", c.vendor, "1", "x86_64", ""));
        std::string kind;
        // At most one of these casts succeeds for each case, so kind stays "" when no reader is
        // made.
        if (dynamic_cast<SourceSysDeb*>(reader.get())) kind = "deb";
        if (dynamic_cast<SourceSysPkg*>(reader.get())) kind = "pkg";
        if (dynamic_cast<SourceSysRPM*>(reader.get())) kind = "rpm";
        EXPECT_EQ(kind, c.kind) << c.vendor;
        // The global systemReaderSource follows the newest call, and for Apple it becomes null.
        EXPECT_EQ(systemReaderSource, reader.get()) << c.vendor;
        // A reader is added to the repository's sources only when one is made.
        EXPECT_EQ(repository.sources.size(), reader ? 1u : 0u) << c.vendor;
    }
}

TEST(SystemReaderSource, ASecondReaderOnlyWarnsWhenAsked) {
    const Opsys debian("Linux", "Debian", "12", "x86_64", "");
    Repository repository;
    auto first = allocateSystemReaderSource(&repository, true, debian);
    ASSERT_NE(first, nullptr);
    // With the flag set, a second request on the same repository returns nullptr and keeps the
    // first reader as the global one and as the only source.
    EXPECT_EQ(allocateSystemReaderSource(&repository, true, debian), nullptr);
    EXPECT_EQ(systemReaderSource, first.get());
    EXPECT_EQ(repository.sources.size(), 1u);
    // Without the flag every repository gets its own reader.
    Repository other;
    // A reader made for another repository without the flag replaces the global one.
    auto second = allocateSystemReaderSource(&other, false, debian);
    EXPECT_EQ(systemReaderSource, second.get());
}

TEST(WebUiPages, PendingErrorIsRaisedUntilCleared) {
    web_ui_pages pages;
    // With no pending error this call returns without throwing; a throw here would fail the test.
    pages.throw_pending_error();
    pages.pending_error = "the selection failed";
    // Once set, the text is raised as an error of class 3.
    const error e = caught([&] { pages.throw_pending_error(); });
    EXPECT_EQ(e.get_messages(), "the selection failed\n");
    EXPECT_EQ(e.e_class, 3);
}

}  // namespace
