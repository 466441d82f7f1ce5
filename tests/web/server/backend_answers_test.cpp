// The pages' side of the backend protocol, seen from a browser: a "bad_page"
// answer sends the browser to the wizard's current page, and an answer that
// cannot be used shows why on the page. The web-server child runs with a
// stand-in backend in a private network namespace.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "fake_backend.h"
#include "support/sandbox.h"
#include "web_client.h"

namespace yb::test {
namespace {

constexpr int port = 8447;
const char* const secret = "abcdefghijklmnopqrst";

// The wizard stands on the installation page: whatever a page asks, the
// backend refuses it with "bad_page" and names that page as the current one.
const char* const onInstallationPage =
    "<yarrowby status=\"ok\"><page id=\"installation\" /></yarrowby>";
const char* const badPage = "<yarrowby status=\"bad_page\"><page id=\"installation\" /></yarrowby>";

std::string logIn() { return sessionCookieOf(httpGet(port, std::string("/?secret=") + secret)); }

TEST(BackendAnswers, ABadPageAnswerLeadsToTheCurrentPage) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        FakeBackend backend(FakeBackend::Answers{{"get_current_page", onInstallationPage}});
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(port)}, {{"WEB_SECRET", secret}});
        const std::string cookie = logIn();

        struct Visit {
            const char* method;
            const char* target;
            const char* command;  // the backend command the visit sends
        } visits[] = {
            {"GET", "/summary.html", "get_releases_list"},
            {"GET", "/iup.html", "get_releases_list"},
            {"POST", "/iup.html", "product_selection"},
            {"GET", "/select_components.html", "get_components_list"},
            {"POST", "/select_components.html", "component_selection"},
            {"GET", "/update_components.html", "get_components_for_update"},
            {"GET", "/add_components.html", "get_components_for_update"},
            {"GET", "/cp.html", "get_components_settings"},
            {"POST", "/cp.html", "set_component_params"},
            {"GET", "/preferences.html", "get_preferences"},
            {"GET", "/install_progress.html", "get_progress"},
            {"GET", "/percentage.html", "get_progress_delta"},
            {"GET", "/log.html", "get_log"},
            {"GET", "/cancel.html", "cancel"},
            {"GET", "/clear.html", "clear"},
        };
        for (const Visit& visit : visits) {
            backend.setAnswer(visit.command, badPage);
            const std::size_t asked = backend.requests().size();
            const HttpAnswer answer =
                std::string(visit.method) == "POST"
                    ? httpPost(port, visit.target, "product_list=", cookie)
                    : httpGet(port, visit.target, cookie, "Referer: " + originOf(port) + "/\r\n");
            const std::string context = std::string(visit.method) + " " + visit.target;
            EXPECT_EQ(answer.status, 303) << context << "\n" << answer.raw;
            EXPECT_EQ(answer.header("Location"), "/install_progress.html") << context;
            // The redirect is the whole answer: the page writes nothing after it.
            EXPECT_EQ(answer.body, "") << context;
            const auto requests = backend.requests();
            ASSERT_GE(requests.size(), asked + 2) << context;
            EXPECT_EQ(FakeBackend::commandOf(requests[asked]), visit.command) << context;
            EXPECT_EQ(FakeBackend::commandOf(requests.back()), "get_current_page") << context;
            backend.setAnswer(visit.command, "<yarrowby status=\"ok\" />");
        }
    });
}

// What the backend answered, and what the page shows in its error box.
struct BrokenAnswer {
    const char* answer;
    const char* shown;
};

const BrokenAnswer brokenAnswers[] = {
    {"this is not XML", "Bad response from backend: no root element."},
    {"<?xml version=\"1.0\" ?>", "Bad response from backend: no root element."},
    {"<answer status=\"ok\"><products /></answer>",
     "Bad response from backend: wrong root element."},
    {"<yarrowby><products /></yarrowby>",
     "Bad response from backend: the status attribute is missing."},
    {"<yarrowby status=\"error\" />", "Unknown error occured in backend."},
    {"<yarrowby status=\"error\" error_message=\"disk &lt;full&gt;\" />", "disk &lt;full&gt;"},
};

std::string errorBox(const std::string& text) {
    return "<div class=\"msg-error\">" + text + "\n</div>";
}

TEST(BackendAnswers, AnUnusableAnswerOfAVisitIsShownAsTheErrorOfThePage) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        FakeBackend backend(FakeBackend::Answers{
            {"get_current_page", "<yarrowby status=\"ok\"><page id=\"releases\" /></yarrowby>"}});
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(port)}, {{"WEB_SECRET", secret}});
        const std::string cookie = logIn();
        for (const BrokenAnswer& broken : brokenAnswers) {
            backend.setAnswer("get_releases_list", broken.answer);
            const HttpAnswer page = httpGet(port, "/summary.html", cookie);
            EXPECT_EQ(page.status, 200) << broken.answer;
            EXPECT_NE(page.body.find(errorBox(broken.shown)), std::string::npos)
                << broken.answer << "\n"
                << page.body;
        }
        // A status that is none of the protocol's is no error of a visit: the
        // page shows no products and no error.
        backend.setAnswer("get_releases_list", "<yarrowby status=\"mystery\" />");
        const HttpAnswer page = httpGet(port, "/summary.html", cookie);
        EXPECT_EQ(page.status, 200);
        EXPECT_EQ(page.body.find("msg-error"), std::string::npos) << page.body;
    });
}

TEST(BackendAnswers, AnUnusableAnswerOfAFormIsShownAsTheErrorOfThePage) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        FakeBackend backend(FakeBackend::Answers{
            {"get_current_page", "<yarrowby status=\"ok\"><page id=\"params\" /></yarrowby>"}});
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(port)}, {{"WEB_SECRET", secret}});
        const std::string cookie = logIn();
        std::vector<BrokenAnswer> cases(std::begin(brokenAnswers), std::end(brokenAnswers));
        // A form's answer must carry one of the four usable statuses.
        cases.push_back({"<yarrowby status=\"mystery\" />", "Unknown error occured in backend."});
        cases.push_back({"<yarrowby status=\"prepare_self_upgrade\" error_message=\"upgrading\" />",
                         "upgrading"});
        for (const BrokenAnswer& broken : cases) {
            backend.setAnswer("set_component_params", broken.answer);
            const HttpAnswer page = httpPost(port, "/cp.html", "product_list=", cookie);
            EXPECT_EQ(page.status, 200) << broken.answer;
            EXPECT_NE(page.body.find(errorBox(broken.shown)), std::string::npos)
                << broken.answer << "\n"
                << page.body;
            // Nothing to send again: the continue button is disabled.
            EXPECT_NE(page.body.find("id=\"continue_button\" disabled>"), std::string::npos)
                << broken.answer;
        }
    });
}

// A posted id list that cannot be split (a closing quote with no blank after
// it) is refused by the page itself: the error box names the line, escaped,
// and the backend is sent nothing, not even the part read before the fault.
TEST(BackendAnswers, AMalformedIdListOfAFormIsShownAsTheErrorOfThePage) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        FakeBackend backend(FakeBackend::Answers{
            {"get_current_page", "<yarrowby status=\"ok\"><page id=\"releases\" /></yarrowby>"},
            {"product_selection", "<yarrowby status=\"ok\" />"},
            {"component_selection", "<yarrowby status=\"ok\" />"},
            {"set_component_params", "<yarrowby status=\"ok\" />"}});
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(port)}, {{"WEB_SECRET", secret}});
        const std::string cookie = logIn();
        struct Form {
            const char* target;
            const char* body;
            const char* line;  // the malformed list as the page shows it
        } forms[] = {
            {"/iup.html", "selected_products=tavik%20%22%3Cb%3E%22x&rel_tavik=tavik-10.0.0",
             "tavik &quot;&lt;b&gt;&quot;x"},
            {"/select_components.html",
             "product_list=tavik&tavik_components=core%20%27web%27x&tavik_core=true",
             "core &#39;web&#39;x"},
            {"/cp.html", "product_list=tavik&tavik_parameters=%27a%27%27b%27&tavik_a=1",
             "&#39;a&#39;&#39;b&#39;"},
        };
        for (const Form& form : forms) {
            const std::size_t asked = backend.requests().size();
            const HttpAnswer page = httpPost(port, form.target, form.body, cookie);
            EXPECT_EQ(page.status, 200) << form.target << "\n" << page.raw;
            const std::string shown = std::string(
                                          "<div class=\"msg-error\">There is a syntax error "
                                          "in the line &#39;") +
                                      form.line + "&#39;:\nyou should separate the values";
            EXPECT_NE(page.body.find(shown), std::string::npos) << form.target << "\n" << page.body;
            EXPECT_EQ(backend.requests().size(), asked) << form.target;
        }
    });
}

}  // namespace
}  // namespace yb::test
