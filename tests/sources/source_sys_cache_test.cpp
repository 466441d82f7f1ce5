// The package-cache file that stands for the installed system: every package
// read becomes installed, and a missing or bad file is reported by its name.
#include "sources/source_sys_cache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/messages.h"
#include "packages/repository.h"
#include "sources_test_support.h"
#include "support/caught.h"
#include "support/download_support.h"

namespace {

using yb::test::catalogStem;
using yb::test::caught;

// Builds one cache record, ended by its "X:" line; record("bash", "5.2") gives the file line
// "F:bash-5.2-1.x86_64.rpm" followed by N:bash, V:5.2, L:1 and A:x86_64. Tests join several
// records to make a file.
std::string record(const std::string& name, const std::string& version) {
    return "F:" + name + "-" + version + "-1.x86_64.rpm\nN:" + name + "\nV:" + version +
           "\nL:1\nA:x86_64\nX:\n";
}

class SourceSysCacheTest : public yb::test::SourcesTest {
protected:
    // Writes the text to system.cache in the scratch directory and returns its path. Any earlier
    // content is replaced. The temporary stream is flushed and closed at the end of the statement,
    // so the source can read the file afterwards.
    std::string write(const std::string& text) {
        const std::string path = dir.path() + "/system.cache";
        std::ofstream(path) << text;
        return path;
    }
    yb::test::ScratchDir dir;
    Repository repository;
};

// Two identical bash records give two packages, so the source does no duplicate check. The file's
// order is kept, which puts zsh third.
TEST_F(SourceSysCacheTest, EveryRecordBecomesAnInstalledPackageDuplicatesIncluded) {
    SourceSysCache source(
        &repository, write(record("bash", "5.2") + record("bash", "5.2") + record("zsh", "5.9")));
    source.getBrief();
    ASSERT_EQ(repository.pkgList.size(), 3u);
    for (const Package* p : repository.pkgList) {
        EXPECT_EQ(p->getType(), 's');
        EXPECT_EQ(p->source, &source);
    }
    EXPECT_STREQ(repository.pkgList[2]->getName(), "zsh");
}

TEST_F(SourceSysCacheTest, AnEmptyFileAddsNothing) {
    SourceSysCache source(&repository, write(""));
    source.getBrief();
    EXPECT_TRUE(repository.pkgList.empty());
}

// The file is never created. The error holds the catalogue message and the path, while the
// system's reason appears only in the log. The brief read is not marked as loaded.
TEST_F(SourceSysCacheTest, AMissingFileNamesThePathAndTheReason) {
    const std::string path = dir.path() + "/absent.cache";
    SourceSysCache source(&repository, path);
    error e = caught([&] { source.getBrief(); });
    EXPECT_EQ(e.e_class, 4);
    EXPECT_EQ(e.e_support, 2);
    EXPECT_NE(e.get_messages().find(catalogStem("err_syscache_open")), std::string::npos);
    EXPECT_NE(e.get_messages().find(path), std::string::npos);
    EXPECT_NE(logText().find(": No such file or directory"), std::string::npos);
    EXPECT_FALSE(source.briefLoaded);
}

// The bash record, parsed before the bad one, stays in the repository: packages already read are
// not removed when the reader fails.
TEST_F(SourceSysCacheTest, ABadRecordKeepsWhatWasReadAndLogsTheReadersMessage) {
    // The second record ends before its "X:" line.
    const std::string path = write(record("bash", "5.2") + "F:zsh.rpm\nN:zsh\nV:5.9\n");
    SourceSysCache source(&repository, path);
    error e = caught([&] { source.getBrief(); });
    EXPECT_NE(e.get_messages().find(catalogStem("err_syscache_read")), std::string::npos);
    EXPECT_NE(e.get_messages().find(path), std::string::npos);
    EXPECT_NE(logText().find("Error: "), std::string::npos);
    ASSERT_EQ(repository.pkgList.size(), 1u);
    EXPECT_STREQ(repository.pkgList[0]->getName(), "bash");
}

// The inner scope ends with the source's destruction. The checks after it show that the source
// takes its packages, and itself, out of the repository.
TEST_F(SourceSysCacheTest, PackagesLeaveTheRepositoryWithTheSource) {
    {
        SourceSysCache source(&repository, write(record("bash", "5.2")));
        source.getFull();
        EXPECT_EQ(repository.pkgList.size(), 1u);
    }
    EXPECT_TRUE(repository.pkgList.empty());
    EXPECT_TRUE(repository.sources.empty());
}

}  // namespace
