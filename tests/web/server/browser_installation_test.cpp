// The installation progress, log and preferences pages in a real browser,
// against a stand-in backend whose progress moves on with each poll.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "browser_runner.h"
#include "fake_backend.h"
#include "support/sandbox.h"
#include "web_client.h"

namespace yb::test {
namespace {

// Builds one progress answer. The console text is inserted as it is, so callers pass it already
// escaped for XML.
std::string progress(const std::string& status, const std::string& percentage,
                     const std::string& console) {
    return "<yarrowby status=\"ok\"><products><product id=\"tavik\" name=\"Tavik\" "
           "action=\"upgrade\" "
           "version=\"10.2\"><progress status=\"" +
           status + "\" percentage=\"" + percentage + "\" /></product></products><console>" +
           console + "</console></yarrowby>";
}

void followInstallation(const std::string& outcome, const std::string& lastState) {
    FakeBackend backend(FakeBackend::Answers{
        {"get_current_page", "<yarrowby status=\"ok\"><page id=\"installation\" /></yarrowby>"},
        {"set_locale", "<yarrowby status=\"ok\" />"},
        {"get_progress", progress("waiting", "0", "Reading the catalogue&lt;br /&gt;&#x0A;")},
        {"get_log",
         "<yarrowby status=\"ok\"><log>first line&#x0A;second line&#x0A;</log></yarrowby>"},
        {"get_preferences", fixture("preferences.xml")},
        {"set_preferences", fixture("preferences_refused.xml")},
    });
    // Each get_progress_delta poll takes the next answer in order: 45, then 120, then lastState at
    // 100.
    backend.setSequence(
        "get_progress_delta",
        {progress("in_progress", "45", "\"Unpacking &amp;lt;tavik&amp;gt;&lt;br&gt;\\n\""),
         progress("in_progress", "120", "\"Setting up&lt;br&gt;\\n\""),
         progress(lastState, "100", "")});
    WebServerChild server(YB_TEST_WEB_SERVER, {"8447"}, {{"WEB_SECRET", "tokentokentokentoken"}});
    EXPECT_TRUE(runBrowserScript("installation_pages.mjs", {{"BASE_URL", "http://127.0.0.1:8447/"},
                                                            {"TOKEN", "tokentokentokentoken"},
                                                            {"OUTCOME", outcome}}));
    // The backend's last request is expected to be set_preferences carrying the mirror source the
    // script entered.
    const std::string saved = backend.requests().back();
    EXPECT_NE(saved.find("<source type=\"mirror\"><mirror src=\"ftp:/broken\" />"),
              std::string::npos)
        << saved;
}

// Ends with a completed delta.
TEST(Browser, FollowsASuccessfulInstallationAndChangesPreferences) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] { followInstallation("success", "completed"); });
}

// Ends with a failed delta.
TEST(Browser, ShowsAFailedInstallationWithItsLog) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] { followInstallation("failure", "failed"); });
}

}  // namespace
}  // namespace yb::test
