// The web-server child against hostile clients, each attack bounded in time
// and count: connections that hold on without finishing a request, a wrong
// password whose PAM delay must hold up nobody else, forms and state-changing
// links from other sites' pages, a session id planted before the login, and a
// local answer file reached through a symbolic link. Run against the server's
// own program with the stand-in backend, over HTTP and HTTPS.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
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

constexpr int port = 8447;
const char* const secret = "abcdefghijklmnopqrst";

const FakeBackend::Answers backendAnswers = {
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
    void open(int count, const char* from, const std::string& firstBytes) {
        for (int i = 0; i < count; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in local{};
            local.sin_family = AF_INET;
            ::inet_pton(AF_INET, from, &local.sin_addr);
            ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(port);
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                ::close(fd);
                continue;
            }
            if (!firstBytes.empty()) (void)!::send(fd, firstBytes.data(), firstBytes.size(), 0);
            fds.push_back(fd);
        }
    }
    void trickle() {
        trickler = std::thread([this] {
            while (!stopping) {
                for (const int fd : fds) (void)!::send(fd, "X", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                for (int i = 0; i < 20 && !stopping; ++i) std::this_thread::sleep_for(100ms);
            }
        });
    }
    // The connections the server has closed so far.
    int closedByServer() const {
        int closed = 0;
        for (const int fd : fds) {
            pollfd ready{fd, POLLIN, 0};
            char byte;
            if (::poll(&ready, 1, 0) == 1 && ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0) ++closed;
        }
        return closed;
    }
    ~HostileClients() {
        stopping = true;
        if (trickler.joinable()) trickler.join();
        for (const int fd : fds) ::close(fd);
    }

    std::vector<int> fds;

private:
    std::atomic<bool> stopping{false};
    std::thread trickler;
};

std::string run(const std::string& command) {
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    std::string output;
    char chunk[4096];
    while (const std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) output.append(chunk, n);
    ::pclose(pipe);
    return output;
}

// Whether the server has taken in every connection made to it so far.
bool allTakenIn() {
    return yb::test::eventually([] { return yb::test::acceptQueueOf(port) == 0; });
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(WebServerAttacks, HeldConnectionsDoNotKeepANormalClientWaiting) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        FakeBackend backend(backendAnswers);
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(port)});
        HostileClients hostile;
        // From several addresses, each below its own cap.
        hostile.open(20, "127.0.0.2", "");
        for (const char* from : {"127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6"})
            hostile.open(25, from, "GET /summary.html HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
        hostile.trickle();
        ASSERT_EQ(hostile.fds.size(), 120u);
        ASSERT_TRUE(allTakenIn());

        const auto start = Clock::now();
        const HttpAnswer page = httpGet(port, "/");
        const HttpAnswer style = httpGet(port, "/css/style.css");
        const double waited = secondsSince(start);
        EXPECT_EQ(page.status, 200);
        EXPECT_EQ(style.status, 200);
        EXPECT_LT(waited, 5.0);
        EXPECT_EQ(hostile.closedByServer(), 0) << "all held while the normal client was served";
        std::printf(
            "HTTP: %zu connections held (20 idle, 100 slow), a normal client waited "
            "%.3f s for two answers\n",
            hostile.fds.size(), waited);
    });
}

TEST(WebServerAttacks, ConnectionsWithoutHandshakeDoNotKeepAnHttpsClientWaiting) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        generateSelfSignedCertificate("/tmp/web.pem");
        FakeBackend backend(backendAnswers);
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(port), "/tmp/web.pem"});
        HostileClients hostile;
        // 40 that never send their ClientHello, 20 idle, and 100 that send
        // the start of a TLS record a byte at a time.
        hostile.open(20, "127.0.0.2", "");
        hostile.open(20, "127.0.0.3", "");
        hostile.open(20, "127.0.0.4", "");
        for (const char* from : {"127.0.0.5", "127.0.0.6", "127.0.0.7", "127.0.0.8"})
            hostile.open(25, from, std::string("\x16\x03\x01", 3));
        hostile.trickle();
        ASSERT_EQ(hostile.fds.size(), 160u);
        ASSERT_TRUE(allTakenIn());

        const auto start = Clock::now();
        const std::string output =
            run("curl -s -k -o /dev/null -w '%{http_code}' --max-time 20 "
                "https://127.0.0.1:8447/css/style.css");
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

TEST(WebServerAttacks, OneAddressHoldsNoMoreThanItsShare) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        FakeBackend backend(backendAnswers);
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(port)});
        HostileClients hostile;
        hostile.open(200, "127.0.0.2", "");
        // Each is refused as it is taken in: the count is read once all are.
        EXPECT_TRUE(yb::test::eventually([&] {
            return yb::test::acceptQueueOf(port) == 0 && hostile.closedByServer() >= 200 - 32;
        }));
        const int closed = hostile.closedByServer();
        EXPECT_EQ(closed, 200 - 32) << "the share of one address is 32";
        const auto start = Clock::now();
        EXPECT_EQ(httpGet(port, "/css/style.css").status, 200);
        const double waited = secondsSince(start);
        EXPECT_LT(waited, 5.0);
        std::printf(
            "one address opened 200: %d held, %d closed at once; a normal client "
            "waited %.3f s\n",
            200 - closed, closed, waited);
    });
}

TEST(WebServerAttacks, AWrongPasswordHoldsUpNoOtherRequest) {
    YB_REQUIRE_SANDBOX();
    SandboxOptions options;
    options.tmpfsDirs = {"/etc/pam.d"};
    YB_IN_SANDBOX(
        [] {
            auto environment = pamEnvironment("right password");
            // PAM's delay after a failure, as pam_unix asks for it, made long.
            writeFile("/tmp/pam-services/common-auth",
                      "auth optional /usr/lib/x86_64-linux-gnu/security/pam_faildelay.so "
                      "delay=3000000\n"
                      "auth required /usr/lib/x86_64-linux-gnu/pam_wrapper/pam_matrix.so "
                      "passdb=/tmp/passdb\n");
            FakeBackend backend(backendAnswers);
            WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(port)}, environment);
            const std::string cookie = sessionCookieOf(httpGet(port, "/"));
            const auto start = Clock::now();
            auto login = std::async(std::launch::async, [&] {
                return httpPost(port, "/", "login_locale=en_US&login=root&password=wrong", cookie);
            });
            std::this_thread::sleep_for(200ms);  // the check has begun
            const HttpAnswer style = httpGet(port, "/css/style.css");
            const HttpAnswer other = httpGet(port, "/");
            const double others = secondsSince(start);
            EXPECT_EQ(style.status, 200);
            EXPECT_NE(other.body.find("name=\"password\""), std::string::npos);
            EXPECT_EQ(login.wait_for(0s), std::future_status::timeout)
                << "the other requests were answered while PAM still waited";
            const HttpAnswer refused = login.get();
            const double loginTook = secondsSince(start);
            EXPECT_NE(refused.body.find("Unable to log you in."), std::string::npos);
            std::printf("a wrong password took %.3f s; a static file and a page meanwhile %.3f s\n",
                        loginTook, others);
        },
        options);
}

TEST(WebServerAttacks, FormsAndStateChangingLinksFromOtherPagesAreRefused) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        FakeBackend backend(backendAnswers);
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(port)}, {{"WEB_SECRET", secret}});
        const std::string cookie =
            sessionCookieOf(httpGet(port, std::string("/?secret=") + secret));
        const std::string own = originOf(port);
        struct Case {
            std::string headers;  // Origin and Referer lines
            bool served;
        } cases[] = {
            {"Origin: " + own + "\r\n", true},
            {"Origin: HTTP://127.0.0.1:8447\r\n", true},
            {"Referer: " + own + "/preferences.html?x=1\r\n", true},
            {"Origin: http://127.0.0.1:9999\r\n", false},  // another port of the same host
            {"Origin: http://127.0.0.1:9999\r\nReferer: " + own + "/\r\n", false},
            {"Origin: https://127.0.0.1:8447\r\n", false},  // another scheme
            {"Origin: http://evil.example\r\n", false},
            {"Origin: null\r\n", false},
            {"Referer: http://127.0.0.1:9999/attack.html\r\n", false},
            {"Referer: http://127.0.0.1:8447.evil.example/\r\n", false},
            {"", false},
        };
        const std::string form = "source_type=tavik&target=%2Ftmp%2Fstolen";
        for (const Case& c : cases) {
            const std::size_t asked = backend.requests().size();
            std::string request = "POST /preferences.html HTTP/1.1\r\nHost: " + hostOf(port) +
                                  "\r\n" + c.headers + "Cookie: " + cookie +
                                  "\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                                  "Content-Length: " +
                                  std::to_string(form.size()) + "\r\n\r\n" + form;
            const HttpAnswer answer = httpRequest(port, request);
            EXPECT_EQ(answer.status, c.served ? 303 : 403) << c.headers;
            bool sent = false;
            const auto requests = backend.requests();
            for (std::size_t i = asked; i < requests.size(); ++i)
                sent = sent || FakeBackend::commandOf(requests[i]) == "set_preferences";
            EXPECT_EQ(sent, c.served) << c.headers;

            // The links that cancel and clear, and the login form.
            for (const char* target : {"/cancel.html", "/clear.html"}) {
                const HttpAnswer visit = httpGet(port, target, cookie, c.headers);
                EXPECT_EQ(visit.status != 403, c.served) << target << " " << c.headers;
            }
            const std::string login = "login_locale=en_US&login=nobody&password=x";
            request = "POST / HTTP/1.1\r\nHost: " + hostOf(port) + "\r\n" + c.headers +
                      "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                      std::to_string(login.size()) + "\r\n\r\n" + login;
            EXPECT_EQ(httpRequest(port, request).status != 403, c.served) << c.headers;
        }
        // Pages that only show something need nothing of the kind.
        EXPECT_EQ(httpGet(port, "/preferences.html", cookie).status, 200);
    });
}

TEST(WebServerAttacks, ALoginAlwaysGivesANewSessionId) {
    YB_REQUIRE_SANDBOX();
    SandboxOptions options;
    options.tmpfsDirs = {"/etc/pam.d"};
    YB_IN_SANDBOX(
        [] {
            auto environment = pamEnvironment("right password");
            environment["WEB_SECRET"] = secret;
            FakeBackend backend(backendAnswers);
            WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(port)}, environment);
            // The attacker's own id, planted in the administrator's browser.
            const std::string planted = sessionCookieOf(httpGet(port, "/"));
            const HttpAnswer byToken = httpGet(port, std::string("/?secret=") + secret, planted);
            EXPECT_EQ(byToken.status, 303);
            const std::string renewed = sessionCookieOf(byToken);
            EXPECT_NE(renewed, planted);
            EXPECT_EQ(httpGet(port, "/", renewed).status, 303) << "logged in";
            EXPECT_EQ(httpGet(port, "/", planted).status, 200) << "the planted id shows the login";

            const std::string plantedAgain = sessionCookieOf(httpGet(port, "/"));
            const HttpAnswer byPassword = httpPost(
                port, "/", "login_locale=en_US&login=root&password=right+password", plantedAgain);
            EXPECT_NE(byPassword.body.find("url=/summary.html"), std::string::npos);
            const std::string second = sessionCookieOf(byPassword);
            EXPECT_NE(second, plantedAgain);
            EXPECT_EQ(byPassword.header("Set-Cookie").find("; Path=/; HttpOnly; SameSite=Strict"),
                      34u);
            EXPECT_EQ(httpGet(port, "/", second).status, 303);
            EXPECT_EQ(httpGet(port, "/", plantedAgain).status, 200);
        },
        options);
}

TEST(WebServerAttacks, TheCookieIsSecureOverHttps) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        generateSelfSignedCertificate("/tmp/web.pem");
        FakeBackend backend(backendAnswers);
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(port), "/tmp/web.pem"});
        const std::string head = run("curl -s -k -i --max-time 20 https://127.0.0.1:8447/");
        const auto at = head.find("Set-Cookie: sessionID=");
        ASSERT_NE(at, std::string::npos) << head;
        EXPECT_EQ(head.substr(at + 46, head.find("\r\n", at) - at - 46),
                  "; Path=/; HttpOnly; SameSite=Strict; Secure");
    });
}

TEST(WebServerAttacks, TheUnitQueryOpensNoSymbolicLink) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        const std::string answer =
            "<yarrowby status=\"ok\"><products><product name=\"FromAFile\" id=\"f\" "
            "/></products></yarrowby>";
        std::filesystem::create_directories("/tmp/served/real");
        std::filesystem::create_directories("/tmp/elsewhere");
        writeFile("/tmp/served/real/answer.xml", answer);
        writeFile("/tmp/elsewhere/answer.xml", answer);
        std::filesystem::create_symlink("/tmp/elsewhere/answer.xml", "/tmp/served/file-link.xml");
        std::filesystem::create_symlink("/tmp/elsewhere", "/tmp/served/folder-link");
        ::mkfifo("/tmp/served/fifo.xml", 0600);
        ASSERT_EQ(::chdir("/tmp/served"), 0);
        FakeBackend backend(FakeBackend::Answers{
            {"get_current_page", "<yarrowby status=\"ok\"><page id=\"releases\" /></yarrowby>"},
            {"get_releases_list",
             "<yarrowby status=\"ok\"><products><product name=\"FromTheBackend\" id=\"b\" "
             "/></products></yarrowby>"},
        });
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(port)}, {{"WEB_SECRET", secret}});
        const std::string cookie =
            sessionCookieOf(httpGet(port, std::string("/?secret=") + secret));
        struct Case {
            const char* unit;
            const char* shown;
        } cases[] = {
            {"real/answer.xml", "FromAFile"},
            {"file-link.xml", "FromTheBackend"},
            {"folder-link/answer.xml", "FromTheBackend"},
            {"fifo.xml", "FromTheBackend"},
        };
        for (const Case& c : cases) {
            const HttpAnswer page =
                httpGet(port, std::string("/summary.html?unit=") + c.unit, cookie);
            EXPECT_NE(page.body.find(c.shown), std::string::npos) << c.unit;
        }
    });
}

TEST(WebServerAttacks, TheLanguageFieldTakesOnlyTheCatalogsLanguages) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        FakeBackend backend(backendAnswers);
        WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(port)}, {{"WEB_SECRET", secret}});
        const std::string cookie = sessionCookieOf(httpGet(port, "/"));
        const HttpAnswer forged = httpPost(
            port, "/", "login_locale=de_DE%0AERROR%3A+forged&login=nobody&password=", cookie);
        EXPECT_NE(forged.body.find("Unable to log you in."), std::string::npos)
            << "no language chosen: the form comes back with its error";
        EXPECT_NE(forged.body.find("<option value=\"en_US\" selected>"), std::string::npos);
        const std::string entered =
            sessionCookieOf(httpGet(port, std::string("/?secret=") + secret + "&locale=xx%0Ay"));
        httpGet(port, "/cp.html?locale=de_DE%0D%0AERROR", entered);
        httpGet(port, "/cp.html?locale=fr_FR.UTF-8", entered);
        std::vector<std::string> locales;
        for (const std::string& request : backend.requests())
            if (FakeBackend::commandOf(request) == "set_locale") locales.push_back(request);
        ASSERT_EQ(locales.size(), 1u);
        EXPECT_NE(locales[0].find("<locale name=\"fr_FR\" />"), std::string::npos) << locales[0];
    });
}

}  // namespace
}  // namespace yb::test
