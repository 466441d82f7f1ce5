#include "packages/package_relation.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "packages/package.h"
#include "repository_support.h"

using namespace yb::test;

namespace {

// Six packages made one after the other, so numbered side by side; they are
// named by their place ("p0" .. "p5").
class Relation : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 6; ++i) held.push_back(makePackage("p" + std::to_string(i), "1"));
    }
    Package* p(int i) const { return held[static_cast<std::size_t>(i)].get(); }
    std::uint32_t number(int i) const { return p(i)->getNumber(); }

    static std::vector<std::string> names(PackageRelation::range range) {
        std::vector<std::string> out;
        for (const auto& entry : range) out.push_back(entry.second->name);
        return out;
    }
    // Lays `relation` out from (from, to) places, counted and placed in
    // that order, over the numbers lowest .. highest for `keys` packages.
    void layOut(PackageRelation& relation, const std::vector<std::pair<int, int>>& entries,
                std::uint32_t lowest, std::uint32_t highest, std::size_t keys) const {
        relation.beginLayout(lowest, highest, keys);
        for (const auto& [from, to] : entries) relation.count(number(from));
        relation.placeCounted();
        for (const auto& [from, to] : entries) relation.place(number(from), number(to));
    }

    std::vector<std::unique_ptr<Package>> held;
};

using Names = std::vector<std::string>;

}  // namespace

// Whether the numbers are laid out, some fall outside the span, or all are
// spread too thin for a table, a package's entries read in the order they
// were placed, then those added later; the last one, laid out or added,
// stops a repeat.
TEST_F(Relation, LaidOutEntriesThenAddedOnesInRecordingOrder) {
    struct Case {
        const char* what;
        std::uint32_t lowest, highest;  // from number(0)
        std::size_t keys;
    };
    const Case cases[] = {
        {"all within the span", 0, 5, 6},
        {"p4 and p5 outside the span", 0, 3, 4},
        {"no package at the span's ends", 1, 3, 3},
        {"numbers spread too thin", 0, 100000, 6},
        {"an empty span", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PackageRelation relation;
        layOut(relation, {{1, 0}, {3, 0}, {5, 4}, {1, 2}, {1, 4}, {4, 3}}, number(0) + c.lowest,
               number(0) + c.highest, c.keys);
        EXPECT_EQ(relation.size(), 6u);
        EXPECT_EQ(names(relation.find(p(1))), (Names{"p0", "p2", "p4"}));
        EXPECT_EQ(names(relation.find(p(3))), Names{"p0"});
        EXPECT_EQ(names(relation.find(p(5))), Names{"p4"});
        EXPECT_TRUE(relation.find(p(0)).empty());
        EXPECT_TRUE(relation.find(p(2)).empty());
        EXPECT_TRUE(relation.contains(p(1), p(4)));
        EXPECT_FALSE(relation.contains(p(1), p(3)));
        EXPECT_FALSE(relation.contains(p(0), p(1)));

        EXPECT_FALSE(relation.addUnlessLast(number(1), number(4)));
        EXPECT_TRUE(relation.addUnlessLast(number(1), number(2)));
        EXPECT_FALSE(relation.addUnlessLast(number(1), number(2)));
        relation.add(p(3), p(5));
        relation.add(p(0), p(1));
        EXPECT_EQ(names(relation.find(p(1))), (Names{"p0", "p2", "p4", "p2"}));
        EXPECT_EQ(names(relation.find(p(3))), (Names{"p0", "p5"}));
        EXPECT_EQ(names(relation.find(p(0))), Names{"p1"});
        EXPECT_EQ(relation.find(p(0)).first->first, p(0));
        EXPECT_TRUE(relation.contains(p(3), p(5)));
        EXPECT_TRUE(relation.contains(p(3), p(0)));
        EXPECT_EQ(relation.size(), 9u);

        // A new layout replaces everything.
        layOut(relation, {{2, 1}}, number(0) + c.lowest, number(0) + c.highest, c.keys);
        EXPECT_EQ(relation.size(), 1u);
        EXPECT_TRUE(relation.find(p(1)).empty());
        EXPECT_TRUE(relation.find(p(0)).empty());
        EXPECT_EQ(names(relation.find(p(2))), Names{"p1"});
    }
}

// A copy reads the same entries; whichever side then changes, lays out or
// clears, the other keeps what it had.
TEST_F(Relation, CopiesShareUntilEitherSideChanges) {
    PackageRelation relation;
    layOut(relation, {{1, 0}, {1, 2}, {2, 0}}, number(0), number(5), 6);
    PackageRelation copy = relation;
    copy.add(p(1), p(3));
    EXPECT_EQ(names(copy.find(p(1))), (Names{"p0", "p2", "p3"}));
    EXPECT_EQ(names(relation.find(p(1))), (Names{"p0", "p2"}));

    PackageRelation second = relation;
    layOut(relation, {{4, 5}}, number(0), number(5), 6);
    EXPECT_EQ(names(second.find(p(1))), (Names{"p0", "p2"}));
    EXPECT_EQ(names(second.find(p(2))), Names{"p0"});
    second.clear();
    EXPECT_TRUE(second.find(p(1)).empty());
    EXPECT_EQ(second.size(), 0u);
    EXPECT_EQ(names(relation.find(p(4))), Names{"p5"});
    EXPECT_EQ(names(copy.find(p(2))), Names{"p0"});
}

// A walk that places more entries for a package than it counted is stopped
// before it writes over another package's entries.
TEST_F(Relation, PlacingMoreThanCountedIsRefused) {
    for (int last : {1, 5}) {
        SCOPED_TRACE(last);
        PackageRelation relation;
        relation.beginLayout(number(0), number(5), 6);
        relation.count(number(last));
        relation.count(number(2));
        relation.placeCounted();
        relation.place(number(last), number(0));
        EXPECT_THROW(relation.place(number(last), number(3)), std::logic_error);
    }
}
