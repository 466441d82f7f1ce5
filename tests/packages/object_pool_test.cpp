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
// from the others and keeps what is written into it. Objects of every size
// share the blocks, and a block is taken only when the one before has no
// room left for the object asked for.
TEST(ObjectPoolTest, ObjectsOfEverySizeLieApartAcrossBlocks) {
    ObjectPool::Pool pool;
    const std::size_t sizes[] = {1, 8, 9, 56, 88, 232, ObjectPool::largest};
    struct Made {
        unsigned char* p;
        std::size_t size;
        unsigned char mark;
    };
    std::vector<Made> made;
    unsigned char mark = 0;
    std::size_t slots = 0;  // bytes of one round of slots
    for (std::size_t size : sizes)
        slots += (size + ObjectPool::granule - 1) / ObjectPool::granule * ObjectPool::granule;
    // A little more than a block's worth of them.
    const std::size_t rounds = ObjectPool::blockSize / slots + 1;
    for (std::size_t i = 0; i < rounds; ++i) {
        for (std::size_t size : sizes) {
            auto* p = static_cast<unsigned char*>(pool.allocate(size));
            ASSERT_TRUE(aligned(p));
            std::memset(p, ++mark, size);
            made.push_back({p, size, mark});
        }
        if (i == 0) {
            EXPECT_EQ(pool.reservedBytes(), ObjectPool::blockSize);
        }
    }
    EXPECT_EQ(pool.reservedBytes(), ObjectPool::blockSize * 2);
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
    void* b = pool.allocate(36);
    pool.release(a, 40);
    pool.release(b, 36);
    void* other = pool.allocate(100);
    EXPECT_NE(other, a);
    EXPECT_NE(other, b);
    EXPECT_EQ(pool.allocate(40), b);  // 33 to 40 bytes share a slot size
    EXPECT_EQ(pool.allocate(33), a);
    void* next = pool.allocate(48);
    EXPECT_NE(next, a);
    EXPECT_NE(next, b);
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
