/*
 * Checks renderSummaryProductRow, which turns one product element into a summary table row written
 * to an Html and ORs the actions it offers into an unsigned bit set. The cases cover a product
 * with no installed version, the choice among several upgrade releases, update releases with
 * components not yet installed, products too incomplete for a row, and how repository texts are
 * written out.
 */
#include "web/server/summary_page.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "core/messages.h"
#include "page_text.h"

namespace {

using yb::test::has;

struct Row {
    std::string html;
    unsigned actions = 0;
};

// Parses one product element and renders it, with the action bits starting from 0 so the result
// holds only what this product adds.
Row rowOf(const std::string& product) {
    TiXmlDocument document;
    document.Parse(product.c_str());
    Row row;
    Html html;
    renderSummaryProductRow(document.RootElement(), html, row.actions);
    row.html = html.str();
    return row;
}

class SummaryRows : public ::testing::Test {
protected:
    // Sets the locale so the row texts compare in English.
    void SetUp() override { Messages::setLocale("en_US"); }
};

// Without current_version the product shows as not installed, with the disabled icon and its site
// link, and offers install.
TEST_F(SummaryRows, ProductNotInstalled) {
    const Row row = rowOf(
        "<product name=\"Tavik\" id=\"tavik\"><product_site src=\"https://tavik.example/\" "
        "/></product>");
    EXPECT_TRUE(has(row.html,
                    "<div class=\"product disabled\" style=\"background-image: "
                    "url('/get_disabled_product_icon?prod_id=tavik');\">Tavik <span "
                    "class=\"status\">Not installed</span></div></th>"));
    EXPECT_TRUE(has(
        row.html, "<a href=\"https://tavik.example/\" target=\"_blank\">Product description</a>"));
    EXPECT_EQ(row.actions, actionInstallUpgrade);
}

// Whatever the order, the highest version wins, and of two equal versions the first listed wins,
// so u2 is shown in all three orders.
TEST_F(SummaryRows, BestUpgradeIsTheHighestAndTheFirstOfEquals) {
    for (const char* releases :
         {"<release id=\"a\" action=\"upgrade\" version=\"10.1\" details_url=\"u1\" />"
          "<release id=\"b\" action=\"upgrade\" version=\"10.2\" details_url=\"u2\" />",
          "<release id=\"b\" action=\"upgrade\" version=\"10.2\" details_url=\"u2\" />"
          "<release id=\"a\" action=\"upgrade\" version=\"10.1\" details_url=\"u1\" />",
          "<release id=\"b\" action=\"upgrade\" version=\"10.2\" details_url=\"u2\" />"
          "<release id=\"c\" action=\"upgrade\" version=\"10.2\" details_url=\"u3\" />"}) {
        const Row row =
            rowOf(std::string("<product name=\"T\" id=\"t\" current_version=\"10.0\"><releases>") +
                  releases + "</releases></product>");
        EXPECT_TRUE(has(row.html,
                        "<span class=\"note\">Latest version available:</span> <span>v. 10.2 "
                        "<a href=\"u2\" target=\"_blank\">Details</a></span>"))
            << row.html;
        EXPECT_EQ(row.actions, actionInstallUpgrade);
    }
}

// An update release sets actionUpdateComponents. A positive num_of_not_installed_components adds
// actionAddComponents, while "0" or "abc" adds nothing. An up2date release with components to add
// offers only that action, and an empty cell. An upgrade and an update together list both
// versions.
TEST_F(SummaryRows, UpdatesAndComponentsToAdd) {
    struct Case {
        std::string releases;
        unsigned actions;
        std::string shown;
    } cases[] = {
        {"<release id=\"a\" action=\"update\" version=\"10.0\" />", actionUpdateComponents,
         "<td><span class=\"note\">Component updates are available</span></td>"},
        {"<release id=\"a\" action=\"update\" version=\"10.0\" "
         "num_of_not_installed_components=\"3\" />",
         actionUpdateComponents | actionAddComponents, "Component updates are available"},
        {"<release id=\"a\" action=\"update\" version=\"10.0\" "
         "num_of_not_installed_components=\"0\" />",
         actionUpdateComponents, ""},
        {"<release id=\"a\" action=\"update\" version=\"10.0\" "
         "num_of_not_installed_components=\"abc\" />",
         actionUpdateComponents, ""},
        {"<release id=\"a\" action=\"up2date\" version=\"10.0\" "
         "num_of_not_installed_components=\"2\" />",
         actionAddComponents, "<td></td>"},
        {"<release id=\"a\" action=\"upgrade\" version=\"11.0\" /><release id=\"b\" "
         "action=\"update\" "
         "version=\"10.1\" />",
         actionInstallUpgrade | actionUpdateComponents,
         "<span>v. 11.0</span><br /> <span>v. 10.1</span></td>"},
    };
    for (const Case& c : cases) {
        const Row row = rowOf("<product name=\"T\" id=\"t\" current_version=\"10.0\"><releases>" +
                              c.releases + "</releases></product>");
        EXPECT_EQ(row.actions, c.actions) << c.releases;
        EXPECT_TRUE(has(row.html, c.shown)) << c.releases << "\n" << row.html;
    }
}

// A product without a name gets no row. With a release lacking its version, the row is also
// dropped, but the update bit collected from the earlier release stays set.
TEST_F(SummaryRows, IncompleteProductsGetNoRow) {
    EXPECT_EQ(rowOf("<product id=\"t\" />").html, "");
    const Row row = rowOf(
        "<product name=\"T\" id=\"t\" current_version=\"1\"><releases>"
        "<release id=\"a\" action=\"update\" version=\"2\" />"
        "<release id=\"b\" action=\"upgrade\" /></releases></product>");
    EXPECT_EQ(row.html, "");
    EXPECT_EQ(row.actions, actionUpdateComponents);
}

// The product name is HTML-escaped, the id is percent-encoded in the icon URL (' as %27, " as
// %22), and a javascript: site link becomes "#".
TEST_F(SummaryRows, RepositoryTextsShowAsText) {
    const Row row = rowOf(
        "<product name=\"&lt;img src=x onerror=alert(1)&gt;\" id=\"a'b&quot;\"><product_site "
        "src=\"javascript:alert(2)\" /></product>");
    EXPECT_FALSE(has(row.html, "<img"));
    EXPECT_TRUE(has(row.html, "&lt;img src=x onerror=alert(1)&gt;"));
    EXPECT_TRUE(has(row.html, "prod_id=a%27b%22'"));
    EXPECT_TRUE(has(row.html, "<a href=\"#\""));
}

}  // namespace
