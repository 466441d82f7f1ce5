#include "packages/object_pool.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <new>

namespace {

// Sanitizer builds (GCC says so with __SANITIZE_ADDRESS__, clang through
// __has_feature) leave every object to the general allocator: the sanitizer
// then sees each one, and the leak checker does not miss what a pooled
// object points to, since it does not look into the pool's blocks.
#if defined(__SANITIZE_ADDRESS__)
#define YB_OBJECT_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer) || \
    __has_feature(memory_sanitizer)
#define YB_OBJECT_POOL 0
#endif
#endif
#ifndef YB_OBJECT_POOL
#define YB_OBJECT_POOL 1
#endif
constexpr bool pooled = YB_OBJECT_POOL != 0;

// A block aligned to its size, so that the kernel can back it with one huge
// page where it offers them.
void* newBlock() {
    const std::size_t size = ObjectPool::blockSize;
    void* area =
        mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(area);
    const std::uintptr_t aligned = (start + size - 1) & ~(size - 1);
    if (aligned > start) munmap(area, aligned - start);
    const std::uintptr_t tail = aligned + size;
    if (start + 2 * size > tail) munmap(reinterpret_cast<void*>(tail), start + 2 * size - tail);
    void* block = reinterpret_cast<void*>(aligned);
    madvise(block, size, MADV_HUGEPAGE);
    return block;
}

std::size_t classOf(std::size_t size) {
    return (size + ObjectPool::granule - 1) / ObjectPool::granule - 1;
}

// The package model is used by one thread at a time; the lock keeps the
// process-wide pool whole should two ever meet, and costs next to nothing
// when they do not.
class SpinLock {
public:
    void lock() noexcept {
        while (flag.test_and_set(std::memory_order_acquire))
            flag.wait(true, std::memory_order_relaxed);
    }
    void unlock() noexcept {
        flag.clear(std::memory_order_release);
        flag.notify_one();
    }

private:
    std::atomic_flag flag = ATOMIC_FLAG_INIT;
};

struct Global {
    ObjectPool::Pool pool;
    SpinLock lock;
};

Global& global() {
    // Never destroyed: static objects may still free their packages at exit.
    static Global* shared = new Global;
    return *shared;
}

}  // namespace

ObjectPool::Pool::~Pool() {
    for (void* block : blocks) munmap(block, blockSize);
}

void* ObjectPool::Pool::allocate(std::size_t size) {
    if (size == 0 || size > largest) return ::operator new(size);
    const std::size_t index = classOf(size);
    if (FreeSlot* slot = free[index]) {
        free[index] = slot->next;
        return slot;
    }
    const std::size_t slotSize = (index + 1) * granule;
    if (static_cast<std::size_t>(end - cursor) < slotSize) {
        // The rest of the block, too small for this object, is left unused.
        blocks.reserve(blocks.size() + 1);
        void* block = newBlock();
        blocks.push_back(block);
        cursor = static_cast<char*>(block);
        end = cursor + blockSize;
    }
    void* result = cursor;
    cursor += slotSize;
    return result;
}

void ObjectPool::Pool::release(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size == 0 || size > largest) return ::operator delete(p);
    FreeSlot*& head = free[classOf(size)];
    auto* slot = static_cast<FreeSlot*>(p);
    slot->next = head;
    head = slot;
}

void* ObjectPool::allocate(std::size_t size) {
    if (!pooled) return ::operator new(size);
    Global& g = global();
    g.lock.lock();
    try {
        void* p = g.pool.allocate(size);
        g.lock.unlock();
        return p;
    } catch (...) {
        g.lock.unlock();
        throw;
    }
}

void ObjectPool::release(void* p, std::size_t size) noexcept {
    if (!pooled) return ::operator delete(p);
    Global& g = global();
    g.lock.lock();
    g.pool.release(p, size);
    g.lock.unlock();
}

std::size_t ObjectPool::reservedBytes() {
    if (!pooled) return 0;
    Global& g = global();
    g.lock.lock();
    const std::size_t bytes = g.pool.reservedBytes();
    g.lock.unlock();
    return bytes;
}
