#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "core/interrupt.h"
#include "core/log.h"
#include "packages/repository.h"
#include "repository_support.h"
#include "sys/opsys.h"

using namespace yb::test;

namespace {

// A repository read from package-cache text; packages found by their
// printed form.
class Relations : public ::testing::Test {
protected:
    void load(const std::string& text, Package::type_t type = 'u') {
        CacheStream stream(text);
        repository.addFromCache(stream, type, Repository::DUPS_ADD, nullptr);
    }
    Package* pkg(const std::string& printedForm) {
        for (Package* p : repository.pkgList) {
            std::ostringstream text;
            text << *p;
            if (text.str() == printedForm) return p;
        }
        ADD_FAILURE() << "no package " << printedForm;
        return nullptr;
    }
    static std::vector<std::string> values(Repository::package_range range) {
        std::vector<std::string> out;
        for (const auto& entry : range) {
            std::ostringstream text;
            text << *entry.second;
            out.push_back(text.str());
        }
        return out;
    }
    std::string logged() { return Log::early_buffer.str(); }

    void SetUp() override {
        savedLevel = Log::file_level;
        Log::file_level = 3;
        Log::early_buffer.str("");
    }
    void TearDown() override { Log::file_level = savedLevel; }

    int savedLevel = 2;
    Repository repository;
};

using Strings = std::vector<std::string>;

const std::string digestA = "0123456789abcdef0123456789abcdef";
const std::string digestB = "fedcba9876543210fedcba9876543210";

// A regular file entry of a package-cache record.
std::string clashFile(const std::string& path, const std::string& md5) {
    return "P:" + path + "\nm:33188\n5:" + md5 + "\n";
}

}  // namespace

TEST_F(Relations, RequirementsSatisfiedByThePackageItselfAreDropped) {
    load(record("libfoo", "1", "1", "x86_64", "R:libfoo.so.1\nR:libc.so.6\nP:libfoo.so.1\n") +
         record("glibc", "2", "1", "x86_64", "P:libc.so.6\n"));
    Package* libfoo = pkg("libfoo-1-1.x86_64");
    repository.resolveRequires();
    ASSERT_EQ(libfoo->requiresList.size(), 1u);
    EXPECT_EQ(libfoo->getRequire(0)->getName(), "libc.so.6");
    EXPECT_EQ(libfoo->getRequire(0)->getResolver(0), pkg("glibc-2-1.x86_64")->getProvide(0));
    EXPECT_EQ(values(repository.getRequired(libfoo)), Strings{"glibc-2-1.x86_64"});
    EXPECT_TRUE(repository.unresolved.empty());
    // Later rebuilds see the shorter list.
    repository.resolveRequires();
    EXPECT_EQ(libfoo->requiresList.size(), 1u);
}

// Lookups run ahead of the walk over the requirements: requirements a
// package satisfies itself, dropped along the way, leave every other
// requirement resolved as before, on the first building and on a rebuild.
TEST_F(Relations, ManyPackagesWithRequirementsOfTheirOwnAmongOthers) {
    constexpr int count = 600;
    auto cap = [](int i) { return "cap-" + std::to_string(i % count); };
    auto name = [](int i) { return "p" + std::to_string(i % count) + "-1-1.x86_64"; };
    // The others each package requires; every tenth has a long list, with
    // its own capability required again and again in between.
    auto others = [](int i) {
        std::vector<int> out;
        if (i % 10 == 0) {
            for (int k = 1; k <= 24; ++k) out.push_back(i + k);
        } else {
            out = {i + 1, i + 7};
        }
        return out;
    };
    std::string text;
    for (int i = 0; i < count; ++i) {
        std::string entries;
        for (int other : others(i)) {
            if ((other - i) % 3 == 1) entries += "R:" + cap(i) + "\n";
            if ((other - i) % 4 == 3) entries += "R:" + cap(i) + " >= 1\n";
            entries += "R:" + cap(other) + "\n";
        }
        entries += "P:" + cap(i) + " = 1-1\n";
        text += record("p" + std::to_string(i), "1", "1", "x86_64", entries);
    }
    load(text);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        repository.invalidateCaches();
        repository.resolveRequires();
        for (int i = 0; i < count; ++i) {
            Package* p = pkg(name(i));
            Strings names, resolvers, expected, required;
            for (unsigned j = 0; j < p->requiresList.size(); ++j) {
                names.push_back(p->getRequire(j)->getName());
                std::ostringstream owner;
                if (const Dependency* resolver = p->getRequire(j)->getResolver(0))
                    owner << *resolver->getOwner();
                resolvers.push_back(owner.str());
            }
            for (int other : others(i)) {
                expected.push_back(cap(other));
                required.push_back(name(other));
            }
            EXPECT_EQ(names, expected) << i;
            EXPECT_EQ(resolvers, required) << i;
            EXPECT_EQ(values(repository.getRequired(p)), required) << i;
        }
        // Each provider's requirers in the packages' order, each once.
        std::vector<Strings> requirers(count);
        for (int i = 0; i < count; ++i)
            for (int other : others(i)) requirers[other % count].push_back(name(i));
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(values(repository.getRequirers(pkg(name(i)))), requirers[i]) << i;
    }
    EXPECT_TRUE(repository.unresolved.empty());
}

// Another version of the same name never satisfies a requirement; an installed
// package is not entered in the unresolved list; rpm's own capabilities are
// not even logged.
TEST_F(Relations, UnresolvedRequirements) {
    load(record("app", "1", "1", "x86_64", "R:app-data\nR:missing >= 2\n") +
         record("app", "2", "1", "x86_64", "P:app-data\n"));
    load(record("tool", "1", "1", "x86_64", "R:missing\n"), 's');
    Package* app = pkg("app-1-1.x86_64");
    app->requiresList.push_back(new DependencyLogical("rpmlib(PayloadIsXz) <= 5.2-1", app));
    repository.resolveRequires();

    ASSERT_EQ(repository.unresolved.size(), 1u);
    EXPECT_EQ(repository.unresolved.at(app), app->getRequire(0));
    EXPECT_NE(logged().find("Warning: unresolved requires 'app-data' from app-1-1.x86_64\n"),
              std::string::npos);
    EXPECT_NE(logged().find("Warning: unresolved requires 'missing' from tool-1-1.x86_64\n"),
              std::string::npos);
    EXPECT_EQ(logged().find("rpmlib"), std::string::npos);
    EXPECT_EQ(app->requiresList.size(), 3u);
}

TEST_F(Relations, RequiredAndRequirersInBothDirections) {
    load(record("app", "1", "1", "x86_64", "R:mta\nR:libx.so\nR:libx-tools\n") +
         record("postfix", "2", "1", "x86_64", "P:mta\n") +
         record("exim", "4", "1", "x86_64", "P:mta\n") +
         record("libx", "1", "1", "x86_64", "P:libx.so\nP:libx-tools\n"));
    Package* app = pkg("app-1-1.x86_64");
    EXPECT_EQ(values(repository.getRequired(app)), (Strings{"postfix-2-1.x86_64", "exim-4-1.x86_64",
                                                            "libx-1-1.x86_64", "libx-1-1.x86_64"}));
    EXPECT_EQ(app->getRequire(0)->getResolver(0)->getOwner(), pkg("postfix-2-1.x86_64"));
    EXPECT_EQ(app->getRequire(0)->getResolver(1)->getOwner(), pkg("exim-4-1.x86_64"));
    for (const char* provider : {"postfix-2-1.x86_64", "exim-4-1.x86_64", "libx-1-1.x86_64"})
        EXPECT_EQ(values(repository.getRequirers(pkg(provider))), Strings{"app-1-1.x86_64"});
    EXPECT_TRUE(app->dependsOn(pkg("libx-1-1.x86_64")));
}

// A rebuild the user interrupts leaves no half-made requirers behind: the
// next question makes them anew.
TEST_F(Relations, InterruptedRequiresRebuildIsMadeAgain) {
    load(record("app", "1", "1", "x86_64", "R:lib\n") +
         record("lib", "1", "1", "x86_64", "P:lib\n"));
    Package* app = pkg("app-1-1.x86_64");
    // The provides index is made first, so that the interrupt comes while
    // the requirements are walked.
    ASSERT_EQ(repository.findProviders(app->getRequire(0)).size(), 1u);
    requestInterrupt(0);
    EXPECT_ANY_THROW(repository.resolveRequires());
    resetInterrupt();
    EXPECT_EQ(values(repository.getRequirers(pkg("lib-1-1.x86_64"))), Strings{"app-1-1.x86_64"});
}

// The required packages are made when first asked for; a rebuild after a
// change makes them anew, whether the rebuild came from resolveRequires or
// from the getter itself.
TEST_F(Relations, RequiredFollowsEveryRebuild) {
    load(record("app", "1", "1", "x86_64", "R:mta\n") +
         record("postfix", "2", "1", "x86_64", "P:mta\n"));
    Package* app = pkg("app-1-1.x86_64");
    repository.resolveRequires();
    EXPECT_EQ(values(repository.getRequired(app)), Strings{"postfix-2-1.x86_64"});
    load(record("exim", "4", "1", "x86_64", "P:mta\n"));
    repository.resolveRequires();
    EXPECT_EQ(values(repository.getRequired(app)),
              (Strings{"postfix-2-1.x86_64", "exim-4-1.x86_64"}));
    load(record("sendmail", "8", "1", "x86_64", "P:mta\n"));
    Strings required = values(repository.getRequired(app));
    std::sort(required.begin(), required.end());
    EXPECT_EQ(required, (Strings{"exim-4-1.x86_64", "postfix-2-1.x86_64", "sendmail-8-1.x86_64"}));
}

TEST_F(Relations, ExplicitConflictsCountOneWay) {
    load(record("a", "1", "1", "x86_64", "C:b < 2\n") +
         record("b", "1", "1", "x86_64", "P:b = 1\n") +
         record("c", "1", "1", "x86_64", "C:c-cap\nP:c-cap\n"));
    Package* a = pkg("a-1-1.x86_64");
    Package* b = pkg("b-1-1.x86_64");
    Package* c = pkg("c-1-1.x86_64");
    EXPECT_TRUE(repository.isConflicting(a, b));
    EXPECT_FALSE(repository.isConflicting(b, a));
    EXPECT_EQ(values(repository.getConflicters(b)), Strings{"a-1-1.x86_64"});
    EXPECT_TRUE(repository.isConflicting(c, c));
}

// Files shared with different contents make a clash, found from both sides;
// one name clashes with itself only when both architecture and version differ.
TEST_F(Relations, FileClashes) {
    const std::string md5a = "0123456789abcdef0123456789abcdef";
    const std::string md5b = "fedcba9876543210fedcba9876543210";
    auto file = [](const std::string& path, const std::string& md5) {
        return "P:" + path + "\nm:33188\n5:" + md5 + "\n";
    };
    struct Case {
        const char* what;
        std::string first, second;
        bool clash;
    } cases[] = {
        {"same name, same version, other arch", record("x", "1", "1", "x86_64", file("/f", md5a)),
         record("x", "1", "1", "i386", file("/f", md5b)), false},
        {"same name, other version and arch", record("x", "1", "1", "x86_64", file("/f", md5a)),
         record("x", "2", "1", "i386", file("/f", md5b)), true},
        {"other names, equal digests", record("p", "1", "1", "x86_64", file("/f", md5a)),
         record("q", "1", "1", "x86_64", file("/f", md5a)), false},
        {"other names, other digests", record("p", "1", "1", "x86_64", file("/f", md5a)),
         record("q", "1", "1", "x86_64", file("/f", md5b)), true},
        {"shared directory", record("p", "1", "1", "x86_64", "P:/d\nm:16877\n5:\n"),
         record("q", "1", "1", "x86_64", "P:/d\nm:16877\n5:\n"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Repository fresh;
        CacheStream stream(c.first + c.second);
        fresh.addFromCache(stream, 'u', Repository::DUPS_ADD, nullptr);
        Log::early_buffer.str("");
        Package* one = fresh.pkgList[0];
        Package* two = fresh.pkgList[1];
        EXPECT_EQ(fresh.isConflicting(one, two), c.clash);
        EXPECT_EQ(fresh.isConflicting(two, one), c.clash);
        EXPECT_EQ(fresh.getConflicters(one).size(), c.clash ? 1u : 0u);
        std::size_t warnings = 0;
        for (std::size_t at = 0;
             (at = logged().find("packages conflict by files", at)) != std::string::npos; ++at)
            ++warnings;
        EXPECT_EQ(warnings, c.clash ? 2u : 0u);
    }
}

// Three packages on one path and two on another: each package's clashes are
// recorded in the order of its files, and for each file in the order the
// index visits the path's entries (the first entered, then the later ones
// last first).
TEST_F(Relations, FileClashesFollowFileAndIndexOrder) {
    const std::string text =
        record("p", "1", "1", "x86_64", clashFile("/f", digestA) + clashFile("/g", digestA)) +
        record("q", "1", "1", "x86_64", clashFile("/h", digestA) + clashFile("/f", digestB)) +
        record("r", "1", "1", "x86_64", clashFile("/g", digestB) + clashFile("/f", digestA)) +
        record("s", "1", "1", "x86_64", clashFile("/f", digestB));
    load(text);
    EXPECT_EQ(values(repository.getConflicts(pkg("p-1-1.x86_64"))),
              (Strings{"s-1-1.x86_64", "q-1-1.x86_64", "r-1-1.x86_64"}));
    EXPECT_EQ(values(repository.getConflicts(pkg("q-1-1.x86_64"))),
              (Strings{"p-1-1.x86_64", "r-1-1.x86_64"}));
    EXPECT_EQ(values(repository.getConflicts(pkg("r-1-1.x86_64"))),
              (Strings{"p-1-1.x86_64", "s-1-1.x86_64", "q-1-1.x86_64"}));
    EXPECT_EQ(values(repository.getConflicts(pkg("s-1-1.x86_64"))),
              (Strings{"p-1-1.x86_64", "r-1-1.x86_64"}));
    EXPECT_EQ(values(repository.getConflicters(pkg("p-1-1.x86_64"))),
              (Strings{"q-1-1.x86_64", "r-1-1.x86_64", "s-1-1.x86_64"}));

    // The list changes behind the repository's back after the provides index
    // was built: the conflicts are looked up file by file in the index it
    // has, as they always were, and never mix one package's entries up with
    // another's.
    Repository other;
    {
        CacheStream stream(text);
        other.addFromCache(stream, 'u', Repository::DUPS_ADD, nullptr);
    }
    Package* q = other.pkgList[1];
    ASSERT_EQ(other.findProviders(q->providesList.back()).size(), 4u);
    other.pkgList.erase(other.pkgList.begin() + 1);
    EXPECT_EQ(values(other.getConflicts(other.pkgList[0])),
              (Strings{"s-1-1.x86_64", "q-1-1.x86_64", "r-1-1.x86_64"}));
    EXPECT_EQ(values(other.getConflicts(other.pkgList[1])),
              (Strings{"p-1-1.x86_64", "s-1-1.x86_64", "q-1-1.x86_64"}));
    EXPECT_TRUE(other.getConflicts(q).empty());
}

TEST_F(Relations, ObsoletesSkipTheirOwnName) {
    load(record("new", "2", "1", "x86_64", "O:old < 2\nO:new < 2\nP:new = 2-1\n") +
         record("old", "1", "1", "x86_64", "P:old = 1-1\n") +
         record("new", "1", "1", "x86_64", "P:new = 1-1\n"));
    Package* fresh = pkg("new-2-1.x86_64");
    EXPECT_EQ(values(repository.getObsoleted(fresh)), Strings{"old-1-1.x86_64"});
    EXPECT_EQ(repository.getFirstObsoleter(pkg("old-1-1.x86_64")), fresh);
    EXPECT_EQ(repository.getFirstObsoleter(pkg("new-1-1.x86_64")), nullptr);
}

// Only whoever made the package list can tell a virtual provide from a name:
// on SuSE an obsoletes entry reaches only real names, except for removers.
TEST(RelationsSuSETest, ObsoletesToVirtualProvidesAreIgnoredOnSuSE) {
    // A fresh process, so that the vendor is detected with the override.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            opsysOverrideVendor = "SuSE";
            Log::file_level = 3;
            Repository repository;
            CacheStream stream(record("n", "1", "1", "x86_64", "O:foo\n") +
                               record("m", "1", "1", "x86_64", "P:foo\n") +
                               record("foo", "0.5", "1", "x86_64", "P:foo = 0.5-1\n"));
            repository.addFromCache(stream, 'u', Repository::DUPS_ADD, nullptr);
            Package* n = repository.pkgList[0];
            Package* m = repository.pkgList[1];
            bool ok = repository.getObsoleted(n).size() == 1 &&
                      repository.getObsoleted(n).first->second == repository.pkgList[2];
            const std::string log = Log::early_buffer.str();
            ok = ok &&
                 log.find(
                     "Warning: ignore obsolete package m-1-1.x86_64 by package "
                     "n-1-1.x86_64 because it not supporting on this system") != std::string::npos;
            ok = ok && log.find("Warning: SuSE have patched rpm") != std::string::npos;
            Package* remover = repository.addRemoverFor("foo");
            ok = ok && repository.getObsoleted(remover).size() == 2 &&
                 repository.getFirstObsoleter(m) == remover && obsoletesToVirtualUnsupported;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Relations, DummyPackages) {
    load(record("foo", "1", "1", "x86_64", "P:foo = 1-1\n") +
         record("foo", "2", "1", "x86_64", "P:foo = 2-1\n"));
    Package* remover = repository.addRemoverFor("foo");
    EXPECT_EQ(repository.addRemoverFor("foo"), remover);
    EXPECT_STREQ(remover->name, "dummy_obsoleter_foo");
    EXPECT_EQ(remover->getFileName(), "dummy_remover_for_foo");
    EXPECT_EQ(remover->type, 'd');
    EXPECT_EQ(values(repository.getObsoleted(remover)),
              (Strings{"foo-1-1.x86_64", "foo-2-1.x86_64"}));
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = logged().find("addRemoverFor:", at)) != std::string::npos; ++at)
        ++lines;
    EXPECT_EQ(lines, 1u);

    repository.findProviders(remover->getSelfProvide());
    Package* versioned = repository.addRequirerFor("base", "foo", true);
    Package* bare = repository.addRequirerFor("base", "nothing", true);
    EXPECT_TRUE(repository.providesDirty);
    EXPECT_FALSE(repository.namesDirty);
    EXPECT_STREQ(versioned->name, "dummy_requirer_foo");
    EXPECT_EQ(versioned->getFileName(), "dummy_package_of_comp_base_for_require_foo");
    std::ostringstream text;
    versioned->getRequire(0)->print(text);
    EXPECT_EQ(text.str(), "foo = 2-1");
    EXPECT_EQ(bare->getRequire(0)->getName(), "nothing");
    EXPECT_EQ(repository.pkgList.back(), bare);
}

// A trial resolution's copy shares the indexes with the repository it was
// copied from; whatever one side then changes, the other keeps its own.
TEST_F(Relations, CopiesKeepTheirOwnRelationsOnceEitherSideChanges) {
    load(record("app", "1", "1", "x86_64", "R:lib\n") +
         record("lib", "1", "1", "x86_64", "P:lib\n") +
         record("old", "1", "1", "x86_64", "P:old\n"));
    Package* app = pkg("app-1-1.x86_64");
    Package* lib = pkg("lib-1-1.x86_64");
    Package* old = pkg("old-1-1.x86_64");
    repository.resolveRequires();
    ASSERT_TRUE(repository.getObsoleters(old).empty());

    Repository copy(repository);
    Package* remover = copy.addRemoverFor("old");
    EXPECT_EQ(values(copy.getObsoleters(old)), Strings{"dummy_obsoleter_old-0.0"});
    EXPECT_TRUE(repository.getObsoleters(old).empty());
    EXPECT_TRUE(repository.getObsoleted(remover).empty());
    EXPECT_EQ(values(copy.getRequirers(lib)), Strings{"app-1-1.x86_64"});

    // The original rebuilds after a change of its own; the copy still has
    // what it had.
    repository.addPackage(remover, nullptr);
    EXPECT_EQ(values(repository.getObsoleters(old)), Strings{"dummy_obsoleter_old-0.0"});
    repository.pkgList.erase(std::find(repository.pkgList.begin(), repository.pkgList.end(), app));
    repository.invalidateCaches();
    EXPECT_TRUE(repository.getRequirers(lib).empty());
    EXPECT_EQ(values(copy.getRequirers(lib)), Strings{"app-1-1.x86_64"});
    EXPECT_EQ(values(copy.getRequired(app)), Strings{"lib-1-1.x86_64"});
}
