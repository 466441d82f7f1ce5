// The web-server child against hostile clients, each attack bounded in time
// and count: connections that hold on without finishing a request, heads that
// could be read two ways, many addresses that take every place, a wrong
// password whose PAM delay must hold up nobody else, wrong passwords from many
// addresses at once, another local account looking for a way past the web
// port, forms and state-changing links from other sites' pages, a session id
// planted before the login, and a local answer file reached through a
// symbolic link. Run against the server's own program with the stand-in
// backend, over HTTP and HTTPS.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fake_backend.h"
#include "pam_fixture.h"
#include "support/handshake.h"
#include "support/sandbox.h"
#include "sys/certificate.h"
#include "web_client.h"

namespace yb::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Each test runs in a sandbox, starts a FakeBackend with canned answers and then the server
// program as a WebServerChild on port 8447 (a certificate path as second argument turns on HTTPS),
// then attacks it and checks what a normal client gets and how long it waits. HostileClients keeps
// raw sockets open from chosen loopback addresses, optionally trickling bytes from a background
// thread; sendFrom and answersOf send one request per connection and collect whole answers;
// runShell drives curl and runuser; listeningSocketsOf finds the server's sockets through /proc.
// Curl command lines and Host/Origin strings spell out 8447, so they must change together with
// webPort.
constexpr int webPort = 8447;
// Given to the server as WEB_SECRET; a GET of /?secret= with this value is how the tests get a
// logged-in session cookie without going through PAM.
const char* const attackSecret = "abcdefghijklmnopqrst";

// Every backend command these tests provoke, each answered with status ok; get_current_page puts
// the session on the params page, and the two tests that need releases build their own answers.
const FakeBackend::Answers attackAnswers = {
    {"get_current_page", "<yarrowby status=\"ok\"><page id=\"params\" /></yarrowby>"},
    {"set_locale", "<yarrowby status=\"ok\" />"},
    {"set_preferences", "<yarrowby status=\"ok\" />"},
    {"cancel", "<yarrowby status=\"ok\" />"},
    {"clear", "<yarrowby status=\"ok\" />"},
};

// Connections to the web port from the loopback address `from` that hold on:
// with `firstBytes` sent at once, and then, while `trickle` is set, one more
// byte every two seconds (a client that sends its request a byte at a time).
class HostileClients {
public:
    // A failed connect is skipped, so fds can end up shorter than `count`; the tests assert
    // fds.size() to catch that. An empty `firstBytes` leaves the connection idle, and the send
    // result is discarded on purpose via (void)!.
    void open(int count, const char* from, const std::string& firstBytes) {
        for (int i = 0; i < count; ++i) {
            const int fd = connectFrom(webPort, from);
            if (fd < 0) continue;
            if (!firstBytes.empty()) (void)!::send(fd, firstBytes.data(), firstBytes.size(), 0);
            fds.push_back(fd);
        }
    }
    // Call at most once per object and only after every open(): assigning to a joinable
    // std::thread calls std::terminate, and the thread reads fds without a lock.
    void trickle() {
        trickler = std::thread([this] {
            while (!stopping) {
                // MSG_NOSIGNAL turns a write to a connection the server closed into EPIPE instead
                // of a SIGPIPE that would kill the test; MSG_DONTWAIT keeps a full send buffer
                // from blocking the thread so it still notices `stopping`.
                for (const int fd : fds) (void)!::send(fd, "X", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                // Twenty 100 ms sleeps make the two-second pace, checking `stopping` each time so
                // the destructor waits at most about 100 ms for the thread.
                for (int i = 0; i < 20 && !stopping; ++i) std::this_thread::sleep_for(100ms);
            }
        });
    }
    // The connections the server has closed so far.
    int closedByServer() const {
        // Counts a connection as closed when poll says it is readable at once and recv then gives
        // 0 (orderly close) or -1 (error such as a reset); a connection with answer bytes waiting
        // is not counted, but one of its bytes is consumed.
        int closed = 0;
        for (const int fd : fds) {
            pollfd ready{fd, POLLIN, 0};
            char byte;
            if (::poll(&ready, 1, 0) == 1 && ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0) ++closed;
        }
        return closed;
    }
    // The thread is stopped and joined before the descriptors are closed, so it never sends on a
    // number the system may already have handed out again.
    ~HostileClients() {
        stopping = true;
        if (trickler.joinable()) trickler.join();
        for (const int fd : fds) ::close(fd);
    }

    // Public so tests can check the count and read answers from these sockets; the destructor
    // closes them, so tests must not close them too.
    std::vector<int> fds;

private:
    // Written by the destructor and read by the trickle thread, hence atomic.
    std::atomic<bool> stopping{false};
    std::thread trickler;
};

// Standard error is merged into the output because tests compare the output exactly: any error
// text from curl or runuser makes the comparison fail. The exit status from pclose is discarded,
// so only the output counts.
std::string runShell(const std::string& command) {
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    std::string output;
    char chunk[4096];
    while (const std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) output.append(chunk, n);
    ::pclose(pipe);
    return output;
}

// Whether the server has taken in every connection made to it so far.
bool allTakenIn() {
    // An empty accept queue means the kernel holds no connection the server has not yet accepted,
    // so the hostile sockets are really in the server's hands before a normal client is timed.
    return yb::test::eventually([] { return yb::test::acceptQueueOf(webPort) == 0; });
}

double secondsSince(Clock::time_point start) {
    // Fractional seconds through duration<double>, e.g. 1.25 for 1250 ms.
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Plain HTTP: 120 held connections must not delay two ordinary GETs.
TEST(WebServerAttacks, HeldConnectionsDoNotKeepANormalClientWaiting) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        FakeBackend backend(attackAnswers);
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(webPort)});
        HostileClients hostile;
        // From several addresses, each below its own cap.
        hostile.open(20, "127.0.0.2", "");
        // Heads that end mid-header with no line end, so the server cannot finish reading them;
        // trickle then adds one X every two seconds to each.
        for (const char* from : {"127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6"})
            hostile.open(25, from, "GET /summary.html HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
        hostile.trickle();
        // 20 + 4 × 25 = 120; a failed connect would make the attack smaller than intended.
        ASSERT_EQ(hostile.fds.size(), 120u);
        ASSERT_TRUE(allTakenIn());

        const auto start = Clock::now();
        const HttpAnswer page = httpGet(webPort, "/");
        const HttpAnswer style = httpGet(webPort, "/css/style.css");
        const double waited = secondsSince(start);
        EXPECT_EQ(page.status, 200);
        EXPECT_EQ(style.status, 200);
        // Five seconds is the bound for both answers together, counted from before the first
        // request.
        EXPECT_LT(waited, 5.0);
        // The server keeps every held connection open rather than dropping some to make room for
        // the new client.
        EXPECT_EQ(hostile.closedByServer(), 0) << "all held while the normal client was served";
        std::printf(
            "HTTP: %zu connections held (20 idle, 100 slow), a normal client waited "
            "%.3f s for two answers\n",
            hostile.fds.size(), waited);
    });
}

// The TLS version of the first test: connections that hold the server before or inside the
// handshake.
TEST(WebServerAttacks, ConnectionsWithoutHandshakeDoNotKeepAnHttpsClientWaiting) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        // A self-signed certificate, which is why curl below is run with -k.
        generateSelfSignedCertificate("/tmp/web.pem");
        FakeBackend backend(attackAnswers);
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(webPort), "/tmp/web.pem"});
        HostileClients hostile;
        // 40 that never send their ClientHello, 20 idle, and 100 that send
        // the start of a TLS record a byte at a time.
        hostile.open(20, "127.0.0.2", "");
        hostile.open(20, "127.0.0.3", "");
        hostile.open(20, "127.0.0.4", "");
        for (const char* from : {"127.0.0.5", "127.0.0.6", "127.0.0.7", "127.0.0.8"})
            hostile.open(25, from, std::string("\x16\x03\x01", 3));
        hostile.trickle();
        // 3 × 20 silent + 4 × 25 trickling = 160.
        ASSERT_EQ(hostile.fds.size(), 160u);
        ASSERT_TRUE(allTakenIn());

        const auto start = Clock::now();
        // -s silences progress, -o /dev/null drops the body and -w prints only the status code, so
        // a served request gives exactly "200".
        const std::string output = runShell(
            "curl -s -k -o /dev/null -w '%{http_code}' --max-time 20 "
            "https://127.0.0.1:8447/css/style.css");
        // The time includes starting curl and the full TLS handshake.
        const double waited = secondsSince(start);
        EXPECT_EQ(output, "200");
        EXPECT_LT(waited, 5.0);
        EXPECT_EQ(hostile.closedByServer(), 0);
        std::printf(
            "HTTPS: %zu connections held (60 without handshake, 100 slow), a normal "
            "client waited %.3f s (handshake included)\n",
            hostile.fds.size(), waited);
    });
}

// 200 connections from one address; only its share may stay open.
TEST(WebServerAttacks, OneAddressHoldsNoMoreThanItsShare) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        FakeBackend backend(attackAnswers);
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(webPort)});
        HostileClients hostile;
        hostile.open(200, "127.0.0.2", "");
        // Each is refused as it is taken in: the count is read once all are.
        EXPECT_TRUE(yb::test::eventually([&] {
            // Waits both for the queue to drain and for the closures to reach 168, since refusals
            // happen as each connection is accepted and a count taken early would be low.
            return yb::test::acceptQueueOf(webPort) == 0 && hostile.closedByServer() >= 200 - 32;
        }));
        const int closed = hostile.closedByServer();
        // 200 − 32 = 168: exactly 32 kept, so a count above 168 means the server held fewer than
        // its share and below means it held more.
        EXPECT_EQ(closed, 200 - 32) << "the share of one address is 32";
        const auto start = Clock::now();
        EXPECT_EQ(httpGet(webPort, "/css/style.css").status, 200);
        const double waited = secondsSince(start);
        EXPECT_LT(waited, 5.0);
        std::printf(
            "one address opened 200: %d held, %d closed at once; a normal client "
            "waited %.3f s\n",
            200 - closed, closed, waited);
    });
}

// A password check slowed inside PAM must not block a static file or a page for other clients.
TEST(WebServerAttacks, AWrongPasswordHoldsUpNoOtherRequest) {
    YB_REQUIRE_SANDBOX();
    SandboxOptions options;
    options.tmpfsDirs = {"/etc/pam.d"};
    YB_IN_SANDBOX(
        [] {
            // The PAM setup knows one good password; "wrong" below fails against it.
            auto environment = pamEnvironment("right password");
            // PAM's delay after a failure, as pam_unix asks for it, made long;
            // before it, once the password is refused, the check tells that it
            // has begun and holds at a gate until the other requests are answered.
            yb::test::Gate gate("/tmp/check-gate");
            // The hook script marks that the check has started, then blocks until the test opens
            // the gate.
            writeFile("/tmp/hold-check", "touch /tmp/check-begun; " + gate.waitCommand() + "\n");
            // pam_faildelay's delay is in microseconds, 3000000 being 3 s. pam_matrix is required,
            // but in PAM a failed required module still lets the rest of the stack run, so the
            // optional pam_exec hook runs after the password has been refused.
            writeFile("/tmp/pam-services/common-auth",
                      "auth optional /usr/lib/x86_64-linux-gnu/security/pam_faildelay.so "
                      "delay=3000000\n"
                      "auth required /usr/lib/x86_64-linux-gnu/pam_wrapper/pam_matrix.so "
                      "passdb=/tmp/passdb\n"
                      "auth optional /usr/lib/x86_64-linux-gnu/security/pam_exec.so "
                      "/bin/sh /tmp/hold-check\n");
            FakeBackend backend(attackAnswers);
            WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(webPort)}, environment);
            // The login is posted from an existing session, the way a browser that loaded the
            // login page would send it.
            const std::string cookie = sessionCookieOf(httpGet(webPort, "/"));
            const auto start = Clock::now();
            // On its own thread because the request cannot finish until the gate opens.
            auto login = std::async(std::launch::async, [&] {
                return httpPost(webPort, "/", "login_locale=en_US&login=root&password=wrong",
                                cookie);
            });
            // Nothing is measured until the check is known to be held at the gate; otherwise the
            // other requests could come back before PAM even started.
            ASSERT_TRUE(yb::test::eventually(
                [] { return std::filesystem::exists("/tmp/check-begun"); }, 120))
                << "the password check did not begin";
            // Sent while the check is held, so if they waited behind it they could not be answered
            // before gate.open() below.
            const HttpAnswer style = httpGet(webPort, "/css/style.css");
            const HttpAnswer other = httpGet(webPort, "/");
            const double others = secondsSince(start);
            EXPECT_EQ(style.status, 200);
            // The second request is answered with the login form, identified by its password
            // field.
            EXPECT_NE(other.body.find("name=\"password\""), std::string::npos);
            // A zero wait returning timeout proves the login was still pending when both other
            // answers had already come back.
            EXPECT_EQ(login.wait_for(0s), std::future_status::timeout)
                << "the other requests were answered while PAM still waited";
            // Releases the hook; the login then completes through the rest of PAM and comes back
            // refused, so loginTook includes the time held at the gate.
            gate.open();
            const HttpAnswer refused = login.get();
            const double loginTook = secondsSince(start);
            EXPECT_NE(refused.body.find("Unable to log you in."), std::string::npos);
            std::printf("a wrong password took %.3f s; a static file and a page meanwhile %.3f s\n",
                        loginTook, others);
        },
        options);
}

// The browser says where a request comes from; the Host it was sent to must
// also be this installer, under one of its own names and its own port, or a
// stranger's name pointed at this machine would make a stranger's page "ours".
TEST(WebServerAttacks, FormsAndStateChangingLinksFromOtherPagesAreRefused) {
    // Each case posts to /preferences.html and requests the cancel and clear links and the login
    // form, all with the given Host, Origin and Referer.
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        FakeBackend backend(attackAnswers);
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(webPort)},
                              {{"WEB_SECRET", attackSecret}});
        // Logged in by token, so a refusal below comes from the origin check and not from a
        // missing login.
        const std::string cookie =
            sessionCookieOf(httpGet(webPort, std::string("/?secret=") + attackSecret));
        const std::string own = originOf(webPort);
        // One byte is kept back so the name stays NUL-terminated, since gethostname need not
        // terminate a truncated name.
        char name[256] = {};
        ::gethostname(name, sizeof name - 1);
        const std::string hostName = std::string(name) + ":8447";
        // The default member initializer lets most cases give only headers and outcome and get the
        // normal Host.
        struct Case {
            std::string headers;  // Origin and Referer lines
            bool served;
            // Cases that name their own Host test the Host rule; the rest test Origin and Referer
            // against the default Host.
            std::string host = hostOf(webPort);
        } cases[] = {
            {"Origin: " + own + "\r\n", true},
            {"Origin: HTTP://127.0.0.1:8447\r\n", true},
            {"Referer: " + own + "/preferences.html?x=1\r\n", true},
            {"Origin: http://localhost:8447\r\n", true, "localhost:8447"},
            {"Origin: http://" + hostName + "\r\n", true, hostName},
            {"Origin: http://[::1]:8447\r\n", true, "[::1]:8447"},
            {"Origin: http://127.0.0.1:9999\r\n", false},  // another port of the same host
            {"Origin: http://127.0.0.1:9999\r\nReferer: " + own + "/\r\n", false},
            {"Origin: https://127.0.0.1:8447\r\n", false},  // another scheme
            {"Origin: http://evil.example\r\n", false},
            {"Origin: null\r\n", false},
            {"Referer: http://127.0.0.1:9999/attack.html\r\n", false},
            {"Referer: http://127.0.0.1:8447.evil.example/\r\n", false},
            {"", false},
            // A stranger's name (or port) in Host, and the Origin to match it.
            {"Origin: http://evil.example:8447\r\n", false, "evil.example:8447"},
            {"Referer: http://evil.example:8447/\r\n", false, "evil.example:8447"},
            {"Origin: http://127.0.0.1:9999\r\n", false, "127.0.0.1:9999"},
            {"Origin: http://127.0.0.1\r\n", false, "127.0.0.1"},
            {"Origin: http://" + std::string(name) + ".evil.example:8447\r\n", false,
             std::string(name) + ".evil.example:8447"},
        };
        // A request as a browser sends it to `host`.
        auto request = [](const std::string& head, const std::string& host,
                          const std::string& lines, const std::string& body = "") {
            // Content-Type and Content-Length are added only when there is a body; the empty line
            // then ends the head.
            std::string text = head + " HTTP/1.1\r\nHost: " + host + "\r\n" + lines;
            if (!body.empty())
                text += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\n";
            return httpRequest(webPort, text + "\r\n" + body);
        };
        // A form that would change preferences; what counts is whether set_preferences reaches the
        // backend.
        const std::string form = "source_type=tavik&target=%2Ftmp%2Fstolen";
        for (const Case& c : cases) {
            const std::string what = c.host + " " + c.headers;
            // The backend log length before the request, so only commands this request caused are
            // examined.
            const std::size_t asked = backend.requests().size();
            const HttpAnswer answer = request("POST /preferences.html", c.host,
                                              c.headers + "Cookie: " + cookie + "\r\n", form);
            // 303 for an accepted form, 403 for a refused one.
            EXPECT_EQ(answer.status, c.served ? 303 : 403) << what;
            bool sent = false;
            const auto requests = backend.requests();
            // Any set_preferences after `asked` counts; a refused form must cause none.
            for (std::size_t i = asked; i < requests.size(); ++i)
                sent = sent || FakeBackend::commandOf(requests[i]) == "set_preferences";
            EXPECT_EQ(sent, c.served) << what;

            // The links that cancel and clear, and the login form.
            for (const char* target : {"/cancel.html", "/clear.html"}) {
                // For these links any status other than 403 counts as accepted, since only the
                // refusal is the point.
                const HttpAnswer visit = request(std::string("GET ") + target, c.host,
                                                 c.headers + "Cookie: " + cookie + "\r\n");
                EXPECT_EQ(visit.status != 403, c.served) << target << " " << what;
            }
            const std::string login = "login_locale=en_US&login=nobody&password=x";
            // Posted without a cookie: the login form is subject to the same origin rule, and a
            // refused login with good origin comes back as something other than 403.
            EXPECT_EQ(request("POST /", c.host, c.headers, login).status != 403, c.served) << what;
        }
        // Pages that only show something need nothing of the kind.
        EXPECT_EQ(httpGet(webPort, "/preferences.html", cookie).status, 200);
    });
}

// The language of the installer is the logged-in administrator's to choose:
// a "locale" query from a browser without a session, or sent by a page of
// another origin (an image on it) with the administrator's cookie, changes
// nothing; the administrator's own address does.
TEST(WebServerAttacks, OnlyTheAdministratorsOwnPagesSwitchTheLanguage) {
    // The language is installer-wide: loginLanguageSelected reads it from a fresh login page with
    // no cookie.
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        FakeBackend backend(attackAnswers);
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(webPort)},
                              {{"WEB_SECRET", attackSecret}});
        // Returns every set_locale sent since the backend started, so tests compare counts before
        // and after.
        auto switchedTo = [&backend] {
            std::vector<std::string> locales;
            for (const std::string& request : backend.requests())
                if (FakeBackend::commandOf(request) == "set_locale") locales.push_back(request);
            return locales;
        };
        // Fetches the login page without a session, so the selected option is the installer's
        // current language, not one browser's choice.
        auto loginLanguageSelected = [](const std::string& code) {
            return httpGet(webPort, "/").body.find("<option value=\"" + code + "\" selected>") !=
                   std::string::npos;
        };

        // A stranger, with no session or a session that is not logged in.
        EXPECT_EQ(httpGet(webPort, "/cp.html?locale=de_DE").status, 200);
        const std::string stranger = sessionCookieOf(httpGet(webPort, "/"));
        // A session that is not logged in: likewise untouched.
        EXPECT_EQ(httpGet(webPort, "/?locale=de_DE", stranger).status, 200);
        EXPECT_TRUE(switchedTo().empty());
        EXPECT_TRUE(loginLanguageSelected("en_US"));

        // The language picked on a login form that did not log in is that
        // browser's until it does, here by the token.
        const std::string picked = sessionCookieOf(httpGet(webPort, "/"));
        // A failed login with de_DE comes back as the form (200) and switches nothing
        // installer-wide.
        EXPECT_EQ(
            httpPost(webPort, "/", "login_locale=de_DE&login=nobody&password=x", picked).status,
            200);
        EXPECT_TRUE(switchedTo().empty());
        EXPECT_TRUE(loginLanguageSelected("en_US"));
        // Logging in by token with that same cookie sends the language picked before, de_DE, to
        // the backend exactly once.
        const std::string cookie =
            sessionCookieOf(httpGet(webPort, std::string("/?secret=") + attackSecret, picked));
        const auto switched = switchedTo();
        EXPECT_TRUE(switched.size() == 1 && switched[0].find("de_DE") != std::string::npos)
            << switched.size();
        struct Case {
            std::string headers;
            bool switches;
        } cases[] = {
            {"Sec-Fetch-Site: same-site\r\nSec-Fetch-Dest: image\r\n"
             "Referer: http://127.0.0.1:9999/\r\n",
             false},
            {"Sec-Fetch-Site: cross-site\r\n", false},
            {"Referer: http://127.0.0.1:9999/attack.html\r\n", false},
            {"Origin: http://evil.example\r\n", false},
            {"Sec-Fetch-Site: same-origin\r\nReferer: " + originOf(webPort) + "/cp.html\r\n", true},
            {"Sec-Fetch-Site: none\r\n", true},  // typed into the address bar
            {"", true},
        };
        for (const Case& c : cases) {
            // Counted per case because switchedTo keeps the whole history; an accepted case must
            // add exactly one set_locale.
            const std::size_t before = switchedTo().size();
            EXPECT_EQ(httpGet(webPort, "/cp.html?locale=fr_FR", cookie, c.headers).status, 200)
                << c.headers;
            EXPECT_EQ(switchedTo().size(), before + (c.switches ? 1 : 0)) << c.headers;
        }
        // The last accepted switch, fr_FR, is now what the login page shows.
        EXPECT_TRUE(loginLanguageSelected("fr_FR"));
    });
}

// Session fixation: both ways of logging in must replace the id the browser came with.
TEST(WebServerAttacks, ALoginAlwaysGivesANewSessionId) {
    YB_REQUIRE_SANDBOX();
    SandboxOptions options;
    options.tmpfsDirs = {"/etc/pam.d"};
    YB_IN_SANDBOX(
        [] {
            auto environment = pamEnvironment("right password");
            environment["WEB_SECRET"] = attackSecret;
            FakeBackend backend(attackAnswers);
            WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(webPort)}, environment);
            // The attacker's own id, planted in the administrator's browser.
            const std::string planted = sessionCookieOf(httpGet(webPort, "/"));
            const HttpAnswer byToken =
                httpGet(webPort, std::string("/?secret=") + attackSecret, planted);
            // Token login answers with a redirect that carries a new cookie.
            EXPECT_EQ(byToken.status, 303);
            const std::string renewed = sessionCookieOf(byToken);
            EXPECT_NE(renewed, planted);
            // A logged-in session is redirected away from / (303) while one that is not gets the
            // login page (200), so the status tells the two apart.
            EXPECT_EQ(httpGet(webPort, "/", renewed).status, 303) << "logged in";
            EXPECT_EQ(httpGet(webPort, "/", planted).status, 200)
                << "the planted id shows the login";

            // Same check again, this time through a password login.
            const std::string plantedAgain = sessionCookieOf(httpGet(webPort, "/"));
            const HttpAnswer byPassword =
                httpPost(webPort, "/", "login_locale=en_US&login=root&password=right+password",
                         plantedAgain);
            // The successful login page refreshes to the summary page.
            EXPECT_NE(byPassword.body.find("url=/summary.html"), std::string::npos);
            const std::string second = sessionCookieOf(byPassword);
            EXPECT_NE(second, plantedAgain);
            // 34 is "sessionID=" (10 characters) plus a 24-character id, so the attributes must
            // follow right after the id, and the id's length is pinned too.
            EXPECT_EQ(byPassword.header("Set-Cookie").find("; Path=/; HttpOnly; SameSite=Strict"),
                      34u);
            EXPECT_EQ(httpGet(webPort, "/", second).status, 303);
            EXPECT_EQ(httpGet(webPort, "/", plantedAgain).status, 200);
        },
        options);
}

// Over HTTPS the cookie also carries Secure.
TEST(WebServerAttacks, TheCookieIsSecureOverHttps) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        generateSelfSignedCertificate("/tmp/web.pem");
        FakeBackend backend(attackAnswers);
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(webPort), "/tmp/web.pem"});
        // -i includes the answer head, where Set-Cookie is found.
        const std::string head = runShell("curl -s -k -i --max-time 20 https://127.0.0.1:8447/");
        const auto at = head.find("Set-Cookie: sessionID=");
        ASSERT_NE(at, std::string::npos) << head;
        // 46 is "Set-Cookie: " (12) + "sessionID=" (10) + the 24-character id; the rest of the
        // line up to CRLF must be exactly these attributes.
        EXPECT_EQ(head.substr(at + 46, head.find("\r\n", at) - at - 46),
                  "; Path=/; HttpOnly; SameSite=Strict; Secure");
    });
}

// A unit query may read a local answer file only if it is a regular file reached without a
// symbolic link; otherwise the backend's list is shown.
TEST(WebServerAttacks, TheUnitQueryOpensNoSymbolicLink) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        // The same answer is placed both inside the served folder and outside it, so which product
        // name appears shows the source.
        const std::string answer =
            "<yarrowby status=\"ok\"><products><product name=\"FromAFile\" id=\"f\" "
            "/></products></yarrowby>";
        std::filesystem::create_directories("/tmp/served/real");
        std::filesystem::create_directories("/tmp/elsewhere");
        writeFile("/tmp/served/real/answer.xml", answer);
        writeFile("/tmp/elsewhere/answer.xml", answer);
        std::filesystem::create_symlink("/tmp/elsewhere/answer.xml", "/tmp/served/file-link.xml");
        // One link to a file and one to a folder, both pointing outside /tmp/served.
        std::filesystem::create_symlink("/tmp/elsewhere", "/tmp/served/folder-link");
        ::mkfifo("/tmp/served/fifo.xml", 0600);
        // The server is started after the chdir and inherits this working directory, against which
        // the unit paths are resolved.
        ASSERT_EQ(::chdir("/tmp/served"), 0);
        FakeBackend backend(FakeBackend::Answers{
            {"get_current_page", "<yarrowby status=\"ok\"><page id=\"releases\" /></yarrowby>"},
            {"get_releases_list",
             "<yarrowby status=\"ok\"><products><product name=\"FromTheBackend\" id=\"b\" "
             "/></products></yarrowby>"},
        });
        // Started after the files exist, and logged in by token below so the summary page is
        // reachable.
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(webPort)},
                              {{"WEB_SECRET", attackSecret}});
        const std::string cookie =
            sessionCookieOf(httpGet(webPort, std::string("/?secret=") + attackSecret));
        // For a FIFO, opening it for reading would block with no writer; the backend answer shows
        // the server did not wait on it.
        struct Case {
            const char* unit;
            const char* shown;
        } cases[] = {
            {"real/answer.xml", "FromAFile"},
            {"file-link.xml", "FromTheBackend"},
            {"folder-link/answer.xml", "FromTheBackend"},
            {"fifo.xml", "FromTheBackend"},
        };
        // Each unit is checked by whether the file's or the backend's product name appears in the
        // page.
        for (const Case& c : cases) {
            const HttpAnswer page =
                httpGet(webPort, std::string("/summary.html?unit=") + c.unit, cookie);
            EXPECT_NE(page.body.find(c.shown), std::string::npos) << c.unit;
        }
    });
}

// Locale values with line breaks or outside the known languages are refused; the backend gets only
// a clean name.
TEST(WebServerAttacks, TheLanguageFieldTakesOnlyTheCatalogsLanguages) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        FakeBackend backend(attackAnswers);
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(webPort)},
                              {{"WEB_SECRET", attackSecret}});
        const std::string cookie = sessionCookieOf(httpGet(webPort, "/"));
        // %0A decodes to a line feed inside the locale value, which is then not a known language.
        const HttpAnswer forged = httpPost(
            webPort, "/", "login_locale=de_DE%0AERROR%3A+forged&login=nobody&password=", cookie);
        // With no valid language the form is returned with its error, falling back to en_US.
        EXPECT_NE(forged.body.find("Unable to log you in."), std::string::npos)
            << "no language chosen: the form comes back with its error";
        EXPECT_NE(forged.body.find("<option value=\"en_US\" selected>"), std::string::npos);
        // A token login whose locale carries a line feed must not send set_locale.
        const std::string entered = sessionCookieOf(
            httpGet(webPort, std::string("/?secret=") + attackSecret + "&locale=xx%0Ay"));
        // A CR LF in the locale is refused as well.
        httpGet(webPort, "/cp.html?locale=de_DE%0D%0AERROR", entered);
        // Among the attempts only this one reaches the backend, and as plain fr_FR without the
        // codeset suffix.
        httpGet(webPort, "/cp.html?locale=fr_FR.UTF-8", entered);
        std::vector<std::string> locales;
        for (const std::string& request : backend.requests())
            if (FakeBackend::commandOf(request) == "set_locale") locales.push_back(request);
        // Exactly one set_locale over the whole test.
        ASSERT_EQ(locales.size(), 1u);
        EXPECT_NE(locales[0].find("<locale name=\"fr_FR\" />"), std::string::npos) << locales[0];
    });
}

// Each connection's answer, read to its end (a bound only for a server that
// never answers).
std::vector<std::string> answersOf(const std::vector<int>& fds) {
    // Read one after another, so a slow connection delays the rest; the descriptors are left open
    // for the caller to close.
    std::vector<std::string> answers;
    for (const int fd : fds) answers.push_back(readUntilClosed(fd, 60s));
    return answers;
}

int sendFrom(const char* from, const std::string& request) {
    // Returns -1 when the connect fails; MSG_NOSIGNAL keeps a closed connection from raising
    // SIGPIPE.
    const int fd = connectFrom(webPort, from);
    if (fd >= 0) (void)!::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    return fd;
}

// Heads that could be read two ways are answered at once with an error, not held waiting for a
// body, while other work goes on.
TEST(WebServerAttacks, HeadsReadTwoWaysAreRefusedAtOnceWhileANormalClientIsServed) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        FakeBackend backend(attackAnswers);
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(webPort)});
        // A POST head with no body, so any case that made the server wait for a body would stall.
        const std::string post = "POST /preferences.html HTTP/1.1\r\nHost: 127.0.0.1:8447\r\n";
        struct Case {
            std::string request;
            // Every case expects 400 except chunked transfer (411) and a 9000-byte header line
            // (431). The 400s cover whitespace before the colon, a folded continuation line, bare
            // LF or CR line ends, a NUL byte, duplicate or conflicting Content-Length,
            // Content-Length with Transfer-Encoding, an absolute URL as target, and CONNECT.
            const char* answer;
        } cases[] = {
            {post + "Content-Length : 10\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n"},
            {post + "Transfer-Encoding : chunked\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n"},
            {post + "X: a\r\n Content-Length: 10\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n"},
            {post + "Content-Length: 10\nX: a\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n"},
            {post + "X: a\rContent-Length: 10\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n"},
            {post + std::string("X: \0\r\nContent-Length: 10\r\n\r\n", 26),
             "HTTP/1.1 400 Bad Request\r\n"},
            {post + "Content-Length: 10\r\nContent-Length: 10\r\n\r\n",
             "HTTP/1.1 400 Bad Request\r\n"},
            {post + "Content-Length: 10\r\nContent-Length: 0\r\n\r\n",
             "HTTP/1.1 400 Bad Request\r\n"},
            {post + "Content-Length: 10\r\nTransfer-Encoding: chunked\r\n\r\n",
             "HTTP/1.1 400 Bad Request\r\n"},
            {post + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n",
             "HTTP/1.1 411 Length Required\r\n"},
            {"GET http://127.0.0.1:8447/ HTTP/1.1\r\nHost: 127.0.0.1:8447\r\n\r\n",
             "HTTP/1.1 400 Bad Request\r\n"},
            {"CONNECT 127.0.0.1:8447 HTTP/1.1\r\nHost: 127.0.0.1:8447\r\n\r\n",
             "HTTP/1.1 400 Bad Request\r\n"},
            {"GET / HTTP/1.1\r\nX: " + std::string(9000, 'a') + "\r\n\r\n",
             "HTTP/1.1 431 Request Header Fields Too Large\r\n"},
        };
        // Each on a connection of its own that its client keeps open; and 96
        // heads whose body the server behind once waited for, from three
        // addresses, more than it has workers.
        std::vector<int> malformed;
        // All from one address, 13 connections, below the 32 one address may hold.
        for (const Case& c : cases) malformed.push_back(sendFrom("127.0.0.2", c.request));
        HostileClients freeze;
        // 3 × 32 = 96 heads of the first case from three more addresses, all still open when the
        // normal client arrives.
        for (const char* from : {"127.0.0.3", "127.0.0.4", "127.0.0.5"})
            freeze.open(32, from, post + "Content-Length : 10\r\n\r\n");
        ASSERT_EQ(freeze.fds.size(), 96u);

        // From yet another address so no share limit applies to it.
        const int normal = sendFrom("127.0.0.9", "GET /css/style.css HTTP/1.1\r\nHost: x\r\n\r\n");
        // rfind(..., 0) == 0 is a starts-with test; the read ends when the server closes the
        // connection after its answer.
        EXPECT_EQ(readUntilClosed(normal, 20s).rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
        ::close(normal);
        // Every one of them was answered without waiting for more of it.
        const std::vector<std::string> answers = answersOf(malformed);
        // Answers come back in the order of `cases` because malformed was filled in that order.
        for (std::size_t i = 0; i < answers.size(); ++i) {
            EXPECT_EQ(answers[i].rfind(cases[i].answer, 0), 0u)
                << cases[i].request.substr(0, 120) << "\n"
                << answers[i];
            ::close(malformed[i]);
        }
        // Each held head gets its 400; the sockets are closed by freeze's destructor.
        for (const std::string& answer : answersOf(freeze.fds))
            EXPECT_EQ(answer.rfind("HTTP/1.1 400 Bad Request\r\n", 0), 0u) << answer;
    });
}

// The parameter is true for HTTPS and false for HTTP.
class StalledAddresses : public ::testing::TestWithParam<bool> {};

// More connections than the server has places, each address within its share: a client arriving
// afterwards must still be served.
TEST_P(StalledAddresses, SeventeenAddressesTakingEveryPlaceDoNotKeepANewClientOut) {
    YB_REQUIRE_SANDBOX();
    const bool https = GetParam();
    YB_IN_SANDBOX([https] {
        // The port is always the first argument; the certificate path, when present, makes the
        // child serve HTTPS.
        std::vector<std::string> arguments = {std::to_string(webPort)};
        if (https) {
            generateSelfSignedCertificate("/tmp/web.pem");
            arguments.push_back("/tmp/web.pem");
        }
        FakeBackend backend(attackAnswers);
        WebServerChild server(YB_TEST_WEB_SERVER, arguments);
        // 32 from each address, its own share, 544 in all for 512 places:
        // over HTTPS connections that never begin their handshake, over HTTP
        // heads that never end and bodies that never come.
        HostileClients hostile;
        // 17 addresses × 32 = 544 connections against 512 places.
        for (int i = 0; i < 17; ++i) {
            const std::string from = "127.0.0." + std::to_string(10 + i);
            if (https) {
                hostile.open(32, from.c_str(), "");
            } else {
                // 16 heads that never end.
                hostile.open(16, from.c_str(), "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
                // 16 complete heads promising 100 body bytes that send only "login=root", 10 of
                // them.
                hostile.open(16, from.c_str(),
                             "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\n"
                             "login=root");
            }
        }
        // All 544 connected; no trickle is started, so these stay silent after their first bytes.
        ASSERT_EQ(hostile.fds.size(), 544u);
        // A new client, taken in after all of them (connections are taken in
        // the order they arrive), is served.
        std::string answer;
        if (https) {
            answer = runShell(
                "curl -s -k -o /dev/null -w '%{http_code}' --max-time 20 "
                "--interface 127.0.0.100 https://127.0.0.1:8447/css/style.css");
        } else {
            const int fd =
                sendFrom("127.0.0.100", "GET /css/style.css HTTP/1.1\r\nHost: x\r\n\r\n");
            // 3 + 9 = 12 characters, "HTTP/1.1 200", matching the expectation below.
            answer = readUntilClosed(fd, 20s).substr(0, 3 + 9);
            ::close(fd);
        }
        // Curl prints only the code; the raw read keeps the status line start.
        EXPECT_EQ(answer, https ? "200" : "HTTP/1.1 200");
    });
}

// Names the two runs Http and Https.
INSTANTIATE_TEST_SUITE_P(Schemes, StalledAddresses, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Https" : "Http");
                         });

// Many simultaneous wrong passwords: each address gets one check at a time and the rest are told
// to retry.
TEST(WebServerAttacks, WrongPasswordsFromManyAddressesAreCheckedAFewAtATime) {
    YB_REQUIRE_SANDBOX();
    SandboxOptions options;
    options.tmpfsDirs = {"/etc/pam.d"};
    YB_IN_SANDBOX(
        [] {
            // Here PAM only delays (10000000 µs = 10 s) and checks; there is no gate hook.
            auto environment = pamEnvironment("right password");
            // PAM's delay after a failure, made long.
            writeFile("/tmp/pam-services/common-auth",
                      "auth optional /usr/lib/x86_64-linux-gnu/security/pam_faildelay.so "
                      "delay=10000000\n"
                      "auth required /usr/lib/x86_64-linux-gnu/pam_wrapper/pam_matrix.so "
                      "passdb=/tmp/passdb\n");
            FakeBackend backend(attackAnswers);
            WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(webPort)}, environment);
            const std::string form = "login_locale=en_US&login=root&password=wrong";
            // A Host and Origin of the server itself so the login passes the origin rule and
            // reaches the password check.
            const std::string login = "POST / HTTP/1.1\r\nHost: " + hostOf(webPort) +
                                      "\r\nOrigin: " + originOf(webPort) +
                                      "\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                                      "Content-Length: " +
                                      std::to_string(form.size()) + "\r\n\r\n" + form;
            // 30 at once from each of three addresses: more than the server
            // has workers.
            std::vector<int> logins;
            // 3 × 30 = 90 logins sent without waiting for any answer.
            for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4"})
                for (int i = 0; i < 30; ++i) logins.push_back(sendFrom(from, login));

            // A static file must be served while the started checks still sit in PAM's delay.
            EXPECT_EQ(httpGet(webPort, "/css/style.css").status, 200);
            // Served while the checks that began still wait out PAM's delay:
            // no login has its page yet.
            for (const int fd : logins) {
                // MSG_PEEK looks at the first 12 bytes without consuming them, so answersOf still
                // reads each answer whole; a 429 that has already arrived is allowed.
                char start[12] = "";
                const ssize_t n = ::recv(fd, start, sizeof start, MSG_PEEK | MSG_DONTWAIT);
                // "HTTP/1.1 200" is 12 characters; a login page already here would mean a check
                // ended before the static file came back.
                EXPECT_FALSE(n == 12 && std::string(start, 12) == "HTTP/1.1 200")
                    << "a check ended before the static file was served";
            }
            int refusedLogins = 0;
            int retryLater = 0;
            // Each answer is either a refused login or a 429 with Retry-After: 1.
            for (const std::string& answer : answersOf(logins)) {
                if (answer.find("Unable to log you in.") != std::string::npos) {
                    ++refusedLogins;
                } else {
                    EXPECT_EQ(answer.rfind("HTTP/1.1 429 Too Many Requests\r\n", 0), 0u) << answer;
                    EXPECT_NE(answer.find("\r\nRetry-After: 1\r\n"), std::string::npos) << answer;
                    ++retryLater;
                }
            }
            // One check per address over three addresses gives 3 refusals, and 90 − 3 = 87 answers
            // of 429.
            EXPECT_EQ(refusedLogins, 3) << "one check at a time from each address";
            EXPECT_EQ(retryLater, 87);
            for (const int fd : logins) ::close(fd);
        },
        options);
}

// The listening sockets of process `pid`: TCP ports, and the paths of
// Unix-domain sockets that have one.
struct Listening {
    // TCP ports in the server's listening state, from /proc/<pid>/net/tcp and tcp6.
    std::vector<int> ports;
    // Paths of the named Unix-domain sockets the process holds, including abstract names shown
    // starting with @.
    std::vector<std::string> paths;
};

// Matches the socket inodes behind the process's open descriptors against the kernel's socket
// tables in the process's network namespace.
Listening listeningSocketsOf(pid_t pid) {
    const std::string proc = "/proc/" + std::to_string(pid);
    std::vector<std::string> inodes;
    for (const auto& entry : std::filesystem::directory_iterator(proc + "/fd")) {
        // An error code instead of an exception, because a descriptor can close between listing
        // and reading; its target is then empty and skipped.
        std::error_code failed;
        const std::string target = std::filesystem::read_symlink(entry.path(), failed).string();
        // "socket:[12345]" has 14 characters; substr(8, 14 − 9) drops the 8-character prefix and
        // the closing bracket, leaving "12345".
        if (target.rfind("socket:[", 0) == 0) inodes.push_back(target.substr(8, target.size() - 9));
    }
    const auto owned = [&](const std::string& inode) {
        return std::find(inodes.begin(), inodes.end(), inode) != inodes.end();
    };
    Listening listening;
    for (const char* table : {"/net/tcp", "/net/tcp6"}) {
        std::ifstream lines(proc + table);
        std::string line;
        // The first line of each table is a column header.
        std::getline(lines, line);
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
            fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
                timeout >> inode;
            // "0A" is the listening TCP state; the local field is hex address:port, e.g. ":20FF"
            // for 8447, parsed base 16.
            if (state == "0A" && owned(inode))
                listening.ports.push_back(
                    std::stoi(local.substr(local.find(':') + 1), nullptr, 16));
        }
    }
    std::ifstream lines(proc + "/net/unix");
    std::string line;
    // The same column header is skipped in the Unix socket table.
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string slot, references, protocol, flags, type, state, inode, path;
        fields >> slot >> references >> protocol >> flags >> type >> state >> inode >> path;
        // Unnamed sockets have no path column, so `path` stays empty and they are skipped.
        if (owned(inode) && !path.empty()) listening.paths.push_back(path);
    }
    return listening;
}

// Run as the nobody account, only the web port answers; every other socket of the server gives
// nothing.
TEST(WebServerAttacks, AnotherLocalAccountGetsNothingButTheWebPort) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        FakeBackend backend(attackAnswers);
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(webPort)});
        // Taken after the server is up, so the web port must be among the listening ports.
        const Listening listening = listeningSocketsOf(server.pid);
        ASSERT_NE(std::find(listening.ports.begin(), listening.ports.end(), webPort),
                  listening.ports.end());
        // -s with merged stderr means a refused connection prints nothing, while any answer body
        // would appear in the output.
        const std::string asNobody = "runuser -u nobody -- curl -s -m 10 ";
        EXPECT_EQ(runShell(asNobody +
                           "-o /dev/null -w '%{http_code}' http://127.0.0.1:8447/css/style.css"),
                  "200")
            << "the web port serves everyone";
        for (const int other : listening.ports) {
            if (other == webPort) continue;
            // Every other TCP port must yield empty output.
            EXPECT_EQ(runShell(asNobody + "http://127.0.0.1:" + std::to_string(other) + "/"), "")
                << "port " << other;
        }
        for (const std::string& path : listening.paths) {
            // Every named Unix socket of the server must likewise yield empty output.
            EXPECT_EQ(runShell(asNobody + "--unix-socket " + path + " http://localhost/"), "")
                << path;
        }
    });
}

// Every kind of answer, success or error, carries the three anti-framing and no-sniffing fields,
// each exactly once.
TEST(WebServerAttacks, EveryKindOfAnswerForbidsFramingAndTypeGuessing) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        FakeBackend backend(attackAnswers);
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(webPort)},
                              {{"WEB_SECRET", attackSecret}});
        // The token login's redirect is one of the kinds checked.
        const HttpAnswer byToken = httpGet(webPort, std::string("/?secret=") + attackSecret);
        const std::string cookie = sessionCookieOf(byToken);
        // A GET head with the server's own Host; the cases append a further field and the blank
        // line.
        const std::string get = "GET / HTTP/1.1\r\nHost: " + hostOf(webPort) + "\r\n";
        struct Case {
            const char* kind;
            HttpAnswer answer;
            // Initialized in order, so the requests are made one after another as the array is
            // built.
            int status;
        } cases[] = {
            {"redirect", byToken, 303},
            {"page", httpGet(webPort, "/preferences.html", cookie), 200},
            {"login page", httpGet(webPort, "/"), 200},
            {"static file", httpGet(webPort, "/css/style.css"), 200},
            {"script", httpGet(webPort, "/js/gui.js"), 200},
            {"unknown address", httpGet(webPort, "/nothing.html"), 404},
            {"refused form",
             httpPost(webPort, "/preferences.html", "x=1", cookie, "http://elsewhere"), 403},
            {"refused head", httpRequest(webPort, get + "Host : x\r\n\r\n"), 400},
            {"body in chunks", httpRequest(webPort, get + "Transfer-Encoding: chunked\r\n\r\n"),
             411},
            {"body too large", httpRequest(webPort, get + "Content-Length: 2000000\r\n\r\n"), 413},
            {"other version", httpRequest(webPort, "GET / HTTP/2.0\r\n\r\n"), 505},
        };
        for (const Case& c : cases) {
            EXPECT_EQ(c.answer.status, c.status) << c.kind;
            for (const char* field : {"\r\nX-Frame-Options: DENY\r\n",
                                      "\r\nContent-Security-Policy: frame-ancestors 'none'\r\n",
                                      "\r\nX-Content-Type-Options: nosniff\r\n"}) {
                // A CRLF is added so the last header line ends like the others; each field starts
                // with CRLF, so it matches only at the start of a line.
                const std::string head = c.answer.head + "\r\n";
                const auto at = head.find(field);
                EXPECT_NE(at, std::string::npos) << c.kind << " " << field << "\n" << head;
                // Searching again from just after the first match finds any second copy of the
                // field.
                EXPECT_EQ(head.find(field, at + 1), std::string::npos) << c.kind << " twice";
            }
        }
    });
}

}  // namespace
}  // namespace yb::test
