#include "packages/keyed_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <random>
#include <vector>

namespace {

// Values are the numbers they were entered with; keys[i] is the key of
// value i, trueKeys[i] the key it stands for.
struct Entered {
    std::vector<std::uint64_t> keys;
    std::vector<int> trueKeys;

    void add(std::uint64_t key, int trueKey) {
        keys.push_back(key);
        trueKeys.push_back(trueKey);
    }
    void build(KeyedIndex<int>& index) const {
        index.clear();
        ScratchArray<int> values(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) values[i] = static_cast<int>(i);
        index.build(
            values, [this](std::size_t i) { return keys[i]; },
            [this](int a, int b) { return trueKeys[a] == trueKeys[b]; });
    }
    std::vector<int> run(const KeyedIndex<int>& index, std::uint64_t key, int trueKey) const {
        std::vector<int> out;
        for (int v : index.equal_range(key, [&](int v) { return trueKeys[v] == trueKey; }))
            out.push_back(v);
        return out;
    }
};

// The classic chained table, value by value: a value goes right behind the
// first of its key in its bucket, and a growth moves each bucket front first
// to the heads of the new buckets.
class ChainedTable {
public:
    explicit ChainedTable(std::size_t hint) : buckets(hashNextPrime(hint)) {}
    void insert(std::uint64_t key, int trueKey, int value) {
        if (count + 1 > buckets.size() && hashNextPrime(count + 1) > buckets.size()) {
            std::vector<std::list<Node>> fresh(hashNextPrime(count + 1));
            for (auto& chain : buckets)
                for (const Node& n : chain) fresh[n.key % fresh.size()].push_front(n);
            buckets.swap(fresh);
        }
        auto& chain = buckets[key % buckets.size()];
        auto it = chain.begin();
        while (it != chain.end() && it->trueKey != trueKey) ++it;
        chain.insert(it == chain.end() ? chain.begin() : std::next(it), Node{key, trueKey, value});
        ++count;
    }
    std::vector<int> run(std::uint64_t key, int trueKey) const {
        std::vector<int> out;
        for (const Node& n : buckets[key % buckets.size()])
            if (n.trueKey == trueKey) out.push_back(n.value);
        return out;
    }
    std::size_t bucketCount() const { return buckets.size(); }

private:
    struct Node {
        std::uint64_t key;
        int trueKey;
        int value;
    };
    std::vector<std::list<Node>> buckets;
    std::size_t count = 0;
};

// Equal keys: the first entered stays in front and each later one goes right
// behind it; a growth of the table reverses the run; the bucket count
// carries over from one building to the next.
TEST(KeyedIndexTest, KeepsTheClassicOrderOfEqualKeys) {
    Entered entered;
    for (int i = 0; i < 3; ++i) entered.add(7, 7);
    KeyedIndex<int> index(50);
    EXPECT_EQ(index.bucketCount(), 53u);
    entered.build(index);
    EXPECT_EQ(entered.run(index, 7, 7), (std::vector<int>{0, 2, 1}));
    EXPECT_TRUE(entered.run(index, 8, 8).empty());

    // 53 values fill the table; the 54th grows it, which reverses the run,
    // and one entered after the growth goes right behind the new first.
    for (int k = 100; entered.keys.size() < 54; ++k) entered.add(k, k);
    entered.add(7, 7);
    KeyedIndex<int> grown(50);
    entered.build(grown);
    EXPECT_EQ(grown.bucketCount(), 97u);
    EXPECT_EQ(entered.run(grown, 7, 7), (std::vector<int>{1, 54, 2, 0}));

    // Built again, the table starts with 97 buckets and does not grow.
    entered.build(grown);
    EXPECT_EQ(entered.run(grown, 7, 7), (std::vector<int>{0, 54, 2, 1}));

    // A copy keeps its table when the original is built anew.
    KeyedIndex<int> copy = grown;
    Entered other;
    other.add(7, 7);
    other.build(grown);
    EXPECT_EQ(other.run(grown, 7, 7), (std::vector<int>{0}));
    EXPECT_EQ(entered.run(copy, 7, 7), (std::vector<int>{0, 54, 2, 1}));
}

// Many values of shared and of rare keys, some keys standing for two true
// keys, entered through several growths: every run is the chained table's,
// whether the keys are spread over the whole range, crowded into one part of
// it, or alike in all but their lowest bits.
TEST(KeyedIndexTest, RunsAgreeWithTheChainedTable) {
    const struct {
        const char* name;
        int values;
        std::uint64_t (*key)(std::uint64_t random);
    } cases[] = {
        {"spread", 20000, [](std::uint64_t r) { return r; }},
        {"spread, many", 100000, [](std::uint64_t r) { return r; }},
        {"crowded", 20000, [](std::uint64_t r) { return r >> 4; }},
        {"alike but the low bits", 10000,
         [](std::uint64_t r) -> std::uint64_t { return 0x9e3779b97f4a7c15ull ^ (r & 0xfff); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937_64 random(11);
        Entered entered;
        ChainedTable table(100);
        const int trueKeys = c.values * 3 / 10;
        std::vector<std::uint64_t> keyOf(static_cast<std::size_t>(trueKeys / 2));
        for (auto& k : keyOf) k = c.key(random());
        for (int i = 0; i < c.values; ++i) {
            // A few popular keys, many rare ones; true keys 2k and 2k + 1 share a key.
            const int trueKey =
                i % 5 == 0 ? static_cast<int>(random() % 6) : static_cast<int>(random() % trueKeys);
            const std::uint64_t key = keyOf[trueKey / 2];
            entered.add(key, trueKey);
            table.insert(key, trueKey, i);
        }
        KeyedIndex<int> index(100);
        entered.build(index);
        EXPECT_EQ(index.bucketCount(), table.bucketCount());
        EXPECT_EQ(index.size(), static_cast<std::size_t>(c.values));
        for (int trueKey = 0; trueKey < trueKeys; ++trueKey)
            ASSERT_EQ(entered.run(index, keyOf[trueKey / 2], trueKey),
                      table.run(keyOf[trueKey / 2], trueKey))
                << "true key " << trueKey;
        // Built again in the room of the first building, the index reads as
        // one built anew with the bucket count the first building left.
        KeyedIndex<int> fresh(index.bucketCount());
        entered.build(fresh);
        entered.build(index);
        for (int trueKey = 0; trueKey < trueKeys; ++trueKey)
            ASSERT_EQ(entered.run(index, keyOf[trueKey / 2], trueKey),
                      entered.run(fresh, keyOf[trueKey / 2], trueKey))
                << "true key " << trueKey;
    }
}

TEST(KeyedIndexTest, ReplaceChangesOneValueAndSparesCopies) {
    Entered entered;
    entered.add(5, 5);
    entered.add(9, 9);
    KeyedIndex<int> index(10);
    entered.build(index);
    auto run = index.equal_range(9, [](int v) { return v == 1; });
    ASSERT_EQ(run.size(), 1u);
    const std::size_t position = index.positionOf(run.first);
    KeyedIndex<int> copy = index;
    index.replace(position, 0);
    EXPECT_EQ(index.at(position), 0);
    EXPECT_EQ(index.at(index.positionOf(index.equal_range(5, [](int v) { return v == 0; }).first)),
              0);
    EXPECT_EQ(copy.at(position), 1);
}

}  // namespace
