// The interning pool. Nothing is read from the set but the number of a text
// looked up: texts are numbered by their place in the arena, in the order
// they were first entered, whatever the set's layout.
#include "packages/string_pool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "packages/huge_pages.h"

namespace {

void* mallocOrThrow(std::size_t n) {
    void* p = std::malloc(n);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

StringPool::Pool::~Pool() {
    for (void* b : blocks) std::free(b);
}

std::uint64_t StringPool::Pool::hash(const char* text) {
    std::uint64_t h = 0;
    for (; *text; ++text) h = 5 * h + static_cast<std::uint64_t>(static_cast<signed char>(*text));
    return h;
}

std::uint32_t StringPool::Pool::check(const char* text, std::size_t length) {
    // Eight bytes a step: every text of a package list passes here, and a
    // byte at a time would make its hash the larger part of a lookup.
    constexpr std::uint64_t k = 0x9E3779B97F4A7C15ull;
    std::uint64_t h = length * k;
    auto mix = [&h](std::uint64_t w) {
        h = (h ^ w) * k;
        h ^= h >> 32;
    };
    const char* p = text;
    for (; length >= 8; p += 8, length -= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        mix(w);
    }
    // The last 1 to 7 bytes, as two loads that may overlap.
    if (length >= 4) {
        std::uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + length - 4, 4);
        mix(std::uint64_t{a} << 32 | b);
    } else if (length > 0) {
        const auto first = static_cast<unsigned char>(p[0]);
        const auto middle = static_cast<unsigned char>(p[length / 2]);
        const auto last = static_cast<unsigned char>(p[length - 1]);
        mix(std::uint64_t{first} << 16 | std::uint64_t{middle} << 8 | last);
    }
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return static_cast<std::uint32_t>(h);
}

std::uint64_t StringPool::Pool::hash(const char* text, std::size_t length) {
    std::uint64_t h = 0;
    for (const char* end = text + length; text != end; ++text)
        h = 5 * h + static_cast<std::uint64_t>(static_cast<signed char>(*text));
    return h;
}

StringPool::Id StringPool::Pool::take(std::size_t n) {
    // Every block, a long text's own included, is numbered by its place in
    // `blocks`, and the number must fit in an Id.
    auto newBlock = [this](std::size_t size) {
        // The last number is never given: its last place is the set's mark
        // of a free slot.
        if (blocks.size() >= (std::numeric_limits<Id>::max() >> offsetBits)) throw std::bad_alloc();
        blocks.reserve(blocks.size() + 1);
        blocks.push_back(static_cast<char*>(mallocOrThrow(size)));
        return static_cast<Id>((blocks.size() - 1) << offsetBits);
    };
    // Longer than any block: a block of its own, leaving the current one in use.
    if (n > blockSize) return newBlock(n);
    if (remaining < n) {
        cursor = newBlock(blockSize);
        remaining = blockSize;
        // Filled from end to end: mapped at once.
        populatePages(textOf(cursor), blockSize);
    }
    const Id result = cursor;
    std::size_t advance = (n + 3) & ~std::size_t{3};
    if (advance > remaining) advance = remaining;
    cursor += static_cast<Id>(advance >> 2);
    remaining -= advance;
    return result;
}

void* StringPool::Pool::allocate(std::size_t n) { return const_cast<char*>(textOf(take(n))); }

void StringPool::Pool::grow() {
    const std::size_t size = slots.empty() ? 256 : 2 * slots.size();
    std::vector<Slot> old;
    assignOnHugePages(old, size, Slot{noText, 0});
    old.swap(slots);
    shift = 64 - static_cast<unsigned>(__builtin_ctzll(size));
    const std::size_t mask = size - 1;
    for (const Slot& s : old) {
        if (s.text == noText) continue;
        std::size_t i = firstSlot(s.check);
        while (slots[i].text != noText) i = (i + 1) & mask;
        slots[i] = s;
    }
}

const char* StringPool::Pool::intern(const char* text) { return intern(text, std::strlen(text)); }

const char* StringPool::Pool::intern(const char* text, std::size_t length) {
    return textOf(internId(text, length));
}

StringPool::Id StringPool::Pool::internId(const char* text, std::size_t length) {
    const std::uint32_t h = check(text, length);
    // `text` holds no NUL: a pooled text whose byte at `length` ends it and
    // whose bytes before are those of `text` is the same. Those bytes can be
    // read whatever the pooled text's length when they lie in its block (a
    // text longer than a block has a block of its own, at its start);
    // otherwise the comparison stops at the pooled text's end.
    auto same = [this, text, length](Id id) {
        const char* pooled = textOf(id);
        if ((std::size_t{id & offsetMask} << 2) + length < blockSize)
            return pooled[length] == '\0' && std::memcmp(pooled, text, length) == 0;
        return std::strncmp(pooled, text, length) == 0 && pooled[length] == '\0';
    };
    // The texts a package list repeats most ("/bin/sh", the C library)
    // answer from here without a look into the set.
    Recent& recent = recentTexts[h & (recentCount - 1)];
    if (recent.text && recent.check == h && same(recent.id)) return recent.id;
    if (slots.empty()) grow();
    std::size_t mask = slots.size() - 1;
    std::size_t i = firstSlot(h);
    for (; slots[i].text != noText; i = (i + 1) & mask) {
        if (slots[i].check != h) continue;
        if (same(slots[i].text)) {
            recent = Recent{textOf(slots[i].text), slots[i].text, h};
            return slots[i].text;
        }
    }

    // At most three quarters full: a search ends at a free slot mostly
    // within the cache line it starts in. Only a new text grows the set.
    if (4 * (count + 1) > 3 * slots.size()) {
        grow();
        mask = slots.size() - 1;
        for (i = firstSlot(h); slots[i].text != noText;) i = (i + 1) & mask;
    }
    const Id id = take(length + 1);
    char* copy = const_cast<char*>(textOf(id));
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    slots[i] = Slot{id, h};
    ++count;
    recent = Recent{copy, id, h};
    return id;
}

const char* StringPool::intern(const char* text) { return global().intern(text); }

const char* StringPool::intern(const char* text, std::size_t length) {
    return global().intern(text, length);
}

StringPool::Id StringPool::internId(const char* text, std::size_t length) {
    return global().internId(text, length);
}

const char* StringPool::empty() {
    static const char* const text = global().intern("");
    return text;
}

StringPool::Id StringPool::emptyId() {
    static const Id id = global().internId("", 0);
    return id;
}

void* StringPool::allocate(std::size_t n) { return global().allocate(n); }
