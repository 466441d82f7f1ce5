#include "packages/package_numbers.h"

#include <cstdlib>
#include <new>

// Chunks of the table are made when the first number of theirs is handed out
// and never moved, so that a lookup needs no lock.
std::atomic<PackageNumbers::Slot*> PackageNumbers::chunks[PackageNumbers::chunkCount];
std::atomic<std::uint32_t> PackageNumbers::last{0};

std::uint32_t PackageNumbers::enter(Package* p) {
    const std::uint32_t number = last.fetch_add(1, std::memory_order_relaxed) + 1;
    if (number == 0 || number > largest) {
        last.store(largest, std::memory_order_relaxed);
        throw std::bad_alloc();
    }
    std::atomic<Slot*>& place = chunks[number >> chunkBits];
    Slot* chunk = place.load(std::memory_order_acquire);
    if (!chunk) {
        // Zero-filled: every slot starts as no package.
        auto* fresh = static_cast<Slot*>(std::calloc(chunkMask + 1, sizeof(Slot)));
        if (!fresh) throw std::bad_alloc();
        if (place.compare_exchange_strong(chunk, fresh, std::memory_order_acq_rel)) {
            chunk = fresh;
        } else {
            std::free(fresh);
        }
    }
    chunk[number & chunkMask].store(p, std::memory_order_relaxed);
    return number;
}

void PackageNumbers::leave(std::uint32_t number) noexcept {
    if (number == none) return;
    if (Slot* chunk = chunks[number >> chunkBits].load(std::memory_order_acquire))
        chunk[number & chunkMask].store(nullptr, std::memory_order_relaxed);
}
