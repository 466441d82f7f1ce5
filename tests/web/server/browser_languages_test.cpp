// The web interface in a real browser in every language of the language list:
// the login, summary, preferences, product-selection, components, settings and
// progress pages (a product done, one failed), each under the language picked
// on the login page, against a stand-in backend. The texts the pages must show
// come from each language's own catalogue.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// The language's code with the texts the walk looks for, as JSON.
std::string languageJson(const std::string& code) {
    Messages::messages_rep catalogue(code == "en_US" ? code : code + ".UTF-8");
    auto text = [&](const char* key) {
        return "\"" + jsonEscape(*catalogue.findMessage(key)) + "\"";
    };
    return "[{\"code\":\"" + code + "\",\"caption\":" + text("web_caption") +
           ",\"submit\":" + text("web_submit_user") + ",\"summary\":" + text("web_summary_page") +
           ",\"iupCancel\":" + text("web_iup_cancel_confirm") +
           ",\"installCancel\":" + text("web_install_cancel_confirm") +
           ",\"failed\":" + text("web_progress_failed") + "}]";
}

class BrowserInLanguage : public ::testing::TestWithParam<std::string> {};

TEST_P(BrowserInLanguage, WalksThePages) {
    YB_REQUIRE_SANDBOX();
    SandboxOptions options;
    options.tmpfsDirs = {"/etc/pam.d"};
    const std::string code = GetParam();
    YB_IN_SANDBOX(
        [&] {
            const std::string completed =
                "<yarrowby status=\"ok\"><products><product id=\"tavik\" name=\"Tavik\" "
                "action=\"upgrade\" version=\"10.2\"><progress status=\"completed\" "
                "percentage=\"100\" /></product><product id=\"webloom\" name=\"Webloom\" "
                "action=\"install\" version=\"4.0\"><progress status=\"failed\" "
                "percentage=\"30\" /></product></products><console></console></yarrowby>";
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
                                                           {"LANGUAGES", languageJson(code)}}));
            // The login tells the installer process the language.
            bool told = false;
            for (const std::string& request : backend.requests())
                if (FakeBackend::commandOf(request) == "set_locale" &&
                    request.find("\"" + code + "\"") != std::string::npos)
                    told = true;
            EXPECT_TRUE(told);
        },
        options);
}

std::vector<std::string> languageCodes() {
    std::vector<std::string> codes;
    for (const auto& [code, name] : Messages::getLanguages()) codes.push_back(code);
    return codes;
}

INSTANTIATE_TEST_SUITE_P(Languages, BrowserInLanguage, ::testing::ValuesIn(languageCodes()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::erase(name, '_');
                             return name;
                         });

}  // namespace
}  // namespace yb::test
