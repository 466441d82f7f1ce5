// The interning pool. The bucket layout follows the classic SGI hash set (its
// prime series, head insertion, rehash order) because later choices of the
// solver depend on the order in which interned texts sit in the set.
#include "packages/string_pool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "packages/hash_index.h"
#include "packages/huge_pages.h"

namespace {

constexpr std::size_t nodesPerBlock = 4096;

void* mallocOrThrow(std::size_t n) {
    void* p = std::malloc(n);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

StringPool::Pool::Pool() : buckets(hashNextPrime(100), nullptr) {}

StringPool::Pool::~Pool() {
    for (void* b : blocks) std::free(b);
    for (Node* b : nodeBlocks) delete[] b;
}

std::uint64_t StringPool::Pool::hash(const char* text) {
    std::uint64_t h = 0;
    for (; *text; ++text) h = 5 * h + static_cast<std::uint64_t>(static_cast<signed char>(*text));
    return h;
}

std::uint64_t StringPool::Pool::hash(const char* text, std::size_t length) {
    std::uint64_t h = 0;
    for (const char* end = text + length; text != end; ++text)
        h = 5 * h + static_cast<std::uint64_t>(static_cast<signed char>(*text));
    return h;
}

void* StringPool::Pool::allocate(std::size_t n) {
    if (n > blockSize) {
        // Longer than any block: a block of its own, leaving the current one in use.
        blocks.reserve(blocks.size() + 1);
        void* own = mallocOrThrow(n);
        blocks.push_back(own);
        return own;
    }
    if (remaining < n) {
        blocks.reserve(blocks.size() + 1);
        cursor = static_cast<char*>(mallocOrThrow(blockSize));
        blocks.push_back(cursor);
        remaining = blockSize;
    }
    char* result = cursor;
    std::size_t advance = (n + 3) & ~std::size_t{3};
    if (advance > remaining) advance = remaining;
    cursor += advance;
    remaining -= advance;
    return result;
}

StringPool::Pool::Node* StringPool::Pool::newNode(const char* text, Node* next,
                                                  std::uint64_t hash) {
    if (nodesLeft == 0) {
        nodeBlocks.reserve(nodeBlocks.size() + 1);
        nodeBlocks.push_back(new Node[nodesPerBlock]);
        nodesLeft = nodesPerBlock;
    }
    Node* node = nodeBlocks.back() + (nodesPerBlock - nodesLeft--);
    node->text = text;
    node->next = next;
    node->hash = hash;
    return node;
}

void StringPool::Pool::grow(std::size_t wanted) {
    std::size_t old = buckets.size();
    if (wanted <= old) return;
    std::size_t n = hashNextPrime(wanted);
    if (n <= old) return;
    std::vector<Node*> fresh;
    assignOnHugePages(fresh, n, static_cast<Node*>(nullptr));
    for (std::size_t b = 0; b < old; ++b) {
        while (Node* first = buckets[b]) {
            std::size_t nb = first->hash % n;
            buckets[b] = first->next;
            first->next = fresh[nb];
            fresh[nb] = first;
        }
    }
    buckets.swap(fresh);
}

const char* StringPool::Pool::intern(const char* text) { return intern(text, std::strlen(text)); }

const char* StringPool::Pool::intern(const char* text, std::size_t length) {
    std::uint64_t h = hash(text, length);
    for (Node* n = buckets[h % buckets.size()]; n; n = n->next)
        if (n->hash == h && std::strncmp(n->text, text, length) == 0 && n->text[length] == '\0')
            return n->text;

    char* copy = static_cast<char*>(allocate(length + 1));
    std::memcpy(copy, text, length);
    copy[length] = '\0';

    grow(count + 1);
    Node*& head = buckets[h % buckets.size()];
    head = newNode(copy, head, h);
    ++count;
    return copy;
}

std::vector<const char*> StringPool::Pool::bucketTexts(std::size_t bucket) const {
    std::vector<const char*> texts;
    for (Node* n = buckets.at(bucket); n; n = n->next) texts.push_back(n->text);
    return texts;
}

StringPool::Pool& StringPool::global() {
    // Never destroyed: interned addresses must outlive every static object that
    // holds one, and other static initialisers may intern before main.
    static Pool* pool = new Pool;
    return *pool;
}

const char* StringPool::intern(const char* text) { return global().intern(text); }

const char* StringPool::intern(const char* text, std::size_t length) {
    return global().intern(text, length);
}

const char* StringPool::empty() {
    static const char* const text = global().intern("");
    return text;
}

void* StringPool::allocate(std::size_t n) { return global().allocate(n); }
