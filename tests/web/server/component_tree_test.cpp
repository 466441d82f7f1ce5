/*
 * Checks how a product's component tree becomes named page parts (the component section, hidden id
 * lists and generated JavaScript) in the select, update and add page modes, and also covers group
 * status, JavaScript-safe names, the conversion of a submitted component form into a
 * component_selection request, and the dependencies notice. The helpers parse components.xml or
 * inline XML with TinyXML and pass the product element to renderProductComponents. The fixture
 * sets the English catalog first, so rendered labels compare as English text.
 */
#include "web/server/component_tree.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/messages.h"
#include "page_text.h"
#include "web/server/components_page.h"

namespace {

using yb::test::has;

// Reads the whole components.xml from the web fixtures directory into one string.
std::string fixture() {
    std::ifstream in(std::string(YB_FIXTURES_DIR) + "/web/components.xml");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Renders the first product inside the root's products element, so this depends on the fixture's
// nesting.
PageParts renderFixture(ComponentPageMode mode) {
    TiXmlDocument document;
    document.Parse(fixture().c_str());
    PageParts parts;
    renderProductComponents(
        document.RootElement()->FirstChildElement("products")->FirstChildElement("product"), parts,
        mode);
    return parts;
}

// Here the inline XML's root is itself the product element.
PageParts renderProduct(const std::string& product, ComponentPageMode mode) {
    TiXmlDocument document;
    document.Parse(product.c_str());
    PageParts parts;
    renderProductComponents(document.RootElement(), parts, mode);
    return parts;
}

class ComponentTree : public ::testing::Test {
protected:
    // Each test gets the English catalog, so labels such as "Web: Y" and "For Webmail:" match.
    void SetUp() override { Messages::setLocale("en_US"); }
};

// An update next to an up2date member gives UpdatesAvailable in either order, an install next to
// up2date gives PartlyInstalled, a nested group whose members are all up2date still counts as
// UpToDate, and an empty group is NotInstalled.
TEST_F(ComponentTree, GroupStatusFollowsItsMembers) {
    struct Case {
        std::string members;
        ComponentDisplayStatus status;
    } cases[] = {
        {"<component action=\"update\" /><component action=\"up2date\" />", UpdatesAvailable},
        {"<component action=\"up2date\" /><component action=\"update\" />", UpdatesAvailable},
        {"<component action=\"install\" /><component action=\"up2date\" />", PartlyInstalled},
        {"<component action=\"up2date\" /><group><component action=\"up2date\" /></group>",
         UpToDate},
        {"", NotInstalled},
    };
    for (const Case& c : cases) {
        TiXmlDocument document;
        document.Parse(("<group>" + c.members + "</group>").c_str());
        EXPECT_EQ(groupDisplayStatus(document.RootElement(), ComponentPageSelect), c.status)
            << c.members;
    }
}

TEST_F(ComponentTree, SelectPageOfAnInstalledProduct) {
    PageParts parts = renderFixture(ComponentPageSelect);
    const std::string& section = parts["products_section"].str();
    EXPECT_TRUE(has(section, "id=\"tavik_dns\" checked=\"\" onclick=\" recheckContinue();\""))
        << "an upgradable component without selected is checked";
    EXPECT_TRUE(has(section, "<span class=\"updates_available\">DNS server</span>"));
    EXPECT_TRUE(has(section, "id=\"tavik_ftp\" disabled=\"\" onclick="));
    EXPECT_TRUE(has(section, "id=\"tavik_smtp\" checked=\"\" disabled=\"\""));
    EXPECT_TRUE(has(section, "value=\"apache\" id=\"tavik_apache\" checked=\"\""));
    EXPECT_TRUE(has(section, "<span>Apache *</span>"));
    EXPECT_FALSE(has(section, "nodesc"));
    // Each id in the hidden list is followed by a space, including the last; the quote in the
    // fixture id is HTML-escaped here, while mass_checking below escapes it as \' inside a
    // JavaScript string.
    EXPECT_EQ(parts["components_lists"].str(),
              "        <input type=\"hidden\" name=\"tavik_components\" value=\"imap pop dns "
              "q&#39;uote \" />\n");
    EXPECT_EQ(parts["alternative_components"].str(),
              "        <input type=\"hidden\" name=\"tavik_altcomponents\" value=\"web \" />\n");
    // The script marks a component that is always checked and leaves continue enabled.
    EXPECT_TRUE(has(parts["recheck_continue"].str(),
                    "// tavik_smtp will be always checked\n\tcontDisabledState = false;"));
    EXPECT_TRUE(has(parts["mass_counting"].str(), "\trenumberGroup_tavik_mail(excCtl);\n"));
    EXPECT_FALSE(has(section, "<img"));
    EXPECT_TRUE(
        has(parts["mass_checking"].str(), "getElementById('tavik_q\\'uote').checked = action;"));
}

// Update mode leaves out components with nothing to update (ftp, imap) and shows dns unchecked
// without the updates_available class; at most one of massCheck and _toggleICV may appear.
TEST_F(ComponentTree, UpdatePageOffersOnlyUpdates) {
    PageParts parts = renderFixture(ComponentPageUpdate);
    const std::string& section = parts["products_section"].str();
    EXPECT_FALSE(has(section, "tavik_ftp"));
    EXPECT_FALSE(has(section, "tavik_imap"));
    EXPECT_TRUE(
        has(section, "id=\"tavik_dns\" onclick=\" recheckContinue();\" /><span>DNS server</span>"));
    EXPECT_FALSE(has(section, "massCheck") && has(section, "_toggleICV"));
}

// Add mode: installed a is checked, disabled and labelled installed, so only b goes into the id
// list; because member x is installed, the alternative's checker is locked, while y stays an
// ordinary choice.
TEST_F(ComponentTree, AddPageLocksWhatIsInstalled) {
    PageParts parts = renderProduct(
        "<product id=\"p\" name=\"P\" action=\"up2date\"><components>"
        "<component id=\"a\" action=\"up2date\"><description>A</description></component>"
        "<component id=\"b\" action=\"install\"><description>B</description></component>"
        "<alternative_components name=\"alt\" description=\"Alt\">"
        "<component id=\"x\" action=\"update\"><description>X</description></component>"
        "<component id=\"y\" action=\"install\"><description>Y</description></component>"
        "</alternative_components></components></product>",
        ComponentPageAdd);
    const std::string& section = parts["products_section"].str();
    EXPECT_TRUE(has(section, "id=\"p_a\" checked=\"\" disabled=\"\""));
    EXPECT_TRUE(has(section, "<span class=\"installed\">A</span>"));
    EXPECT_TRUE(has(parts["components_lists"].str(), "value=\"b \""));
    EXPECT_TRUE(
        has(parts["icv_toggling"].str(), "getElementById('p_a_marker').style.display = vsb;"));
    EXPECT_TRUE(has(section, "id=\"p_alt_checker\" checked=\"\" disabled=\"\" /><span"));
    EXPECT_TRUE(has(section, "value=\"y\" id=\"p_y\" onclick=\"recheckContinue();\""));
    EXPECT_TRUE(has(section, "p_toggleICV(this)"));
}

// Update mode shows the alternative through its upgradable member y, with y's own checker, the
// label "Web: Y" and only y in the list; the up2date x is not offered.
TEST_F(ComponentTree, UpdatePageAlternativeShowsTheOfferedMember) {
    PageParts parts = renderProduct(
        "<product id=\"p\" name=\"P\"><components><alternative_components name=\"alt\" "
        "description=\"Web\">"
        "<component id=\"x\" action=\"up2date\"><description>X</description></component>"
        "<component id=\"y\" action=\"upgrade\"><description>Y</description></component>"
        "</alternative_components></components></product>",
        ComponentPageUpdate);
    EXPECT_TRUE(has(parts["products_section"].str(), "id=\"p_y_checker\" name=\"p_y\""));
    EXPECT_TRUE(has(parts["products_section"].str(), ">Web: Y</span></label></li>"));
    EXPECT_TRUE(has(parts["components_lists"].str(), "value=\"y \""));
}

TEST_F(ComponentTree, FunctionNamesStayIdentifiers) {
    EXPECT_EQ(jsName("tavik_mail"), "tavik_mail");
    // Characters outside an identifier become $ followed by two hex digits of their code: - is
    // $2d, . is $2e, ' is $27, ) is $29, ; is $3b.
    EXPECT_EQ(jsName("a-b.c');x"), "a$2db$2ec$27$29$3bx");
}

// Products come from product_list, split on +. For tavik, imap is selected because
// tavik_imap=true, but pop has no value and is left out. The alternative list names web, and
// tavik_web=nginx selects nginx. webloom lists a but has no value for it, so its components
// element is empty.
TEST(ComponentSelectionForm, BecomesTheRequest) {
    const std::string form =
        "product_list=tavik+webloom&tavik_components=imap+pop+&tavik_imap=true&tavik_altcomponents="
        "web+"
        "&tavik_web=nginx&webloom_components=a+";
    EXPECT_EQ(
        componentSelectionRequest(form.data(), static_cast<int>(form.size())).text(),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?><request><command "
        "value=\"component_selection\" /><products><product id=\"tavik\"><components><component "
        "id=\"imap\" selected=\"true\" /><component id=\"nginx\" selected=\"true\" "
        "/></components></product><product id=\"webloom\"><components "
        "/></product></products></request>\n");
}

TEST(DependenciesNotice, ListsWhatEachComponentNeeds) {
    Messages::setLocale("en_US");
    TiXmlDocument document;
    document.Parse(
        "<dependencies_info><component id=\"a\" description=\"Webmail\"><requires "
        "description=\"IMAP\" />"
        "<requires description=\"SMTP\" /></component></dependencies_info>");
    PageParts parts;
    // Each component's description is followed by its requirements' descriptions, joined by ", ".
    renderDependenciesNotice(document.RootElement(), parts);
    EXPECT_TRUE(has(parts["dependencies_notice"].str(), "<li>For Webmail: IMAP, SMTP</li>"));
}

}  // namespace
