/*
 * Checks dependency entries of two kinds. Logical entries are parsed from "name op version" text
 * into an interned name, a relation and a version object shared with other entries and packages of
 * the same text. File entries are split into an interned directory and base name, with a digest or
 * a link target chosen by mode. Matching means overlapping version ranges for logical entries and
 * equal paths for file entries. The tests also cover key and full equality, hashes built from
 * interned pointers, cloning, and the errors raised and logged for bad input.
 */
#include "packages/dependency.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "core/error.h"
#include "core/log.h"
#include "packages/dependency_file.h"
#include "packages/package.h"
#include "packages/string_pool.h"
#include "packages/version.h"
#include "quiet_stderr.h"

namespace {

// Renders a dependency through its print method, giving the text form that the tests compare
// against.
std::string printed(const Dependency& d) {
    std::ostringstream out;
    d.print(out);
    return out.str();
}

struct ParseCase {
    const char* text;
    const char* name;
    DependencyLogical::relation_t relation;
    const char* version;  // null: no version
};

// Including the odd spellings the parser accepts: "=>" and "==" are equal,
// "<>" is less or equal, an operator without blanks is part of the name.
const ParseCase parseCases[] = {
    {"foo", "foo", DependencyLogical::REL_NONE, nullptr},
    {"foo >= 1.0-2", "foo", DependencyLogical::REL_GE, "1.0-2"},
    {"foo   =   1", "foo", DependencyLogical::REL_EQ, "1"},
    {"foo < 2", "foo", DependencyLogical::REL_LT, "2"},
    {"foo <= 2", "foo", DependencyLogical::REL_LE, "2"},
    {"foo > 2", "foo", DependencyLogical::REL_GT, "2"},
    {"foo => 2", "foo", DependencyLogical::REL_EQ, "2"},
    {"foo == 2", "foo", DependencyLogical::REL_EQ, "2"},
    {"foo <> 2", "foo", DependencyLogical::REL_LE, "2"},
    {"foo bar", "foo bar", DependencyLogical::REL_NONE, nullptr},
    {"foo>=1.0", "foo>=1.0", DependencyLogical::REL_NONE, nullptr},
    {"foo ", "foo ", DependencyLogical::REL_NONE, nullptr},
    {"x", "x", DependencyLogical::REL_NONE, nullptr},
    {">= 1", ">= 1", DependencyLogical::REL_NONE, nullptr},
    {"= 1", "= 1", DependencyLogical::REL_NONE, nullptr},
    {"perl(Foo::Bar) >= 1:2.0", "perl(Foo::Bar)", DependencyLogical::REL_GE, "1:2.0"},
    // No blank before the operator: split where the operator begins.
    {"foo>= 1.0", "foo", DependencyLogical::REL_GE, "1.0"},
    {"foo= 1.0", "foo", DependencyLogical::REL_EQ, "1.0"},
};

TEST(DependencyLogicalTest, ParsesNameRelationAndVersion) {
    for (const ParseCase& c : parseCases) {
        SCOPED_TRACE(c.text);
        // A null owner is accepted; the entry then gets the shared dummy owner checked in
        // IgnoredNamesAndDummyOwner.
        DependencyLogical d(c.text, nullptr);
        EXPECT_EQ(d.getName(), c.name);
        // Names are interned, so equal names give the same pointer and comparing pointers is
        // enough.
        EXPECT_EQ(d.getNameInterned(), StringPool::intern(c.name));
        EXPECT_EQ(d.getRelation(), c.relation);
        if (c.version) {
            ASSERT_NE(d.getVersion(), nullptr);
            EXPECT_EQ(d.getVersion()->toString(), c.version);
        } else {
            EXPECT_EQ(d.getVersion(), nullptr);
        }
    }
}

TEST(DependencyLogicalTest, PrintsItsTextForm) {
    EXPECT_EQ(printed(DependencyLogical("glibc >= 2.3-1", nullptr)), "glibc >= 2.3-1");
    EXPECT_EQ(printed(DependencyLogical("glibc", nullptr)), "glibc");
    // Printing rebuilds the text from the parsed parts: runs of blanks become one, and "=>" comes
    // back as "=".
    EXPECT_EQ(printed(DependencyLogical("a  <  1:2", nullptr)), "a < 1:2");
    EXPECT_EQ(printed(DependencyLogical("foo => 2", nullptr)), "foo = 2");
}

TEST(DependencyLogicalTest, EmptyTextIsAnInternalError) {
    Package owner("owner", "1.0");
    QuietStderr quiet;
    // The early log buffer is emptied first, so the searches below see only what this constructor
    // logs.
    Log::early_buffer.str("");
    try {
        DependencyLogical d("", &owner);
        ADD_FAILURE() << "no error";
    } catch (const error& e) {
        EXPECT_EQ(e.e_class, 3);
        // Empty text is a class 3 internal error whose message comes from internalErrorText.
        EXPECT_EQ(e.get_messages(), internalErrorText("DependencyLogical", 27) + "\n");
    }
    std::string logged = Log::early_buffer.str();
    // The log names the owner twice: by its address in hex and by name-version, here "owner-1.0".
    EXPECT_NE(logged.find("Error: empty data for dependency of package 0x"), std::string::npos);
    EXPECT_NE(logged.find(" owner-1.0\n"), std::string::npos);
}

struct MatchCase {
    const char* requirement;
    const char* provide;
    bool matches;
};

// A missing version on either side matches any version. A missing epoch counts as 0, so "0:1.0"
// equals "1.0" while "1:1.0" is newer. A missing release matches any release, so "1.0-1" and "1.0"
// match in both directions.
const MatchCase matchCases[] = {
    {"foo", "foo = 1.0", true},
    {"foo >= 2", "foo", true},
    {"foo >= 2.0", "foo = 1.9", false},
    {"foo >= 2.0", "foo = 2.0", true},
    {"foo >= 2.0", "foo > 1.0", true},
    {"foo < 1:1.0", "foo = 1.0", true},
    {"foo > 1:1.0", "foo = 1.0", false},
    {"foo = 0:1.0", "foo = 1.0", true},
    {"foo = 1.0", "foo = 0:1.0", true},
    {"foo = 1.0", "foo = 1:1.0", false},
    {"foo = 1:1.0", "foo = 2:0.5", false},
    {"foo = 1.0-1", "foo = 1.0-2", false},
    {"foo = 1.0-1", "foo = 1.0", true},
    {"foo = 1.0", "foo = 1.0-5", true},
    {"foo", "bar = 1.0", false},
    {"bar = 1.0", "foo", false},
    // The overlap table, one row per relation of the requirement.
    {"foo = 1", "foo < 2", true},
    {"foo = 2", "foo < 2", false},
    {"foo = 2", "foo <= 2", true},
    {"foo = 2", "foo >= 2", true},
    {"foo = 2", "foo > 2", false},
    {"foo = 3", "foo > 2", true},
    {"foo < 1", "foo < 5", true},
    {"foo < 5", "foo <= 1", true},
    {"foo < 2", "foo = 2", false},
    {"foo < 2", "foo >= 2", false},
    {"foo < 3", "foo >= 2", true},
    {"foo < 3", "foo > 2", true},
    {"foo <= 2", "foo = 2", true},
    {"foo <= 2", "foo >= 2", true},
    {"foo <= 2", "foo > 2", false},
    {"foo >= 2", "foo = 2", true},
    {"foo >= 2", "foo < 2", false},
    {"foo >= 2", "foo <= 2", true},
    {"foo >= 9", "foo > 2", true},
    {"foo > 2", "foo = 2", false},
    {"foo > 2", "foo <= 2", false},
    {"foo > 1", "foo < 3", true},
    {"foo > 1", "foo >= 9", true},
};

// A requirement matches when the range its relation allows shares at least one version with the
// provide's range: "< 3" and "> 2" overlap, while "< 2" and ">= 2" do not.
TEST(DependencyLogicalTest, MatchesByRangeOverlap) {
    for (const MatchCase& c : matchCases) {
        SCOPED_TRACE(std::string(c.requirement) + " against " + c.provide);
        DependencyLogical requirement(c.requirement, nullptr);
        DependencyLogical provide(c.provide, nullptr);
        EXPECT_EQ(requirement.matches(&provide), c.matches);
    }
    DependencyLogical foo("foo", nullptr);
    // Matching against a null provide gives false rather than failing.
    EXPECT_FALSE(foo.matches(nullptr));
}

TEST(DependencyLogicalTest, KeyAndFullEquality) {
    DependencyLogical a("foo >= 1", nullptr), b("foo < 3", nullptr), c("foo >= 1", nullptr),
        d("foo", nullptr), e("bar >= 1", nullptr);
    // keyEquals compares names only, while equals also needs the same relation and version.
    EXPECT_TRUE(a.keyEquals(&b));
    EXPECT_FALSE(a.equals(&b));
    EXPECT_TRUE(a.equals(&c));
    EXPECT_FALSE(a.equals(&d));
    EXPECT_TRUE(d.equals(&d));
    EXPECT_FALSE(a.keyEquals(&e));
    // The hash uses only the interned name pointer, so entries with equal keys hash alike.
    EXPECT_EQ(a.hash(), b.hash());
    auto p = reinterpret_cast<std::uintptr_t>(StringPool::intern("foo"));
    // The expected value is the pointer shifted right by 11, ORed with the pointer shifted left by
    // 21, then multiplied by 5. For a pointer of 0x800 that gives (1 | 0x100000000) * 5 =
    // 0x500000005.
    EXPECT_EQ(a.hash(), 5 * ((std::uint64_t{p} >> 11) | (std::uint64_t{p} << 21)));
}

TEST(DependencyLogicalTest, CloneIsIndependent) {
    Package owner("owner", "1.0");
    auto original = std::make_unique<DependencyLogical>("foo >= 1.2", &owner);
    // The copy is taken before the resolver is added and before the original is destroyed. The
    // checks below show it keeps the text and owner but does not see the original's later
    // resolver.
    std::unique_ptr<Dependency> copy(original->clone());
    original->addResolver(original.get());
    original.reset();
    EXPECT_EQ(printed(*copy), "foo >= 1.2");
    EXPECT_EQ(copy->getOwner(), &owner);
    EXPECT_EQ(copy->getResolver(0), nullptr);
}

// Entries with the same version text share one version; an entry parsed
// again, or gone, leaves the others' versions as they were.
TEST(DependencyLogicalTest, EqualVersionTextsShareOneVersion) {
    auto a = std::make_unique<DependencyLogical>("foo >= 1:2.0-3", nullptr);
    DependencyLogical b("bar = 1:2.0-3", nullptr);
    DependencyLogical c("foo >= 1:2.0-4", nullptr);
    // The same version text gives the same Version object even under different names, while a
    // different release gives a different one.
    EXPECT_EQ(a->getVersion(), b.getVersion());
    EXPECT_NE(a->getVersion(), c.getVersion());
    // Parsing again without a version drops this entry's version; destroying the entry afterwards
    // leaves b's shared version intact, as its printing shows.
    a->parse("foo");
    EXPECT_EQ(a->getVersion(), nullptr);
    a.reset();
    EXPECT_EQ(printed(b), "bar = 1:2.0-3");

    // Packages of the text share the entries' version; a Debian package's
    // is its own, ordered by the Debian rules.
    EXPECT_EQ(Package::sharedVersion("1:2.0-3", false), b.getVersion());
    // A true second argument asks for a Debian version. It is a DebVersion kept apart from the
    // plain version of the same text, and later calls with that text return the same one.
    const Version* debian = Package::sharedVersion("1:2.0-3", true);
    EXPECT_NE(debian, b.getVersion());
    EXPECT_NE(dynamic_cast<const DebVersion*>(debian), nullptr);
    EXPECT_EQ(dynamic_cast<const DebVersion*>(b.getVersion()), nullptr);
    EXPECT_EQ(Package::sharedVersion("1:2.0-3", true), debian);

    // A version text that cannot be read fails each time it is met.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THROW(DependencyLogical("foo = -3", nullptr), error);
}

// A package's version is found before any entry names its text. The entries
// that then name it share it, whichever package came last; an entry naming
// another text gets that text's version.
TEST(DependencyLogicalTest, EntriesShareTheVersionsOfPackagesReadBefore) {
    // Versions first asked for by packages are reused by entries that name the same text,
    // whichever was asked for last. "9.third" was never asked for, so that entry gets a version of
    // its own.
    const Version* first = Package::sharedVersion("7.1-9.first", false);
    const Version* second = Package::sharedVersion("7.1-9.second", false);
    DependencyLogical other("pkg >= 7.1-9.third", nullptr);
    DependencyLogical named("pkg = 7.1-9.second", nullptr);
    DependencyLogical earlier("pkg = 7.1-9.first", nullptr);
    EXPECT_EQ(other.getVersion()->getRelease(), "9.third");
    EXPECT_EQ(named.getVersion(), second);
    EXPECT_EQ(earlier.getVersion(), first);
    EXPECT_EQ(Package::sharedVersion("7.1-9.first", false), first);
}

TEST(DependencyTest, IgnoredNamesAndDummyOwner) {
    // Names of the rpmlib(...) form are ignored, but the bare word "rpmlib" is not.
    EXPECT_TRUE(Dependency::isIgnoredName("rpmlib(PayloadFilesHavePrefix)"));
    EXPECT_FALSE(Dependency::isIgnoredName("rpmlib"));
    DependencyLogical a("a", nullptr), b("b", nullptr);
    // Both null-owner entries get the same dummy package, of type 'd' and version "1.2.3".
    EXPECT_EQ(a.getOwner(), b.getOwner());
    EXPECT_STREQ(a.getOwner()->name, "dummy_masterpackage_for_dependency");
    EXPECT_EQ(a.getOwner()->getType(), 'd');
    EXPECT_EQ(a.getOwner()->getVersion()->toString(), "1.2.3");
}

TEST(DependencyTest, ResolversAndSatisfaction) {
    Package perl("perl", "5.8.8-27");
    perl.addProvides("perl(strict) = 1.03");
    DependencyLogical strict("perl(strict) >= 1", nullptr);
    DependencyLogical self("perl >= 5.8", nullptr);
    DependencyLogical tooNew("perl > 5.8.8-27", nullptr);
    // isSatisfiedBy accepts both an added provide ("perl(strict) = 1.03" for ">= 1") and the
    // package's own name and version ("5.8.8-27" for ">= 5.8"), but not a requirement above the
    // package's own version.
    EXPECT_TRUE(strict.isSatisfiedBy(&perl));
    EXPECT_TRUE(self.isSatisfiedBy(&perl));
    EXPECT_FALSE(tooNew.isSatisfiedBy(&perl));
    EXPECT_TRUE(perl.isProviding(&strict));
    EXPECT_FALSE(perl.isProviding(&self));  // the self-provide is not tried here

    strict.addResolver(perl.getProvide(0));
    EXPECT_EQ(strict.getResolver(0), perl.getProvide(0));
    // getResolver returns null past the last resolver added.
    EXPECT_EQ(strict.getResolver(1), nullptr);
}

// ---- file dependencies ------------------------------------------------------

TEST(DependencyFileTest, SplitsPathsIntoInternedParts) {
    // The directory keeps its trailing slash, and a path without a slash has an empty directory.
    // "/" gives directory "/" with an empty base name.
    struct Case {
        const char* path;
        const char* directory;
        const char* base;
    } cases[] = {{"/usr/bin/perl", "/usr/bin/", "perl"}, {"perl", "", "perl"}, {"/", "/", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        DependencyFile f(c.path, 0, "", nullptr);
        EXPECT_EQ(f.getDirectory(), StringPool::intern(c.directory));
        EXPECT_EQ(f.getBaseName(), StringPool::intern(c.base));
        EXPECT_EQ(f.getName(), c.path);
        EXPECT_EQ(printed(f), c.path);
    }
}

TEST(DependencyFileTest, DigestOrLinkByMode) {
    // Mode 0100644 has the POSIX regular-file type bits, so the text is read as a hex digest;
    // upper-case digits are accepted and come back in lower case.
    DependencyFile regular("/bin/ls", 0100644, "0123456789ABCDEF0123456789abcdef", nullptr);
    ASSERT_NE(regular.getMd5(), nullptr);
    EXPECT_EQ(regular.getMd5()->bytes[0], 0x01);
    EXPECT_EQ(regular.getMd5()->bytes[15], 0xef);
    EXPECT_EQ(regular.getMd5OrLink(), "0123456789abcdef0123456789abcdef");

    // Mode 0120777 is a symbolic link, so the text is kept as the link target and no digest is
    // made.
    DependencyFile link("/usr/lib/libfoo.so", 0120777, "../lib/libfoo.so.1", nullptr);
    EXPECT_EQ(link.getMd5(), nullptr);
    EXPECT_EQ(link.getMd5OrLink(), "../lib/libfoo.so.1");
    EXPECT_FALSE(link.isRegularFile());

    DependencyFile zero("/x", 0, "", nullptr);
    // Mode 0 counts as a regular file, and empty digest text prints as empty.
    EXPECT_TRUE(zero.isRegularFile());
    EXPECT_EQ(zero.getMd5OrLink(), "");
    DependencyFile dir("/etc/", 040755, "", nullptr);
    EXPECT_TRUE(dir.isDirectory());
    EXPECT_FALSE(dir.isRegularFile());

    std::string sha256(64, 'a');
    sha256.replace(0, 2, "9f");
    DependencyFile longDigest("/y", 0100755, sha256, nullptr);
    // A 64-character digest keeps only its first 32 characters, which is 16 bytes.
    EXPECT_EQ(longDigest.getMd5OrLink(), sha256.substr(0, 32));
}

TEST(DependencyFileTest, BadDigestsAreRefusedAndLogged) {
    // A digest of the wrong length, or one with a non-hex character, is class 3. The message names
    // the length and text, or the bad character and its code.
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {std::string(31, 'a'), "MD5 string size is not 32- 31 " + std::string(31, 'a')},
        {"0123456789abcdef0123456789abcdeg", "MD5 string contains non-hex symbol: g (103)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testing::internal::CaptureStdout();
        try {
            DependencyFile f("/z", 0100644, c.text, nullptr);
            ADD_FAILURE() << "no error";
        } catch (const error& e) {
            EXPECT_EQ(e.e_class, 3);
            EXPECT_EQ(e.get_messages(), c.message + "\n");
        }
        // Standard output carries the XML report: nothing may reach it.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
    DependencyFile::md5rep_t digest;
    EXPECT_THROW(digest.parse("ab!"), error);
    EXPECT_THROW(digest.parse("zz456789abcdef0123456789abcdef01"), error);
    // Empty text is accepted and leaves an all-zero digest, unlike short or non-hex text.
    digest.parse("");
    EXPECT_TRUE(digest.isZero());
}

TEST(DependencyFileTest, EqualityHashAndClone) {
    Package a("a", "1"), b("b", "1");
    DependencyFile fa("/usr/bin/tool", 0100755, std::string(32, '1'), &a);
    DependencyFile fb("/usr/bin/tool", 0120777, "elsewhere", &b);
    DependencyFile other("/usr/bin/tool2", 0100755, "", &b);
    DependencyLogical logical("/usr/bin/tool", nullptr);
    // File entries match on path alone, across owners, modes and digests. They never match a
    // logical entry of the same text, in either direction.
    EXPECT_TRUE(fa.matches(&fb));
    EXPECT_TRUE(fa.keyEquals(&fb));
    EXPECT_TRUE(fa.equals(&fb));
    EXPECT_EQ(fa.hash(), fb.hash());
    EXPECT_FALSE(fa.matches(&other));
    EXPECT_FALSE(fa.matches(&logical));
    EXPECT_FALSE(logical.matches(&fa));
    EXPECT_FALSE(fa.matches(nullptr));

    auto d = reinterpret_cast<std::uintptr_t>(fa.getDirectory());
    auto base = reinterpret_cast<std::uintptr_t>(fa.getBaseName());
    // The hash combines the interned directory pointer (shifted right 11 ORed with left 21, times
    // 5) and the base pointer (shifted right 13 ORed with left 19, times 3).
    std::uint64_t expected = 5 * ((std::uint64_t{d} >> 11) | (std::uint64_t{d} << 21)) +
                             3 * ((std::uint64_t{base} >> 13) | (std::uint64_t{base} << 19));
    EXPECT_EQ(fa.hash(), expected);

    std::unique_ptr<Dependency> copy(fa.clone());
    auto* file = dynamic_cast<DependencyFile*>(copy.get());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->getMode(), 12345);
    EXPECT_TRUE(file->isRegularFile());
    // The clone keeps the owner and still matches the original, but carries no digest.
    EXPECT_EQ(file->getMd5(), nullptr);
    EXPECT_EQ(file->getOwner(), &a);
    EXPECT_TRUE(file->matches(&fa));
}

}  // namespace
