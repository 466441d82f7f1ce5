// Console pages that need no catalogue, fed typed lines through the console
// streams: the disk-space, FreeBSD ports and packages pages.
#include <gtest/gtest.h>

#include <string>

#include "components/component_manager.h"
#include "components/inst_types_data.h"
#include "console_streams.h"
#include "packages/package.h"
#include "packages/repository.h"
#include "wizard/disk_space_page.h"
#include "wizard/first_pages.h"
#include "wizard/freebsd_ports_page.h"
#include "wizard/inst_types_page.h"
#include "wizard/packages_page.h"
#include "wizard/text_dlg_maker.h"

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

// Each case is shown once. A refused N draws the page again in silence. That is why the drawings
// count in each case grows with the refused answers typed.
TEST_P(DiskSpacePage, GoesOnOnlyWhenTheNeedIsBelowTheFreeSpace) {
    const SpaceCase& c = GetParam();
    ConsoleStreams console(c.typed);
    auto page = TextDlgMaker().makeDiskSpace("/tmp", c.requiredKb);
    // Setting availableKb after the page is made fixes the free space it compares against. The
    // case's own number therefore decides whether N goes on.
    page->availableKb = c.availableKb;
    EXPECT_EQ(page->show(), c.result);
    // The page turns kilobytes into megabytes with two decimals: 2048 Kb is drawn as "2.00 Mb."
    // and 1048576 Kb as "1024.00". The need carries its own unit or "unknown.", while " Mb."
    // follows the free figure here in the expected text.
    EXPECT_NE(console.out().find(text("diskspace_page_body1") + "/tmp'.\n\n" +
                                 text("diskspace_page_body2") + c.need + "\n\n" +
                                 text("diskspace_page_body3") + c.free + " Mb.\n\n\n" +
                                 text("diskspace_page_bottom")),
              std::string::npos)
        << console.out();
    // Each drawing of the page prints its header once, so counting the header counts the drawings.
    EXPECT_EQ(console.count(text("diskspace_page_hdr")), c.drawings);
}

// In the last case, a blank line and N are both refused, and "l" only gets the listed-only notice.
// Q is the single way out, after three drawings.
INSTANTIATE_TEST_SUITE_P(
    Sizes, DiskSpacePage,
    ::testing::Values(SpaceCase{2048, 1048576, "\n", Dialog::NEXT, "2.00 Mb.", "1024.00", 1},
                      // Strictly less: an equal need is refused, silently.
                      SpaceCase{1024, 1024, "n\np\n", Dialog::BACK, "1.00 Mb.", "1.00", 2},
                      SpaceCase{0, 1, "N\n", Dialog::NEXT, "unknown.", "0.00", 1},
                      // Nothing known free: never on, whatever the need.
                      SpaceCase{0, 0, "\nl\n\nq\n", Dialog::QUIT, "unknown.", "0.00", 3}));

// Only the free space set when the page is made is used here. The "l" line is answered with the
// listed-only notice once, and the blank line and "q" then end on QUIT.
TEST(DiskSpacePage, LIsNotAnAnswerThere) {
    ConsoleStreams console("l\n\nq\n");
    auto page = TextDlgMaker().makeDiskSpace("/tmp", 1);
    EXPECT_EQ(page->show(), Dialog::QUIT);
    EXPECT_EQ(console.count(text("wizard_listed_only")), 1);
}

// The arguments are the tarball, the ports directory, the distfiles sites and the update host.
// With no tarball, neither the tarball text, the directory nor the S option is drawn. So "s" and
// "3" each earn the listed-only notice.
TEST(FreeBSDPortsPage, WithoutTarballNeitherTarballNorDirectoryAndNoS) {
    ConsoleStreams console("s\n\n3\n\nn\n");
    auto page = TextDlgMaker().makeFreeBSDPorts("", "/usr/ports", "", "");
    EXPECT_EQ(page->show(), Dialog::NEXT);
    EXPECT_EQ(console.out().find(text("ports_page_body1")), std::string::npos);
    EXPECT_EQ(console.out().find("/usr/ports"), std::string::npos);
    EXPECT_EQ(console.out().find(text("ports_page_bottom2")), std::string::npos);
    EXPECT_EQ(console.count(text("wizard_listed_only")), 2);
    // Empty sites and an empty host are drawn as the default-sites and do-not-update lines,
    // indented by two spaces.
    EXPECT_NE(console.out().find("  " + text("ports_default_sites") + "\n"), std::string::npos);
    EXPECT_NE(console.out().find("  " + text("ports_donot_update") + "\n"), std::string::npos);
}

// The typed lines, in order: S with a new tarball, M with two sites, M with a blank answer, U with
// yes and a host, U with no, then P to go back.
TEST(FreeBSDPortsPage, EditsTarballSitesAndUpdateHost) {
    ConsoleStreams console(
        "S\nftp://example.org/ports.tgz\nm\nhttp://a.example/ http://b.example/\nm\n\n"
        "u\ny\ncvsup.example.org\nu\nn\np\n");
    auto page = TextDlgMaker().makeFreeBSDPorts("/tmp/ports.tgz", "/usr/ports", "", "old.example");
    EXPECT_EQ(page->show(), Dialog::BACK);
    EXPECT_EQ(page->portsTarball, "ftp://example.org/ports.tgz");
    EXPECT_EQ(page->portsDir, "/usr/ports");
    // An empty answer keeps the sites set before; a "no" to the update empties the host.
    EXPECT_EQ(page->distfiles, "http://a.example/ http://b.example/");
    EXPECT_EQ(page->cvsupHost, "");
    // Space-separated sites are drawn one to a line, indented.
    EXPECT_NE(console.out().find("\n  http://a.example/\n  http://b.example/\n"),
              std::string::npos);
    // The host shows after the yes to the update, before the later no clears it.
    EXPECT_NE(console.out().find(text("ports_update_by") + "cvsup.example.org\n\n"),
              std::string::npos);
    EXPECT_NE(console.out().find(text("ports_page_bottom2")), std::string::npos);
}

}  // namespace

namespace {

// A package of a kind, owned by the repository.
const Package* made(Repository& repository, const char* name, int type,
                    const char* obsoletes = nullptr, bool listed = false) {
    // The repository takes the new package, so the returned pointer is only good while the
    // repository lives.
    Package* package = repository.own(new Package(name, "1.0-1"));
    package->setType(type);
    if (obsoletes) package->addObsoletes(obsoletes);
    // Packages added to the repository stand for installed ones in the counts below. An unlisted
    // package is only a candidate.
    if (listed) repository.addPackage(package, nullptr);
    return package;
}

TEST(PackagesPage, CountsInstallsUpgradesAndRemovalsByKind) {
    ConsoleStreams console("\n");
    Repository repository;
    made(repository, "libold", 's', nullptr, true);
    made(repository, "libkept", 's', nullptr, true);
    // Installs: libnew. Upgrades: libold typed 'u' and the 'd' of the installed name libold.
    // Removals: gone, through its obsoletes. That gives 1, 2 and 1.
    const std::vector<const Package*> list = {
        made(repository, "libkept", 's'),         // installed: not counted
        made(repository, "tavik-core", 'b'),      // the product's own: not counted
        made(repository, "libnew", 'u'),          // installed
        made(repository, "libold", 'u'),          // upgraded
        made(repository, "gone", 'd', "libold"),  // removes what it obsoletes
        made(repository, "libold", 'd'),          // a dummy of an installed name: upgrade
        made(repository, "nothing", 'd'),         // a dummy of nothing: not counted
    };
    // The counts are ready right after the page is made, before any show.
    auto page = TextDlgMaker().makePackages(&list, &repository, false);
    EXPECT_EQ(page->installCount, 1);
    EXPECT_EQ(page->upgradeCount, 2);
    EXPECT_EQ(page->removeCount, 1);
    EXPECT_EQ(page->show(), Dialog::NEXT);
    EXPECT_NE(
        console.out().find(text("packages_page_body1") + "1" + text("packages_page_body2") + "\n" +
                           text("packages_page_body3") + "2" + text("packages_page_body4") + "\n" +
                           text("packages_page_body5") + "1" + text("packages_page_body6")),
        std::string::npos);
    // With the last argument false, the kernel notice is never drawn.
    EXPECT_EQ(console.out().find(text("packages_install_kernel")), std::string::npos);
}

TEST(PackagesPage, ANewKernelNeedsTheWordYes) {
    // Next, then "yes" refused, "No": back on the page; next again, "Yes".
    ConsoleStreams console("n\nyes\nNo\n\nYes\n");
    Repository repository;
    const std::vector<const Package*> list = {made(repository, "kernel", 'u'),
                                              made(repository, "libnew", 'u')};
    auto page = TextDlgMaker().makePackages(&list, &repository, true);
    EXPECT_EQ(page->show(), Dialog::NEXT);
    // Two drawings, since "No" to the kernel question returns to the page.
    EXPECT_EQ(console.count(text("packages_install_kernel") + "\n"), 2);
    // The question names the kernel as name-version. It is asked once per N, and only exact "Yes"
    // passes, while "yes" gets the listed-only notice.
    EXPECT_EQ(console.count(text("kernel_in_install_list") + "kernel-1.0-1\n" +
                            text("kernel_update_question")),
              2);
    EXPECT_EQ(console.count(text("wizard_listed_only") + "\n"), 1);
}

}  // namespace

namespace {

TEST(ProxyPage, KeepsItsValuesBetweenShowsAndOffersTheStandardPortAnew) {
    ConsoleStreams console(
        "s\nproxy.example.com\n8080\nn\n"  // first show: a proxy on 8080
        "s\n\np\n"                         // second: no proxy, the port stays
        "s\nother.example.org\n\nq\n");    // third: 3128 offered, not 8080
    // The page starts with an empty host and port 0.
    auto page = TextDlgMaker().makeProxy({"", 0, "", ""});
    EXPECT_EQ(page->show(), Dialog::NEXT);
    EXPECT_EQ(page->proxy.host, "proxy.example.com");
    EXPECT_EQ(page->show(), Dialog::BACK);
    EXPECT_EQ(page->proxy.host, "");
    EXPECT_EQ(page->proxy.port, 8080);
    EXPECT_EQ(page->show(), Dialog::QUIT);
    EXPECT_EQ(page->proxy.host, "other.example.org");
    EXPECT_EQ(page->proxy.port, 3128);
    // Both times a host is typed, the port prompt offers 3128, whatever port was given before.
    // With an empty host, no port is asked.
    EXPECT_EQ(console.count(text("proxy_enter_port") + " [3128]: "), 2);
    EXPECT_NE(console.out().find(text("proxy_proxy_host") + "proxy.example.com:8080\n" +
                                 text("proxy_no_auth") + "\n"),
              std::string::npos);
}

}  // namespace

namespace {

// Each product gets the same two types, Full then Custom, which the page numbers 1 and 2.
InstTypesData::product_t product(const std::string& id, const std::string& name) {
    InstTypesData::product_t entry;
    entry.id = id;
    entry.name = name;
    entry.types = {{"Full", "Install all components.", 1, {}},
                   {"Custom", "Custom components selection.", 2, {}}};
    return entry;
}

TEST(InstTypesPage, OneProductNamesItInTheHeaderAndNumbersItsTypesFromOne) {
    ConsoleStreams console("2\n0\n9\n-1\nl\nn\n");
    ComponentManager components;
    components.instTypesData.products = {product("tavik", "Tavik")};
    auto page = TextDlgMaker().makeInstTypes(&components);
    // Before any show, each product already has its first type selected.
    EXPECT_EQ(page->selections,
              (std::vector<std::pair<std::string, std::string>>{{"tavik", "Full"}}));
    EXPECT_EQ(page->show(), Dialog::NEXT);
    EXPECT_TRUE(page->componentsRequested);
    EXPECT_EQ(page->selectedType("tavik"), "Custom");
    // With a single product, the header names it.
    EXPECT_NE(console.out().find("Select the installation type for Tavik\n"), std::string::npos);
    EXPECT_NE(console.out().find(" 1. (*) Full\n       Install all components.\n\n 2. ( ) Custom"),
              std::string::npos);
    // After "2", Full is drawn unmarked on the next drawing.
    EXPECT_NE(console.out().find(" 1. ( ) Full\n"), std::string::npos);
    // Numbers that name nothing draw the page again without a word.
    EXPECT_EQ(console.count(text("insttypes_page_body")), 5);
    // 0, 9 and -1 name no type, and none of them brings the no-item notice.
    EXPECT_EQ(console.out().find(text("wizard_no_item_num")), std::string::npos);
    // A new showing starts without the request.
    EXPECT_EQ(page->show(), Dialog::NEXT);
    EXPECT_FALSE(page->componentsRequested);
}

TEST(InstTypesPage, NoProductsPassesWithoutDrawing) {
    ConsoleStreams console("");
    ComponentManager components;
    auto page = TextDlgMaker().makeInstTypes(&components);
    // With no products, show reads nothing, draws nothing and goes on.
    EXPECT_EQ(page->show(), Dialog::NEXT);
    EXPECT_EQ(console.out(), "");
}

}  // namespace
