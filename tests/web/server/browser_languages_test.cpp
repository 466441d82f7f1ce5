// The web interface in a real browser in every language of the language list:
// the login, summary, preferences, product-selection, components, settings and
// progress pages, each under the language picked on the login page, against a
// stand-in backend. The texts the pages must show come from each language's
// own catalogue.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "browser_runner.h"
#include "core/messages.h"
#include "core/messages_rep.h"
#include "fake_backend.h"
#include "pam_fixture.h"
#include "support/sandbox.h"
#include "web/server/html_escape.h"
#include "web_client.h"

namespace yb::test {
namespace {

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(YB_FIXTURES_DIR) + "/web/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each language's code with the texts the walk looks for, as JSON.
std::string languagesJson() {
    std::string json = "[";
    for (const auto& [code, name] : Messages::getLanguages()) {
        Messages::messages_rep catalogue(code == "en_US" ? code : code + ".UTF-8");
        auto text = [&](const char* key) {
            return "\"" + jsonEscape(*catalogue.findMessage(key)) + "\"";
        };
        if (json.size() > 1) json += ",";
        json += "{\"code\":\"" + code + "\",\"caption\":" + text("web_caption") +
                ",\"submit\":" + text("web_submit_user") +
                ",\"summary\":" + text("web_summary_page") +
                ",\"iupCancel\":" + text("web_iup_cancel_confirm") +
                ",\"installCancel\":" + text("web_install_cancel_confirm") + "}";
    }
    return json + "]";
}

TEST(Browser, WalksThePagesInEveryLanguage) {
    YB_REQUIRE_SANDBOX();
    SandboxOptions options;
    options.tmpfsDirs = {"/etc/pam.d"};
    YB_IN_SANDBOX(
        [] {
            const std::string completed =
                "<yarrowby status=\"ok\"><products><product id=\"tavik\" name=\"Tavik\" "
                "action=\"upgrade\" version=\"10.2\"><progress status=\"completed\" "
                "percentage=\"100\" /></product></products><console></console></yarrowby>";
            FakeBackend backend(FakeBackend::Answers{
                {"get_current_page",
                 "<yarrowby status=\"ok\"><page id=\"components\" /></yarrowby>"},
                {"set_locale", "<yarrowby status=\"ok\" />"},
                {"get_releases_list", fixture("releases.xml")},
                {"get_preferences", fixture("preferences.xml")},
                {"product_selection", "<yarrowby status=\"ok\" />"},
                {"get_components_list", fixture("components.xml")},
                {"get_components_settings", fixture("settings.xml")},
                {"get_progress", completed},
                {"get_progress_delta", completed},
            });
            WebServerChild server(YB_TEST_WEB_SERVER, {"8447"}, pamEnvironment("right password"));
            EXPECT_TRUE(runBrowserScript("languages.mjs", {{"BASE_URL", "http://127.0.0.1:8447/"},
                                                           {"PASSWORD", "right password"},
                                                           {"LANGUAGES", languagesJson()}}));
            // The login in each language tells the installer process the language.
            std::string locales;
            for (const std::string& request : backend.requests())
                if (FakeBackend::commandOf(request) == "set_locale") locales += request;
            for (const auto& [code, name] : Messages::getLanguages())
                EXPECT_NE(locales.find(code), std::string::npos) << code;
        },
        options);
}

}  // namespace
}  // namespace yb::test
