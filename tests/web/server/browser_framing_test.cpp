// A real browser and a page of another origin that frames the interface's
// preferences page: the page is not shown inside another site's frame.
#include <gtest/gtest.h>

#include "browser_runner.h"
#include "fake_backend.h"
#include "support/sandbox.h"
#include "web_client.h"

namespace yb::test {
namespace {

TEST(Browser, AnotherSiteCannotFrameThePages) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        FakeBackend backend(FakeBackend::Answers{
            {"get_current_page", "<yarrowby status=\"ok\"><page id=\"installation\" /></yarrowby>"},
            {"get_preferences", fixture("preferences.xml")},
        });
        WebServerChild server(YB_TEST_WEB_SERVER, {"8447"},
                              {{"WEB_SECRET", "tokentokentokentoken"}});
        EXPECT_TRUE(runBrowserScript("framing.mjs", {{"BASE_URL", "http://127.0.0.1:8447/"},
                                                     {"TOKEN", "tokentokentokentoken"}}));
    });
}

}  // namespace
}  // namespace yb::test
