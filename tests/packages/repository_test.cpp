/*
 * Tests of Repository: adding packages one by one or from package-cache text under the three
 * duplicate modes, the lookups, purging, loading through sources, copying, downloading and the
 * debugging dump. Packages come either from makePackage, owned by the test, or from cache records
 * read through a CacheStream. The lookups read name and dependency indexes that carry dirty flags,
 * and several tests check when those flags are set and when an index is rebuilt. Tests that add
 * packages they own empty pkgList before they end, so the repository holds no pointer to them
 * afterwards.
 */
#include "packages/repository.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "core/interrupt.h"
#include "core/messages.h"
#include "core/progress.h"
#include "packages/string_pool.h"
#include "quiet_stderr.h"
#include "repository_support.h"
#include "support/caught.h"
#include "support/sandbox.h"

using namespace yb::test;

namespace {

// Renders each package with its stream operator, then "~" and its type letter (for example
// "foo-1.0-1.x86_64~s"), so a whole list can be compared as one vector of strings, order included.
std::vector<std::string> printed(const std::vector<Package*>& list) {
    std::vector<std::string> out;
    for (const Package* p : list) {
        std::ostringstream text;
        text << *p << "~" << static_cast<char>(p->type);
        out.push_back(text.str());
    }
    return out;
}

// findByName yields pairs whose second member is the package; only those packages are kept, in the
// order the index gives them.
std::vector<Package*> named(Repository& repository, const char* name) {
    std::vector<Package*> out;
    for (const auto& entry : repository.findByName(name)) out.push_back(entry.second);
    return out;
}

}  // namespace

// The same Package object is refused the second time even though a different source offers it, and
// it keeps the first source.
TEST(RepositoryTest, AddPackageRefusesTheSameObjectTwice) {
    Repository repository;
    CountingSource first(&repository), second(&repository);
    auto p = makePackage("foo", "1.0-1");
    EXPECT_TRUE(repository.addPackage(p.get(), &first));
    EXPECT_FALSE(repository.addPackage(p.get(), &second));
    EXPECT_EQ(repository.pkgList.size(), 1u);
    EXPECT_EQ(p->source, &first);
    repository.pkgList.clear();
}

// The blank lines between records are skipped, DUPS_ADD keeps both identical foo records, and
// every record read takes the given type and source; findInstalled then finds bar because its type
// is 's'.
TEST(RepositoryTest, AddFromCacheAppendsEveryRecordWithTypeAndSource) {
    Repository repository;
    CountingSource source(&repository);
    CacheStream stream(record("foo", "1.0", "1", "x86_64") + "\n\n" +
                       record("foo", "1.0", "1", "x86_64") + record("bar", "2", "3", "noarch"));
    repository.addFromCache(stream, 's', Repository::DUPS_ADD, &source);
    EXPECT_EQ(
        printed(repository.pkgList),
        (std::vector<std::string>{"foo-1.0-1.x86_64~s", "foo-1.0-1.x86_64~s", "bar-2-3.noarch~s"}));
    for (const Package* p : repository.pkgList) EXPECT_EQ(p->source, &source);
    EXPECT_EQ(repository.findInstalled("bar"), repository.pkgList[2]);
}

// The three lookups first build the name, provides and requires indexes, so their flags start
// clear; after that, reading an empty or whitespace-only stream in any mode adds nothing but still
// marks all five indexes dirty.
TEST(RepositoryTest, EmptyStreamMarksEveryIndex) {
    Repository repository;
    auto p = makePackage("foo", "1");
    repository.addPackage(p.get(), nullptr);
    repository.findByName("foo");
    repository.findProviders(p->getSelfProvide());
    repository.resolveRequires();
    ASSERT_FALSE(repository.namesDirty || repository.providesDirty || repository.requiresDirty);
    for (auto mode : {Repository::DUPS_ADD, Repository::DUPS_SKIP, Repository::DUPS_REPLACE}) {
        // Clearing the flags before each mode means each mode must set them again by itself.
        repository.namesDirty = repository.providesDirty = repository.requiresDirty = false;
        CacheStream empty(mode == Repository::DUPS_ADD ? "" : " \n\t\n");
        repository.addFromCache(empty, 's', mode, nullptr);
        EXPECT_EQ(repository.pkgList.size(), 1u);
        EXPECT_TRUE(repository.namesDirty && repository.providesDirty && repository.requiresDirty &&
                    repository.conflictsDirty && repository.obsoletesDirty);
    }
    repository.pkgList.clear();
}

// A full list replaces the brief records of its own source in place; the
// records it replaces stay readable for whoever still holds them.
TEST(RepositoryTest, ReplaceTakesThePlaceOfTheSameSourcesPackage) {
    // Here system holds a, b.x86_64 and b.i386, and other holds c. The full list from system
    // renews a and b.i386 where they stand, leaves b.x86_64 alone because that list lacks it, and
    // appends c (another source's c is not a match) and d in the order they were read.
    Repository repository;
    CountingSource system(&repository), other(&repository);
    CacheStream brief(record("a", "1", "1", "x86_64") + record("b", "1", "1", "x86_64") +
                      record("b", "1", "1", "i386"));
    repository.addFromCache(brief, 's', Repository::DUPS_ADD, &system);
    CacheStream foreign(record("c", "1", "1", "x86_64"));
    repository.addFromCache(foreign, 'u', Repository::DUPS_ADD, &other);
    // A copy of the pointers, so that object identity can be compared after the replacement.
    const std::vector<Package*> before = repository.pkgList;

    CacheStream full(record("b", "1", "1", "i386", "R:libc.so.6\n") +
                     record("c", "1", "1", "x86_64", "R:libc.so.6\n") +
                     record("a", "1", "1", "x86_64", "R:libc.so.6\n") +
                     record("d", "1", "1", "x86_64"));
    repository.addFromCache(full, 's', Repository::DUPS_REPLACE, &system);

    ASSERT_EQ(repository.pkgList.size(), 6u);
    EXPECT_EQ(printed(repository.pkgList),
              (std::vector<std::string>{"a-1-1.x86_64~s", "b-1-1.x86_64~s", "b-1-1.i386~s",
                                        "c-1-1.x86_64~u", "c-1-1.x86_64~s", "d-1-1.x86_64~s"}));
    // NE means the slot now holds a new object; EQ means the old object was left in place.
    EXPECT_NE(repository.pkgList[0], before[0]);
    EXPECT_EQ(repository.pkgList[1], before[1]);
    EXPECT_NE(repository.pkgList[2], before[2]);
    EXPECT_EQ(repository.pkgList[3], before[3]);
    EXPECT_EQ(repository.pkgList[0]->requiresList.size(), 1u);
    // The retired brief record is intact (AddressSanitizer checks the read).
    EXPECT_STREQ(before[0]->name, "a");
    // The name index holds only the replacement, not the retired brief record.
    EXPECT_EQ(named(repository, "a"), (std::vector<Package*>{repository.pkgList[0]}));
}

// DUPS_SKIP drops an incoming record equal to one already present, even from another source, and
// the kept object still points to its first source; a-2 differs in version and is added.
TEST(RepositoryTest, SkipDropsThePackagesRead) {
    Repository repository;
    CountingSource first(&repository), second(&repository);
    CacheStream present(record("a", "1", "1", "x86_64"));
    repository.addFromCache(present, 'u', Repository::DUPS_ADD, &first);
    Package* kept = repository.pkgList[0];
    CacheStream again(record("a", "1", "1", "x86_64", "R:x\n") + record("a", "2", "1", "x86_64"));
    repository.addFromCache(again, 'u', Repository::DUPS_SKIP, &second);
    ASSERT_EQ(repository.pkgList.size(), 2u);
    EXPECT_EQ(repository.pkgList[0], kept);
    EXPECT_EQ(kept->source, &first);
    EXPECT_EQ(printed(repository.pkgList)[1], "a-2-1.x86_64~u");
}

// The second record has no "X:" line, so reading fails, but the complete record before it stays
// listed and indexed.
TEST(RepositoryTest, ErrorInsideACacheStreamKeepsWhatWasRead) {
    QuietStderr quiet;
    Repository repository;
    CacheStream broken(record("a", "1", "1", "x86_64") + "N:b\nV:1\n");
    caught([&] { repository.addFromCache(broken, 'u', Repository::DUPS_ADD, nullptr); });
    EXPECT_EQ(printed(repository.pkgList), (std::vector<std::string>{"a-1-1.x86_64~u"}));
    EXPECT_EQ(named(repository, "a").size(), 1u);

    CacheStream more(record("c", "1", "1", "x86_64"));
    // With an interrupt pending, the next read stops with the user_canceled message and adds
    // nothing: c never appears.
    requestInterrupt(0);
    error e = caught([&] { repository.addFromCache(more, 'u', Repository::DUPS_ADD, nullptr); });
    resetInterrupt();
    EXPECT_EQ(e.parts.back(), Messages::getMessage("user_canceled"));
    EXPECT_EQ(repository.pkgList.size(), 1u);
}

// Covers how each find method chooses among candidates of the same name: by type, by version, by
// order and by architecture.
TEST(RepositoryTest, FindOperations) {
    Repository repository;
    std::vector<std::unique_ptr<Package>> held;
    auto add = [&](const char* name, const char* version, Package::type_t type,
                   const char* arch = "x86_64") {
        held.push_back(makePackage(name, version, type, arch));
        repository.addPackage(held.back().get(), nullptr);
        return held.back().get();
    };
    add("avail", "1.0", 'u');
    Package* old = add("inst", "1.0", 's');
    Package* newer = add("inst", "2.0", 's');
    add("inst", "3.0", 'u');
    Package* firstEqual = add("same", "1.0", 'u');
    add("same", "1.0", 'u');
    Package* upper = add("arch", "1.0", 'u', "X86_64");

    // findInstalled looks only at type 's': "avail" has none, and "inst" gives 2.0 even though a
    // 'u' 3.0 exists.
    EXPECT_EQ(repository.findInstalled("avail"), nullptr);
    EXPECT_EQ(repository.findInstalled("inst"), newer);
    EXPECT_EQ(repository.findInstalled("missing"), nullptr);
    // findNewest looks across types; among the two equal "same" versions it returns the one added
    // first.
    EXPECT_EQ(repository.findNewest("inst")->getVersion()->toString(), "3.0");
    EXPECT_EQ(repository.findNewest("same"), firstEqual);
    EXPECT_EQ(repository.findNewest("missing"), nullptr);
    // findNewer finds 3.0 above the installed 1.0, and nothing above the newest.
    EXPECT_EQ(repository.findNewer(old)->getVersion()->toString(), "3.0");
    EXPECT_EQ(repository.findNewer(repository.findNewest("inst")), nullptr);
    // The architecture comparison is case-sensitive: "X86_64" matches only the package added with
    // that exact spelling.
    EXPECT_EQ(repository.findPackage("arch", Version("1.0"), "X86_64"), upper);
    EXPECT_EQ(repository.findPackage("arch", Version("1.0"), "x86_64"), nullptr);
    EXPECT_EQ(repository.findPackage("inst", Version("2.0"), "x86_64"), newer);
    repository.pkgList.clear();
}

// Type 'z' marks a package for purging.
TEST(RepositoryTest, PurgedPackagesStayInTheNameIndexUntilItIsRebuilt) {
    Repository repository;
    auto a = makePackage("a", "1"), b = makePackage("b", "1");
    repository.addPackage(a.get(), nullptr);
    repository.addPackage(b.get(), nullptr);
    repository.findByName("a");
    a->setType('z');
    // Purging moves a from pkgList into removedPackages, but the name index keeps answering with a
    // until invalidateCaches forces a rebuild.
    repository.purgeRemovedPackages();
    EXPECT_EQ(repository.pkgList, (std::vector<Package*>{b.get()}));
    EXPECT_EQ(repository.removedPackages.count(a.get()), 1u);
    EXPECT_EQ(named(repository, "a"), (std::vector<Package*>{a.get()}));
    repository.invalidateCaches();
    EXPECT_TRUE(named(repository, "a").empty());
    // Once purged it can be added again.
    EXPECT_TRUE(repository.addPackage(a.get(), nullptr));
    repository.pkgList.clear();
}

// getBriefInfo visits the sources in the order they were created, and getFullInfo runs each full
// step once; the onBrief callbacks fire only once, so the full pass does not redo the brief steps
// here.
TEST(RepositoryTest, BriefAndFullInfoWalkTheSourcesInOrder) {
    Repository repository;
    CountingSource first(&repository), second(&repository);
    std::vector<int> order;
    first.onBrief = [&] { order.push_back(1); };
    second.onBrief = [&] { order.push_back(2); };
    repository.getBriefInfo();
    repository.getFullInfo();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(first.fullRuns + second.fullRuns, 2);

    Repository failing;
    CountingSource bad(&failing), never(&failing);
    bad.failBrief = true;
    // A brief step that throws stops the walk, so the later source never runs.
    caught([&] { failing.getBriefInfo(); });
    EXPECT_EQ(never.briefRuns, 0);
    EXPECT_EQ(failing.getPkgVersionFromSystemDirectly("bash"), "");
}

// Trial resolutions work on copies: a copy changes nothing of the original,
// and the packages a copy makes outlive it.
TEST(RepositoryTest, CopiesShareThePackagesOnly) {
    // The copy shares the Package pointers but keeps its own list and removers.
    auto original = std::make_unique<Repository>();
    CacheStream stream(record("a", "1", "1", "x86_64") + record("b", "1", "1", "x86_64"));
    original->addFromCache(stream, 'u', Repository::DUPS_ADD, nullptr);
    Package* remover = nullptr;
    {
        Repository copy(*original);
        copy.pkgList.pop_back();
        // The remover is a package made by the copy; it is still readable after the copy is gone.
        remover = copy.addRemoverFor("a");
        EXPECT_EQ(copy.pkgList.size(), 2u);
        EXPECT_EQ(copy.pkgList[0], original->pkgList[0]);
    }
    EXPECT_EQ(original->pkgList.size(), 2u);
    EXPECT_TRUE(original->removers.empty());
    EXPECT_STREQ(remover->name, "dummy_obsoleter_a");
}

// Only packages from a source that reports itself remote are handed to it for download, with one
// progress step for each.
TEST(RepositoryTest, DownloadsGoThroughRemoteSourcesWithProgress) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        Repository repository;
        CountingSource remote(&repository), local(&repository);
        remote.remote = true;
        auto a = makePackage("a", "1"), b = makePackage("b", "1"), c = makePackage("c", "1");
        repository.addPackage(a.get(), &remote);
        repository.addPackage(b.get(), &local);
        repository.addPackage(c.get(), nullptr);

        // Neither a local source nor no source at all leads to a download, and no progress step is
        // recorded.
        repository.downloadPackages({b.get(), c.get()});
        EXPECT_EQ(ProgressSegment().record().step_count, 0u);
        EXPECT_TRUE(remote.downloaded.empty());

        repository.downloadPackages({a.get(), b.get(), c.get()});
        EXPECT_EQ(remote.downloaded, (std::vector<const Package*>{a.get()}));
        EXPECT_TRUE(local.downloaded.empty());
        ProgressSegment segment;
        // One remote package gives one step, with id "download" and a title of the download_file
        // message followed by the package name.
        EXPECT_EQ(segment.record().step_count, 1u);
        EXPECT_STREQ(segment.record().step_id, "download");
        EXPECT_EQ(segment.record().step_title, Messages::getMessage("download_file") + "a");
        repository.pkgList.clear();
    });
}

// The debugging list lives under a fixed name in /tmp: a link planted there
// is not followed.
TEST(RepositoryTest, DumpStatWritesItsListSafely) {
    // dumpStat writes one line per package: its address, the package text, " ~" and its type
    // letter.
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        Repository repository;
        auto a = makePackage("a", "1.0-2", 's', "noarch");
        repository.addPackage(a.get(), nullptr);
        repository.dumpStat("t1");
        std::ifstream in("/tmp/vavev3_package_names_t1.txt");
        std::string line;
        std::getline(in, line);
        std::ostringstream expected;
        expected << static_cast<const void*>(a.get()) << " a-1.0-2.noarch ~s";
        EXPECT_EQ(line, expected.str());

        { std::ofstream("/tmp/victim") << "keep"; }
        // A symlink planted at the dump's own name must not carry the write to /tmp/victim;
        // neither may a tag that contains a path.
        ASSERT_EQ(::symlink("/tmp/victim", "/tmp/vavev3_package_names_t2.txt"), 0);
        repository.dumpStat("t2");
        repository.dumpStat("../victim");
        std::ifstream victim("/tmp/victim");
        std::getline(victim, line);
        EXPECT_EQ(line, "keep");
        repository.pkgList.clear();
    });
}
