// Interned texts of the package model: package names, architectures, dependency
// names and the parts of file paths. Each distinct text is stored once for the
// life of the process, so holders keep a `const char*` and compare and hash by
// address; holders counted by the million (the entries of file lists) keep
// the text's number instead, half the size, which leads to the same address.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class StringPool {
public:
    // A place in a pool's arena: its block's number and its offset there in
    // 4-byte steps. A text's number stands for its address.
    using Id = std::uint32_t;

    // The pool's one copy of `text` (not null). Equal texts give the same
    // address; the address stays valid until the process ends.
    static const char* intern(const char* text);
    // The same for the first `length` bytes of `text` (which hold no NUL), so
    // a part of a longer text needs no copy of its own to be looked up.
    static const char* intern(const char* text, std::size_t length);
    // The number of that copy; equal texts give equal numbers.
    static Id internId(const char* text, std::size_t length);
    // The address of the text of a number internId gave.
    static const char* text(Id id) { return global().textOf(id); }
    // The pool's empty text, looked up once, and its number.
    static const char* empty();
    static Id emptyId();
    // `n` bytes of the process-wide arena, 4-byte aligned; never released.
    static void* allocate(std::size_t n);

    // One pool: a text arena of large blocks and an open-addressing hash set
    // over it. The process-wide pool is one of these that is never
    // destroyed; tests make their own to watch the arena and the set grow.
    class Pool {
    public:
        static constexpr std::size_t blockSize = 65536;

        Pool() = default;
        ~Pool();
        Pool(const Pool&) = delete;
        Pool& operator=(const Pool&) = delete;

        const char* intern(const char* text);
        const char* intern(const char* text, std::size_t length);
        Id internId(const char* text, std::size_t length);
        void* allocate(std::size_t n);
        // The address of the arena's place `id`.
        const char* textOf(Id id) const {
            return blocks[id >> offsetBits] + (std::size_t{id & offsetMask} << 2);
        }

        std::size_t size() const { return count; }
        // The places of the set: a power of two, at least a quarter of them
        // free; none before the first text is entered.
        std::size_t slotCount() const { return slots.size(); }

        // h = 5 * h + c over the signed characters, modulo 2^64.
        static std::uint64_t hash(const char* text);
        static std::uint64_t hash(const char* text, std::size_t length);

    private:
        // A text of the set: its place in the arena and its hash,
        // which both chooses its slot and is compared before the text, so
        // that a lookup reads the set's one slot and, mostly, only the text
        // it is after; a growth moves the slots without reading any text.
        struct Slot {
            Id text;
            std::uint32_t check;
        };
        // A free slot. No text is ever placed there: the arena's last block
        // number is never used.
        static constexpr Id noText = ~Id{0};
        static std::uint32_t check(const char* text, std::size_t length);
        std::size_t firstSlot(std::uint32_t check) const {
            return static_cast<std::size_t>((check * 0x9E3779B97F4A7C15ull) >> shift);
        }
        void grow();
        // `n` bytes of the arena, as allocate gives them, by their place.
        Id take(std::size_t n);

        // A block holds 65536 bytes, 2^14 places of 4; the numbers of 2^18
        // blocks, 16 GiB of text, fit in an Id.
        static constexpr unsigned offsetBits = 14;
        static constexpr Id offsetMask = (Id{1} << offsetBits) - 1;
        static_assert(blockSize == std::size_t{4} << offsetBits);

        // The texts last looked up or entered, by their check.
        struct Recent {
            const char* text = nullptr;
            Id id = 0;
            std::uint32_t check = 0;
        };
        static constexpr std::size_t recentCount = 256;
        Recent recentTexts[recentCount];

        std::vector<Slot> slots;
        unsigned shift = 64;  // 64 - log2(slots.size())
        std::size_t count = 0;
        Id cursor = 0;  // the place of the next free byte of the newest full-size block
        std::size_t remaining = 0;
        std::vector<char*> blocks;
    };

private:
    static Pool& global() {
        // Never destroyed: interned addresses must outlive every static
        // object that holds one, and other static initialisers may intern
        // before main.
        static Pool* pool = new Pool;
        return *pool;
    }
};
