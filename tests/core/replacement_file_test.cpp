// A file replaced through ReplacementFile is the old one or the complete new
// one; the scratch file never stays behind.
#include "core/replacement_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/caught.h"
#include "temp_dir.h"

namespace {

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
        EXPECT_EQ(readFile(dir / "answers"), "old");
        file.commit();
    }
    EXPECT_EQ(readFile(dir / "answers"), "new text");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "answers").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(entries(dir.path()), 1u);
}

TEST(ReplacementFile, AbandonedFileLeavesTheTargetAlone) {
    TempDir dir;
    writeFile(dir / "target", "old");
    {
        ReplacementFile file(dir / "target");
        file.write("half");
    }
    EXPECT_EQ(readFile(dir / "target"), "old");
    EXPECT_EQ(entries(dir.path()), 1u);
}

TEST(ReplacementFile, FailuresAreRaisedThroughTheCallerText) {
    TempDir dir;
    const error missingDir = yb::test::caught([&] { ReplacementFile file(dir / "none/target"); });
    EXPECT_NE(missingDir.get_messages().find(dir / "none/target"), std::string::npos);

    std::filesystem::create_directory(dir / "busy");
    writeFile(dir / "busy/inside", "kept");
    const error renamed = yb::test::caught([&] {
        ReplacementFile file(
            dir / "busy", 0666, [](const std::string& target, const std::string& why) {
                return error(4, 2, 1, 2) << "cannot replace " << target << ": " << why;
            });
        file.write("x");
        file.commit();
    });
    EXPECT_EQ(renamed.get_messages().rfind("cannot replace " + (dir / "busy") + ": ", 0), 0u);
    EXPECT_EQ(readFile(dir / "busy/inside"), "kept");
    EXPECT_EQ(entries(dir.path()), 1u);
}

}  // namespace
