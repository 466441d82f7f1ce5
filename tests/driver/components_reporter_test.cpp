// The components report with its settings printer, and the installation-types
// report, over component trees made by hand.
#include "driver/components_reporter.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "components/tree_fixture.h"
#include "driver/installation_types_reporter.h"
#include "report_test_support.h"
#include "support/caught.h"
#include "support/sandbox.h"

namespace {

using yb::test::caught;
using yb::test::testOptions;
using yb::test::written;
using yb::test::xmlDeclaration;

// Fixture whose `tree` is handed to each reporter. Tests set `Reporter::xml_output` and
// `showOptions` without restoring them, so teardown resets the report settings before the tree
// fixture's own teardown.
class ComponentsReporterTest : public yb::test::TreeFixture {
protected:
    void SetUp() override {
        TreeFixture::SetUp();
        testOptions();
    }
    void TearDown() override {
        // Runs before the base teardown, the reverse of `SetUp`, so a flag left by one test cannot
        // change the next test's output.
        yb::test::resetReportSettings();
        TreeFixture::TearDown();
    }

    // A component with versions and times as the installed-state check sets them.
    std::shared_ptr<YbComponent> stated(const std::string& name, int status,
                                        const std::string& productId = "tavik") {
        // The available version and time show up in the XML as `serverversion="10.0.0-1"` and
        // `serverbuildtime="1700000000"` for every component made here.
        auto c = component(name, status, productId);
        c->availableVersion = "10.0.0-1";
        c->availableTime = 1700000000;
        return c;
    }

    // `ASSERT_FALSE` in a void helper returns only from this helper, so the calling test continues
    // even after a parse error has been reported.
    static void loadSettings(ParamManager& manager, YbComponent& owner, const std::string& xml) {
        TiXmlDocument document;
        document.Parse(xml.c_str());
        ASSERT_FALSE(document.Error()) << xml;
        // Loading against `owner` ties the settings to that component, which is why the text
        // report prints them under that component's line.
        manager.loadComponentSettings(&owner, document.RootElement());
    }

    // Visits every parameter and keeps the last one whose id matches. It returns null when none
    // matches, so callers that dereference it assume the id exists.
    static std::shared_ptr<Param> find(const ParamManager& manager, const std::string& id) {
        std::shared_ptr<Param> found;
        // A local struct cannot capture, so the id and a pointer to the result are passed in as
        // fields.
        struct Finder : ParamManager::Visitor {
            void visit(const std::shared_ptr<Param>& p) override {
                if (p->getId() == id) *found = p;
            }
            std::string id;
            std::shared_ptr<Param>* found;
        } finder;
        finder.id = id;
        finder.found = &found;
        manager.accept(finder, nullptr, false);
        return found;
    }

    // Runs `body` in a sandbox with a private home directory, where the
    // settings manager saves its answers when it ends.
    template <class Body>
    void withSettings(Body body) {
        yb::test::SandboxOptions sandbox;
        sandbox.privateHome = true;
        YB_IN_SANDBOX(
            [&] {
                // The manager is built inside the sandbox so that its destructor saves its answers
                // under the private home.
                ParamManager settings;
                body(settings);
            },
            sandbox);
    }

    ComponentManager tree;
};

TEST_F(ComponentsReporterTest, TextListsEveryComponentOfTheTreeInWalkOrder) {
    YB_REQUIRE_SANDBOX();
    // The expected output maps statuses 1, 2, 3 and 4 to `install`, `upgrade`, `up2date` and
    // `error`.
    auto radioA = stated("mail", 1), radioB = stated("mail-lite", 3);
    // Only leaves get lines: the group `extras` and the radio `mailer` print nothing of their own.
    // Names are padded to 18 columns ("base" plus 14 spaces). A longer name gets no padding, and
    // its bracket follows it directly.
    tree.roots = {stated("base", 2), sub("extras", {stated("a-very-long-component-name", 4)}),
                  radio("mailer", {radioA, radioB}), stated("builder", 1, "webloom")};
    withSettings([&](ParamManager& settings) {
        ParamManager* none = nullptr;
        EXPECT_EQ(written(ComponentsReporter(&repository, nullptr, &tree, &settings)).first,
                  "  base              [upgrade] - base description\n"
                  "  a-very-long-component-name[error] - a-very-long-component-name description\n"
                  "  mail              [install] - mail description\n"
                  "  mail-lite         [up2date] - mail-lite description\n"
                  "  builder           [install] - builder description\n");

        // The settings manager is tested first, then the tree.
        std::ostringstream out;
        // Both pointers are null here, so class 3 alone does not show which check fired; the order
        // is stated above.
        EXPECT_EQ(caught([&] {
                      ComponentsReporter(&repository, nullptr, nullptr, none).put(out);
                  }).e_class,
                  3);
        // A state never computed fails before the component's line.
        tree.roots = {stated("base", 1), component("unknown", 0)};
        // The `base` line is already in `out` when status 0 fails, so lines are written one
        // component at a time, not buffered until the end.
        caught([&] { ComponentsReporter(&repository, nullptr, &tree, &settings).put(out); });
        EXPECT_EQ(out.str(), "  base              [install] - base description\n");
    });
}

TEST_F(ComponentsReporterTest, SettingsFollowTheirOwnComponent) {
    YB_REQUIRE_SANDBOX();
    withSettings([&](ParamManager& settings) {
        auto base = stated("base", 1);
        auto mail = stated("mail", 3);
        // `empty` has no settings and keeps a bare line.
        tree.roots = {base, mail, stated("empty", 1)};
        std::ifstream file(std::string(YB_FIXTURES_DIR) + "/driver/component_settings.xml");
        std::stringstream xml;
        xml << file.rdbuf();
        loadSettings(settings, *base, xml.str());
        loadSettings(settings, *mail,
                     "<settings><setting id=\"relay\" type=\"string\" default-value=\"smtp\">"
                     "<description>Relay host</description></setting></settings>");
        // `setValue` reports success, and a set value is printed as `Current:`. The password is
        // printed masked as `***`.
        ASSERT_TRUE(find(settings, "db")->setValue("mysql"));
        ASSERT_TRUE(find(settings, "admin_pw")->setValue("abc"));
        // Set after loading: options are printed only when this flag is on during `put`.
        testOptions().showOptions = true;

        EXPECT_EQ(written(ComponentsReporter(&repository, nullptr, &tree, &settings)).first,
                  "  base              [install] - base description\n"
                  "    Option: ssl - Use SSL\n"
                  "      Default: no\n"
                  "    For variant 'yes' following sub-options available:\n"
                  "      Option: cert - Certificate\n"
                  "    Option: db - Database\n"
                  "      sqlite - SQLite\n"
                  "      mysql - MySQL\n"
                  "      Current: mysql\n"
                  "    For variant 'mysql' following sub-options available:\n"
                  "      Option: db_host - Database host\n"
                  "        Default: localhost\n"
                  "    === Administrator ===\n"
                  "      Option: admin_pw - Password\n"
                  "        Current: ***\n"
                  "      Option: admin_mail - Mail address\n"
                  "  mail              [up2date] - mail description\n"
                  "    Option: relay - Relay host\n"
                  "      Default: smtp\n"
                  "  empty             [install] - empty description\n");

        // Each report reads the current value anew, so `Current: yes` now directly follows the
        // option line with no `Default:` between them.
        ASSERT_TRUE(find(settings, "ssl")->setValue("yes"));
        const std::string out =
            written(ComponentsReporter(&repository, nullptr, &tree, &settings)).first;
        EXPECT_NE(out.find("    Option: ssl - Use SSL\n      Current: yes\n"), std::string::npos)
            << out;
    });
}

TEST_F(ComponentsReporterTest, XmlListsTheComponentsOfEachSelectedRelease) {
    auto base = stated("base", 1);
    // `component1` renames the element to `component_1`. `legacy` and `required` add their
    // attributes only when set.
    base->component1 = true;
    base->legacy = true;
    base->required = true;
    // Hardwired dependencies come first, then required ones in the order given.
    base->hardwiredWith = {"core"};
    base->requirements = {"web", "dns"};
    auto core = stated("core", 3);
    // Installed values fill `localversion` and `localbuildtime`. `base`, with neither set, shows
    // `localversion=""` and `localbuildtime="0"`.
    core->installedVersion = "10.0.0-1";
    core->installedTime = 1600000000;
    // The group is not an element of its own, and `builder` of webloom is absent because only the
    // tavik release gets selected.
    tree.roots = {base, sub("group", {core}), stated("builder", 1, "webloom")};
    auto catalogue = yb::test::emptyCatalogue();
    catalogue->releases = releases;
    // Selecting the build's parent selects release `tavik-10.0.0` in the catalogue.
    build("tavik")->getParent()->selected = true;
    // A global flag, cleared again by the fixture's teardown.
    Reporter::xml_output = true;

    ParamManager* none = nullptr;
    EXPECT_EQ(written(ComponentsReporter(&repository, catalogue.get(), &tree, none)).first,
              xmlDeclaration +
                  "<yarrowby status=\"ok\"><releases><release id=\"tavik-10.0.0\">"
                  "<description>tavik 10.0.0</description><components>"
                  "<component_1 legacy=\"true\" id=\"base\" action=\"install\" "
                  "serverbuildtime=\"1700000000\" localbuildtime=\"0\" serverversion=\"10.0.0-1\" "
                  "localversion=\"\" kernelupdate=\"false\" required=\"true\">"
                  "<description>base description</description><dependencies>"
                  "<dependency id=\"core\" type=\"hardwired\" />"
                  "<dependency id=\"web\" type=\"required\" />"
                  "<dependency id=\"dns\" type=\"required\" />"
                  "</dependencies></component_1>"
                  "<component id=\"core\" action=\"up2date\" serverbuildtime=\"1700000000\" "
                  "localbuildtime=\"1600000000\" serverversion=\"10.0.0-1\" "
                  "localversion=\"10.0.0-1\" kernelupdate=\"false\">"
                  "<description>core description</description><dependencies /></component>"
                  "</components></release></releases></yarrowby>\n");

    // Settings have no XML form: the first component inserted ends the report.
    testOptions().showOptions = true;
    std::ostringstream out;
    // The error comes before anything is written, so `out` stays empty even though `base` was due
    // first.
    const error e =
        caught([&] { ComponentsReporter(&repository, catalogue.get(), &tree, none).put(out); });
    EXPECT_EQ(e.get_messages(),
              "ComponentsReporter: --show-options with --enable-xml-output is not implemented.\n");
    EXPECT_EQ(e.e_class, 3);
    EXPECT_EQ(out.str(), "");

    // Without a selected release the tree is not even looked at.
    build("tavik")->getParent()->selected = false;
    // A null tree is accepted here because no release is selected.
    EXPECT_EQ(written(ComponentsReporter(&repository, catalogue.get(), nullptr, none)).first,
              xmlDeclaration + "<yarrowby status=\"ok\"><releases /></yarrowby>\n");
}

TEST_F(ComponentsReporterTest, InstallationTypesPerProduct) {
    // Types are grouped under their product in the order added, and the name and description are
    // printed as given.
    tree.instTypesData.addType(*build("tavik"), {"Typical", "Web & mail", 0, {"base"}});
    tree.instTypesData.addType(*build("tavik"), {"Full", "Install all components.", 1, {}});
    tree.instTypesData.addType(*build("webloom"), {"Custom", "Choose.", 2, {}});
    EXPECT_EQ(written(InstallationTypesReporter(&tree)).first,
              "Installation types for tavik product:\n"
              "     Typical - Web & mail\n"
              "     Full - Install all components.\n"
              "Installation types for webloom product:\n"
              "     Custom - Choose.\n");
    // In XML the `&` of "Web & mail" is escaped to `&amp;`.
    Reporter::xml_output = true;
    EXPECT_EQ(written(InstallationTypesReporter(&tree)).first,
              xmlDeclaration +
                  "<yarrowby status=\"ok\"><products>"
                  "<product id=\"tavik\" name=\"tavik product\"><installation_types>"
                  "<type name=\"Typical\" description=\"Web &amp; mail\" />"
                  "<type name=\"Full\" description=\"Install all components.\" />"
                  "</installation_types></product>"
                  "<product id=\"webloom\" name=\"webloom product\"><installation_types>"
                  "<type name=\"Custom\" description=\"Choose.\" />"
                  "</installation_types></product>"
                  "</products></yarrowby>\n");

    // A manager with no products fails with error class 2, support 1 and writes nothing.
    ComponentManager empty;
    std::ostringstream out;
    const error e = caught([&] { InstallationTypesReporter(&empty).put(out); });
    EXPECT_EQ(e.get_messages(),
              "Installation types may be showed only for no yet installed products.\n\n");
    EXPECT_EQ(e.e_class, 2);
    EXPECT_EQ(e.e_support, 1);
    EXPECT_EQ(out.str(), "");
}

}  // namespace
