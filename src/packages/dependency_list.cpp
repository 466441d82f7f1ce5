/*
 * Grows and frees the pool block behind a dependency list: growing moves the pointers into a
 * larger block and hands the old block back to the object pool.
 */
#include "packages/dependency_list.h"

#include <algorithm>
#include <limits>
#include <new>

#include "packages/object_pool.h"

namespace {

std::size_t bytesFor(std::size_t capacity) {
    // A block is its count followed by the pointers themselves.
    return sizeof(std::uint64_t) +
           capacity * sizeof(Dependency*);  // NOLINT(bugprone-sizeof-expression)
}

}  // namespace

void DependencyList::reserve(std::size_t n) {
    if (n <= capacity()) return;
    // Size and capacity are kept in 32 bits, so a larger request fails as an allocation would.
    if (n > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
    auto* fresh = static_cast<Block*>(ObjectPool::allocate(bytesFor(n)));
    const std::size_t count = size();
    fresh->size = static_cast<std::uint32_t>(count);
    fresh->capacity = static_cast<std::uint32_t>(n);
    if (count) std::copy(block->items(), block->items() + count, fresh->items());
    release();
    block = fresh;
}

DependencyList::iterator DependencyList::erase(const_iterator at) {
    const auto i = static_cast<std::size_t>(at - begin());
    Dependency** items = block->items();
    std::copy(items + i + 1, items + block->size, items + i);
    --block->size;
    return items + i;
}

void DependencyList::release() {
    if (!block) return;
    // The pool is given the byte size worked out from the block's own capacity.
    ObjectPool::release(block, bytesFor(block->capacity));
    block = nullptr;
}
