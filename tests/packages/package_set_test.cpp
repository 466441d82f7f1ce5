#include "packages/package_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>

namespace {

// Addresses stand for packages; the set never reads through them.
const Package* fake(std::uintptr_t n) { return reinterpret_cast<const Package*>(n * 8 + 8); }

TEST(PackageSetTest, InsertEraseAndContainsAgreeWithAnOrderedSetThroughGrowthAndWrapping) {
    PackageSet set;
    std::set<const Package*> model;
    std::mt19937 random(7);
    // Few distinct addresses, many operations: runs form, wrap round the end
    // of the table and are cut by erasures in every position.
    for (int step = 0; step < 20000; ++step) {
        const Package* p = fake(random() % 500);
        if (random() % 3 == 0) {
            ASSERT_EQ(set.erase(p), model.erase(p) == 1) << "step " << step;
        } else {
            ASSERT_EQ(set.insert(p), model.insert(p).second) << "step " << step;
        }
        ASSERT_EQ(set.size(), model.size());
        if (step % 97 != 0) continue;
        for (std::uintptr_t n = 0; n < 500; ++n)
            ASSERT_EQ(set.contains(fake(n)), model.count(fake(n)) == 1) << "step " << step;
    }
}

TEST(PackageSetTest, ACopyIsIndependent) {
    PackageSet a;
    EXPECT_FALSE(a.contains(fake(1)));
    EXPECT_FALSE(a.erase(fake(1)));
    a.insert(fake(1));
    PackageSet b = a;
    b.erase(fake(1));
    b.insert(fake(2));
    EXPECT_TRUE(a.contains(fake(1)));
    EXPECT_FALSE(a.contains(fake(2)));
    EXPECT_FALSE(b.contains(fake(1)));
}

}  // namespace
