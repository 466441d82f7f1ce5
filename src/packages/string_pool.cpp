// The interning pool. The bucket layout follows the classic SGI hash set (its
// prime series, head insertion, rehash order) because later choices of the
// solver depend on the order in which interned texts sit in the set.
#include "packages/string_pool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "packages/hash_index.h"
#include "packages/huge_pages.h"

namespace {

void* mallocOrThrow(std::size_t n) {
    void* p = std::malloc(n);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

StringPool::Pool::Pool() : buckets(hashNextPrime(100), none) {}

StringPool::Pool::~Pool() {
    for (void* b : blocks) std::free(b);
    for (Node* b : nodeBlocks) delete[] b;
}

std::uint64_t StringPool::Pool::hash(const char* text) {
    std::uint64_t h = 0;
    for (; *text; ++text) h = 5 * h + static_cast<std::uint64_t>(static_cast<signed char>(*text));
    return h;
}

StringPool::Pool::Hashes StringPool::Pool::hashes(const char* text, std::size_t length) {
    Hashes h{0, 2166136261u};
    for (const char* end = text + length; text != end; ++text) {
        h.bucket = 5 * h.bucket + static_cast<std::uint64_t>(static_cast<signed char>(*text));
        h.check = (h.check ^ static_cast<unsigned char>(*text)) * 16777619u;
    }
    return h;
}

std::uint64_t StringPool::Pool::hash(const char* text, std::size_t length) {
    return hashes(text, length).bucket;
}

StringPool::Id StringPool::Pool::take(std::size_t n) {
    // Every block, a long text's own included, is numbered by its place in
    // `blocks`, and the number must fit in an Id.
    auto newBlock = [this](std::size_t size) {
        if (blocks.size() > (std::numeric_limits<Id>::max() >> offsetBits)) throw std::bad_alloc();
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

std::uint32_t StringPool::Pool::newNode(Id text, std::uint32_t next, std::uint32_t check) {
    // Node 0 is never used: its number stands for none.
    const std::size_t number = count + 1;
    if ((number >> blockBits) >= nodeBlocks.size()) {
        nodeBlocks.reserve(nodeBlocks.size() + 1);
        nodeBlocks.push_back(new Node[std::size_t{1} << blockBits]);
        populatePages(nodeBlocks.back(), sizeof(Node) << blockBits);
    }
    const auto n = static_cast<std::uint32_t>(number);
    node(n) = Node{text, next, check};
    return n;
}

void StringPool::Pool::grow(std::size_t wanted) {
    std::size_t old = buckets.size();
    if (wanted <= old) return;
    std::size_t n = hashNextPrime(wanted);
    if (n <= old) return;
    std::vector<std::uint32_t> fresh;
    assignOnHugePages(fresh, n, none);
    for (std::size_t b = 0; b < old; ++b) {
        while (const std::uint32_t first = buckets[b]) {
            Node& moved = node(first);
            const std::size_t nb = hash(textOf(moved.text)) % n;
            buckets[b] = moved.next;
            moved.next = fresh[nb];
            fresh[nb] = first;
        }
    }
    buckets.swap(fresh);
}

const char* StringPool::Pool::intern(const char* text) { return intern(text, std::strlen(text)); }

const char* StringPool::Pool::intern(const char* text, std::size_t length) {
    return textOf(internId(text, length));
}

StringPool::Id StringPool::Pool::internId(const char* text, std::size_t length) {
    // The bucket's hash, and beside it a check of the text's own: numbered
    // names ("pkg-12", "pkg-07") share the bucket's hash by the dozen, and
    // the check tells them apart without reading their texts.
    const auto [h, check] = hashes(text, length);
    auto same = [text, length](const char* pooled) {
        return std::strncmp(pooled, text, length) == 0 && pooled[length] == '\0';
    };
    // The texts a package list repeats most ("/bin/sh", the C library) sit
    // at the far end of their chains, behind every text entered after them:
    // the texts met lately answer first.
    Recent& recent = recentTexts[check & (recentCount - 1)];
    if (recent.text && recent.check == check && same(recent.text)) return recent.id;
    for (std::uint32_t n = buckets[h % buckets.size()]; n != none; n = node(n).next) {
        const Node& at = node(n);
        if (at.check != check) continue;
        const char* pooled = textOf(at.text);
        if (same(pooled)) {
            recent = Recent{pooled, at.text, check};
            return at.text;
        }
    }

    const Id id = take(length + 1);
    char* copy = const_cast<char*>(textOf(id));
    std::memcpy(copy, text, length);
    copy[length] = '\0';

    grow(count + 1);
    std::uint32_t& head = buckets[h % buckets.size()];
    head = newNode(id, head, check);
    ++count;
    recent = Recent{copy, id, check};
    return id;
}

std::vector<const char*> StringPool::Pool::bucketTexts(std::size_t bucket) const {
    std::vector<const char*> texts;
    for (std::uint32_t n = buckets.at(bucket); n != none; n = node(n).next)
        texts.push_back(textOf(node(n).text));
    return texts;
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
