// The releases and operating-system reports over a catalogue made by hand.
#include "driver/releases_reporter.h"

#include <gtest/gtest.h>

#include "core/messages.h"
#include "report_test_support.h"
#include "support/caught.h"

namespace {

using yb::test::caught;
using yb::test::emptyCatalogue;
using yb::test::testOptions;
using yb::test::written;
using yb::test::xmlDeclaration;

class ReleasesReporterTest : public yb::test::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        catalogue = emptyCatalogue();
    }
    std::unique_ptr<BuildManager> catalogue;
};

// The second constructor argument picks the form. With nothing in the catalogue, the updates form
// (1) reports "no updates" as a plain status, while the list form (0) treats the empty list as an
// error. Both text lines start with a newline.
TEST_F(ReleasesReporterTest, EmptyCatalogueIsAStatusReport) {
    const std::string noUpdates = Messages::getMessage("releases_reporter_no_updates");
    const std::string empty = Messages::getMessage("releases_reporter_list_empty");
    EXPECT_EQ(written(ReleasesReporter(catalogue.get(), 1)).first, "\n" + noUpdates + "\n");
    EXPECT_EQ(written(ReleasesReporter(catalogue.get(), 0)).first, "\nERROR: " + empty + "\n");

    // xml_output is a static on Reporter, so setting it switches every later reporter in this test
    // to XML.
    Reporter::xml_output = true;
    auto [out, err] = written(ReleasesReporter(catalogue.get(), 1));
    EXPECT_EQ(out,
              xmlDeclaration + "<yarrowby status=\"ok\" error_message=\"" + noUpdates + "\" />\n");
    EXPECT_EQ(err, "");
    // An XML error is written twice: on stdout as the error_message attribute with status "error",
    // and on stderr as the same "ERROR: " line the text form prints.
    std::tie(out, err) = written(ReleasesReporter(catalogue.get(), 0));
    EXPECT_EQ(out,
              xmlDeclaration + "<yarrowby status=\"error\" error_message=\"" + empty + "\" />\n");
    EXPECT_EQ(err, "ERROR: " + empty + "\n");
}

// In text form neither the action nor the selection filters anything. Both releases print in both
// forms, one "prod_id release_id (description)" line each under the header.
TEST_F(ReleasesReporterTest, TextListsEveryReleaseInBothModes) {
    catalogue->releases = {release("tavik", "t-10", "Tavik 10", Release::UpToDate),
                           release("webloom", "w-4", "Webloom 4", Release::Install)};
    testOptions().releaseSelections.emplace_back("tavik", 0);
    const std::string expected =
        "---  prod_id  release_id  (description)  ---\n"
        "tavik t-10 (Tavik 10)\n"
        "webloom w-4 (Webloom 4)\n";
    EXPECT_EQ(written(ReleasesReporter(catalogue.get(), 0)).first, expected);
    EXPECT_EQ(written(ReleasesReporter(catalogue.get(), 1)).first, expected);
}

// The XML list form (0) writes only releases of the selected product, so webloom is dropped.
// Upgrade maps to action "upgrade" and UpToDate to "up2date". The description is escaped, so "<9>"
// comes out as "&lt;9&gt;".
TEST_F(ReleasesReporterTest, XmlListsTheSelectedProductsWithTheirAction) {
    auto upgrade = release("tavik", "t-10", "Tavik 10", Release::Upgrade);
    auto current = release("tavik", "t-9", "Tavik <9>", Release::UpToDate);
    catalogue->releases = {upgrade, current, release("webloom", "w-4", "Webloom 4")};
    testOptions().releaseSelections.emplace_back("tavik", 2, "t-10");
    Reporter::xml_output = true;

    EXPECT_EQ(written(ReleasesReporter(catalogue.get(), 0)).first,
              xmlDeclaration +
                  "<yarrowby status=\"ok\"><releases>"
                  "<release id=\"t-10\" action=\"upgrade\"><description>Tavik 10</description>"
                  "</release>"
                  "<release id=\"t-9\" action=\"up2date\"><description>Tavik &lt;9&gt;"
                  "</description></release>"
                  "</releases></yarrowby>\n");

    // The updates form leaves out what is up to date and grades the rest.
    upgrade->microUpdateAvailable = true;
    // Setting microUpdateAvailable on the Upgrade release adds update_grade="minor". The
    // up-to-date t-9 is not in this output.
    EXPECT_EQ(written(ReleasesReporter(catalogue.get(), 1)).first,
              xmlDeclaration +
                  "<yarrowby status=\"ok\"><releases>"
                  "<release id=\"t-10\" action=\"upgrade\" update_grade=\"minor\">"
                  "<description>Tavik 10</description></release>"
                  "</releases></yarrowby>\n");
    // Once updatesAvailable is set, the UpToDate release comes back with action "update" and grade
    // "major". Its mode on Release stays UpToDate.
    current->updatesAvailable = true;
    EXPECT_EQ(written(ReleasesReporter(catalogue.get(), 1)).first,
              xmlDeclaration +
                  "<yarrowby status=\"ok\"><releases>"
                  "<release id=\"t-10\" action=\"upgrade\" update_grade=\"minor\">"
                  "<description>Tavik 10</description></release>"
                  "<release id=\"t-9\" action=\"update\" update_grade=\"major\">"
                  "<description>Tavik &lt;9&gt;</description></release>"
                  "</releases></yarrowby>\n");
}

// Even when every selected release is filtered out as up to date, the updates form still writes
// the releases element, self-closed.
TEST_F(ReleasesReporterTest, XmlWithAllUpToDateWritesAnEmptyUpdatesList) {
    catalogue->releases = {release("tavik", "t-10", "Tavik 10", Release::UpToDate)};
    testOptions().releaseSelections.emplace_back("tavik", 0);
    Reporter::xml_output = true;
    EXPECT_EQ(written(ReleasesReporter(catalogue.get(), 1)).first,
              xmlDeclaration + "<yarrowby status=\"ok\"><releases /></yarrowby>\n");
}

TEST_F(ReleasesReporterTest, WholeCatalogueBeforeTheInstalledVersionsAreCompared) {
    // --show-all-releases answers before any update mode is computed: every
    // release is listed without a product selection, and none has an action.
    catalogue->releases = {release("tavik", "t-10", "Tavik 10", Release::NotCalculated),
                           release("webloom", "w-4", "Webloom 4", Release::NotCalculated)};
    Reporter::xml_output = true;
    EXPECT_EQ(written(ReleasesReporter(catalogue.get(), 0)).first,
              xmlDeclaration +
                  "<yarrowby status=\"ok\"><releases>"
                  "<release id=\"t-10\"><description>Tavik 10</description></release>"
                  "<release id=\"w-4\"><description>Webloom 4</description></release>"
                  "</releases></yarrowby>\n");

    // The updates form needs the modes.
    testOptions().releaseSelections.emplace_back("tavik", 0);
    // caught runs the lambda and returns the error it threw. The message names the release by its
    // description, not its id.
    const error e = caught([&] { written(ReleasesReporter(catalogue.get(), 1)); });
    EXPECT_EQ(e.get_messages(), "release Tavik 10: update mode is not calculated.\n");
}

// A null catalogue makes put throw an error of class 3 before anything reaches the stream, so the
// stream stays empty.
TEST_F(ReleasesReporterTest, NullCatalogueFailsBeforeWriting) {
    std::ostringstream out;
    const error e = caught([&] { ReleasesReporter(nullptr, 0).put(out); });
    EXPECT_EQ(e.e_class, 3);
    EXPECT_EQ(out.str(), "");
}

// Only selected releases with builds give lines, so webloom's build is absent and ozrin, which has
// no builds, adds nothing. Each line right-aligns vendor plus version in 13 columns: "CentOS5" has
// 7 characters and gets 6 spaces. A longer one such as "CloudLinuxServer7.9" is not padded. Then
// comes ": " and the config's file name without its directories, so "a/b/build.inf3" becomes
// "build.inf3".
TEST_F(ReleasesReporterTest, OperatingSystemsOfTheSelectedReleases) {
    auto tavik = release("tavik", "t-10", "Tavik 10");
    auto webloom = release("webloom", "w-4", "Webloom 4");
    // Attaches one Linux x86_64 build to the release with the given vendor, version and config
    // path. The other constructor arguments stay fixed.
    auto build = [](const std::shared_ptr<Release>& r, const std::string& vendor,
                    const std::string& version, const std::string& config) {
        r->addBuild(std::make_shared<Build>(r, "Linux", vendor, version, "x86_64", "", "", config,
                                            "false"));
    };
    build(tavik, "CentOS", "5", "a/b/build.inf3");
    build(tavik, "Debian", "12", "deb.inf3");
    build(tavik, "CloudLinuxServer", "7.9", "c/cl.inf3");
    build(webloom, "Debian", "12", "w/webloom.inf3");
    catalogue->releases = {tavik, webloom, release("ozrin", "o-2", "OZRIN")};
    tavik->selected = true;
    catalogue->releases.back()->selected = true;  // no builds: no line

    EXPECT_EQ(written(OSListReporter(catalogue.get())).first,
              "      CentOS5: build.inf3\n"
              "     Debian12: deb.inf3\n"
              "CloudLinuxServer7.9: cl.inf3\n");

    // The OS list has no XML form. put throws class 2 with the err_src_xmlblist message and leaves
    // the stream empty.
    Reporter::xml_output = true;
    std::ostringstream out;
    const error e = caught([&] { OSListReporter(catalogue.get()).put(out); });
    EXPECT_EQ(e.get_messages(), Messages::getMessage("err_src_xmlblist") + "\n");
    EXPECT_EQ(e.e_class, 2);
    EXPECT_EQ(out.str(), "");
}

}  // namespace
