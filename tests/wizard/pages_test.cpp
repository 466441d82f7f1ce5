// Console pages that need no catalogue, fed typed lines through the console
// streams: the disk-space page and the FreeBSD ports page.
#include <gtest/gtest.h>

#include <string>

#include "console_streams.h"
#include "wizard/console_pages.h"
#include "wizard/disk_space_page.h"
#include "wizard/freebsd_ports_page.h"

using yb::test::ConsoleStreams;
using yb::test::text;

namespace {

struct SpaceCase {
    std::uint64_t requiredKb;
    std::uint64_t availableKb;
    const char* typed;
    int result;
    const char* need;  // as drawn
    const char* free;
    int drawings;
};

class DiskSpacePage : public ::testing::TestWithParam<SpaceCase> {};

TEST_P(DiskSpacePage, GoesOnOnlyWhenTheNeedIsBelowTheFreeSpace) {
    const SpaceCase& c = GetParam();
    ConsoleStreams console(c.typed);
    installConsolePages();
    auto page = TextDlgMaker().makeDiskSpace("/tmp", c.requiredKb);
    page->availableKb = c.availableKb;
    EXPECT_EQ(page->show(), c.result);
    EXPECT_NE(console.out().find(text("diskspace_page_body1") + "/tmp'.\n\n" +
                                 text("diskspace_page_body2") + c.need + "\n\n" +
                                 text("diskspace_page_body3") + c.free + " Mb.\n\n\n" +
                                 text("diskspace_page_bottom")),
              std::string::npos)
        << console.out();
    EXPECT_EQ(console.count(text("diskspace_page_hdr")), c.drawings);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, DiskSpacePage,
    ::testing::Values(SpaceCase{2048, 1048576, "\n", Dialog::NEXT, "2.00 Mb.", "1024.00", 1},
                      // Strictly less: an equal need is refused, silently.
                      SpaceCase{1024, 1024, "n\np\n", Dialog::BACK, "1.00 Mb.", "1.00", 2},
                      SpaceCase{0, 1, "N\n", Dialog::NEXT, "unknown.", "0.00", 1},
                      // Nothing known free: never on, whatever the need.
                      SpaceCase{0, 0, "\nl\n\nq\n", Dialog::QUIT, "unknown.", "0.00", 3}));

TEST(DiskSpacePage, LIsNotAnAnswerThere) {
    ConsoleStreams console("l\n\nq\n");
    installConsolePages();
    auto page = TextDlgMaker().makeDiskSpace("/tmp", 1);
    EXPECT_EQ(page->show(), Dialog::QUIT);
    EXPECT_EQ(console.count(text("wizard_listed_only")), 1);
}

TEST(FreeBSDPortsPage, WithoutTarballNeitherTarballNorDirectoryAndNoS) {
    ConsoleStreams console("s\n\n3\n\nn\n");
    installConsolePages();
    auto page = TextDlgMaker().makeFreeBSDPorts("", "/usr/ports", "", "");
    EXPECT_EQ(page->show(), Dialog::NEXT);
    EXPECT_EQ(console.out().find(text("ports_page_body1")), std::string::npos);
    EXPECT_EQ(console.out().find("/usr/ports"), std::string::npos);
    EXPECT_EQ(console.out().find(text("ports_page_bottom2")), std::string::npos);
    EXPECT_EQ(console.count(text("wizard_listed_only")), 2);
    EXPECT_NE(console.out().find("  " + text("ports_default_sites") + "\n"), std::string::npos);
    EXPECT_NE(console.out().find("  " + text("ports_donot_update") + "\n"), std::string::npos);
}

TEST(FreeBSDPortsPage, EditsTarballSitesAndUpdateHost) {
    ConsoleStreams console(
        "S\nftp://example.org/ports.tgz\nm\nhttp://a.example/ http://b.example/\nm\n\n"
        "u\ny\ncvsup.example.org\nu\nn\np\n");
    installConsolePages();
    auto page = TextDlgMaker().makeFreeBSDPorts("/tmp/ports.tgz", "/usr/ports", "", "old.example");
    EXPECT_EQ(page->show(), Dialog::BACK);
    EXPECT_EQ(page->portsTarball, "ftp://example.org/ports.tgz");
    EXPECT_EQ(page->portsDir, "/usr/ports");
    // An empty answer keeps the sites set before; a "no" to the update empties the host.
    EXPECT_EQ(page->distfiles, "http://a.example/ http://b.example/");
    EXPECT_EQ(page->cvsupHost, "");
    EXPECT_NE(console.out().find("\n  http://a.example/\n  http://b.example/\n"),
              std::string::npos);
    EXPECT_NE(console.out().find(text("ports_update_by") + "cvsup.example.org\n\n"),
              std::string::npos);
    EXPECT_NE(console.out().find(text("ports_page_bottom2")), std::string::npos);
}

}  // namespace
