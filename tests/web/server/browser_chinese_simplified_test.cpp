// The web pages in Simplified Chinese in a real browser, against a stand-in
// backend that answers from the fixtures of tests/fixtures/web.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "browser_runner.h"
#include "fake_backend.h"
#include "support/sandbox.h"
#include "web_client.h"

namespace yb::test {
namespace {

TEST(Browser, ReadsThePagesInSimplifiedChinese) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        FakeBackend backend(FakeBackend::Answers{
            {"set_locale", "<yarrowby status=\"ok\" />"},
            {"product_selection", "<yarrowby status=\"ok\" />"},
            {"get_components_list", fixture("components.xml")},
            {"component_selection", fixture("components_warning.xml")},
            // A product without its name: the settings page's error page.
            {"get_components_settings",
             "<yarrowby status=\"ok\"><products><product id=\"tavik\" /></products></yarrowby>"},
        });
        // The token leads to the summary; the product choice to the components.
        backend.setSequence("get_current_page",
                            {"<yarrowby status=\"ok\"><page id=\"releases\" /></yarrowby>",
                             "<yarrowby status=\"ok\"><page id=\"components\" /></yarrowby>"});
        // The summary gets the products, then finds no server, then a
        // self-upgrade under way; the product page gets the products again.
        backend.setSequence(
            "get_releases_list",
            {fixture("releases.xml"), "<yarrowby status=\"no_connect\" />",
             "<yarrowby status=\"prepare_self_upgrade\" />", fixture("releases.xml")});
        WebServerChild server(YB_TEST_WEB_SERVER, {"8447"},
                              {{"WEB_SECRET", "tokentokentokentoken"}});
        EXPECT_TRUE(runBrowserScript(
            "chinese_simplified_pages.mjs",
            {{"BASE_URL", "http://127.0.0.1:8447/"}, {"TOKEN", "tokentokentokentoken"}}));
    });
}

}  // namespace
}  // namespace yb::test
