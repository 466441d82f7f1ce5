// A loosely given products source becomes a local path or a network URL.
#include "sys/source_url.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/log.h"
#include "support/download_support.h"

namespace fs = std::filesystem;

using yb::test::ScratchDir;

namespace {

// Runs in a scratch directory that holds "repo/" and "file.inf3", so relative
// names can name existing things.
class SourceUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(dir + "/repo");
        std::ofstream(dir + "/file.inf3") << "x";
        oldCwd = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override { fs::current_path(oldCwd); }
    ScratchDir scratch;
    std::string dir = scratch.path();
    fs::path oldCwd;
};

struct Case {
    const char* input;
    // "$D" stands for the scratch directory.
    const char* expected;
    bool local;
};

const Case kCases[] = {
    {"", "", false},
    {"file://", "", false},
    {"file://$D/repo", "$D/repo/", true},
    {"file://repo", "$D/repo/", true},
    {"file://missing/dir", "missing/dir", false},
    {"http://", "", false},
    {"ftp://", "", false},
    {"http://host", "http://host/", false},
    {"http://host/dir/sub", "http://host/dir/sub/", false},
    {"ftp://host/dir/", "ftp://host/dir/", false},
    {"http://host/dir/products.inf3", "http://host/dir/products.inf3", false},
    {"http://host.inf3", "http://host.inf3/", false},
    {"host.example/products", "http://host.example/products/", false},
    {"repo", "$D/repo/", true},
    {"file.inf3", "$D/file.inf3", true},
    {"$D/repo", "$D/repo/", true},
    {"$D/repo/", "$D/repo/", true},
    {"/no/such/dir", "/no/such/dir", true},
    {"c:\\products", "c:\\products", false},
    {"1:\\products", "1:\\products", false},
    {"https://host/dir", "https://host/dir/", false},
    {"host/x?from=http://other", "host/x?from=http://other/", false},
};

std::string expand(const std::string& text, const std::string& dir) {
    std::string out = text;
    if (size_t at = out.find("$D"); at != std::string::npos) out.replace(at, 2, dir);
    return out;
}

TEST_F(SourceUrlTest, NormalisesEveryShape) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.input);
        SourceUrl source(expand(c.input, dir));
        EXPECT_EQ(source.url, expand(c.expected, dir));
        EXPECT_EQ(source.isLocal(), c.local);
        SourceUrl assigned;
        assigned = expand(c.input, dir);
        EXPECT_EQ(assigned.url, source.url);
    }
}

TEST_F(SourceUrlTest, EmptyInputLogsOnlyTheFirstLine) {
    Log::early_buffer.str("");
    SourceUrl source("");
    EXPECT_EQ(Log::early_buffer.str(), "SourceUrl: original source url is \n");
}

TEST_F(SourceUrlTest, DirectoryAndFileName) {
    struct {
        const char* url;
        const char* dir;
        const char* file;
    } cases[] = {
        {"http://host/dir/products.inf3", "http://host/dir/", "products.inf3"},
        {"http://host/dir/", "http://host/dir/", ""},
        {"/srv/repo/", "/srv/repo/", ""},
    };
    for (const auto& c : cases) {
        SourceUrl source(c.url);
        EXPECT_EQ(source.getDirUrl(), c.dir);
        EXPECT_EQ(source.getFileName(), c.file);
    }
    SourceUrl bare;
    bare.url = "name";
    EXPECT_EQ(bare.getDirUrl(), "/");
    EXPECT_EQ(bare.getFileName(), "name");
}

TEST(HideUrlPassword, MasksOnlyThePassword) {
    EXPECT_EQ(hideUrlPassword("http://u:secret@host/a@b"), "http://u:********@host/a@b");
    EXPECT_EQ(hideUrlPassword("ftp://u@host/x"), "ftp://u@host/x");
    EXPECT_EQ(hideUrlPassword("http://host:8080/x"), "http://host:8080/x");
    EXPECT_EQ(hideUrlPassword("/local/path"), "/local/path");
}

TEST(HideUrlPassword, SourceLogLinesCarryNoPassword) {
    Log::early_buffer.str("");
    SourceUrl source("http://user:secret@host/repo");
    EXPECT_EQ(source.url, "http://user:secret@host/repo/");
    EXPECT_EQ(Log::early_buffer.str().find("secret"), std::string::npos);
}

}  // namespace
