// The downloader without a server: console progress, the target directory, and
// the failures that need no answer from anywhere.
#include "sys/downloader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/log.h"
#include "core/messages.h"
#include "support/download_support.h"

namespace fs = std::filesystem;

using yb::test::catalogStem;
using yb::test::ScratchDir;

namespace {

// The order of these fields matters: members are initialised in declaration order, so scratch
// exists before dir reads its path, and each test gets its own directory.
class DownloaderTest : public ::testing::Test {
protected:
    ScratchDir scratch;
    std::string dir = scratch.path();
};

TEST(ConsoleProgress, PrintsEachTensBandOnceWithTheExactPercentage) {
    // Level 0 reaches standard error whatever an earlier test left set.
    const int savedLevel = Log::stderr_level;
    Log::stderr_level = 0;
    ::testing::internal::CaptureStderr();
    auto d = Downloader::create("/tmp/yb-progress-test-never-written", "f");
    d->enableConsoleProgress();
    // With a total of zero nothing is printed and 0 comes back, even when 50 is reported done.
    EXPECT_EQ(Downloader::printConsoleProgress(0, 0), 0);
    EXPECT_EQ(Downloader::printConsoleProgress(0, 50), 0);
    // Traced against the expected text: 5 is below the first band and prints nothing; 13 opens the
    // tens band and prints 13%; 19 is in that band and is skipped; 20 opens the next band; 100
    // prints 100% and the done message.
    for (std::uint64_t done : {5, 13, 19, 20, 100}) Downloader::printConsoleProgress(100, done);
    const std::string out = ::testing::internal::GetCapturedStderr();
    // The level is put back before the output is checked, so later tests see the level they had.
    Log::stderr_level = savedLevel;
    EXPECT_EQ(out, "13%..20%..100% " + Messages::getMessage("download_done") + "\n");
    EXPECT_EQ(Downloader::lastPercent, 100);
    // A new download starts its line from nothing again.
    d->enableConsoleProgress();
    EXPECT_EQ(Downloader::lastPercent, 0);
}

TEST_F(DownloaderTest, MakesTheTargetDirectory) {
    // create itself makes every missing parent of the target path, before any download is asked
    // for.
    auto d = Downloader::create(dir + "/a/b/c/file.rpm", "file.rpm");
    EXPECT_TRUE(fs::is_directory(dir + "/a/b/c"));
}

TEST_F(DownloaderTest, TargetDirectoryThatCannotBeMade) {
    // A plain file where a directory is needed makes directory creation fail inside create.
    std::ofstream(dir + "/plain") << "x";
    try {
        Downloader::create(dir + "/plain/sub/file", "file");
        FAIL() << "no error";
    } catch (const error& e) {
        EXPECT_NE(e.get_messages().find(catalogStem("err_download_mkdir")), std::string::npos);
        EXPECT_EQ(e.e_class, 4);
    }
}

TEST_F(DownloaderTest, NoBaseUrl) {
    auto d = Downloader::create(dir + "/file", "file");
    try {
        d->download();
        FAIL() << "no error";
    } catch (const error& e) {
        EXPECT_EQ(e.e_class, 3);
        EXPECT_NE(e.get_messages().find(catalogStem("err_srcs_empty")), std::string::npos);
    }
}

TEST_F(DownloaderTest, RefusedConnectionIsAnHttpErrorWithCodeZeroAndOnlyOneTry) {
    auto d = Downloader::create(dir + "/file", "file");
    // Nothing listens on port 1 of the loopback address.
    d->addSource("http://127.0.0.1:1/base");
    try {
        d->download();
        FAIL() << "no error";
    } catch (const http_error& e) {
        // The URL reported is the source base joined to the file name with a slash.
        EXPECT_EQ(e.url, "http://127.0.0.1:1/base/file");
        EXPECT_EQ(e.code, 0);
        EXPECT_EQ(e.e_class, 1);
        EXPECT_EQ(e.e_repeat, 2);
        EXPECT_NE(e.get_messages().find(catalogStem("err_pkg_dwnld")), std::string::npos);
    }
    EXPECT_NO_THROW(d->download()) << "a failed downloader does not try again";
    EXPECT_FALSE(fs::exists(dir + "/file"));
    EXPECT_TRUE(fs::is_empty(dir)) << "no partial file is left behind";
}

TEST_F(DownloaderTest, OtherProtocolsAreRefused) {
    std::ofstream(dir + "/secret") << "x";
    auto d = Downloader::create(dir + "/copy", "secret");
    d->addSource("file://" + dir);
    EXPECT_THROW(d->download(), http_error);
    EXPECT_FALSE(fs::exists(dir + "/copy"));
}

}  // namespace
