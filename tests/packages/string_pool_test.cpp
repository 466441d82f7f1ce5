#include "packages/string_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

std::string numbered(const char* prefix, int i) {
    std::string text = prefix;
    text += std::to_string(i);
    return text;
}

TEST(StringPoolTest, EqualTextsShareOneAddress) {
    const char* a = StringPool::intern("kernel");
    std::string copy = "kernel";
    EXPECT_EQ(a, StringPool::intern(copy.c_str()));
    EXPECT_NE(a, StringPool::intern("Kernel"));
    EXPECT_STREQ(a, "kernel");

    const char* empty = StringPool::intern("");
    EXPECT_EQ(empty, StringPool::intern(""));
    EXPECT_STREQ(empty, "");
}

TEST(StringPoolTest, APartOfATextIsTheSameEntryAsThatTextAlone) {
    StringPool::Pool pool;
    const char* whole = "glibc >= 2.3";
    const char* name = pool.intern(whole, 5);
    EXPECT_STREQ(name, "glibc");
    EXPECT_EQ(name, pool.intern("glibc"));
    // A shorter or longer prefix is another text, though one is the start of the other.
    EXPECT_STREQ(pool.intern(whole, 4), "glib");
    EXPECT_NE(pool.intern(whole, 4), name);
    EXPECT_EQ(pool.intern("glibc >"), pool.intern(whole, 7));
    EXPECT_EQ(pool.size(), 3u);
    EXPECT_EQ(StringPool::Pool::hash(whole, 5), StringPool::Pool::hash("glibc"));
    EXPECT_EQ(StringPool::empty(), StringPool::intern(""));
}

TEST(StringPoolTest, HashTakesCharactersAsSigned) {
    EXPECT_EQ(StringPool::Pool::hash(""), 0u);
    EXPECT_EQ(StringPool::Pool::hash("abc"), 5u * (5u * 97u + 98u) + 99u);
    EXPECT_EQ(StringPool::Pool::hash("\xff"), ~std::uint64_t{0});
}

TEST(StringPoolTest, TextsAreAlignedAndSpillIntoANewBlock) {
    StringPool::Pool pool;
    const char* first = pool.intern("abcde");  // 6 bytes, advances 8
    const char* second = pool.intern("x");
    EXPECT_EQ(second, first + 8);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(second) % 4, 0u);

    // 12 bytes are used; fill the block up to 8 bytes before its end, then ask for 9.
    std::string filler(StringPool::Pool::blockSize - 12 - 8 - 1, 'f');
    const char* big = pool.intern(filler.c_str());
    EXPECT_EQ(big, second + 4);
    std::string nine(8, 'n');
    const char* moved = pool.intern(nine.c_str());
    EXPECT_NE(moved, big + filler.size() + 1);  // not in the old block's last 8 bytes
    const char* next = pool.intern("next");
    EXPECT_EQ(next, moved + 12);  // continues in the new block
    EXPECT_STREQ(big, filler.c_str());
    EXPECT_STREQ(moved, nine.c_str());

    // A text longer than a block gets a block of its own.
    std::string huge(StringPool::Pool::blockSize + 10, 'h');
    EXPECT_STREQ(pool.intern(huge.c_str()), huge.c_str());
    EXPECT_EQ(pool.intern("after"), next + 8);
}

// A text's number leads to its address, in the first block, in later ones
// and in a long text's block of its own; equal texts give equal numbers.
TEST(StringPoolTest, NumbersLeadToTheAddresses) {
    StringPool::Pool pool;
    std::vector<std::string> texts = {"", "usr/", std::string(StringPool::Pool::blockSize, 'l')};
    for (int i = 0; i < 20000; ++i) texts.push_back(numbered("/usr/share/doc/p", i));
    for (const std::string& t : texts) {
        const StringPool::Id id = pool.internId(t.c_str(), t.size());
        EXPECT_EQ(pool.textOf(id), pool.intern(t.c_str()));
        EXPECT_EQ(pool.internId(t.c_str(), t.size()), id);
    }
    EXPECT_EQ(StringPool::text(StringPool::internId("bin", 3)), StringPool::intern("bin"));
    EXPECT_EQ(StringPool::text(StringPool::emptyId()), StringPool::empty());
}

TEST(StringPoolTest, SetGrowsAlongThePrimeSeriesKeepingAddresses) {
    StringPool::Pool pool;
    EXPECT_EQ(pool.bucketCount(), 193u);
    std::vector<const char*> seen;
    for (int i = 0; i < 193; ++i) seen.push_back(pool.intern(numbered("t", i).c_str()));
    EXPECT_EQ(pool.bucketCount(), 193u);
    pool.intern("t0");  // known texts never grow the set
    EXPECT_EQ(pool.bucketCount(), 193u);
    pool.intern("one more");
    EXPECT_EQ(pool.bucketCount(), 389u);
    for (int i = 0; i < 193; ++i) EXPECT_EQ(pool.intern(numbered("t", i).c_str()), seen[i]);
    for (int i = 194; i < 390; ++i) pool.intern(numbered("u", i).c_str());
    EXPECT_EQ(pool.bucketCount(), 769u);
}

// The order of texts inside a bucket is observable to the solver: new texts go
// to the front of their chain, and a rehash moves each chain node to the front
// of its new bucket, reversing texts that stay together.
TEST(StringPoolTest, ChainOrderFollowsHeadInsertionAndRehash) {
    // Two texts that share a bucket both before and after the growth.
    const std::uint64_t both = 193ull * 389ull;
    std::map<std::uint64_t, std::string> byHash;
    std::vector<std::string> same;
    for (char a = 'a'; a <= 'z' && same.empty(); ++a)
        for (char b = 'a'; b <= 'z' && same.empty(); ++b)
            for (char c = 'a'; c <= 'z' && same.empty(); ++c) {
                std::string s{'k', a, b, c};
                auto [it, fresh] = byHash.emplace(StringPool::Pool::hash(s.c_str()) % both, s);
                if (!fresh) same = {it->second, s};
            }
    ASSERT_EQ(same.size(), 2u);

    StringPool::Pool pool;
    const char* x = pool.intern(same[0].c_str());
    const char* y = pool.intern(same[1].c_str());
    std::size_t bucket = StringPool::Pool::hash(x) % 193;
    EXPECT_EQ(pool.bucketTexts(bucket), (std::vector<const char*>{y, x}));

    for (int i = 0; pool.bucketCount() == 193; ++i) pool.intern(numbered("g", i).c_str());
    bucket = StringPool::Pool::hash(x) % 389;
    std::vector<const char*> chain = pool.bucketTexts(bucket);
    std::vector<const char*> ours;
    for (const char* t : chain)
        if (t == x || t == y) ours.push_back(t);
    EXPECT_EQ(ours, (std::vector<const char*>{x, y}));
}

}  // namespace
