#include "packages/object_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "packages/dependency.h"
#include "packages/package.h"

namespace {

bool aligned(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p) % ObjectPool::granule == 0;
}

// Objects of several sizes, more than one block of them: each lies apart
// from the others, keeps what is written into it, and a block is taken only
// when the one before is used up.
TEST(ObjectPoolTest, ObjectsOfEverySizeLieApartAcrossBlocks) {
    ObjectPool::Pool pool;
    const std::size_t sizes[] = {1, 16, 17, 56, 88, 232, ObjectPool::largest};
    struct Made {
        unsigned char* p;
        std::size_t size;
        unsigned char mark;
    };
    std::vector<Made> made;
    unsigned char mark = 0;
    // One more of the largest size than a block holds.
    const std::size_t count = ObjectPool::blockSize / ObjectPool::largest + 1;
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t size : sizes) {
            auto* p = static_cast<unsigned char*>(pool.allocate(size));
            ASSERT_TRUE(aligned(p));
            std::memset(p, ++mark, size);
            made.push_back({p, size, mark});
        }
        if (i == 0) {
            // Sizes 1 and 16 share a slot size: six blocks.
            EXPECT_EQ(pool.reservedBytes(), ObjectPool::blockSize * 6);
        }
    }
    // Only the largest size has used up its first block.
    EXPECT_EQ(pool.reservedBytes(), ObjectPool::blockSize * 7);
    for (const Made& m : made)
        for (std::size_t i = 0; i < m.size; ++i) ASSERT_EQ(m.p[i], m.mark);
    std::set<unsigned char*> distinct;
    for (const Made& m : made) distinct.insert(m.p);
    EXPECT_EQ(distinct.size(), made.size());
    for (const Made& m : made) pool.release(m.p, m.size);
}

TEST(ObjectPoolTest, ReleasedSlotsAreReusedByTheirSizeOnly) {
    ObjectPool::Pool pool;
    void* a = pool.allocate(40);
    void* b = pool.allocate(40);
    pool.release(a, 40);
    pool.release(b, 40);
    void* other = pool.allocate(100);
    EXPECT_NE(other, a);
    EXPECT_NE(other, b);
    EXPECT_EQ(pool.allocate(48), b);  // 40 and 48 share a slot size
    EXPECT_EQ(pool.allocate(33), a);
    const std::size_t reserved = pool.reservedBytes();
    void* large = pool.allocate(ObjectPool::largest + 1);
    EXPECT_EQ(pool.reservedBytes(), reserved);
    pool.release(large, ObjectPool::largest + 1);
    pool.release(nullptr, 40);
}

// Packages of every kind, their dependencies and versions are made and
// deleted through the process-wide pool, the kinds' sizes differing.
TEST(ObjectPoolTest, PackagesOfEveryKindComeAndGo) {
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<Package>> packages;
        for (const char* file : {"a-1.0-1.i386.rpm", "b_1.0_all.deb", "c-1.0.sh"}) {
            packages.emplace_back(Package::createFromFile("p", "1:2.0-3", file));
            packages.back()->addRequires("q >= 1.0");
            packages.back()->addProvides("r = 2");
        }
        for (const auto& p : packages) {
            EXPECT_EQ(p->getVersion()->toString(), "1:2.0-3");
            EXPECT_EQ(p->getRequire(0)->getName(), "q");
        }
    }
}

}  // namespace
