// The numbers of packages: each package gets one of its own when it is made,
// unique in the process and never handed out again, so that the relations,
// indexes and dependency entries that refer to packages by the tens of
// thousands keep a 32-bit number instead of a pointer. The table from number
// to package lives as long as the process; a package leaves it when it goes.
#pragma once

#include <atomic>
#include <cstdint>

class Package;

class PackageNumbers {
public:
    // Numbers run from 1 up; 0 names no package.
    static constexpr std::uint32_t none = 0;
    static constexpr std::uint32_t largest = (std::uint32_t{1} << 31) - 1;

    // A new number for `p`. Throws std::bad_alloc when the numbers are used up.
    static std::uint32_t enter(Package* p);
    // The package of that number is gone.
    static void leave(std::uint32_t number) noexcept;
    // The package of that number, or null when it is gone or was never made.
    static Package* find(std::uint32_t number) noexcept {
        const Slot* chunk = chunks[number >> chunkBits].load(std::memory_order_acquire);
        return chunk ? chunk[number & chunkMask].load(std::memory_order_relaxed) : nullptr;
    }
    // The highest number handed out so far.
    static std::uint32_t highest() noexcept { return last.load(std::memory_order_relaxed); }

private:
    using Slot = std::atomic<Package*>;
    static constexpr unsigned chunkBits = 15;
    static constexpr std::uint32_t chunkMask = (std::uint32_t{1} << chunkBits) - 1;
    static constexpr std::uint32_t chunkCount = (largest >> chunkBits) + 1;

    static std::atomic<Slot*> chunks[chunkCount];
    static std::atomic<std::uint32_t> last;
};
