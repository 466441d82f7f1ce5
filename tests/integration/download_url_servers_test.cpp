// Downloads into memory from real loopback servers.
#include <gtest/gtest.h>

#include <chrono>

#include "core/error.h"
#include "support/download_support.h"
#include "sys/download_url.h"

using namespace yb::test;
using Kind = TestServer::Kind;

namespace {

class DownloadUrlServers : public DownloadDirs {};

// Each case checks only the byte count. The 404 page comes back as the body rather than as an
// error. A single redirection yields an empty body, not the 3 bytes of abc.txt, so downloadUrl
// does not follow it.
TEST_F(DownloadUrlServers, BodiesAsTheServerSendsThem) {
    // An empty file shows that a zero-length body is returned as an empty result, not treated as a
    // failure.
    std::ofstream(www + "empty").close();
    TestServer http(Kind::Http, {.root = www});
    TestServer ftp(Kind::Ftp, {.root = www});
    struct {
        std::string url;
        size_t size;
    } cases[] = {
        {http.url() + "abc.txt", 3},
        {ftp.url() + "abc.txt", 3},
        {http.url() + "empty", 0},
        {http.url() + "_status/404", std::string("status 404 page\n").size()},
        {http.url() + "_redirect/1/abc.txt", 0},
        {http.url() + "_size/1048576", 1048576},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(downloadUrl(c.url).size(), c.size);
    }
    // The first 8 bytes show that the returned body is the server's own error page.
    EXPECT_EQ(std::string(downloadUrl(http.url() + "_status/404").data(), 8), "status 4");
}

TEST_F(DownloadUrlServers, TooLargeOrTooSlow) {
    TestServer http(Kind::Http, {.root = www});
    try {
        // A 1048576-byte body passed above, while 2097152 bytes ends in the no-space error. The
        // in-memory limit therefore lies between the two.
        downloadUrl(http.url() + "_size/2097152");
        FAIL() << "no error";
    } catch (const error& e) {
        EXPECT_NE(e.get_messages().find(catalogStem("err_no_space2")), std::string::npos);
    }
    // The slow body would come whole after some ten seconds: the error is the
    // limit's, which ends the transfer not before its second.
    const auto start = std::chrono::steady_clock::now();
    try {
        // The second argument bounds the whole transfer. At 200000 bytes the slow body would
        // outlast it.
        downloadUrl(http.url() + "_slow/200000", std::chrono::seconds(1));
        FAIL() << "no error";
    } catch (const error& e) {
        EXPECT_NE(e.get_messages().find(catalogStem("err_pkg_dwnld")), std::string::npos);
    }
    // The check is at least one second, so an early failure for some other reason would also show
    // up here.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(DownloadUrlServers, Https) {
    withServer(Kind::Https, {.root = www}, [&](TestServer& server) {
        EXPECT_EQ(downloadUrl(server.url() + "abc.txt").size(), 3u);
    });
}

}  // namespace
