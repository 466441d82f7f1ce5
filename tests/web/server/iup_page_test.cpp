/*
 * Checks how one product of the upgrade page is rendered into its HTML row and the script cases
 * that go with it, how the posted form becomes a product_selection request, and how the notice
 * about products that work better together is written. Each render test parses an XML text with
 * TinyXML, passes its root element to renderIupProduct or renderBestWithNotice, and reads the
 * named parts of the PageParts it filled. The fixture sets the en_US locale before each test, so
 * the labels the tests look for are the English ones.
 */
#include "web/server/iup_page.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "core/messages.h"
#include "page_text.h"

namespace {

using yb::test::has;

// Parses one product element and returns the parts renderIupProduct filled from it.
PageParts renderIup(const std::string& product) {
    TiXmlDocument document;
    document.Parse(product.c_str());
    PageParts parts;
    renderIupProduct(document.RootElement(), parts);
    return parts;
}

// Sets the message locale before every test so that labels such as "Upgrade to:" come out in
// English.
class IupPage : public ::testing::Test {
protected:
    void SetUp() override { Messages::setLocale("en_US"); }
};

// With current_version 10.2, releases 10.1 and 10.2 are left out and only 10.3 is offered and
// preselected. A release without installation types gives no itypes_ list. The recheck script gets
// one prodSelect call with the product id.
TEST_F(IupPage, AnInstalledProductIsOfferedOnlyNewerReleases) {
    PageParts parts = renderIup(
        "<product name=\"Tavik\" id=\"tavik\" current_version=\"10.2\"><releases>"
        "<release id=\"r1\" version=\"10.1\" /><release id=\"r2\" version=\"10.2\" />"
        "<release id=\"r3\" version=\"10.3\" /></releases></product>");
    const std::string& row = parts["products_list"].str();
    EXPECT_TRUE(has(row, "<th>Upgrade to:</th>"));
    EXPECT_TRUE(has(row, "<option value=\"r3\" selected=\"\" >10.3</option>"));
    EXPECT_FALSE(has(row, "\"r1\"") || has(row, "\"r2\""));
    EXPECT_FALSE(has(row, "itypes_"));
    EXPECT_EQ(parts["recheck_calls"].str(), "\tprodSelect('tavik');\n");

    // When the only release equals the current version, nothing is left to offer and the product
    // gives no row at all.
    EXPECT_TRUE(
        renderIup("<product name=\"T\" id=\"t\" current_version=\"10.3\"><releases>"
                  "<release id=\"r3\" version=\"10.3\" /></releases></product>")["products_list"]
            .empty());
}

// The preselected release is the last one listed unless a release carries selected="true". In case
// two, "a" wins over the newer "b". In case three, "b" wins over the later "c".
TEST_F(IupPage, PreselectedRelease) {
    struct Case {
        std::string releases;
        std::string selected;
    } cases[] = {
        {"<release id=\"a\" version=\"9.5\" /><release id=\"b\" version=\"10.0\" />", "b"},
        {"<release id=\"a\" version=\"9.5\" selected=\"true\" /><release id=\"b\" version=\"10.0\" "
         "/>",
         "a"},
        {"<release id=\"a\" version=\"9.0\" /><release id=\"b\" version=\"9.5\" selected=\"true\" "
         "/>"
         "<release id=\"c\" version=\"10.0\" />",
         "b"},
    };
    for (const Case& c : cases) {
        const std::string row = renderIup("<product name=\"T\" id=\"t\"><releases>" + c.releases +
                                          "</releases></product>")["products_list"]
                                    .str();
        // Streaming the releases text names the case that failed.
        EXPECT_TRUE(has(row, "<option value=\"" + c.selected + "\" selected=\"\" >")) << c.releases;
    }
}

// A release with installation types adds one case to the script that fills the type list. The type
// "broken", which has no description, is left out of that list.
TEST_F(IupPage, InstallationTypeScripts) {
    PageParts parts = renderIup(
        "<product name=\"T\" id=\"t\"><releases><release id=\"r1\" "
        "version=\"1\"><installation_types>"
        "<type name=\"full\" description=\"All &lt;b&gt;of it\" /><type name=\"min\" "
        "description=\"Least\" />"
        "<type name=\"broken\" /></installation_types></release></releases></product>");
    EXPECT_EQ(parts["install_type_choose"].str(),
              "\t\tcase 'r1':\n"
              "\t\t\tinstTypes.options[instTypes.options.length] = new Option('full', 'full');\n"
              "\t\t\tinstTypes.options[instTypes.options.length] = new Option('min', 'min');\n"
              "\t\tbreak;\n");
    EXPECT_TRUE(has(parts["install_type_desc_set"].str(),
                    "\t\tcase 'r1_full':\n\t\t\tdocument.getElementById(prodId + "
                    "'_itypes_desc').innerHTML = 'All \\u0026lt;b\\u0026gt;of it';\n\t\tbreak;\n"));
    EXPECT_TRUE(has(parts["install_type_desc_set"].str(), "case 'r1_min':"));
    EXPECT_TRUE(has(parts["recheck_calls"].str(), "\tsetInstallationTypes('t');\n"));
}

// selected_products lists ids joined by '+'. webloom has an empty rel_ value, so it gets no
// product element. tavik gets its release, installation type and customize="true".
TEST_F(IupPage, TheFormBecomesAProductSelection) {
    const std::string form =
        "selected_products=tavik+webloom&rel_tavik=r10&itypes_tavik=full&preview_tavik=true"
        "&rel_webloom=&preview_webloom=TRUE";
    EXPECT_EQ(productSelectionRequest(form.data(), static_cast<int>(form.size())).text(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?><request><command "
              "value=\"product_selection\" /><products><product id=\"tavik\" release_id=\"r10\" "
              "installation_type=\"full\" customize=\"true\" /></products></request>\n");
    // preview_ counts only when it is exactly "true": the upper-case TRUE gives customize="false".
    // With no itypes_ field, the installation_type attribute is left out.
    const std::string shouted = "selected_products=webloom&rel_webloom=r2&preview_webloom=TRUE";
    EXPECT_TRUE(
        has(productSelectionRequest(shouted.data(), static_cast<int>(shouted.size())).text(),
            "<product id=\"webloom\" release_id=\"r2\" customize=\"false\" />"));
}

// Only the first bestwith entry of a product is shown. Its line names the product and version, the
// advised version, and the instead_of version that was selected.
TEST_F(IupPage, BestWithNoticeShowsTheFirstAdvice) {
    TiXmlDocument document;
    document.Parse(
        "<bestwith_info><product description=\"Tavik\" version=\"10.2\">"
        "<bestwith description=\"Webloom\" version=\"4.0\" instead_of=\"3.0\" />"
        "<bestwith description=\"Other\" version=\"1\" instead_of=\"0\" "
        "/></product></bestwith_info>");
    PageParts parts;
    renderBestWithNotice(document.RootElement(), parts);
    EXPECT_TRUE(
        has(parts["bestwith_notice"].str(),
            "<li>Tavik v.10.2 works better with Webloom v.4.0.<br />You have selected: Webloom "
            "v.3.0</li>"));
    EXPECT_FALSE(has(parts["bestwith_notice"].str(), "Other"));
}

// Markup in names must reach the row escaped. The quote in the id is backslash-escaped in the
// script part. In the onclick attribute, either every quote or only the escaped one may also be
// written as &#39;, and both forms pass.
TEST_F(IupPage, NamesWithMarkupAndQuotesStayText) {
    PageParts parts = renderIup(
        "<product name=\"&lt;script&gt;x&lt;/script&gt;\" id=\"p');alert(1);//\"><releases>"
        "<release id=\"r\" version=\"1\" name=\"&lt;b&gt;\" /></releases></product>");
    EXPECT_FALSE(has(parts["products_list"].str(), "<script>"));
    EXPECT_FALSE(has(parts["products_list"].str(), "<b>"));
    EXPECT_TRUE(has(parts["recheck_calls"].str(), "prodSelect('p\\');alert(1);//');"));
    EXPECT_TRUE(
        has(parts["products_list"].str(),
            "onclick=\"prodSelect(&#39;p\\&#39;);alert(1);//&#39;)\"") ||
        has(parts["products_list"].str(), "onclick=\"prodSelect('p\\&#39;);alert(1);//')\""));
}

}  // namespace
