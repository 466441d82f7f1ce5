// The answers built from the component tree and from the settings: the
// component list with its groups, alternatives and hidden products, the
// dependency warning, the progress rows, and the settings answer with its
// nesting, refusals and hidden passwords.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <sstream>

#include "components/tree_fixture.h"
#include "core/products_progress.h"
#include "settings/param_manager.h"
#include "settings/settings_test_support.h"
#include "support/caught.h"
#include "support/sandbox.h"
#include "web/backend_protocol.h"

namespace {

// Streams the answer's root element through TinyXML's stream operator, which prints it on one line
// with no XML declaration, so the expected strings below can be written as bare `yarrowby`
// elements.
std::string treeAnswer(BackendProtocol& protocol) {
    std::ostringstream text;
    text << *protocol.answerRoot().node;
    return text.str();
}

// Builds the element that one component is expected to print as. Build times are zero, versions
// are empty and kernelupdate is false for every component these tests make. The extra text is
// placed after the selected attribute, so `componentXml("base", "install", "true", "
// required=\"true\"")` ends in `selected="true" required="true">`.
std::string componentXml(const std::string& id, const std::string& action,
                         const std::string& selected, const std::string& extra = "") {
    return "<component id=\"" + id + "\" action=\"" + action +
           "\" serverbuildtime=\"0\" localbuildtime=\"0\" serverversion=\"\" localversion=\"\" "
           "kernelupdate=\"false\" selected=\"" +
           selected + "\"" + extra + "><description>" + id +
           " description</description></component>";
}

// Gives the tests the helpers used below: component, radio, sub and build.
class ComponentAnswers : public yb::test::TreeFixture {};

}  // namespace

TEST_F(ComponentAnswers, TreeWithGroupsAlternativesAndHiddenProducts) {
    ComponentManager tree;
    auto core = component("core", YbComponent::Install);
    core->checked = true;
    auto web = component("web", YbComponent::Install);
    web->required = true;  // required but unchecked: neither mark
    auto full = component("mail-full", YbComponent::Install);
    // An up-to-date component with a micro update is expected to print with action "upgrade".
    auto lite = component("mail-lite", YbComponent::UpToDate);
    lite->microUpdateAvailable = true;
    // Groups the two mail components as alternatives. Checking mail-full after grouping is what
    // the alternative element's `selected="true"` and mail-full's own selected mark are checked
    // against.
    auto mail = radio("mail", {full, lite});
    full->checked = true;
    auto base = component("base", YbComponent::Install);
    base->checked = true;
    base->required = true;
    // Both wl-core and the "wl" group belong to webloom. Because webloom is passed as hidden, its
    // product is expected to keep only the empty group.
    auto wl = component("wl-core", YbComponent::Install, "webloom");
    tree.roots = {base, core, sub("panel", {web, mail}), sub("wl", {wl}, "webloom")};

    BackendProtocol protocol;
    // Starts a fresh answer with status ok; each send below writes into the answer most recently
    // prepared.
    protocol.prepareAnswer();
    // The second argument lists the products to hide.
    protocol.sendComponents(&tree, {"webloom"});
    EXPECT_EQ(treeAnswer(protocol),
              "<yarrowby status=\"ok\"><products><product id=\"tavik\" name=\"tavik product\" "
              "action=\"up2date\"><components>" +
                  componentXml("base", "install", "true", " required=\"true\"") +
                  componentXml("core", "install", "true") +
                  "<group name=\"panel\" description=\"panel title\">" +
                  componentXml("web", "install", "false") +
                  "<alternative_components name=\"mail\" description=\"mail title\" "
                  "selected=\"true\">" +
                  componentXml("mail-full", "install", "true") +
                  componentXml("mail-lite", "upgrade", "false") +
                  "</alternative_components></group></components></product>"
                  // The hidden product keeps its groups, not its components.
                  "<product id=\"webloom\" name=\"webloom product\" action=\"up2date\"><components>"
                  "<group name=\"wl\" description=\"wl title\" /></components></product>"
                  "</products></yarrowby>");

    // Runs without a new prepareAnswer, so it adds to the components answer. The status turns to
    // warning and dependencies_info follows products. The two pairs share the dependant core, so
    // they print as one component element with its requires in the given order.
    protocol.sendDependenciesInfo({{core.get(), web.get()}, {core.get(), full.get()}});
    const std::string text = treeAnswer(protocol);
    // An rfind from position 0 checks that the text starts with this prefix.
    EXPECT_EQ(text.rfind("<yarrowby status=\"warning\">", 0), 0u);
    EXPECT_NE(text.find("</products><dependencies_info><component id=\"core\" description=\"core "
                        "description\"><requires id=\"web\" description=\"web description\" />"
                        "<requires id=\"mail-full\" description=\"mail-full description\" />"
                        "</component></dependencies_info></yarrowby>"),
              std::string::npos)
        << text;

    // A new answer resets the status to ok; an empty tree then gives an empty products element.
    protocol.prepareAnswer();
    ComponentManager empty;
    protocol.sendComponents(&empty, {});
    EXPECT_EQ(treeAnswer(protocol), "<yarrowby status=\"ok\"><products /></yarrowby>");
    // A null manager is refused with error rather than giving an empty list.
    EXPECT_THROW(protocol.sendComponents(nullptr, {}), error);
    // A component whose state was never computed is an internal error.
    tree.roots = {component("raw", YbComponent::NotChecked)};
    // Reuses the tree with its roots replaced, so only the unchecked-state component is walked.
    EXPECT_THROW(protocol.sendComponents(&tree, {}), error);
}

TEST_F(ComponentAnswers, ProgressRowsWithAndWithoutRegisteredPackages) {
    ComponentManager tree;
    auto core = component("core", YbComponent::Install);
    core->checked = true;
    tree.roots = {core};
    // A selected release with no checked component; the expected rows show only tavik, so it gets
    // no product row.
    auto idle = build("webloom")->getParent();  // selected, but nothing of it checked
    idle->selected = true;
    auto release = core->build->getParent();
    release->selected = true;
    const std::vector<std::shared_ptr<Release>> list = {release, idle};

    BackendProtocol protocol;
    {
        // Scoped so that the registry exists for the first sends and is gone for the last one at
        // the end of the test.
        ProductsProgress registry;
        // With no package registered, the row's status comes only from the finished and success
        // flags, with percentage 0. The console text passed in does not show in these expected
        // answers.
        struct Case {
            bool finished, success;
            std::string status;
        } cases[] = {{false, false, "waiting"}, {true, false, "failed"}, {true, true, "completed"}};
        for (const Case& c : cases) {
            protocol.prepareAnswer();
            protocol.sendProgress("console", c.finished, c.success, &list, &tree);
            EXPECT_EQ(treeAnswer(protocol),
                      "<yarrowby status=\"ok\"><products><product id=\"tavik\" name=\"tavik "
                      "product\" action=\"up2date\" version=\"10.0.0\"><progress percentage=\"0\" "
                      "status=\"" +
                          c.status + "\" /></product></products></yarrowby>");
        }
        // Once tavik-core is registered and started, the row takes the registry's status
        // "started". A console element then follows products, empty here because the text passed
        // is empty.
        registry.add_product_package(release, "tavik-core");
        registry.set_started();
        protocol.prepareAnswer();
        protocol.sendProgress("", false, false, &list, &tree);
        const std::string running = treeAnswer(protocol);
        EXPECT_NE(running.find("<progress status=\"started\" percentage=\"0\" /></product>"
                               "</products><console></console>"),
                  std::string::npos)
            << running;
        protocol.prepareAnswer();
        // A finished, successful run with the registry present still reports completed.
        protocol.sendProgress("done", true, true, &list, &tree);
        EXPECT_NE(treeAnswer(protocol).find("status=\"completed\""), std::string::npos);
    }
    protocol.prepareAnswer();
    // With the registry destroyed, progress for the same list is refused with error.
    EXPECT_THROW(protocol.sendProgress("", false, false, &list, &tree), error)
        << "no installer's progress registered";
}

TEST(SettingsAnswers, NestingRefusalsAndPasswords) {
    YB_IN_SANDBOX(
        [] {
            // English texts, so descriptions such as "Certificate subject" match the expectations
            // below.
            Messages::setLocale("en_US");
            yb::test::TestComponent owner;
            ParamManager manager;
            TiXmlDocument file((std::string(YB_FIXTURES_DIR) + "/settings/every_kind.xml").c_str());
            ASSERT_TRUE(file.LoadFile());
            manager.loadComponentSettings(&owner, file.RootElement());
            // Returns the first setting with the given id among the manager's settings, or an
            // empty pointer when none has it.
            auto find = [&](const std::string& id) {
                for (const auto& setting : manager.getSettings())
                    if (setting->getId() == id) return setting;
                return std::shared_ptr<Param>();
            };

            BackendProtocol protocol;
            protocol.prepareAnswer();
            protocol.sendComponentParams(&manager);
            std::string text = treeAnswer(protocol);
            // The settings sit under the owning component inside the tavik product.
            EXPECT_EQ(text.rfind("<yarrowby status=\"ok\"><products><product id=\"tavik\" "
                                 "name=\"tavik product\"><components><component id=\"core\">"
                                 "<description>Core</description><settings>",
                                 0),
                      0u)
                << text;
            // An enum without a value: its default, and each choice that has
            // settings gets them.
            EXPECT_NE(text.find("<setting id=\"db\" type=\"enum\" value=\"sqlite\" "
                                "default=\"sqlite\">"),
                      std::string::npos)
                << text;
            // A choice that has settings carries them under its name.
            EXPECT_NE(text.find("<choice id=\"mysql\"><name>MySQL</name><settings><setting "
                                "id=\"db_host\""),
                      std::string::npos)
                << text;
            // A boolean always has its settings, here with a group inside.
            EXPECT_NE(text.find("<setting id=\"ssl\" type=\"boolean\" value=\"yes\">"),
                      std::string::npos)
                << text;
            // Nested groups print with their description before their settings.
            EXPECT_NE(text.find("<group><description>Certificate subject</description><setting "
                                "id=\"cert_org\""),
                      std::string::npos)
                << text;

            // A refused password: the mark, and an empty value (neither the
            // text nor a mask that would pass for it when sent back).
            EXPECT_FALSE(find("admin_pw")->setValue("x1"));
            // Gives db an explicit value, which limits the walk to the sqlite choice.
            EXPECT_TRUE(find("db")->setValue("sqlite"));
            protocol.prepareAnswer();
            protocol.sendComponentParams(&manager);
            text = treeAnswer(protocol);
            // A refused value turns the whole answer's status to bad_values.
            EXPECT_EQ(text.rfind("<yarrowby status=\"bad_values\">", 0), 0u) << text;
            const std::size_t password = text.find(
                "<setting id=\"admin_pw\" type=\"password\" "
                "value=\"\">");
            ASSERT_NE(password, std::string::npos) << text;
            // The error element is searched for after the password setting, so it belongs to that
            // setting or a later one.
            EXPECT_NE(text.find("<error>", password), std::string::npos);
            // The refused text must not be echoed anywhere as an attribute value.
            EXPECT_EQ(text.find("x1\""), std::string::npos);
            // The accepted enum value narrows the walk to its own choice.
            EXPECT_EQ(text.find("id=\"db_host\""), std::string::npos) << text;

            // Values sent back, the later of two equal ids kept.
            TiXmlDocument request;
            // Id a is sent twice; id b has no value attribute.
            request.Parse(
                "<request><command value=\"set_component_params\"/><products><product "
                "id=\"tavik\"><settings><setting id=\"a\" value=\"1\"/><setting id=\"a\" "
                "value=\"2\"/><setting id=\"b\"/></settings></product></products></request>");
            const auto values =
                BackendProtocol::parseComponentParams(tinybind::element(request.RootElement()));
            // The later of the two values for a wins.
            EXPECT_EQ(values.at("tavik").at("a"), "2");
            // A missing value attribute reads as an empty string.
            EXPECT_EQ(values.at("tavik").at("b"), "");
            TiXmlDocument bare;
            bare.Parse("<request><products><product id=\"t\"/></products></request>");
            // A request reduced to a product with no command and no settings is refused with
            // error.
            EXPECT_THROW(
                BackendProtocol::parseComponentParams(tinybind::element(bare.RootElement())),
                error);
        },
        {.privateHome = true});
}
