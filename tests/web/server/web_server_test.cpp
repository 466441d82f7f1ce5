// The web-server child as a browser meets it: started on the web port in a
// private network namespace, with a stand-in backend on the backend's socket,
// real HTTP(S) requests, and real PAM through its test wrapper.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "core/messages.h"
#include "fake_backend.h"
#include "pam_fixture.h"
#include "support/sandbox.h"
#include "sys/certificate.h"
#include "sys/opsys.h"
#include "web/server/connection_front.h"
#include "web/server/sessions.h"
#include "web/server/shttpd.h"
#include "web/server/static_resources.h"
#include "web/server/web_server_main.h"
#include "web_client.h"

namespace yb::test {
namespace {

// The one port the child serves and the clients use; the HTTPS test's curl command and
// ArgumentVector write it out as 8447.
constexpr int serverPort = 8447;

// Replies the fake backend gives by request name: the current page is params, and set_locale, sent
// on login, succeeds.
const FakeBackend::Answers backendAnswers = {
    {"get_current_page", "<yarrowby status=\"ok\"><page id=\"params\" /></yarrowby>"},
    {"set_locale", "<yarrowby status=\"ok\" />"},
};

// Reads the whole file in binary mode, so its bytes can be compared exactly with a body served
// over HTTP.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Accepts only "sessionID=" (10 characters), then 24 lowercase letters at indexes 10 to 33, then
// exactly the attributes; with 23 letters index 33 holds ';' and the check fails. The size check
// comes first so the indexing never passes the end.
bool isSessionCookie(const std::string& header) {
    if (header.size() < 34 || header.compare(0, 10, "sessionID=") != 0) return false;
    for (std::size_t i = 10; i < 34; ++i)
        if (header[i] < 'a' || header[i] > 'z') return false;
    return header.compare(34, std::string::npos, "; Path=/; HttpOnly; SameSite=Strict") == 0;
}

// A first visit gets the login page, with a new session cookie, root filled in and English chosen;
// static resources are served without a session and set no cookie.
TEST(WebServer, FirstVisitGetsTheLoginPageAndResourcesNeedNoSession) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        FakeBackend backend(backendAnswers);
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(serverPort)});

        const HttpAnswer login = httpGet(serverPort, "/");
        EXPECT_EQ(login.status, 200);
        EXPECT_EQ(login.header("Content-Type"), "text/html");
        EXPECT_TRUE(isSessionCookie(login.header("Set-Cookie"))) << login.header("Set-Cookie");
        // rfind with position 0 is a prefix test: the body must begin with CRLF and then the
        // doctype.
        EXPECT_EQ(login.body.rfind("\r\n<!DOCTYPE html", 0), 0u);
        EXPECT_NE(login.body.find("name=\"login\" value=\"root\""), std::string::npos);
        EXPECT_NE(login.body.find("<option value=\"en_US\" selected>"), std::string::npos);

        // The script served must match, byte for byte, the system's own prototype.js.
        const std::string prototype = readFile("/usr/share/javascript/prototype/prototype.js");
        const HttpAnswer script = httpGet(serverPort, "/js/prototype.js");
        EXPECT_EQ(script.header("Content-Type"), "text/javascript");
        EXPECT_EQ(script.header("Content-length"), std::to_string(prototype.size()));
        EXPECT_TRUE(script.body == prototype);

        EXPECT_EQ(httpGet(serverPort, "/images/header_login_bg.png").header("Content-Type"),
                  "image/png");
        // Each static resource must answer 200 with a Content-length that matches the body, and
        // must not start a session.
        for (const char* uri : staticResourceUris()) {
            const HttpAnswer resource = httpGet(serverPort, uri);
            EXPECT_EQ(resource.status, 200) << uri;
            EXPECT_EQ(resource.header("Content-length"), std::to_string(resource.body.size()))
                << uri;
            EXPECT_EQ(resource.header("Set-Cookie"), "") << uri;
        }
    });
}

// Every target outside the URL table gets 404 and "Not Found\n", including traversal through plain
// or percent-encoded dots, a trailing slash, a doubled slash and an encoded NUL.
TEST(WebServer, OnlyTheUrlTableIsServed) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        FakeBackend backend(backendAnswers);
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(serverPort)});
        for (const char* target :
             {"/etc/passwd", "/index.html", "/images/", "/images/../css/style.css",
              "/css/%2e%2e/css/style.css", "/%2E%2E/%2e%2e/etc/passwd", "/js/prototype.js/",
              "/summary.html/../../etc/passwd", "//etc/passwd", "/css/style.css%00.png"}) {
            const HttpAnswer answer = httpGet(serverPort, target);
            EXPECT_EQ(answer.status, 404) << target;
            EXPECT_EQ(answer.body, "Not Found\n") << target;
        }
    });
}

// The server takes connections before its pages are registered: a request
// that comes in between waits for them instead of being told that its page
// does not exist.
TEST(WebServer, ARequestBeforeThePagesAreRegisteredWaitsForThem) {
    // This test drives shttpd inside the test process: a request is sent before any page is
    // registered and must wait, then the page is registered and the server is polled until a
    // reader thread has the answer.
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        std::string program = "server", option = "-ports", port = std::to_string(serverPort);
        char* argv[] = {program.data(), option.data(), port.data(), nullptr};
        // argc is 3 for the three entries of argv; the strings stay alive in std::string objects,
        // whose data() gives the writable char pointers this call takes.
        shttpd_ctx* ctx = shttpd_init(3, argv);
        const int fd = connectFrom(serverPort, "127.0.0.1");
        ASSERT_GE(fd, 0);
        const std::string request =
            "GET /early HTTP/1.1\r\nHost: " + hostOf(serverPort) + "\r\n\r\n";
        ASSERT_EQ(::write(fd, request.data(), request.size()),
                  static_cast<ssize_t>(request.size()));
        // No answer before the pages are there (the time only bounds how
        // long the test looks for a wrong one, which would come at once).
        EXPECT_EQ(readUntilClosed(fd, std::chrono::milliseconds(300)), "(still open)");

        shttpd_register_uri(
            ctx, "/early",
            [](shttpd_arg* arg) {
                shttpd_printf(arg, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\nearly\n");
                // Marks the answer as complete, so the whole answer is written in this one call.
                arg->flags |= SHTTPD_END_OF_OUTPUT;
            },
            nullptr);
        // Atomic because the reader thread sets it while the main thread's poll loop reads it.
        std::atomic<bool> answered = false;
        std::string answer;
        std::thread reader([&] {
            answer = readUntilClosed(fd, std::chrono::seconds(60));
            answered = true;
        });
        while (!answered) shttpd_poll(ctx, 100);
        reader.join();
        ::close(fd);
        EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK", 0), 0u) << answer;
        EXPECT_NE(answer.find("\r\n\r\nearly\n"), std::string::npos) << answer;
        shttpd_fini(ctx);
    });
}

TEST(WebServer, LoginThroughPam) {
    YB_REQUIRE_SANDBOX();
    // /etc/pam.d is a private tmpfs in the sandbox, so the PAM setup in this test does not touch
    // the host's.
    SandboxOptions options;
    options.tmpfsDirs = {"/etc/pam.d"};
    YB_IN_SANDBOX(
        [] {
            // Blanks and more than 19 characters: the password reaches PAM as typed.
            const std::string password = "the right horse battery staple";
            FakeBackend backend(backendAnswers);
            WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(serverPort)},
                                  pamEnvironment(password));
            // The first visit's cookie: a failed login keeps it, and a successful one replaces it
            // with a new id.
            const std::string cookie = sessionCookieOf(httpGet(serverPort, "/"));

            // A wrong password, an unknown user, an empty login and the right password padded with
            // blanks are all refused; the login name padded with blanks is accepted, so the name
            // is trimmed but the password is not.
            struct Attempt {
                std::string form;
                bool loggedIn;
                const char* page;  // what the answer shows when not logged in
            } attempts[] = {
                {"login_locale=en_US&login=root&password=wrong", false, "Unable to log you in."},
                {"login_locale=en_US&login=nobody&password=the+right+horse+battery+staple", false,
                 "Unable to log you in."},
                {"login_locale=en_US&login=&password=x", false, "Unable to log you in."},
                {"login_locale=en_US&login=root&password=+the+right+horse+battery+staple+", false,
                 "Unable to log you in."},
                {"login_locale=en_US&login=+root+&password=the+right+horse+battery+staple", true,
                 nullptr},
            };
            std::string loggedIn;  // the cookie of the logged-in session: a new id
            for (const Attempt& attempt : attempts) {
                const HttpAnswer answer = httpPost(serverPort, "/", attempt.form, cookie);
                EXPECT_EQ(answer.status, 200) << attempt.form;
                if (attempt.loggedIn) {
                    EXPECT_NE(answer.body.find("url=/summary.html"), std::string::npos);
                    loggedIn = sessionCookieOf(answer);
                    EXPECT_NE(loggedIn, cookie);
                } else {
                    EXPECT_EQ(sessionCookieOf(answer), cookie) << attempt.form;
                    EXPECT_NE(answer.body.find(attempt.page), std::string::npos) << attempt.form;
                    // A refused password is never echoed back into the page.
                    EXPECT_EQ(answer.body.find("the right horse"), std::string::npos);
                }
            }
            // The last login sent the backend its form's locale.
            EXPECT_NE(backend.requests().back().find("<locale name=\"en_US\" />"),
                      std::string::npos);

            // A logged-in session asking for the root is sent on to the control panel.
            const HttpAnswer root = httpGet(serverPort, "/", loggedIn);
            EXPECT_EQ(root.status, 303);
            EXPECT_EQ(root.header("Location"), "/cp.html");

            // A language change with a wrong password shows the form in that
            // language, without the error, the typed name kept.
            const std::string other = sessionCookieOf(httpGet(serverPort, "/"));
            const HttpAnswer german =
                httpPost(serverPort, "/", "login_locale=de_DE&login=root&password=", other);
            EXPECT_EQ(german.body.find("Unable to log you in."), std::string::npos);
            EXPECT_NE(german.body.find("<option value=\"de_DE\" selected>"), std::string::npos);
            // The selector sends the form as soon as a language is picked.
            EXPECT_NE(german.body.find("<select name=\"login_locale\" onChange=\"submit()\">"),
                      std::string::npos);
            // The language is that browser's alone until it logs in: the next
            // visitor's form is English, while its own wrong password is
            // told in its language.
            auto selected = [](const HttpAnswer& answer, const std::string& code) {
                return answer.body.find("<option value=\"" + code + "\" selected>") !=
                       std::string::npos;
            };
            // The other browser's choice of German leaves a fresh visitor's form in English.
            EXPECT_TRUE(selected(httpGet(serverPort, "/"), "en_US"));
            const HttpAnswer wrong =
                httpPost(serverPort, "/", "login_locale=de_DE&login=root&password=wrong", other);
            EXPECT_NE(wrong.body.find("class=\"msg-error\""), std::string::npos);
            EXPECT_TRUE(selected(wrong, "de_DE"));
            EXPECT_TRUE(selected(httpGet(serverPort, "/", other), "de_DE"));
            EXPECT_TRUE(selected(httpGet(serverPort, "/"), "en_US"));

            // A login in another browser logs the first one out; its language
            // becomes the installer's.
            const HttpAnswer second = httpPost(
                serverPort, "/",
                "login_locale=de_DE&login=root&password=the+right+horse+battery+staple", other);
            EXPECT_NE(second.body.find("url=/summary.html"), std::string::npos);
            EXPECT_NE(backend.requests().back().find("<locale name=\"de_DE\" />"),
                      std::string::npos);
            EXPECT_TRUE(selected(httpGet(serverPort, "/"), "de_DE"));
            // The first browser's session no longer counts as logged in: it is shown the login
            // page (200), while the new session is redirected (303).
            EXPECT_EQ(httpGet(serverPort, "/", loggedIn).status, 200);
            EXPECT_EQ(httpGet(serverPort, "/", sessionCookieOf(second)).status, 303);
        },
        options);
}

// With a PAM stack that takes every password (as one with nullok takes the
// empty password of an account that has none), an empty password is still
// refused: the login never asks PAM about it.
TEST(WebServer, AnEmptyPasswordIsRefusedBeforePamIsAsked) {
    YB_REQUIRE_SANDBOX();
    SandboxOptions options;
    options.tmpfsDirs = {"/etc/pam.d"};
    YB_IN_SANDBOX(
        [] {
            // After pamEnvironment, common-auth is made pam_permit alone, so PAM takes every
            // password; the last check confirms that this stack takes x.
            const auto environment = pamEnvironment("unused");
            writeFile("/tmp/pam-services/common-auth",
                      "auth required /usr/lib/x86_64-linux-gnu/security/pam_permit.so\n");
            FakeBackend backend(backendAnswers);
            WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(serverPort)}, environment);
            const std::string cookie = sessionCookieOf(httpGet(serverPort, "/"));
            const HttpAnswer empty =
                httpPost(serverPort, "/", "login_locale=en_US&login=root&password=", cookie);
            EXPECT_NE(empty.body.find("Unable to log you in."), std::string::npos);
            // A second GET with the same cookie still gets the login page (200), not the 303 a
            // logged-in session gets.
            EXPECT_EQ(httpGet(serverPort, "/", cookie).status, 200) << "still the login page";
            const HttpAnswer any =
                httpPost(serverPort, "/", "login_locale=en_US&login=root&password=x", cookie);
            EXPECT_NE(any.body.find("url=/summary.html"), std::string::npos)
                << "this PAM stack does take any other password";
        },
        options);
}

// A wrong token (last letter changed) only gets the login page; the right one logs in, sets the
// locale passed with it, and works only once.
TEST(WebServer, TheAccessTokenLogsInOnce) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        FakeBackend backend(backendAnswers);
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(serverPort)},
                              {{"WEB_SECRET", "abcdefghijklmnopqrst"}});
        EXPECT_EQ(httpGet(serverPort, "/?secret=abcdefghijklmnopqrsx").status, 200);

        const HttpAnswer entered =
            httpGet(serverPort, "/?secret=abcdefghijklmnopqrst&locale=de_DE");
        EXPECT_EQ(entered.status, 303);
        EXPECT_EQ(entered.header("Location"), "/cp.html");
        EXPECT_TRUE(isSessionCookie(entered.header("Set-Cookie")));
        EXPECT_NE(backend.requests().back().find("<locale name=\"de_DE\" />"), std::string::npos);
        // The cookie set by the token login is a logged-in session, so the root redirects with
        // 303.
        EXPECT_EQ(httpGet(serverPort, "/", sessionCookieOf(entered)).status, 303);

        // The same link in another browser shows the login page.
        const HttpAnswer again = httpGet(serverPort, "/?secret=abcdefghijklmnopqrst");
        EXPECT_EQ(again.status, 200);
        EXPECT_NE(again.body.find("name=\"password\""), std::string::npos);
    });
}

TEST(WebServer, ServesHttpsWithTheCertificate) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        // The second argument makes the child serve HTTPS with this certificate; curl's -k accepts
        // the self-signed certificate, and -i puts the headers into the output so the status line
        // can be checked.
        generateSelfSignedCertificate("/tmp/web.pem");
        FakeBackend backend(backendAnswers);
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(serverPort), "/tmp/web.pem"});
        FILE* curl =
            ::popen("curl -s -k -i --max-time 20 https://127.0.0.1:8447/css/style.css 2>&1", "r");
        std::string output;
        char chunk[4096];
        // Reads until fread returns 0; pclose's status 0 means curl itself succeeded.
        while (const std::size_t n = std::fread(chunk, 1, sizeof chunk, curl))
            output.append(chunk, n);
        EXPECT_EQ(::pclose(curl), 0) << output;
        EXPECT_EQ(output.rfind("HTTP/1.1 200 OK\r\nContent-Type: text/css\r\n", 0), 0u) << output;
        EXPECT_NE(output.find("body {"), std::string::npos);
    });
}

// With a certificate the port gets an "s" suffix, e.g. "8447s", and -ssl_cert names the file;
// without one only -ports and the bare port follow the program name.
TEST(WebServerMain, ArgumentVector) {
    EXPECT_EQ(serverArguments(8447, ""), (std::vector<std::string>{"yarrowby", "-ports", "8447"}));
    EXPECT_EQ(
        serverArguments(8447, "/root/c.pem"),
        (std::vector<std::string>{"yarrowby", "-ports", "8447s", "-ssl_cert", "/root/c.pem"}));
}

// takeWebSecret moves both variables out of the environment into webSecret and adoptableSessionId.
// The globals are cleared before the second call, so its empty results come from the empty
// variables and not from the first call; the session id variable is removed even when empty.
TEST(WebServerMain, TheTokenAndTheSessionIdMoveFromTheEnvironment) {
    ::setenv("WEB_SECRET", "qwertyuiopasdfghjklz", 1);
    ::setenv("YB_WEB_UI_SESSION_ID", "abcdefghijklmnopqrstuvwx", 1);
    takeWebSecret();
    EXPECT_EQ(webSecret, "qwertyuiopasdfghjklz");
    EXPECT_EQ(adoptableSessionId, "abcdefghijklmnopqrstuvwx");
    EXPECT_EQ(::getenv("WEB_SECRET"), nullptr);
    EXPECT_EQ(::getenv("YB_WEB_UI_SESSION_ID"), nullptr);
    webSecret.clear();
    adoptableSessionId.clear();
    ::setenv("WEB_SECRET", "", 1);
    ::setenv("YB_WEB_UI_SESSION_ID", "", 1);
    takeWebSecret();
    EXPECT_EQ(webSecret, "");
    EXPECT_EQ(adoptableSessionId, "");
    EXPECT_EQ(::getenv("YB_WEB_UI_SESSION_ID"), nullptr);
}

}  // namespace
}  // namespace yb::test

namespace yb::test {
namespace {

// Product icons come from the backend, with the built-in default gif when no product is named or
// the backend fails. Cancel and clear need a session, and the log is offered as a download.
TEST(WebServer, IconsLogCancelAndClear) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        FakeBackend backend(FakeBackend::Answers{
            {"get_current_page", "<yarrowby status=\"ok\"><page id=\"installation\" /></yarrowby>"},
            {"get_product_icon", "<yarrowby status=\"ok\"><icon>R0lG\nODlh</icon></yarrowby>"},
            {"get_log", "<yarrowby status=\"ok\"><log /></yarrowby>"},
            {"cancel", "<yarrowby status=\"error\" error_message=\"still running\" />"},
            {"clear", "<yarrowby status=\"ok\" />"},
        });
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(serverPort)},
                              {{"WEB_SECRET", "abcdefghijklmnopqrst"}});
        const std::string enabledDefault = readFile(
            std::string(YB_SOURCE_DIR) + "/src/web/server/static/images/icon_default_product.gif");
        // Without prod_id the server answers with the default enabled icon from the source tree,
        // and the test does not check the backend.
        const HttpAnswer noQuery = httpGet(serverPort, "/get_enabled_product_icon");
        EXPECT_EQ(noQuery.header("Content-Type"), "image/gif");
        EXPECT_TRUE(noQuery.body == enabledDefault);
        // The icon text the backend sends, line break included, reaches the browser as the body
        // checked here; the request names the product and enabled="false".
        const HttpAnswer icon = httpGet(serverPort, "/get_disabled_product_icon?prod_id=tavik");
        EXPECT_EQ(icon.body, "GIF89a");
        EXPECT_NE(backend.requests().back().find("prod_id=\"tavik\" enabled=\"false\""),
                  std::string::npos);
        // After an error answer from the backend the enabled icon falls back to the default gif.
        backend.setAnswer("get_product_icon", "<yarrowby status=\"error\" />");
        EXPECT_EQ(httpGet(serverPort, "/get_enabled_product_icon?prod_id=tavik").body,
                  enabledDefault);

        // Cancel and clear change the backend's state: without a session they
        // only show the login page and send nothing.
        const std::size_t asked = backend.requests().size();
        // The Referer is one of the server's own pages, so only the missing session differs from
        // the calls made later with a cookie.
        const std::string fromOurPage = "Referer: " + originOf(serverPort) + "/summary.html\r\n";
        EXPECT_NE(
            httpGet(serverPort, "/cancel.html", "", fromOurPage).body.find("name=\"password\""),
            std::string::npos);
        EXPECT_NE(
            httpGet(serverPort, "/clear.html", "", fromOurPage).body.find("name=\"password\""),
            std::string::npos);
        EXPECT_EQ(backend.requests().size(), asked);

        const std::string cookie =
            sessionCookieOf(httpGet(serverPort, "/?secret=abcdefghijklmnopqrst"));
        // The progress and settings pages link to them.
        const std::string fromPage = "Referer: " + originOf(serverPort) + "/cp.html\r\n";
        // The backend refuses to cancel, yet the page still redirects to the progress page.
        const HttpAnswer cancelled = httpGet(serverPort, "/cancel.html", cookie, fromPage);
        EXPECT_EQ(cancelled.status, 303);
        EXPECT_EQ(cancelled.header("Location"), "/install_progress.html");
        const HttpAnswer cleared = httpGet(serverPort, "/clear.html", cookie, fromPage);
        EXPECT_NE(cleared.body.find("url=/summary.html"), std::string::npos);

        // The log is a plain-text attachment with a fixed file name, the shared answer fields and
        // Connection: close; an empty log gives an empty body.
        const HttpAnswer log = httpGet(serverPort, "/log.html", cookie);
        EXPECT_EQ(log.head,
                  "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Disposition: attachment; "
                  "filename=vellomark-installation-log.txt\r\n" +
                      std::string(ConnectionFront::answerFields) + "Connection: close");
        EXPECT_EQ(log.body, "");
    });
}

}  // namespace
}  // namespace yb::test

namespace yb::test {
namespace {

// A unit parameter naming a file, whether absolute, reached through "..", or percent-encoded,
// never makes the server read it: the product list still comes from the backend.
TEST(WebServer, AQueryNeverNamesAFileOutsideTheServersFolder) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        // The file holds a product name that appears nowhere else, so any page built from it would
        // show FromTheFile.
        writeFile("/tmp/answer.xml",
                  "<yarrowby status=\"ok\"><products><product name=\"FromTheFile\" id=\"f\" "
                  "/></products></yarrowby>");
        FakeBackend backend(FakeBackend::Answers{
            {"get_current_page", "<yarrowby status=\"ok\"><page id=\"releases\" /></yarrowby>"},
            {"get_releases_list",
             "<yarrowby status=\"ok\"><products><product name=\"FromTheBackend\" id=\"b\" "
             "/></products></yarrowby>"},
        });
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(serverPort)},
                              {{"WEB_SECRET", "abcdefghijklmnopqrst"}});
        const std::string cookie =
            sessionCookieOf(httpGet(serverPort, "/?secret=abcdefghijklmnopqrst"));
        for (const char* unit :
             {"/tmp/answer.xml", "../../../../tmp/answer.xml", "%2Ftmp%2Fanswer.xml"}) {
            const HttpAnswer page =
                httpGet(serverPort, std::string("/summary.html?unit=") + unit, cookie);
            EXPECT_EQ(page.body.find("FromTheFile"), std::string::npos) << unit;
            EXPECT_NE(page.body.find("FromTheBackend"), std::string::npos) << unit;
        }
    });
}

// With no product for this system the summary page says so and names the
// system: the web server detects it itself, running a command while its own
// reaper of ended children is in place.
TEST(WebServer, TheSummaryNamesTheSystemWhenNoProductIsOffered) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        // An empty products list from the backend is the case in which the summary page names the
        // system.
        FakeBackend backend(FakeBackend::Answers{
            {"get_current_page", "<yarrowby status=\"ok\"><page id=\"releases\" /></yarrowby>"},
            {"get_releases_list", "<yarrowby status=\"ok\"><products /></yarrowby>"},
        });
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(serverPort)},
                              {{"WEB_SECRET", "abcdefghijklmnopqrst"}});
        const std::string cookie =
            sessionCookieOf(httpGet(serverPort, "/?secret=abcdefghijklmnopqrst"));
        const HttpAnswer page = httpGet(serverPort, "/summary.html", cookie);
        std::ostringstream system;
        system << *Opsys();
        // Only the message up to its first "<br>" is compared, with the system's name as Opsys
        // prints it; the page must also not contain "exec_cmd".
        const std::string warning = formatMessage("web_releases_no_avail", system.str());
        EXPECT_NE(page.body.find(warning.substr(0, warning.find("<br>"))), std::string::npos)
            << page.body;
        EXPECT_EQ(page.body.find("exec_cmd"), std::string::npos) << page.body;
    });
}

}  // namespace
}  // namespace yb::test
