// File dependencies: a path that a package contains or requires, held as an
// interned directory and base name, with the file's mode and its MD5 digest or
// link target. File lists are the bulk of the repository's memory, so entries
// and digests come from pools that grow in large blocks and never shrink.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "packages/dependency.h"
#include "packages/string_pool.h"

class DependencyFile : public Dependency {
public:
    // A 16-byte MD5 digest, first byte first; all zero when none is known.
    struct md5rep_t {
        unsigned char bytes[16] = {};

        // Sets the bytes from 32 hexadecimal digits (or the first 32 of 64); an
        // empty text gives all zero. Bad texts throw; bytes already written stay.
        void parse(const char* text);
        // 32 lowercase hexadecimal digits.
        std::string toString() const;
        bool isZero() const;

        // Digests made with new come from a zero-filled pool and are never
        // given back.
        static void* operator new(std::size_t size);
        static void operator delete(void* p);
    };

    // The path is split and interned; `md5OrLink` is a digest for a regular
    // file and a link target for anything else. `owner` may be null.
    DependencyFile(const std::string& path, int mode, const std::string& md5OrLink, Package* owner);
    ~DependencyFile() override;
    DependencyFile(const DependencyFile&) = delete;
    DependencyFile& operator=(const DependencyFile&) = delete;

    void setPath(const std::string& path);
    void setMode(int mode) { this->mode = mode; }
    // An empty text changes nothing.
    void setMd5OrLink(const std::string& text);
    // The digest's 32 digits, or the link text (possibly empty).
    std::string getMd5OrLink() const;
    bool isRegularFile() const;
    bool isDirectory() const;

    const char* getDirectory() const { return StringPool::text(directory); }
    const char* getBaseName() const { return StringPool::text(baseName); }
    int getMode() const { return mode; }
    // The digest, or null.
    const md5rep_t* getMd5() const;
    // The link target, interned; empty when there is none.
    const char* getLink() const;

    std::string getName() const override;
    bool matches(const Dependency* other) const override;
    std::uint64_t hash() const override;
    bool keyEquals(const Dependency* other) const override;
    bool equals(const Dependency* other) const override;
    Dependency* clone() const override;
    std::ostream& print(std::ostream& out) const override;
    const DependencyFile* asFile() const override { return this; }

    // Entries come from a pool of blocks of 16384; delete releases nothing.
    static void* operator new(std::size_t size);
    static void operator delete(void* p);

private:
    DependencyFile(const DependencyFile& other, int);  // for clone()

    // A regular file has a digest, any other file a link text; both are
    // kept in one word, which marks the kind in its low bits: a digest's
    // address (owned by the digest pool), a link's address with bit 0 set,
    // or, for an entry given both, that of a pair of them with bit 1 set.
    struct Both {
        md5rep_t* digest;
        const char* link;
    };
    static constexpr std::uintptr_t linkMark = 1;
    static constexpr std::uintptr_t bothMark = 2;
    void setDigest(md5rep_t* digest);
    void setLink(const char* link);

    int mode = 0;  // first: it fills the room after the base's members
    // The interned texts by their numbers: file lists bring entries by the
    // million.
    StringPool::Id directory;
    StringPool::Id baseName;
    std::uintptr_t digestOrLink = 0;
};
