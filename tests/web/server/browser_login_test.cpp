// A real browser against the web-server child: headless Chromium logs in with
// a wrong and a right password (checked by PAM) and by the one-time token,
// with the catalog in English as the installer sets it and as the locale
// variables leave it (LANG=C, or none at all as under a service manager).
#include <gtest/gtest.h>

#include <cstdlib>

#include "browser_runner.h"
#include "fake_backend.h"
#include "pam_fixture.h"
#include "support/sandbox.h"
#include "web_client.h"

namespace yb::test {
namespace {

struct LocaleCase {
    const char* name;
    // LANG for the server; null: no locale variable at all.
    const char* lang;
    bool fromEnvironment;
};

class BrowserLogin : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(BrowserLogin, LogsInByPasswordAndByToken) {
    YB_REQUIRE_SANDBOX();
    SandboxOptions options;
    options.tmpfsDirs = {"/etc/pam.d"};
    const LocaleCase locale = GetParam();
    YB_IN_SANDBOX(
        [&] {
            for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"}) ::unsetenv(name);
            FakeBackend backend(FakeBackend::Answers{
                {"get_current_page", "<yarrowby status=\"ok\"><page id=\"releases\" /></yarrowby>"},
                {"set_locale", "<yarrowby status=\"ok\" />"},
            });
            auto environment = pamEnvironment("right password");
            environment["WEB_SECRET"] = "tokentokentokentoken";
            if (locale.lang) environment["LANG"] = locale.lang;
            if (locale.fromEnvironment) environment["YB_TEST_LOCALE_FROM_ENVIRONMENT"] = "1";
            WebServerChild server(YB_TEST_WEB_SERVER, {"8447"}, environment);
            EXPECT_TRUE(runBrowserScript("login.mjs", {{"BASE_URL", "http://127.0.0.1:8447/"},
                                                       {"PASSWORD", "right password"},
                                                       {"TOKEN", "tokentokentokentoken"},
                                                       {"CURRENT_PAGE", "/summary.html"}}));
        },
        options);
}

INSTANTIATE_TEST_SUITE_P(Locales, BrowserLogin,
                         ::testing::Values(LocaleCase{"English", nullptr, false},
                                           LocaleCase{"LangC", "C", true},
                                           LocaleCase{"NoLocaleVariables", nullptr, true}),
                         [](const ::testing::TestParamInfo<LocaleCase>& info) {
                             return std::string(info.param.name);
                         });

// The language is the logged-in administrator's to choose
// (tests/web/browser/language_choice.mjs): the backend is told of the login's
// language and of the administrator's own switch, and of nothing else.
TEST(BrowserLanguage, OnlyTheLoggedInAdministratorChoosesTheLanguage) {
    YB_REQUIRE_SANDBOX();
    SandboxOptions options;
    options.tmpfsDirs = {"/etc/pam.d"};
    YB_IN_SANDBOX(
        [] {
            FakeBackend backend(FakeBackend::Answers{
                {"get_current_page", "<yarrowby status=\"ok\"><page id=\"releases\" /></yarrowby>"},
                {"set_locale", "<yarrowby status=\"ok\" />"},
                {"get_releases_list", fixture("releases.xml")},
            });
            WebServerChild server(YB_TEST_WEB_SERVER, {"8447"}, pamEnvironment("right password"));
            EXPECT_TRUE(runBrowserScript(
                "language_choice.mjs",
                {{"BASE_URL", "http://127.0.0.1:8447/"}, {"PASSWORD", "right password"}}));
            std::string told;
            for (const std::string& request : backend.requests())
                if (FakeBackend::commandOf(request) == "set_locale")
                    // Every request of the pages ends with its line feed.
                    told += request.substr(request.find("<locale"));
            EXPECT_EQ(told,
                      "<locale name=\"de_DE\" /></request>\n<locale name=\"es_ES\" /></request>\n");
        },
        options);
}

}  // namespace
}  // namespace yb::test
