// A real browser against the web-server child: headless Chromium logs in with
// a wrong and a right password (checked by PAM) and by the one-time token.
#include <gtest/gtest.h>

#include "browser_runner.h"
#include "fake_backend.h"
#include "pam_fixture.h"
#include "support/sandbox.h"
#include "web_client.h"

namespace yb::test {
namespace {

TEST(Browser, LogsInByPasswordAndByToken) {
    YB_REQUIRE_SANDBOX();
    SandboxOptions options;
    options.tmpfsDirs = {"/etc/pam.d"};
    YB_IN_SANDBOX(
        [] {
            FakeBackend backend(FakeBackend::Answers{
                {"get_current_page", "<yarrowby status=\"ok\"><page id=\"releases\" /></yarrowby>"},
                {"set_locale", "<yarrowby status=\"ok\" />"},
            });
            auto environment = pamEnvironment("right password");
            environment["WEB_SECRET"] = "tokentokentokentoken";
            WebServerChild server(YB_TEST_WEB_SERVER, {"8447"}, environment);
            EXPECT_TRUE(runBrowserScript("login.mjs", {{"BASE_URL", "http://127.0.0.1:8447/"},
                                                       {"PASSWORD", "right password"},
                                                       {"TOKEN", "tokentokentokentoken"},
                                                       {"CURRENT_PAGE", "/summary.html"}}));
        },
        options);
}

}  // namespace
}  // namespace yb::test
