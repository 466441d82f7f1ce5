// File operations: path texts, queries, directory making, removal, copies
// (including a target file system that runs full) and the home directory.
#include "core/fileops.h"

#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/caught.h"
#include "core/log_fixture.h"
#include "core/messages.h"
#include "core/temp_dir.h"
#include "support/file_text.h"
#include "support/sandbox.h"

namespace fs = std::filesystem;

namespace {

std::string strerr(int code) { return std::strerror(code); }

struct PathCase {
    const char* path;
    const char* base;
    const char* dir;
};

TEST(FileopsText, BasenameAndDirname) {
    const PathCase cases[] = {
        {"/a/b", "b", "/a"}, {"b", "b", ""}, {"/a/", "", "/a"},
        {"/a", "a", ""},     {"", "", ""},   {"a/b/c.xml", "c.xml", "a/b"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(fileops::basename(c.path), c.base) << c.path;
        EXPECT_EQ(fileops::get_file_name(c.path), c.base) << c.path;
        EXPECT_EQ(fileops::dirname(c.path), c.dir) << c.path;
        EXPECT_EQ(fileops::get_dir(c.path), c.dir) << c.path;
        EXPECT_EQ(fileops::same_path(c.path), c.path);
    }
}

TEST(FileopsText, TrailingCharacters) {
    const std::pair<const char*, const char*> added[] = {{"", "/"}, {"a", "a/"}, {"a/", "a/"}};
    for (const auto& [in, out] : added) {
        std::string text = in;
        fileops::add_trailing_char(text, '/');
        EXPECT_EQ(text, out) << in;
    }
    const std::pair<const char*, const char*> stripped[] = {
        {"a///", "a"}, {"///", ""}, {"a/b", "a/b"}, {"", ""}};
    for (const auto& [in, out] : stripped) {
        std::string text = in;
        fileops::strip_trailing_char(text, '/');
        EXPECT_EQ(text, out) << in;
    }
}

class Fileops : public LogFixture {
protected:
    TempDir dir;
};

TEST_F(Fileops, ExistsTreatsOnlyHttpAndFtpAsRemote) {
    writeFile(dir / "f", "x");
    EXPECT_TRUE(fileops::exists(dir / "f"));
    EXPECT_TRUE(fileops::exists(dir.path()));
    EXPECT_FALSE(fileops::exists(dir / "missing"));
    EXPECT_FALSE(fileops::exists(dir / "f/below"));  // ENOTDIR
    EXPECT_FALSE(fileops::exists("http://" + dir.path()));
    EXPECT_FALSE(fileops::exists("ftp://" + dir.path()));
    EXPECT_FALSE(fileops::exists("https://example.invalid/x"));
}

TEST_F(Fileops, ExistsLogsItsAnswer) {
    Log::file_level = 3;
    fileops::exists("/nonexistent-yb");
    fileops::exists("http://x");
    EXPECT_EQ(Log::early_buffer.str(),
              "fileops::exists: /nonexistent-yb - no\nfileops::exists: http://xno (not local)\n");
}

TEST_F(Fileops, Queries) {
    writeFile(dir / "f", "12345");
    fs::create_directory(dir / "d");
    fs::create_symlink(dir / "d", dir / "link");
    EXPECT_FALSE(fileops::is_directory(dir / "f"));
    EXPECT_TRUE(fileops::is_directory(dir / "d"));
    EXPECT_TRUE(fileops::is_directory(dir / "link"));
    EXPECT_THROW(fileops::is_directory(dir / "missing"), fs::filesystem_error);
    EXPECT_TRUE(fileops::is_file(dir / "f"));
    EXPECT_FALSE(fileops::is_file(dir / "d"));
    EXPECT_FALSE(fileops::is_file(dir / "missing"));
    EXPECT_EQ(fileops::file_size(dir / "f"), 5u);
    EXPECT_THROW(fileops::file_size(dir / "d"), fs::filesystem_error);
    EXPECT_THROW(fileops::file_size(dir / "missing"), fs::filesystem_error);
    EXPECT_NEAR(fileops::last_write_time(dir / "f"), std::time(nullptr), 60);
    EXPECT_THROW(fileops::last_write_time(dir / "missing"), fs::filesystem_error);
}

TEST_F(Fileops, CreateDirectoryMakesEveryMissingLevel) {
    const std::string path = dir / "x/y/z";
    EXPECT_TRUE(fileops::create_directory(path));
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(fs::status(dir / "x").permissions() & fs::perms::others_write, fs::perms::none);
    EXPECT_FALSE(fileops::create_directory(path));
}

TEST_F(Fileops, CreateDirectoryBelowAFileFails) {
    writeFile(dir / "file", "");
    const std::string path = dir / "file/sub";
    const error e = caught([&] { fileops::create_directory(path); });
    EXPECT_EQ(e.get_messages(), formatMessage("err_mkdir", path, strerr(EEXIST)) + "\n");
    EXPECT_EQ(e.e_class, 4);
    EXPECT_EQ(e.e_support, 2);
    EXPECT_NE(Log::mail_buffer.str().find("Can't create directory " + path + ": error in create " +
                                          dir / "file"),
              std::string::npos);
}

TEST_F(Fileops, RenameRefusesAnExistingTarget) {
    writeFile(dir / "a", "a");
    writeFile(dir / "b", "b");
    EXPECT_THROW(fileops::rename(dir / "a", dir / "b"), fs::filesystem_error);
    EXPECT_EQ(readFile(dir / "b"), "b");
    fileops::rename(dir / "a", dir / "c");
    EXPECT_EQ(readFile(dir / "c"), "a");
    EXPECT_FALSE(fs::exists(dir / "a"));
    EXPECT_THROW(fileops::rename(dir / "missing", dir / "d"), fs::filesystem_error);
}

TEST_F(Fileops, Remove) {
    fileops::remove(dir / "missing");
    writeFile(dir / "f", "");
    fileops::remove(dir / "f");
    EXPECT_FALSE(fs::exists(dir / "f"));
    fs::create_symlink(dir / "missing", dir / "dangling");
    fileops::remove(dir / "dangling");
    EXPECT_FALSE(fs::is_symlink(dir / "dangling"));
    fs::create_directories(dir / "full/sub");
    EXPECT_THROW(fileops::remove(dir / "full"), fs::filesystem_error);
    fileops::remove_all(dir / "full");
    EXPECT_FALSE(fs::exists(dir / "full"));
}

TEST_F(Fileops, CopyFileReplacesTheTarget) {
    std::string big(200000, 'x');
    big[12345] = 'y';
    writeFile(dir / "from", big);
    writeFile(dir / "to", "old");
    ::umask(022);
    fileops::copy_file(dir / "from", dir / "to");
    EXPECT_EQ(readFile(dir / "to"), big);
    EXPECT_EQ(fs::status(dir / "to").permissions(), fs::perms(0644));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 2) << "no scratch file left";
    // A link in place of the target is replaced, not followed.
    writeFile(dir / "elsewhere", "keep");
    fs::remove(dir / "to");
    fs::create_symlink(dir / "elsewhere", dir / "to");
    fileops::copy_file(dir / "from", dir / "to");
    EXPECT_FALSE(fs::is_symlink(dir / "to"));
    EXPECT_EQ(readFile(dir / "elsewhere"), "keep");
}

using yb::test::ownerAndMode;

// A backup is the file itself: content, owner, group and mode (an APT sources
// file of 0640 root:adm may hold passwords). A copy for the installer's own
// use belongs to the installer, whoever owns the original.
TEST_F(Fileops, CopiesKeepOrTakeTheOwnerGroupAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give files away";
    const mode_t mask = ::umask(022);
    const std::string secret = "deb http://user:password@mirror.example/ stable main\n";
    writeFile(dir / "sources.list", secret);
    ASSERT_EQ(::chown((dir / "sources.list").c_str(), 1, 4), 0);
    ASSERT_EQ(::chmod((dir / "sources.list").c_str(), 0640), 0);
    writeFile(dir / "backup", "an older backup");

    fileops::copy_file(dir / "sources.list", dir / "backup");
    EXPECT_EQ(readFile(dir / "backup"), secret);
    EXPECT_EQ(ownerAndMode(dir / "backup"), "1:4 0640");

    fileops::copy_contents(dir / "sources.list", dir / "own");
    EXPECT_EQ(readFile(dir / "own"), secret);
    EXPECT_EQ(ownerAndMode(dir / "own"),
              std::to_string(::geteuid()) + ":" + std::to_string(::getegid()) + " 0644");
    struct stat like {};
    ASSERT_EQ(::stat((dir / "backup").c_str(), &like), 0);
    fileops::copy_contents(dir / "own", dir / "standing-in", &like);
    EXPECT_EQ(ownerAndMode(dir / "standing-in"), "1:4 0640");

    // A link is not the file: refused, and the target stays as it was.
    fs::create_symlink(dir / "sources.list", dir / "link");
    const error e = caught([&] { fileops::copy_file(dir / "link", dir / "backup"); });
    EXPECT_EQ(e.get_messages(),
              formatMessage("err_fileread1", dir / "link", "it is a symbolic link") + "\n");
    EXPECT_EQ(readFile(dir / "backup"), secret);
    EXPECT_EQ(ownerAndMode(dir / "backup"), "1:4 0640");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 5) << "no scratch file left";
    ::umask(mask);
}

TEST_F(Fileops, CopyFileErrors) {
    fs::create_directory(dir / "d");
    writeFile(dir / "f", "x");
    struct Case {
        std::string from, to, expected;
    };
    const Case cases[] = {
        {dir / "missing", dir / "t", formatMessage("err_copy1", dir / "missing")},
        {dir / "d", dir / "t", formatMessage("err_copy2", dir / "d", dir / "t")},
        {dir / "f", dir / "d", formatMessage("err_copy3", dir / "f", dir / "d")},
        {dir / "f", dir / "nodir/t",
         formatMessage("err_filewrite1", dir / "nodir/t", strerr(ENOENT))},
    };
    for (const Case& c : cases) {
        const error e = caught([&] { fileops::copy_file(c.from, c.to); });
        EXPECT_EQ(e.get_messages(), c.expected + "\n");
        EXPECT_EQ(e.e_class, 4);
        EXPECT_EQ(e.e_repeat, 1);
    }
    EXPECT_FALSE(fs::exists(dir / "t"));
}

TEST_F(Fileops, CopyWithFsync) {
    writeFile(dir / "from", std::string(10000, 'z'));
    fileops::copy_with_fsync(dir / "from", dir / "to");
    EXPECT_EQ(readFile(dir / "to"), std::string(10000, 'z'));
    const error missing = caught([&] { fileops::copy_with_fsync(dir / "no", dir / "to"); });
    EXPECT_EQ(missing.get_messages(),
              formatMessage("err_fileread1", dir / "no", strerr(ENOENT)) + "\n");
    EXPECT_EQ(missing.e_repeat, 2);
    const error target = caught([&] { fileops::copy_with_fsync(dir / "from", dir.path()); });
    EXPECT_EQ(target.get_messages(),
              formatMessage("err_filewrite1", dir.path(), strerr(EISDIR)) + "\n");
}

// A target file system that runs full: the copy must fail, and copy_file must
// leave the old target as it was.
TEST(FileopsFull, CopiesOntoAFullFileSystemFail) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        Log::stderr_level = -1;
        ASSERT_EQ(::mkdir("/tmp/small", 0755), 0);
        ASSERT_EQ(::mount("tmpfs", "/tmp/small", "tmpfs", 0, "size=64k"), 0);
        writeFile("/tmp/big", std::string(1 << 20, 'b'));
        writeFile("/tmp/small/target", "precious");

        const error e = caught([] { fileops::copy_file("/tmp/big", "/tmp/small/target"); });
        EXPECT_EQ(e.get_messages(),
                  formatMessage("err_filewrite2", "/tmp/small/target", strerr(ENOSPC)) + "\n");
        EXPECT_EQ(readFile("/tmp/small/target"), "precious");
        EXPECT_EQ(std::distance(fs::directory_iterator("/tmp/small"), {}), 1);

        const error f = caught([] { fileops::copy_with_fsync("/tmp/big", "/tmp/small/other"); });
        EXPECT_EQ(f.get_messages(),
                  formatMessage("err_filewrite2", "/tmp/small/other", strerr(ENOSPC)) + "\n");
    });
}

class HomeDir : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(HomeDir, ComesFromThePasswordDatabaseNotTheEnvironment) {
    const passwd* entry = ::getpwuid(::geteuid());
    ASSERT_NE(entry, nullptr);
    const std::string expected = entry->pw_dir;
    ::setenv("HOME", "/nonexistent-home", 1);
    EXPECT_EQ(get_home_dir(), expected);
    EXPECT_EQ(get_home_dir(), expected);
}

TEST_F(HomeDir, UserWithoutEntryGetsRoot) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to take a uid without an entry";
    // The result is cached per process: look it up in a fresh one.
    EXPECT_EXIT(
        {
            if (::getpwuid(54321) || ::seteuid(54321) != 0) ::_exit(2);
            const std::string home = get_home_dir();
            ::_exit(home == (fs::exists("/root") ? "/root" : "/") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
