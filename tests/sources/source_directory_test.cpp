// A directory of RPM files as an additional source: the files rpm finds and
// reads, the files it does not take, the errors, and names that a shell would
// read as commands. The packages are built by rpmbuild while the test runs.
#include "sources/source_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/messages.h"
#include "installers/rpm_builder.h"
#include "packages/repository.h"
#include "sources_test_support.h"
#include "support/caught.h"
#include "support/download_support.h"

namespace {

namespace fs = std::filesystem;
using yb::test::catalogStem;
using yb::test::caught;
using yb::test::RpmRecipe;
using yb::test::RpmSet;

using yb::test::kAlpha;
using yb::test::kBeta;

// The packages of the source as "name-version.arch file", in list order.
std::vector<std::string> describe(const Repository& repository, const std::string& base) {
    std::vector<std::string> lines;
    for (const Package* p : repository.pkgList) {
        std::ostringstream text;
        text << *p << " " << fs::path(p->getFileName()).lexically_relative(base).string();
        lines.push_back(text.str());
    }
    return lines;
}

class SourceDirectoryTest : public yb::test::SourcesTest {
protected:
    static void SetUpTestSuite() { rpms = new RpmSet({kAlpha, kBeta}); }
    static void TearDownTestSuite() { delete rpms; }

    void copy(const RpmRecipe& recipe, const std::string& to) {
        fs::create_directories(fs::path(to).parent_path());
        fs::copy_file(rpms->path(recipe), to);
    }

    static RpmSet* rpms;
    yb::test::ScratchDir scratch;
    Repository repository;
};
RpmSet* SourceDirectoryTest::rpms = nullptr;

TEST_F(SourceDirectoryTest, FindsRegularRpmFilesOfTheWholeTree) {
    const std::string dir = scratch.path() + "/rpms";
    copy(kAlpha, dir + "/alpha.rpm");
    copy(kBeta, dir + "/sub/deeper/beta.rpm");
    copy(kBeta, dir + "/upper/BETA.RPM");                       // the pattern is case-sensitive
    fs::create_directories(dir + "/directory.rpm");             // not a regular file
    fs::create_symlink(dir + "/alpha.rpm", dir + "/link.rpm");  // nor is a link
    std::ofstream(dir + "/notes.txt") << "not a package";

    SourceDirectory source(&repository, dir);
    source.getBrief();
    std::vector<std::string> found = describe(repository, dir);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"yb-alpha-1.0-1.noarch alpha.rpm",
                                               "yb-beta-2.5-3.noarch sub/deeper/beta.rpm"}));
    for (const Package* p : repository.pkgList) {
        EXPECT_EQ(p->getType(), 'u');
        EXPECT_EQ(p->source, &source);
        EXPECT_EQ(p->getFileName().rfind(dir + "/", 0), 0u) << p->getFileName();
        // rpm's "(none)" for a missing epoch leaves no epoch.
        EXPECT_EQ(p->getVersion()->toString().find(':'), std::string::npos);
        EXPECT_EQ(p->getRequire(0), nullptr);  // the brief read gives no dependencies
    }
    EXPECT_NE(logText().find(Messages::getMessage("read_dir_pkglist") + dir), std::string::npos);
    EXPECT_FALSE(source.isRemote());
}

TEST_F(SourceDirectoryTest, TheFullReadTakesEachPackagesHeader) {
    const std::string dir = scratch.path() + "/rpms";
    copy(kAlpha, dir + "/alpha.rpm");
    SourceDirectory source(&repository, dir);
    source.getFull();
    ASSERT_EQ(repository.pkgList.size(), 1u);
    Package* alpha = repository.pkgList[0];
    ASSERT_NE(alpha->getRequire(0), nullptr);
    std::ostringstream requirement;
    alpha->getRequire(0)->print(requirement);
    EXPECT_EQ(requirement.str(), "yb-beta >= 2");
    // The file the package owns is one of its provides.
    bool ownsFile = false;
    for (unsigned i = 0; alpha->getProvide(i); ++i)
        ownsFile |= alpha->getProvide(i)->getName() == std::string("/tmp/yb-rpm/yb-alpha");
    EXPECT_TRUE(ownsFile);
    EXPECT_NE(logText().find(formatMessage("read_dir_pkginfo", dir)), std::string::npos);
}

TEST_F(SourceDirectoryTest, AnEmptyDirectoryAddsNothing) {
    SourceDirectory source(&repository, scratch.path());
    source.getFull();
    EXPECT_TRUE(repository.pkgList.empty());
}

TEST_F(SourceDirectoryTest, AMissingDirectoryIsReportedAfterTheProgressStep) {
    const std::string dir = scratch.path() + "/absent";
    SourceDirectory source(&repository, dir);
    error e = caught([&] { source.getBrief(); });
    EXPECT_EQ(e.e_class, 4);
    EXPECT_EQ(e.e_support, 2);
    EXPECT_EQ(e.get_messages(), formatMessage("err_open_missingdir", dir) + "\n");
    EXPECT_NE(logText().find(Messages::getMessage("read_dir_pkglist")), std::string::npos);
}

TEST_F(SourceDirectoryTest, AFileThatIsNoPackageStopsTheReadingWithItsName) {
    const std::string dir = scratch.path() + "/rpms";
    fs::create_directories(dir);
    std::ofstream(dir + "/broken.rpm") << "this is not an RPM package";
    SourceDirectory source(&repository, dir);
    error e = caught([&] { source.getBrief(); });
    EXPECT_EQ(e.e_class, 4);
    EXPECT_EQ(e.get_messages(), formatMessage("err_pkgread", dir + "/broken.rpm") + "\n");
    EXPECT_TRUE(repository.pkgList.empty());
}

TEST_F(SourceDirectoryTest, NamesWithShellCharactersReachRpmUnchanged) {
    // Blanks, quotes, glob characters and commands: none may change the
    // name or run anything (in the test's working directory, where a shell
    // would run them).
    const std::string marker = "yb_directory_source_pwned";
    const std::string dir = scratch.path() + "/odd dir 'q' [x]* $(touch " + marker + ")";
    const std::string file = dir + "/a;touch " + marker + ";\"b\".rpm";
    copy(kAlpha, file);
    SourceDirectory source(&repository, dir);
    source.getFull();
    ASSERT_EQ(repository.pkgList.size(), 1u);
    EXPECT_EQ(repository.pkgList[0]->getFileName(), file);
    EXPECT_STREQ(repository.pkgList[0]->getName(), "yb-alpha");
    EXPECT_FALSE(fs::exists(marker));
}

}  // namespace
