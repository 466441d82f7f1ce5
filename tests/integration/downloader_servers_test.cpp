// The downloader against real HTTP, HTTPS, FTP and proxy servers on 127.0.0.1.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/interrupt.h"
#include "core/log.h"
#include "core/progress.h"
#include "support/download_support.h"
#include "sys/downloader.h"

namespace fs = std::filesystem;
using namespace yb::test;
using Kind = TestServer::Kind;

namespace {

class DownloaderServers : public DownloadDirs {
protected:
    // Downloader::proxy is shared by every downloader. Without this reset, a proxy set by one test
    // would route the transfers of the tests after it.
    void TearDown() override { Downloader::proxy = {}; }

    // Downloads base + name into target/<name>; the response code of a failed
    // transfer (its error is kept in `failure`), -1 when it succeeded.
    long codeOf(const std::string& base, const std::string& name, const std::string& user = "",
                const std::string& password = "") {
        // The first argument is the local path, the second the name requested below each source.
        auto d = Downloader::create(target + name, name);
        d->addSource(base);
        if (!user.empty() || !password.empty()) d->setCredentials(user, password);
        try {
            d->download();
        } catch (const http_error& e) {
            failure = e;
            // The error is copied into failure before the code is returned, so callers can inspect
            // its url and messages afterwards.
            return e.code;
        }
        return -1;
    }

    // Holds the last failure seen by codeOf. A later successful call does not clear it, so read it
    // right after the call that failed.
    http_error failure{"", 0};
};

class DownloaderEachProtocol : public DownloaderServers,
                               public ::testing::WithParamInterface<Kind> {};

TEST_P(DownloaderEachProtocol, FetchesFilesBelowTheBaseUrl) {
    withServer(GetParam(), {.root = www}, [&](TestServer& server) {
        ::testing::internal::CaptureStderr();
        // The local path differs from the requested name, so the file lands where the first
        // argument says, whatever the remote layout.
        auto d = Downloader::create(target + "deep/data.bin", "sub/data.bin");
        // No trailing '/': one is added so that directory and name do not run together.
        d->addSource(server.url().substr(0, server.url().size() - 1));
        d->enableConsoleProgress();
        d->download();
        const std::string console = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(readFile(target + "deep/data.bin"), std::string(300000, 'd'));
        // The progress line goes to stderr and must end at 100% followed by the done message and a
        // newline.
        EXPECT_TRUE(console.ends_with("100% " + Messages::getMessage("download_done") + "\n"))
            << console;

        // Each downloader transfers once.
        const size_t requests = server.requests().size();
        // A second download() on the same downloader must send no request, so the server's request
        // count stays as it was.
        d->download();
        EXPECT_EQ(server.requests().size(), requests);
    });
}

TEST_P(DownloaderEachProtocol, MissingFileIsAnHttpErrorAndLeavesNoFile) {
    withServer(GetParam(), {.root = www}, [&](TestServer& server) {
        // FTP reports a missing file as 550 and HTTP as 404. Both reach the caller as http_error
        // with that code.
        EXPECT_EQ(codeOf(server.url(), "missing.rpm"), GetParam() == Kind::Ftp ? 550 : 404);
        const http_error& e = failure;
        EXPECT_EQ(e.url, server.url() + "missing.rpm");
        EXPECT_NE(e.get_messages().find(catalogStem("err_pkg_dwnld")), std::string::npos);
        // A failed transfer leaves neither a partial nor an empty file in target.
        EXPECT_TRUE(targetNames().empty());
    });
}

std::string protocolName(const ::testing::TestParamInfo<Kind>& info) {
    // The names are indexed by the enum value of Kind, so their order must follow the enum's
    // order.
    const char* names[] = {"Http", "Https", "Ftp", "Proxy"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Protocols, DownloaderEachProtocol,
                         ::testing::Values(Kind::Http, Kind::Https, Kind::Ftp), protocolName);

TEST_F(DownloaderServers, HttpAnswersThatFail) {
    TestServer server(Kind::Http, {.root = www});
    struct {
        const char* name;
        long code;
    } cases[] = {
        {"_status/403", 403},
        {"_status/500", 500},
        {"_redirect/2/abc.txt", 302},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codeOf(server.url(), c.name), c.code);
        const http_error& e = failure;
        // All three failures carry the same class, repeat, state and support values, 1, 2, 1 and
        // 2. So a redirection beyond the limit is classed like a 403 or a 500.
        EXPECT_EQ(std::vector<int>({e.e_class, e.e_repeat, e.e_state, e.e_support}),
                  std::vector<int>({1, 2, 1, 2}));
    }
    EXPECT_TRUE(targetNames().empty());
    // One redirection succeeds while two end in 302. So the limit is one redirection.
    EXPECT_EQ(codeOf(server.url(), "_redirect/1/abc.txt"), -1) << "one redirection is followed";
    EXPECT_EQ(readFile(target + "_redirect/1/abc.txt"), "abc");
}

TEST_F(DownloaderServers, FailedDownloadKeepsTheEarlierFile) {
    TestServer server(Kind::Http, {.root = www});
    std::ofstream(target + "abc.txt") << "earlier copy";
    // The base ends in '/', so the name is appended and the server answers 404. The existing file
    // is not replaced by a failed transfer.
    codeOf(server.url() + "_status/404/", "abc.txt");
    EXPECT_EQ(readFile(target + "abc.txt"), "earlier copy");
    EXPECT_EQ(targetNames(), std::vector<std::string>{"abc.txt"});
}

TEST_F(DownloaderServers, OnlyTheFirstBaseUrlIsContacted) {
    TestServer first(Kind::Http, {.root = www});
    TestServer second(Kind::Http, {.root = www});
    auto d = Downloader::create(target + "abc.txt", "abc.txt");
    // The first source answers 404 for the file. The assertions below show the second source is
    // not tried as a fallback.
    d->addSource(first.url() + "nothing-here/");
    d->addSource(second.url());
    EXPECT_THROW(d->download(), http_error);
    EXPECT_EQ(first.requests().size(), 1u);
    EXPECT_TRUE(second.requests().empty());
}

TEST_F(DownloaderServers, ServerCredentials) {
    TestServer http(Kind::Http, {.root = www, .user = "alice", .password = "pa:ss"});
    EXPECT_EQ(codeOf(http.url() + "_auth/", "abc.txt"), 401);
    // The server records "-" where no credentials were sent. So a password without a user adds no
    // authorization to the request.
    EXPECT_EQ(codeOf(http.url() + "_auth/", "abc.txt", "", "pa:ss"), 401)
        << "a password alone sends nothing";
    EXPECT_EQ(http.requests().back(), "GET /_auth/abc.txt -");
    EXPECT_EQ(codeOf(http.url() + "_auth/", "abc.txt", "alice", "pa:ss"), -1);
    EXPECT_EQ(readFile(target + "abc.txt"), "abc");

    TestServer ftp(Kind::Ftp, {.root = www, .user = "bob", .password = "secret"});
    // The FTP server rejects a wrong password with 530, which surfaces as the http_error code.
    EXPECT_EQ(codeOf(ftp.url(), "abc.txt", "bob", "wrong"), 530);
    EXPECT_EQ(codeOf(ftp.url(), "sub/data.bin", "bob", "secret"), -1);
    EXPECT_EQ(fs::file_size(target + "sub/data.bin"), 300000u);
}

TEST_F(DownloaderServers, ProxyWithAndWithoutAuthentication) {
    TestServer server(Kind::Http, {.root = www});
    TestServer proxy(Kind::Proxy, {.user = "pu", .password = "proxy-secret"});

    // A proxy user without a proxy host sets no proxy at all.
    Downloader::setProxyAuth("pu", "proxy-secret");
    EXPECT_EQ(codeOf(server.url(), "abc.txt"), -1);
    EXPECT_TRUE(proxy.requests().empty());

    Downloader::setProxy("127.0.0.1", proxy.port());
    Downloader::setProxyAuth("", "");
    // With the proxy host set and the credentials cleared, the proxy answers 407.
    EXPECT_EQ(codeOf(server.url(), "abc.txt"), 407);

    const int fileLevel = Log::file_level;
    // Level 3 makes file logging record more detail in early_buffer. The checks below then show
    // the proxy password stays out of every log buffer. The old level is restored right after the
    // transfer.
    Log::file_level = 3;
    Log::early_buffer.str("");
    Downloader::setProxyAuth("pu", "proxy-secret");
    EXPECT_EQ(codeOf(server.url(), "sub/data.bin"), -1);
    Log::file_level = fileLevel;
    EXPECT_EQ(fs::file_size(target + "sub/data.bin"), 300000u);
    // Two requests reached the proxy: the one refused with 407 and this one.
    ASSERT_EQ(proxy.requests().size(), 2u);
    EXPECT_EQ(proxy.requests()[1],
              "GET " + server.url() + "sub/data.bin Basic cHU6cHJveHktc2VjcmV0");
    EXPECT_EQ(Log::early_buffer.str().find("proxy-secret"), std::string::npos);
    EXPECT_EQ(Log::mail_buffer.str().find("proxy-secret"), std::string::npos);
}

// The signal handler only forwards the signal number to requestInterrupt, which the transfer is
// expected to notice.
void requestOnSignal(int signal) { requestInterrupt(signal); }

TEST_F(DownloaderServers, SigintCancelsASlowTransfer) {
    TestServer server(Kind::Http, {.root = www});
    struct sigaction action {
    }, old{};
    action.sa_handler = requestOnSignal;
    // The previous handler is saved in old and put back after the transfer, so later tests get the
    // usual SIGINT behaviour.
    ASSERT_EQ(::sigaction(SIGINT, &action, &old), 0);
    // SIGINT once the server has the request, while the body trickles.
    std::thread canceller([&server] {
        // The signal is sent only once the server has logged the request. If that never happens,
        // no signal is sent, and isInterrupted fails below.
        if (yb::test::eventually([&] { return asked(server, "GET /_slow/400000 "); }, 120))
            ::kill(::getpid(), SIGINT);
    });
    const auto start = std::chrono::steady_clock::now();
    error e;
    try {
        codeOf(server.url(), "_slow/400000");
    } catch (const error& caught) {
        e = caught;
    }
    // The duration is taken before join, so the canceller thread's own wait is not counted.
    const auto took = std::chrono::steady_clock::now() - start;
    canceller.join();
    ::sigaction(SIGINT, &old, nullptr);
    EXPECT_TRUE(isInterrupted());
    // The interrupt flag is cleared so that later tests do not see a cancelled state.
    resetInterrupt();

    // A cancellation has class 2, unlike the class 1 of the HTTP failures above.
    EXPECT_EQ(e.e_class, 2) << e.get_messages();
    EXPECT_NE(e.get_messages().find(Messages::getMessage("user_canceled")), std::string::npos);
    EXPECT_LT(took, std::chrono::seconds(10)) << "the whole body takes 20 s";
    EXPECT_TRUE(targetNames().empty());
}

TEST_F(DownloaderServers, FullDiskWhileTheDataArrive) {
    YB_REQUIRE_SANDBOX();
    // The sandbox is required because the test mounts a filesystem.
    YB_IN_SANDBOX([&] {
        TestServer server(Kind::Http, {.root = www});
        const std::string small = "/tmp/small";
        fs::create_directories(small);
        // A 64 KiB tmpfs cannot hold the 1000000-byte body, so writing fails partway through the
        // transfer.
        ASSERT_EQ(::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k"), 0);
        auto d = Downloader::create(small + "/big.bin", "_size/1000000");
        d->addSource(server.url());
        try {
            d->download();
            FAIL() << "no error";
        } catch (const error& e) {
            EXPECT_NE(e.get_messages().find(catalogStem("err_no_space2")), std::string::npos)
                << e.get_messages();
            // Running out of space is class 4, set apart from download failures of class 1 and
            // cancellation of class 2.
            EXPECT_EQ(e.e_class, 4);
        }
        EXPECT_TRUE(fs::is_empty(small)) << "the partial file is removed";
    });
}

}  // namespace
