// A file replaced through ReplacementFile is the old one or the complete new
// one; the scratch file never stays behind.
#include "core/replacement_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/caught.h"
#include "temp_dir.h"

namespace {

// Counts only the top level; the tests use it to show that no scratch file stays next to the
// target.
size_t entries(const std::string& dir) {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++count;
    return count;
}

TEST(ReplacementFile, CommitReplacesTheTargetWithTheGivenMode) {
    TempDir dir;
    writeFile(dir / "answers", "old");
    {
        ReplacementFile file(dir / "answers", 0600);
        file.write("new ");
        file.write(std::string("text"));
        // Before commit() the target still reads "old"; the writes so far live only in the scratch
        // file.
        EXPECT_EQ(readFile(dir / "answers"), "old");
        file.commit();
    }
    EXPECT_EQ(readFile(dir / "answers"), "new text");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "answers").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // One entry means commit() moved the scratch file onto the target rather than leaving a copy.
    EXPECT_EQ(entries(dir.path()), 1u);
}

// The new version of a restricted file is never readable by more users than
// the file: it has the file's owner, group and mode before it holds a byte.
TEST(ReplacementFile, NewVersionOfAFileHasItsOwnerAndModeBeforeItsContent) {
    // chown to another user needs root; without it the test is skipped.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give files away";
    TempDir dir;
    writeFile(dir / "sources", "old");
    ASSERT_EQ(::chown((dir / "sources").c_str(), 1, 4), 0);
    ASSERT_EQ(::chmod((dir / "sources").c_str(), 0640), 0);
    // Covers both ways to build the file: from a stat taken by the caller, and keepingAttributes()
    // reading it itself.
    for (const bool fromStatus : {true, false}) {
        struct stat like {};
        ASSERT_EQ(::stat((dir / "sources").c_str(), &like), 0);
        ReplacementFile file = fromStatus ? ReplacementFile(dir / "sources", like)
                                          : ReplacementFile::keepingAttributes(dir / "sources");
        struct stat fresh {};
        // The scratch file already has uid 1, gid 4 and mode 0640 while still empty; the mask
        // 07777 also catches stray setuid, setgid or sticky bits.
        ASSERT_EQ(::stat(file.path().c_str(), &fresh), 0);
        EXPECT_EQ(fresh.st_size, 0);
        EXPECT_EQ(fresh.st_uid, 1u);
        EXPECT_EQ(fresh.st_gid, 4u);
        EXPECT_EQ(fresh.st_mode & 07777, 0640u);
        file.write("new");
        file.commit();
    }
    EXPECT_EQ(readFile(dir / "sources"), "new");
    // A new file has the mode it is given.
    ReplacementFile fresh = ReplacementFile::keepingAttributes(dir / "fresh", 0600);
    fresh.commit();
    struct stat st {};
    ASSERT_EQ(::stat((dir / "fresh").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Two entries: "sources" and "fresh", with no scratch file left.
    EXPECT_EQ(entries(dir.path()), 2u);
}

TEST(ReplacementFile, AbandonedFileLeavesTheTargetAlone) {
    TempDir dir;
    writeFile(dir / "target", "old");
    {
        // Destroyed without commit(): the target keeps "old" and the scratch file is deleted.
        ReplacementFile file(dir / "target");
        file.write("half");
    }
    EXPECT_EQ(readFile(dir / "target"), "old");
    EXPECT_EQ(entries(dir.path()), 1u);
}

TEST(ReplacementFile, FailuresAreRaisedThroughTheCallerText) {
    TempDir dir;
    // A missing parent directory fails in the constructor, and the message names the target path.
    const error missingDir = yb::test::caught([&] { ReplacementFile file(dir / "none/target"); });
    EXPECT_NE(missingDir.get_messages().find(dir / "none/target"), std::string::npos);

    std::filesystem::create_directory(dir / "busy");
    writeFile(dir / "busy/inside", "kept");
    const error renamed = yb::test::caught([&] {
        // The target is a non-empty directory, so the final rename fails and the caller's function
        // builds the error from the target and the reason.
        ReplacementFile file(
            dir / "busy", 0666, [](const std::string& target, const std::string& why) {
                return error(4, 2, 1, 2) << "cannot replace " << target << ": " << why;
            });
        file.write("x");
        file.commit();
    });
    // rfind with position 0 checks that the message begins with the caller's prefix.
    EXPECT_EQ(renamed.get_messages().rfind("cannot replace " + (dir / "busy") + ": ", 0), 0u);
    EXPECT_EQ(readFile(dir / "busy/inside"), "kept");
    // The only entry is "busy" itself: the failed commit left no scratch file.
    EXPECT_EQ(entries(dir.path()), 1u);
}

}  // namespace
