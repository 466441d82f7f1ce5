// Memory for the objects of the package model that a package list brings by
// the tens of thousands: packages, name dependencies, versions and the
// packages' dependency lists. They are carved one after the other, whatever
// their size, from blocks of one huge page each, which the kernel may map at
// once instead of faulting them in page by page; so only the last block is
// ever partly used, and no object costs the general allocator bookkeeping. A
// freed object's slot goes to the next object of its size. Blocks stay with
// the process, as the other pools of the model do.
#pragma once

#include <cstddef>
#include <vector>

class ObjectPool {
public:
    // Sizes up to this come from the pool; larger ones from the general
    // allocator.
    static constexpr std::size_t largest = 512;
    static constexpr std::size_t granule = 8;
    static constexpr std::size_t blockSize = std::size_t{2} << 20;

    // The process-wide pool. `size` bytes, 8-byte aligned. Builds with the
    // address sanitizer give each object an allocation of its own instead,
    // so that overflows and uses after release are still caught there.
    static void* allocate(std::size_t size);
    // Gives back what allocate gave for the same `size`.
    static void release(void* p, std::size_t size) noexcept;
    // The bytes of the blocks the process-wide pool has taken.
    static std::size_t reservedBytes();

    // One pool. The process-wide one is never destroyed; tests make their
    // own. Not safe for two threads at once (the process-wide one is locked).
    class Pool {
    public:
        Pool() = default;
        // Returns the blocks to the system.
        ~Pool();
        Pool(const Pool&) = delete;
        Pool& operator=(const Pool&) = delete;

        void* allocate(std::size_t size);
        void release(void* p, std::size_t size) noexcept;
        std::size_t reservedBytes() const { return blocks.size() * blockSize; }

    private:
        struct FreeSlot {
            FreeSlot* next;
        };
        static constexpr std::size_t classCount = largest / granule;

        // Released slots of each size.
        FreeSlot* free[classCount] = {};
        // The unused rest of the newest block.
        char* cursor = nullptr;
        char* end = nullptr;
        std::vector<void*> blocks;
    };
};
