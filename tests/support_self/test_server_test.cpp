// The loopback test servers start on a free port, serve their directory and are
// gone once stopped.
#include "support/test_server.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using yb::test::runQuietly;
using yb::test::TestServer;

namespace {

class TestServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        char t[] = "/tmp/yb-server-self-XXXXXX";
        ASSERT_TRUE(::mkdtemp(t));
        root = t;
        std::ofstream(root + "/hello.txt") << "hello\n";
    }
    void TearDown() override { fs::remove_all(root); }

    // Fetches url with the curl command into a file and returns its text.
    std::string fetch(const std::string& url, std::vector<std::string> extra = {}) {
        const std::string out = root + "/fetched";
        std::vector<std::string> argv = {"curl", "-sSf", "-o", out};
        argv.insert(argv.end(), extra.begin(), extra.end());
        argv.push_back(url);
        if (runQuietly(argv) != 0) return "<failed>";
        std::ifstream in(out);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string root;
};

TEST_F(TestServerTest, ServesTheDirectoryOverEveryProtocol) {
    TestServer http(TestServer::Kind::Http, {.root = root});
    TestServer ftp(TestServer::Kind::Ftp, {.root = root});
    TestServer https(TestServer::Kind::Https, {.root = root});
    EXPECT_NE(http.port(), ftp.port());
    EXPECT_EQ(fetch(http.url() + "hello.txt"), "hello\n");
    EXPECT_EQ(fetch(ftp.url() + "hello.txt"), "hello\n");
    EXPECT_EQ(fetch(https.url() + "hello.txt", {"--cacert", https.certificateFile()}), "hello\n");
    EXPECT_EQ(fetch(https.url() + "hello.txt"), "<failed>") << "an untrusted certificate";
    ASSERT_FALSE(http.requests().empty());
    EXPECT_EQ(http.requests()[0], "GET /hello.txt -");
    EXPECT_EQ(ftp.requests().back(), "RETR hello.txt");
}

TEST_F(TestServerTest, MadeUpPathsAndTheRecordingProxy) {
    TestServer http(TestServer::Kind::Http, {.root = root, .user = "u", .password = "p"});
    EXPECT_EQ(fetch(http.url() + "_redirect/2/hello.txt", {"-L"}), "hello\n");
    EXPECT_EQ(fetch(http.url() + "_status/404"), "<failed>");
    EXPECT_EQ(fetch(http.url() + "_size/5"), "01234");
    EXPECT_EQ(fetch(http.url() + "_auth/hello.txt"), "<failed>");
    EXPECT_EQ(fetch(http.url() + "_auth/hello.txt", {"-u", "u:p"}), "hello\n");

    TestServer proxy(TestServer::Kind::Proxy, {.user = "pu", .password = "pp"});
    EXPECT_EQ(fetch(http.url() + "hello.txt", {"-x", proxy.url()}), "<failed>");
    EXPECT_EQ(fetch(http.url() + "hello.txt", {"-x", proxy.url(), "-U", "pu:pp"}), "hello\n");
    ASSERT_EQ(proxy.requests().size(), 2u);
    EXPECT_EQ(proxy.requests()[1], "GET " + http.url() + "hello.txt Basic cHU6cHA=");
}

TEST_F(TestServerTest, StopEndsTheServer) {
    TestServer http(TestServer::Kind::Http, {.root = root});
    const std::string url = http.url() + "hello.txt";
    http.stop();
    http.stop();
    EXPECT_EQ(fetch(url), "<failed>");
}

}  // namespace
