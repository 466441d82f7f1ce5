/*
 * Checks PackageSet against std::set as a model through a long random run of inserts and erases,
 * then checks that a copy keeps its own storage. Spread owns every package it makes and hands out
 * only every sixteenth, so the chosen pointers stay valid for the whole test.
 */
#include "packages/package_set.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <vector>

#include "packages/package.h"

namespace {

// Packages whose numbers lie 16 apart, so that many share a home slot: runs
// form, wrap round the end of the table and are cut by erasures in every
// position.
class Spread {
public:
    explicit Spread(std::size_t count) {
        for (std::size_t i = 0; i < 16 * count; ++i) {
            auto p = std::make_unique<Package>("p", "1");
            if (i % 16 == 0) chosen.push_back(p.get());
            made.push_back(std::move(p));
        }
    }
    const Package* operator[](std::size_t i) const { return chosen[i]; }

private:
    std::vector<std::unique_ptr<Package>> made;
    std::vector<const Package*> chosen;
};

TEST(PackageSetTest, InsertEraseAndContainsAgreeWithAnOrderedSetThroughGrowthAndWrapping) {
    const Spread packages(500);
    PackageSet set;
    std::set<const Package*> model;
    // A fixed seed makes every run the same, so the step printed on a failure reproduces it.
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        const Package* p = packages[random() % 500];
        if (random() % 3 == 0) {
            ASSERT_EQ(set.erase(p), model.erase(p) == 1) << "step " << step;
        } else {
            ASSERT_EQ(set.insert(p), model.insert(p).second) << "step " << step;
        }
        ASSERT_EQ(set.size(), model.size());
        // The full membership sweep runs only on every 97th step, which keeps 20000 steps
        // affordable while still catching entries lost to erasures.
        if (step % 97 != 0) continue;
        for (std::size_t n = 0; n < 500; ++n)
            ASSERT_EQ(set.contains(packages[n]), model.count(packages[n]) == 1) << "step " << step;
    }
}

TEST(PackageSetTest, ACopyIsIndependent) {
    const Spread packages(2);
    PackageSet a;
    EXPECT_FALSE(a.contains(packages[0]));
    EXPECT_FALSE(a.erase(packages[0]));
    a.insert(packages[0]);
    // b starts as a copy of a, and the changes made to b must not reach a.
    PackageSet b = a;
    b.erase(packages[0]);
    b.insert(packages[1]);
    EXPECT_TRUE(a.contains(packages[0]));
    EXPECT_FALSE(a.contains(packages[1]));
    EXPECT_FALSE(b.contains(packages[0]));
}

}  // namespace
