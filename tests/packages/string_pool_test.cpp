#include "packages/string_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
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
    // The block's last 8 bytes take a text of 7; texts up to the block's end
    // and a block's own text are found again (read only within their block).
    const char* last = pool.intern("sevenxx");
    EXPECT_EQ(last, big + filler.size() + 1);
    EXPECT_EQ(pool.intern("sevenxx"), last);
    EXPECT_EQ(pool.intern(filler.c_str()), big);
    std::string nine(8, 'n');
    const char* moved = pool.intern(nine.c_str());
    EXPECT_NE(moved, big + filler.size() + 1);  // not in the old block's last 8 bytes
    const char* next = pool.intern("next");
    EXPECT_EQ(next, moved + 12);  // continues in the new block
    EXPECT_STREQ(big, filler.c_str());
    EXPECT_STREQ(moved, nine.c_str());

    // A text longer than a block gets a block of its own.
    std::string huge(StringPool::Pool::blockSize + 10, 'h');
    const char* own = pool.intern(huge.c_str());
    EXPECT_STREQ(own, huge.c_str());
    EXPECT_EQ(pool.intern(huge.c_str()), own);
    EXPECT_EQ(pool.intern("after"), next + 8);
    EXPECT_NE(pool.intern(huge.c_str(), 10), own);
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

// The set doubles once three quarters of it are taken; every text keeps its
// address and its number, and texts entered before and after a growth are
// all found again, hashes alike or not.
TEST(StringPoolTest, SetGrowsKeepingAddressesAndNumbers) {
    StringPool::Pool pool;
    EXPECT_EQ(pool.slotCount(), 0u);
    pool.intern("first");
    EXPECT_EQ(pool.slotCount(), 256u);
    std::vector<std::pair<std::string, StringPool::Id>> seen;
    for (int i = 0; i < 191; ++i) {
        std::string text = numbered("t", i);
        seen.emplace_back(text, pool.internId(text.c_str(), text.size()));
    }
    EXPECT_EQ(pool.size(), 192u);
    EXPECT_EQ(pool.slotCount(), 256u);
    pool.intern("t0");  // known texts never grow the set
    EXPECT_EQ(pool.slotCount(), 256u);
    pool.intern("one more");
    EXPECT_EQ(pool.slotCount(), 512u);
    for (int i = 0; i < 20000; ++i) {
        std::string text = numbered("/usr/share/doc/u", i);
        seen.emplace_back(text, pool.internId(text.c_str(), text.size()));
    }
    EXPECT_EQ(pool.slotCount(), 32768u);
    for (const auto& [text, id] : seen) {
        EXPECT_EQ(pool.internId(text.c_str(), text.size()), id) << text;
        EXPECT_STREQ(pool.textOf(id), text.c_str());
    }
    EXPECT_EQ(pool.size(), 20193u);
}

}  // namespace
