// The file fetcher on a products source served over HTTP and FTP.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/download_support.h"
#include "sys/downloader.h"
#include "sys/file_fetcher.h"

namespace fs = std::filesystem;
using namespace yb::test;
using Kind = TestServer::Kind;

namespace {

// The sum of a file holding "abc". The reuse test below writes exactly that text and expects no
// request.
const char* const kAbcMd5 = "900150983cd24fb0d6963f7d28e17f72";

class FileFetcherServers : public DownloadDirs {};

TEST_F(FileFetcherServers, DownloadsIntoTheTargetDirectoryBelowTheOffset) {
    std::ofstream(www + "sub/odd:name.txt") << "abc";
    TestServer server(Kind::Http, {.root = www});
    FileFetcher fetcher(SourceUrl(server.url() + "products.inf3"), target);
    // The source URL names the products file. sources holds its directory, the base that files are
    // requested below.
    EXPECT_EQ(fetcher.sources.front(), server.url());
    // The offset is prefixed to both the requested name and the local path: a request for
    // odd:name.txt fetches sub/odd:name.txt into target/sub.
    fetcher.setSubdirsOffset("sub");

    ::testing::internal::CaptureStderr();
    // The ':' becomes '_' only in the local file name. The request recorded below keeps the
    // original name.
    EXPECT_EQ(fetcher.getFile("odd:name.txt", kAbcMd5), target + "sub/odd_name.txt");
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(console.starts_with(Messages::getMessage("download_file") + "sub/odd:name.txt: "))
        << console;
    EXPECT_EQ(server.requests().back(), "GET /sub/odd:name.txt -");

    // Without a sum every call downloads again.
    ::testing::internal::CaptureStderr();
    fetcher.getFile("data.bin", "");
    fetcher.getFile("data.bin", "");
    ::testing::internal::GetCapturedStderr();
    // One request from the first file plus one for each sumless call gives 3.
    EXPECT_EQ(server.requests().size(), 3u);
}

// The progress ends the line of a file that arrived; a failed download ends
// it too, else the next file's line would run on behind it.
TEST_F(FileFetcherServers, AFailedDownloadEndsItsConsoleLineElseTheNextOneRunsOnBehindIt) {
    std::ofstream(www + "abc.txt") << "abc";
    TestServer server(Kind::Http, {.root = www});
    FileFetcher fetcher(SourceUrl(server.url()), target);
    const std::string downloading = Messages::getMessage("download_file");
    ::testing::internal::CaptureStderr();
    EXPECT_THROW(fetcher.getFile("products.inf3", ""), http_error);
    EXPECT_THROW(fetcher.getFile("versions.inf3", ""), http_error);
    fetcher.getFile("abc.txt", "");
    const std::string console = ::testing::internal::GetCapturedStderr();
    // Each failed download still ends its console line with a newline, so the next "download_file"
    // line starts on a line of its own.
    EXPECT_EQ(console, downloading + "products.inf3: \n" + downloading + "versions.inf3: \n" +
                           downloading + "abc.txt: 100% " + Messages::getMessage("download_done") +
                           "\n");
}

TEST_F(FileFetcherServers, IntactCopyIsReusedWithoutARequest) {
    TestServer server(Kind::Ftp, {.root = www});
    FileFetcher fetcher(SourceUrl(server.url()), target);
    fetcher.quiet = true;
    std::ofstream(target + "abc.txt") << "abc";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(fetcher.getFile("abc.txt", kAbcMd5), target + "abc.txt");
    const std::string console = ::testing::internal::GetCapturedStderr();
    // The quiet flag does not suppress the message for a copy reused from disk.
    EXPECT_EQ(console, Messages::getMessage("download_complete") + "\n")
        << "written even for a quiet fetcher";
    EXPECT_TRUE(server.requests().empty());

    // A damaged copy is fetched again.
    std::ofstream(target + "abc.txt") << "abd";
    EXPECT_EQ(fetcher.getFile("abc.txt", kAbcMd5), target + "abc.txt");
    EXPECT_EQ(readFile(target + "abc.txt"), "abc");
    EXPECT_EQ(server.requests().back(), "RETR abc.txt");
}

TEST_F(FileFetcherServers, WrongSumAfterTheDownload) {
    TestServer server(Kind::Http, {.root = www});
    FileFetcher fetcher(SourceUrl(server.url()), target);
    fetcher.quiet = true;
    try {
        // These are the same digits as kAbcMd5 in upper case, and they are rejected after one
        // request. So the sum comparison is case sensitive, and the download is not retried.
        fetcher.getFile("abc.txt", "900150983CD24FB0D6963F7D28E17F72");
        FAIL() << "no error";
    } catch (const error& e) {
        EXPECT_NE(e.get_messages().find(catalogStem("err_mk5check")), std::string::npos);
    }
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(FileFetcherServers, CredentialsAndFailuresPassThrough) {
    TestServer ftp(Kind::Ftp, {.root = www, .user = "bob", .password = "secret"});
    FileFetcher fetcher(SourceUrl(ftp.url()), target);
    fetcher.quiet = true;
    // Without a user and password set on the fetcher, the FTP server refuses, and the http_error
    // reaches the caller.
    EXPECT_THROW(fetcher.getFile("abc.txt", ""), http_error);
    fetcher.user = "bob";
    fetcher.password = "secret";
    EXPECT_EQ(readFile(fetcher.getFile("abc.txt", "")), "abc");
    // A name that climbs out with ".." fails with an error. The last recorded request is still the
    // earlier RETR, so the refusal happens before anything is sent.
    EXPECT_THROW(fetcher.getFile("../www/abc.txt", ""), error);
    EXPECT_EQ(ftp.requests().back(), "RETR abc.txt");
}

}  // namespace
