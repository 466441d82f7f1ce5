#include "core/fixed_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "temp_dir.h"

namespace {

std::string writeThrough(const std::string& path, bool truncate, std::string& why) {
    UniqueFd fd = openFixedFile(path, O_WRONLY, 0600, truncate, why);
    if (!fd) return "refused";
    return writeAll(fd.get(), "new", 3) ? "written" : "write failed";
}

}  // namespace

TEST(FixedFileTest, CreatesNewFilesWithTheirModeAndReusesOurOwn) {
    TempDir dir;
    std::string why;
    EXPECT_EQ(writeThrough(dir / "f", false, why), "written");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    writeFile(dir / "f", "old text");
    EXPECT_EQ(writeThrough(dir / "f", true, why), "written");
    EXPECT_EQ(readFile(dir / "f"), "new");
    writeFile(dir / "f", "old text");
    EXPECT_EQ(writeThrough(dir / "f", false, why), "written");
    EXPECT_EQ(readFile(dir / "f"), "new text");
}

// Whatever someone planted under the name is left as it is.
TEST(FixedFileTest, RefusesWhatSomeoneElsePlanted) {
    TempDir dir;
    writeFile(dir / "victim", "keep");
    ASSERT_EQ(::symlink((dir / "victim").c_str(), (dir / "link").c_str()), 0);
    ASSERT_EQ(::link((dir / "victim").c_str(), (dir / "hard").c_str()), 0);
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    writeFile(dir / "foreign", "keep");
    const bool canChown = ::chown((dir / "foreign").c_str(), 65534, 65534) == 0;

    for (const char* name : {"link", "hard", "fifo", "foreign"}) {
        if (std::string(name) == "foreign" && !canChown) continue;
        SCOPED_TRACE(name);
        std::string why;
        EXPECT_EQ(writeThrough(dir / name, true, why), "refused");
        EXPECT_FALSE(why.empty());
    }
    EXPECT_EQ(readFile(dir / "victim"), "keep");
    if (canChown) {
        EXPECT_EQ(readFile(dir / "foreign"), "keep");
    }
}
