// The installer itself in web mode, in a private network namespace: it starts
// its web-server child on port 8447, shows the address, and a real browser
// logs in through PAM and by the one-time token and reaches the wizard's page.
#include <gtest/gtest.h>

#include "browser_runner.h"
#include "pam_fixture.h"
#include "support/sandbox.h"
#include "web_client.h"

namespace yb::test {
namespace {

TEST(InstallerWebMode, ABrowserLogsInAndReachesTheCurrentPage) {
    YB_REQUIRE_SANDBOX();
    SandboxOptions options;
    options.tmpfsDirs = {"/etc/pam.d"};
    options.privateHome = true;
    YB_IN_SANDBOX(
        [] {
            auto environment = pamEnvironment("right password");
            environment["WEB_SECRET"] = "tokentokentokentoken";
            WebServerChild installer(std::string(YB_BINARY_DIR) + "/src/driver/yarrowby",
                                     {"--web-interface", "--source", "http://127.0.0.1:9/"},
                                     environment);
            ASSERT_TRUE(canConnect(8447)) << "the web server did not start";
            EXPECT_TRUE(runBrowserScript("login.mjs", {{"BASE_URL", "https://127.0.0.1:8447/"},
                                                       {"PASSWORD", "right password"},
                                                       {"TOKEN", "tokentokentokentoken"},
                                                       {"CURRENT_PAGE", "/summary.html"}}));
        },
        options);
}

}  // namespace
}  // namespace yb::test
