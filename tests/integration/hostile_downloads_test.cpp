// The downloader against hostile servers on 127.0.0.1: transfers that stall,
// trickle a byte a second, never end, announce too much or are reset; and the
// removal of the partial files that killed runs left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/download_support.h"
#include "sys/downloader.h"

namespace fs = std::filesystem;
using namespace yb::test;
using Kind = TestServer::Kind;

namespace {

class HostileDownloads : public DownloadDirs {};

// A short stall limit through the downloader's seam: the installer's own is
// 10 bytes a second over 120 s, which no test should wait for.
TEST_F(HostileDownloads, FailWithTheDownloadErrorAndLeaveNoFile) {
    TestServer server(Kind::Http, {.root = www});
    struct Case {
        const char* path;
        std::uint64_t expectedSize;  // 0: unknown
        std::uint64_t sizeLimit;     // 0: the downloader's own
        const char* why;             // in the error text
    };
    const Case cases[] = {
        {"_stall/5000", 0, 0, "Operation too slow"},
        {"_trickle/5000", 0, 0, "Operation too slow"},
        {"_endless/1", 100000, 0, "larger than the 100000 bytes expected"},
        {"_oversize/5000", 5000, 0, "larger than the 5000 bytes expected"},
        {"_reset/300000", 0, 0, ""},
        // Without an expected size, the limit bounds an answer without end
        // and one that announces too much.
        {"_endless/1", 0, 300000, "larger than the limit of 300000 bytes"},
        {"_oversize/5000", 0, 300000, "larger than the limit of 300000 bytes"},
    };
    std::ofstream(target + "kept.bin") << "an earlier copy";
    for (const Case& c : cases) {
        CurlDownloader d(target + "kept.bin", c.path, LowSpeedLimit{100, 2});
        d.addSource(server.url());
        d.setExpectedSize(c.expectedSize);
        if (c.sizeLimit) d.setSizeLimit(c.sizeLimit);
        try {
            d.download();
            ADD_FAILURE() << c.path << ": no error";
        } catch (const http_error& e) {
            EXPECT_NE(e.get_messages().find(catalogStem("err_pkg_dwnld")), std::string::npos)
                << c.path << ": " << e.get_messages();
            EXPECT_NE(e.get_messages().find(c.why), std::string::npos)
                << c.path << ": " << e.get_messages();
            EXPECT_EQ(e.e_class, 1);
            EXPECT_EQ(e.e_repeat, 2);
        }
        EXPECT_EQ(targetNames(), std::vector<std::string>{"kept.bin"}) << c.path;
        EXPECT_EQ(readFile(target + "kept.bin"), "an earlier copy") << c.path;
    }
    // A file of exactly its expected size arrives whole.
    CurlDownloader exact(target + "exact.bin", "_size/70000", LowSpeedLimit{100, 2});
    exact.addSource(server.url());
    exact.setExpectedSize(70000);
    exact.download();
    EXPECT_EQ(fs::file_size(target + "exact.bin"), 70000u);
}

// Only files of the scratch-name pattern that this user made are removed,
// in the whole download tree; links are neither followed nor removed.
TEST_F(HostileDownloads, LeftoversOfKilledRunsAreRemovedByTheirName) {
    struct Case {
        const char* name;
        bool leftover;
    };
    const Case cases[] = {
        {"tavik-core.sh.part-0123456789abcdef", true},
        {"pool/9.5/tavik_9.5-1_amd64.deb.part-fedcba9876543210", true},
        {"x.part-0123456789ABCDEF", false},
        {"x.part-0123456789abcde", false},
        {"x.part-0123456789abcdef0", false},
        {"x.part0123456789abcdef", false},
        {".part-0123456789abcdef", false},
        {"products.inf3", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Downloader::isLeftoverName(fs::path(c.name).filename()), c.leftover) << c.name;
        fs::create_directories(fs::path(target + c.name).parent_path());
        std::ofstream(target + c.name) << "x";
    }
    fs::create_directories(dir + "/elsewhere");
    std::ofstream(dir + "/elsewhere/y.part-0123456789abcdef") << "not in the tree";
    fs::create_symlink(dir + "/elsewhere", target + "link");
    fs::create_symlink(dir + "/elsewhere/y.part-0123456789abcdef",
                       target + "z.part-0123456789abcdef");
    if (::geteuid() == 0) {
        std::ofstream(target + "other.part-0123456789abcdef") << "another user's";
        ASSERT_EQ(::chown((target + "other.part-0123456789abcdef").c_str(), 65534, 65534), 0);
    }

    EXPECT_EQ(Downloader::removeLeftovers(target), 2);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(target + c.name), !c.leftover) << c.name;
    EXPECT_TRUE(fs::exists(dir + "/elsewhere/y.part-0123456789abcdef"));
    EXPECT_TRUE(fs::is_symlink(target + "z.part-0123456789abcdef"));
    if (::geteuid() == 0) {
        EXPECT_TRUE(fs::exists(target + "other.part-0123456789abcdef"));
    }
    EXPECT_EQ(Downloader::removeLeftovers(dir + "/none"), 0);
}

}  // namespace
