// The wizard's first pages in a real browser, against a stand-in backend that
// answers from the fixtures of tests/fixtures/web.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "browser_runner.h"
#include "fake_backend.h"
#include "support/sandbox.h"
#include "web_client.h"

namespace yb::test {
namespace {

// The backend reports the components page as current and answers each wizard command from the
// replies below. After the browser script has walked the pages, the test checks what those pages
// sent to the backend.
TEST(Browser, WalksFromTheSummaryToTheSettings) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        FakeBackend backend(FakeBackend::Answers{
            {"get_current_page", "<yarrowby status=\"ok\"><page id=\"components\" /></yarrowby>"},
            {"set_locale", "<yarrowby status=\"ok\" />"},
            {"get_releases_list", fixture("releases.xml")},
            {"product_selection", "<yarrowby status=\"ok\" />"},
            {"get_components_list", fixture("components.xml")},
            {"component_selection", fixture("components_warning.xml")},
            {"get_components_settings", fixture("settings.xml")},
            {"set_component_params", fixture("settings_refused.xml")},
        });
        // The server is given only the one-time token in WEB_SECRET, and the script receives the
        // same value as TOKEN.
        WebServerChild server(YB_TEST_WEB_SERVER, {"8447"},
                              {{"WEB_SECRET", "tokentokentokentoken"}});
        EXPECT_TRUE(runBrowserScript("wizard_pages.mjs", {{"BASE_URL", "http://127.0.0.1:8447/"},
                                                          {"TOKEN", "tokentokentokentoken"}}));
        // The product selection must have gone out with webloom_4, the minimal type and no
        // customizing; any request containing that element counts.
        bool sawSelection = false;
        for (const std::string& request : backend.requests())
            if (request.find("<product id=\"webloom\" release_id=\"webloom_4\" "
                             "installation_type=\"minimal\" "
                             "customize=\"false\" />") != std::string::npos)
                sawSelection = true;
        EXPECT_TRUE(sawSelection);
        std::string last;
        // Keeps the last component_selection request; if none was sent, last stays empty and the
        // check below fails.
        for (const std::string& request : backend.requests())
            if (FakeBackend::commandOf(request) == "component_selection") last = request;
        EXPECT_NE(last.find("<component id=\"nginx\" selected=\"true\" />"), std::string::npos)
            << last;
        EXPECT_EQ(last.find("\"smtp\""), std::string::npos) << "a locked component is never sent";
        // The last request the backend received is taken to be the settings submission
        // (set_component_params).
        const std::string settings = backend.requests().back();
        // mail_on must go with an empty value and db_port with 3306; the note setting must not be
        // sent at all.
        EXPECT_NE(settings.find("<setting id=\"mail_on\" value=\"\" />"), std::string::npos)
            << settings;
        EXPECT_NE(settings.find("<setting id=\"db_port\" value=\"3306\" />"), std::string::npos);
        EXPECT_EQ(settings.find("mail_host\" value=\"smtp"), std::string::npos)
            << "a disabled field is sent empty";
        EXPECT_EQ(settings.find("\"note\""), std::string::npos);
    });
}

}  // namespace
}  // namespace yb::test
