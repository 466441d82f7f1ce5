/*
 * Tests Version, which splits text into epoch, version and release and compares it with RPM-style
 * segment rules. They also test DebVersion, which compares by Debian rules and reports versions it
 * cannot read. Tables of parse and compare cases are run one by one. sign() reduces each
 * comparison to -1, 0 or 1, since compare may return any magnitude. versionSortLess is checked for
 * a strict order even when some versions are unreadable.
 */
#include "packages/version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/messages.h"

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

struct ParseCase {
    const char* text;
    bool hasEpoch;
    std::uint64_t epoch;
    const char* version;
    const char* release;
    int parseResult;
    const char* printed;
};

// The epoch is the number before the first colon and the release follows the last hyphen. A
// non-numeric epoch such as abc still counts as present, with value 0, and prints as 0:. An epoch
// too large for the field leaves the whole text as the version. A trailing hyphen gives an empty
// release, and parse returns -1 for it. An empty version prints as no_versioning_data.
const ParseCase parseCases[] = {
    {"1.2-3", false, 0, "1.2", "3", 0, "1.2-3"},
    {"5:1.2-3", true, 5, "1.2", "3", 0, "5:1.2-3"},
    {"1.2", false, 0, "1.2", "", 0, "1.2"},
    {"1.2-3-4", false, 0, "1.2-3", "4", 0, "1.2-3-4"},
    {"1:2:3-4", true, 1, "2:3", "4", 0, "1:2:3-4"},
    {"abc:1.0", true, 0, "1.0", "", 0, "0:1.0"},
    {" 7:1.0", true, 7, "1.0", "", 0, "7:1.0"},
    {"99999999999999999999:1.0", false, 0, "99999999999999999999:1.0", "", 0,
     "99999999999999999999:1.0"},
    {"1.0-", false, 0, "1.0", "", -1, "1.0"},
    {"2:", true, 2, "", "", 0, "2:no_versioning_data"},
    {"2:-1", true, 2, "", "1", 0, "2:no_versioning_data-1"},
};

TEST(VersionTest, ParsesEpochVersionAndRelease) {
    for (const ParseCase& c : parseCases) {
        SCOPED_TRACE(c.text);
        Version v(c.text);
        EXPECT_EQ(v.hasEpoch(), c.hasEpoch);
        EXPECT_EQ(v.getEpoch(), c.epoch);
        EXPECT_EQ(v.getVersion(), c.version);
        EXPECT_EQ(v.getRelease(), c.release);
        EXPECT_EQ(v.toString(), c.printed);
        // A fresh object is used so that parse's return code is checked on a second path besides
        // the constructor.
        Version again("0");
        EXPECT_EQ(again.parse(c.text), c.parseResult);
    }
}

TEST(VersionTest, EmptyTextsAreRefused) {
    // A text whose version part is empty, whether the whole text or the part before a leading
    // hyphen, throws err_empty_version with class 1 and support 3.
    for (const char* text : {"", "-1.0", "-"}) {
        SCOPED_TRACE(text);
        try {
            Version v(text);
            ADD_FAILURE() << "no error";
        } catch (const error& e) {
            EXPECT_EQ(e.e_class, 1);
            EXPECT_EQ(e.e_support, 3);
            EXPECT_EQ(e.get_messages(), Messages::getMessage("err_empty_version") + "\n");
        }
    }
    Version v("1.0-2");
    EXPECT_THROW(v.setEpochVersion(""), error);
    // A negative epoch wraps around in the unsigned field.
    EXPECT_EQ(v.setEpochVersion("-7:1.0"), 0);
    EXPECT_EQ(v.getEpoch(), static_cast<std::uint64_t>(-7));
    // An empty or null release is refused with -1 and leaves the earlier release in place.
    EXPECT_EQ(v.setRelease(""), -1);
    EXPECT_EQ(v.setRelease(nullptr), -1);
    EXPECT_EQ(v.getRelease(), "2");
}

TEST(VersionTest, TextFormsAndStreaming) {
    Version v("5:1.2-3");
    EXPECT_EQ(v.getEpochVersion(), "5:1.2");
    std::ostringstream out;
    out << v;
    EXPECT_EQ(out.str(), "5:1.2-3");
    Version copy(v);
    EXPECT_EQ(copy.toString(), "5:1.2-3");
}

struct CompareCase {
    const char* a;
    const char* b;
    int expected;  // sign of a against b
};

// The RPM 4.4 segment comparison, with its asymmetric "arbitrary" answers.
const CompareCase segmentCases[] = {
    {"1.10", "1.9", 1},   {"1.01", "1.1", 0},  {"1.0a", "1.0b", -1},  {"2.0", "2.a", 1},
    {"1.0", "1.0.1", -1}, {"1.0", "1.0.", -1}, {"1.0~rc1", "1.0", 1}, {"a", "b", -1},
    {"", "1", -1},        {"", "", 0},         {"1.0.", "1.0a", -1},  {"1.0a", "1.0.", -1},
    {"1_0", "1.0", 0},    {"00", "0", 0},      {"1.0^1", "1.0", 1},   {"10a", "9b", 1},
    {"abc", "abd", -1},   {"ab", "abc", -1},   {"1\xc3\xa9", "1", 1}, {"1.a", "1.1", -1},
    {"1.1", "1.a", 1},    {"000", "", 1},      {"beta", "beta2", -1}, {"x", "", 1},
};

// Characters other than letters and digits only separate segments, so 1_0 equals 1.0, and leading
// zeros are dropped, so 00 equals 0. A tilde is no special case here: 1.0~rc1 ranks above 1.0. A
// mixed pair of a digit segment and a letter segment gives the digits the higher rank.
TEST(VersionTest, SegmentComparisonFollowsRpm44) {
    Version v("0");
    for (const CompareCase& c : segmentCases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(sign(v.compareStrings(c.a, c.b)), c.expected);
    }
}

const CompareCase versionCases[] = {
    {"1.0", "1.0-1", -1},      {"1.0-1", "1.0-1", 0},  {"0:1", "1", 1},
    {"1", "0:1", -1},          {"1:1.0", "2:0.1", -1}, {"2:0.1", "1:9", 1},
    {"1.0-2", "1.0-10", -1},   {"1.0-10", "1.0-2", 1}, {"1.1-1", "1.0-9", 1},
    {"0:1.0-1", "0:1.0-1", 0}, {"1.0 ", "1.0", 1},
};

// An explicit epoch ranks above a missing one, even 0:1 against 1, and a missing release ranks
// below any release. A trailing blank makes 1.0 rank above 1.0 without it.
TEST(VersionTest, CompareTakesEpochThenVersionThenRelease) {
    for (const CompareCase& c : versionCases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        Version a(c.a), b(c.b);
        EXPECT_EQ(sign(a.compare(b)), c.expected);
        EXPECT_EQ(a == b, c.expected == 0);
        EXPECT_EQ(a < b, c.expected < 0);
        EXPECT_EQ(a > b, c.expected > 0);
    }
    // compareEpoch alone shows the present-over-absent rule that decides the 0:1 against 1 case.
    EXPECT_EQ(Version("0:1").compareEpoch(Version("1")), 1);
}

const CompareCase debianCases[] = {
    {"1.0-1", "1.0-2", -1},     {"1:0.9", "2.0", 1},         {"1.0", "1.0-0", 0},
    {"1.0~rc1", "1.0", -1},     {"1.0", "1.0+b1", -1},       {"1.0a", "1.0+", -1},
    {"1.01", "1.1", 0},         {"1.10", "1.9", 1},          {"1.0 ", "1.0", 0},
    {"1.0~~", "1.0~", -1},      {"1.0~", "1.0", -1},         {"2:1", "1:9", 1},
    {"1.2-3-4", "1.2-3-5", -1}, {"1.2-3-4", "1.2-4-1", -1},  {"0:1.0", "1.0", 0},
    {"1.0-1~bpo", "1.0-1", -1}, {"1.0\xc3\xa9", "1.0+", -1}, {"a", "B", 1},
    {"1-2-", "1-3", -1},
};

// Under Debian rules a tilde sorts before everything, even the end of the text. A missing epoch
// equals 0 and a missing revision equals 0. Letters sort before other characters, and a lowercase
// letter ranks above an uppercase one. A trailing blank is ignored.
TEST(DebVersionTest, ComparesByDebianRules) {
    for (const CompareCase& c : debianCases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        DebVersion a(c.a), b(c.b);
        EXPECT_EQ(sign(a.compare(b)), c.expected);
        // Swapping the operands must flip the sign, which the sorting check below relies on.
        EXPECT_EQ(sign(b.compare(a)), -c.expected);
        // The operators of the base class reach the Debian rules.
        const Version& va = a;
        EXPECT_EQ(va < b, c.expected < 0);
        EXPECT_EQ(va == b, c.expected == 0);
    }
}

// A version DebVersion cannot read makes compare return -255 and print on stderr why, naming side
// a or side b. The other side may be a plain Version.
TEST(DebVersionTest, UnreadableVersionsGiveMinus255AndAMessage) {
    struct Case {
        const char* a;
        const char* b;
        const char* stderrText;
    } cases[] = {
        {"<unknown>", "1.0", "version a is noninformative\n"},
        {"1.0", "<unknown>", "version b is noninformative\n"},
        {"1.0 beta", "1.0", "version a has bad syntax: version string has embedded spaces\n"},
        {"1.0", "1.0-a:b", "version b has bad syntax: epoch in version is not number\n"},
        {"1.0", "99999999999999999999:",
         "version b has bad syntax: nothing after colon in version number\n"},
        // Blanks after the colon are not a version either.
        {"1:  ", "1.0", "version a has bad syntax: nothing after colon in version number\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        DebVersion a(c.a);
        Version b(c.b);
        testing::internal::CaptureStderr();
        int rc = a.compare(b);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.stderrText);
        EXPECT_EQ(rc, -255);
    }
}

// DebVersion compares only whole versions; its partial steps throw, the epoch one with class 3 and
// err_no_debpartver.
TEST(DebVersionTest, PartialStepsAreInternalErrors) {
    DebVersion v("1.0");
    try {
        v.compareEpoch(Version("1"));
        ADD_FAILURE() << "no error";
    } catch (const error& e) {
        EXPECT_EQ(e.e_class, 3);
        EXPECT_EQ(e.get_messages(), Messages::getMessage("err_no_debpartver") + "\n");
    }
    EXPECT_THROW(v.compareVersion(v), error);
    EXPECT_THROW(v.compareRelease(v), error);
    EXPECT_THROW(v.compareStrings("1", "2"), error);
}

// Mixing unreadable and readable versions must still give a strict order for std::sort. Per the
// expected result, the unreadable ones come first in text order, then the readable ones by Debian
// rules, with 1:0.1 last because of its epoch.
TEST(DebVersionTest, SortOrderStaysStrictAroundUnreadableVersions) {
    std::vector<std::unique_ptr<Version>> versions;
    for (const char* t : {"2.0", "<unknown>", "1.0", "1.0 b", "1:0.1", "0.5", "a b"})
        versions.push_back(std::make_unique<DebVersion>(t));
    auto less = [](const std::unique_ptr<Version>& a, const std::unique_ptr<Version>& b) {
        return versionSortLess(*a, *b);
    };
    for (auto& a : versions) {
        EXPECT_FALSE(less(a, a));
        for (auto& b : versions)
            if (a != b) {
                // For any two distinct entries exactly one must be less, or std::sort could
                // misbehave.
                EXPECT_NE(less(a, b), less(b, a)) << a->toString() << " " << b->toString();
            }
    }
    std::sort(versions.begin(), versions.end(), less);
    std::vector<std::string> order;
    for (auto& v : versions) order.push_back(v->toString());
    EXPECT_EQ(order, (std::vector<std::string>{"1.0 b", "<unknown>", "a b", "0.5", "1.0", "2.0",
                                               "1:0.1"}));
}

}  // namespace
