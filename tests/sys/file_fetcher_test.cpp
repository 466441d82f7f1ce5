// The file fetcher on a local products source: files are used where they lie,
// checked for existence and sum; names from the repository stay inside it.
#include "sys/file_fetcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/error.h"
#include "core/messages.h"
#include "support/download_support.h"

namespace fs = std::filesystem;

using yb::test::catalogStem;
using yb::test::ScratchDir;

namespace {

// MD5 of the text "abc" (RFC 1321).
const char* const kAbcMd5 = "900150983cd24fb0d6963f7d28e17f72";

// repo ends with a slash so names append directly; all three files hold "abc" so kAbcMd5 matches
// each, and adir is a directory, not a file.
class FileFetcherLocal : public ::testing::Test {
protected:
    void SetUp() override {
        repo = dir + "/repo/";
        fs::create_directories(repo + "x/y");
        fs::create_directories(repo + "adir");
        std::ofstream(repo + "abc.txt") << "abc";
        std::ofstream(repo + "x/y/deep.txt") << "abc";
        std::ofstream(repo + "odd:name?.txt") << "abc";
    }
    // The error getFile raises, or a failure when it raises none.
    error failureOf(FileFetcher& fetcher, const std::string& name, const std::string& md5) {
        try {
            fetcher.getFile(name, md5);
        } catch (const error& e) {
            return e;
        }
        ADD_FAILURE() << "no error for " << name;
        return error();
    }

    ScratchDir scratch;
    std::string dir = scratch.path();
    std::string repo;
};

TEST_F(FileFetcherLocal, UsesFilesWhereTheyLie) {
    // The target directory gains a trailing slash; getFile returns the path inside repo itself,
    // with or without a sum, and nothing is copied.
    FileFetcher fetcher(SourceUrl(repo), dir + "/target");
    EXPECT_EQ(fetcher.targetDir, dir + "/target/");
    EXPECT_EQ(fetcher.sources.front(), repo);
    EXPECT_EQ(fetcher.getFile("abc.txt", ""), repo + "abc.txt");
    EXPECT_EQ(fetcher.getFile("abc.txt", kAbcMd5), repo + "abc.txt");
    // Characters such as ':' and '?' in a name pass through unchanged.
    EXPECT_EQ(fetcher.getFile("odd:name?.txt", ""), repo + "odd:name?.txt");
    EXPECT_FALSE(fs::exists(dir + "/target")) << "the target directory is not used";
}

TEST_F(FileFetcherLocal, MissingFilesAndWrongSums) {
    FileFetcher fetcher(SourceUrl(repo), dir + "/target");
    struct {
        const char* name;
        const char* md5;
        const char* key;
        int eClass, eRepeat, eState, eSupport;
    } cases[] = {
        {"missing.txt", "", "err_misfile", 4, 2, 1, 1},
        {"adir", "", "err_misfile", 4, 2, 1, 1},
        {"abc.txt", "00000000000000000000000000000000", "err_mk5check", 4, 1, 1, 2},
        {"abc.txt", "900150983CD24FB0D6963F7D28E17F72", "err_mk5check", 4, 1, 1, 2},
    };
    // A missing name and a directory both give err_misfile; a wrong sum and the right sum written
    // in upper case both give err_mk5check, so upper-case hex does not match.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        error e = failureOf(fetcher, c.name, c.md5);
        EXPECT_NE(e.get_messages().find(catalogStem(c.key)), std::string::npos);
        EXPECT_EQ(std::vector<int>({e.e_class, e.e_repeat, e.e_state, e.e_support}),
                  std::vector<int>({c.eClass, c.eRepeat, c.eState, c.eSupport}));
    }
}

TEST_F(FileFetcherLocal, NamesThatLeaveTheRepositoryAreRefused) {
    FileFetcher fetcher(SourceUrl(repo), dir + "/target");
    // An absolute path, a leading "..", a path climbing above the repository through x, and "x/.."
    // all give error class 1.
    for (const char* name : {"/etc/passwd", "../repo/abc.txt", "x/../../secret", "x/.."}) {
        SCOPED_TRACE(name);
        error e = failureOf(fetcher, name, "");
        EXPECT_EQ(e.e_class, 1);
    }
    // The copy's offset of ".." makes even a plain name leave the repository.
    FileFetcher climbing(fetcher);
    climbing.setSubdirsOffset("..");
    EXPECT_EQ(failureOf(climbing, "abc.txt", "").e_class, 1);
}

TEST(IsSafeRelativeName, Table) {
    struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"a", true},     {"a/b/c.rpm", true}, {"a..b", true},  {"..a/b", true},
        {"./a", true},   {"", false},         {"/a", false},   {"..", false},
        {"../a", false}, {"a/../b", false},   {"a/..", false}, {"a//../b", false},
    };
    // A name is refused when empty, absolute, or when any slash-separated part is exactly "..";
    // "a..b", "..a/b" and "./a" pass, and the doubled slash in "a//../b" does not hide its "..".
    for (const auto& c : cases) EXPECT_EQ(isSafeRelativeName(c.name), c.safe) << c.name;
}

TEST_F(FileFetcherLocal, SubdirectoryOffsets) {
    // An empty target directory becomes "/".
    FileFetcher fetcher(SourceUrl(repo), "");
    EXPECT_EQ(fetcher.targetDir, "/");
    fetcher.setSubdirsOffset("x");
    FileFetcher copy(fetcher);
    EXPECT_EQ(copy.subdirsOffset, "x/");
    // Offsets accumulate on the copy with a trailing slash: "x/" then "y/" gives "x/y/", the empty
    // offset adds nothing, and the original keeps "x/".
    copy.setSubdirsOffset("y/");
    copy.setSubdirsOffset("");
    EXPECT_EQ(copy.subdirsOffset, "x/y/");
    EXPECT_EQ(fetcher.subdirsOffset, "x/");
    // deep.txt is looked for under repo plus the accumulated offset.
    EXPECT_EQ(copy.getFile("deep.txt", kAbcMd5), repo + "x/y/deep.txt");
}

}  // namespace
