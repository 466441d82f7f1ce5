// The settings page over settings of a test component: the menu by how many
// are defined, the question pass over choices, switches and their dependent
// settings, refused values, and entering a component's values again.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "console_streams.h"
#include "core/messages.h"
#include "settings/param_manager.h"
#include "settings/settings_test_support.h"
#include "support/sandbox.h"
#include "wizard/options_page.h"
#include "wizard/text_dlg_maker.h"

using yb::test::ConsoleStreams;
using yb::test::TestComponent;
using yb::test::text;

namespace {

const char* const kSettings = R"(<settings>
  <setting id="db" type="enum" default-value="mysql">
    <name>Database</name>
    <description>Where the data go</description>
    <choice id="sqlite"><name>SQLite</name></choice>
    <choice id="mysql">
      <name>MySQL</name>
      <setting id="db_port" type="integer" min="1" max="65535" default-value="3306">
        <name>Port</name>
        <error-message>Not a port.</error-message>
      </setting>
    </choice>
  </setting>
  <setting id="ssl" type="boolean" default-value="yes">
    <name>Use SSL</name>
    <description>Encrypt the panel</description>
    <setting id="cert" type="string"><name>Certificate</name></setting>
  </setting>
</settings>)";

std::string valueOf(const ParamManager& manager, const std::string& id) {
    for (const auto& setting : manager.getSettings())
        if (setting->getId() == id) return setting->getValue();
    return "(none)";
}

class SettingsPage : public ::testing::Test {
protected:
    void SetUp() override { YB_REQUIRE_SANDBOX(); }
};

TEST_F(SettingsPage, AsksChoicesSwitchesAndRefusedValuesThenEntersAComponentAgain) {
    YB_IN_SANDBOX(
        [] {
            TestComponent owner;
            ParamManager manager;
            TiXmlDocument description;
            description.Parse(kSettings);
            manager.loadComponentSettings(&owner, description.RootElement());
            // Start; the choice: 0 refused, empty takes MySQL; its port: not a
            // number (the bounds are kept but not applied), then the default;
            // SSL off. Then R: SQLite, SSL as it is.
            ConsoleStreams console(
                "\n"
                "0\n\n\n"
                "abc\n\n"
                "no\n"
                "R\n"
                "1\n\n\n");
            auto page = TextDlgMaker().makeOptions(&manager);
            EXPECT_EQ(page->show(), Dialog::NEXT);
            EXPECT_EQ(valueOf(manager, "db"), "sqlite");
            EXPECT_EQ(valueOf(manager, "ssl"), "false");
            EXPECT_NE(
                console.out().find("1" + text("options_page_body1") + text("options_page_body3") +
                                   "\n" + text("options_page_bottom")),
                std::string::npos);
            EXPECT_EQ(console.count("\n\n1) Component: core\n\n"), 2);
            EXPECT_NE(console.out().find("Where the data go\n  1) SQLite\n  2) MySQL\n"),
                      std::string::npos);
            // Twice around the refusal, once more when entered again (MySQL chosen).
            EXPECT_EQ(console.count("Enter a number to select an item [2]: "), 3);
            EXPECT_EQ(console.count(text("wizard_listed_only")), 1);
            EXPECT_EQ(console.count("Port [3306]: "), 2);
            EXPECT_EQ(console.count("Not a port."), 1);
            // The certificate belongs to SSL on: never asked.
            EXPECT_EQ(console.out().find("Certificate"), std::string::npos);
            // Entered again, the switch offers the value given before.
            EXPECT_EQ(console.count("Use SSL [no]: "), 1);
            EXPECT_EQ(console.count("Use SSL [yes]: "), 1);
        },
        {.privateHome = true});
}

TEST_F(SettingsPage, MenuOffersRAndUOnlyWhenSomeAreDefined) {
    YB_IN_SANDBOX(
        [] {
            TestComponent owner;
            ParamManager manager;
            TiXmlDocument description;
            description.Parse(kSettings);
            manager.loadComponentSettings(&owner, description.RootElement());
            {
                ConsoleStreams console("u\n\nr\n\nl\n");
                auto page = TextDlgMaker().makeOptions(&manager);
                EXPECT_EQ(page->show(), Dialog::BACK);
                EXPECT_EQ(console.count(text("wizard_listed_only")), 2);
            }
            for (const auto& setting : manager.getSettings()) {
                if (setting->getId() == "db") setting->setValue("sqlite");
                if (setting->getId() == "ssl") setting->setValue("no");
            }
            ConsoleStreams console("\n");
            auto page = TextDlgMaker().makeOptions(&manager);
            // All defined: N goes on without a question.
            EXPECT_EQ(page->show(), Dialog::NEXT);
            EXPECT_NE(console.out().find(text("options_page_body4") + "\n" +
                                         text("options_page_bottom3")),
                      std::string::npos);
            EXPECT_EQ(console.out().find("Component: "), std::string::npos);
        },
        {.privateHome = true});
}

// A refused value used to be asked again without a word when the description
// gave no error text of its own: the catalog's reason for the type comes
// first, on its own line, in the language of the run.
TEST_F(SettingsPage, ARefusedValueIsExplainedBeforeItIsAskedAgain) {
    YB_IN_SANDBOX(
        [] {
            struct TypeCase {
                const char* type;
                const char* refused;
                const char* accepted;
                const char* key;
            };
            const TypeCase cases[] = {
                {"email", "not an address", "admin@example.com", "err_not_email"},
                {"url", "example.com", "http://example.com/", "err_not_url"},
                {"domain-name", "example", "example.com", "err_not_domain"},
                {"host-name", "host", "mail.example.com", "err_not_hostname"},
                {"integer", "port", "8880", "err_non_digit"},
                {"float", "abc", "1.5", "err_not_float_number"},
            };
            std::string description = "<settings>";
            std::string typed = "\n";  // start the question pass
            for (const TypeCase& c : cases) {
                description += std::string("<setting id=\"") + c.type + "\" type=\"" + c.type +
                               "\"><name>Value " + c.type + "</name></setting>";
                typed += std::string(c.refused) + "\n" + c.accepted + "\n";
            }
            description += "</settings>";
            typed += "\n";  // the component's values are accepted
            for (const char* locale : {"en_US", "de_DE", "ja_JP"}) {
                Messages::setLocale(locale);
                TestComponent owner;
                ParamManager manager;
                TiXmlDocument document;
                document.Parse(description.c_str());
                manager.loadComponentSettings(&owner, document.RootElement());
                ConsoleStreams console(typed);
                auto page = TextDlgMaker().makeOptions(&manager);
                EXPECT_EQ(page->show(), Dialog::NEXT) << locale;
                for (const TypeCase& c : cases) {
                    const std::string prompt = std::string("Value ") + c.type + ": ";
                    EXPECT_NE(console.out().find(prompt + text(c.key) + "\n" + prompt),
                              std::string::npos)
                        << locale << " " << c.type << "\n"
                        << console.out();
                    EXPECT_EQ(valueOf(manager, c.type), c.accepted) << c.type;
                }
            }
            Messages::setLocale("en_US");
        },
        {.privateHome = true});
}

}  // namespace
