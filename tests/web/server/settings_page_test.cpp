/*
 * Checks the settings page built from product XML and the request built from its posted form. Each
 * product in a fixture is rendered by renderProduct into PageParts, named sections that collect
 * the field HTML, the hidden parameter lists, the product list and the JavaScript for dependent
 * fields. settingsRequest turns the posted form back into a set_component_params XML request.
 */
#include "web/server/settings_page.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/messages.h"
#include "page_text.h"

namespace {

using yb::test::has;

// Loads the fixture from YB_FIXTURES_DIR/web and renders every product under the root's products
// element into one PageParts, so sections accumulate across products.
PageParts renderFixture(const std::string& name) {
    std::ifstream in(std::string(YB_FIXTURES_DIR) + "/web/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    TiXmlDocument document;
    document.Parse(text.str().c_str());
    PageParts parts;
    for (const TiXmlElement* product =
             document.RootElement()->FirstChildElement("products")->FirstChildElement("product");
         product != nullptr; product = product->NextSiblingElement("product"))
        renderProduct(product, parts);
    return parts;
}

TEST(SettingsPage, FieldsOfEachType) {
    Messages::setLocale("en_US");
    PageParts parts = renderFixture("settings.xml");
    // The fixture covers each field type: the password value appears as asterisks, text with angle
    // brackets is escaped, and a checkbox gets a click handler that enables or disables dependent
    // fields.
    const std::string& html = parts["components_settings"].str();
    EXPECT_TRUE(
        has(html,
            "<div class=\"label\">\n          <span class=\"field-name\">Host name</span>\n"
            "          <span class=\"field-value\"><input class=\"input-text\" type=\"text\" "
            "name=\"tavik_hostname\" id=\"tavik_hostname\" value=\"panel.example.com\" />"));
    EXPECT_TRUE(has(
        html,
        "type=\"password\" name=\"tavik_admin_pass\" id=\"tavik_admin_pass\" value=\"********\""));
    EXPECT_TRUE(has(html, "<span class=\"param\">Read &lt;this&gt; first</span>"));
    EXPECT_TRUE(has(html, "<legend>mail</legend>"));
    EXPECT_TRUE(
        has(html, "value=\"true\" checked=\"\" onclick=\"handleClick_tavik_mail_on(this)\""));
    EXPECT_TRUE(has(html, "<div style=\"display: none\" id=\"tavik_db_mysql\">"));
    EXPECT_TRUE(has(html, "<option value=\"sqlite\" selected=\"true\">SQLite</option>"));
    // Every parameter id, and in product_list every product id, is followed by one space,
    // including the last.
    EXPECT_EQ(parts["parameter_lists"].str(),
              "<input type=\"hidden\" name=\"tavik_parameters\" value=\"hostname admin_pass "
              "mystery mail_on "
              "mail_host db db_port \" />\n");
    EXPECT_EQ(parts["product_list"].str(), "tavik ");
    EXPECT_TRUE(has(
        parts["checking_code"].str(),
        "function handleClick_tavik_mail_on(ctl)\n{\n\tif(ctl.checked) { dstatus = false; } else { "
        "dstatus = true }\n\n\tdocument.getElementById('tavik_mail_host').disabled = "
        "dstatus;\n}\n"));
    // On load, each handler runs once so dependent fields start in the right state.
    EXPECT_TRUE(has(parts["initial_recheck_code"].str(),
                    "\thandleClick_tavik_mail_on(document.getElementById('tavik_mail_on'));"
                    "\n\thandleClick_tavik_db();\n"));
}

// A refused value adds form-error to its label and a description div after the field.
TEST(SettingsPage, ARefusedValueIsMarked) {
    PageParts parts = renderFixture("settings_refused.xml");
    EXPECT_TRUE(has(
        parts["components_settings"].str(),
        "<div class=\"label form-error\">\n          <span class=\"field-name\">Host name</span>"));
    EXPECT_TRUE(has(parts["components_settings"].str(),
                    "</div>\n        <div class=\"form-error-description\">The host name is not "
                    "valid.</div>\n"));
}

// settingsRequest reads product_list, then each product's space-separated parameter list ('+'
// decoded to space), and emits one setting per listed id in list order. mail_on, missing from the
// form, gets "", and %26 is decoded to '&' and then escaped as &amp;.
TEST(SettingsPage, TheFormSendsEveryListedField) {
    const std::string form =
        "product_list=tavik+&tavik_parameters=hostname+mail_on+db+&tavik_hostname=a%26b&tavik_db="
        "mysql";
    EXPECT_EQ(settingsRequest(form.data(), static_cast<int>(form.size())).text(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?><request><command "
              "value=\"set_component_params\" /><products><product id=\"tavik\"><settings><setting "
              "id=\"hostname\" value=\"a&amp;b\" /><setting id=\"mail_on\" value=\"\" /><setting "
              "id=\"db\" "
              "value=\"mysql\" /></settings></product></products></request>\n");
}

}  // namespace
