// File dependencies and MD5 digests, with the block pools they are carved from.
#include "packages/dependency_file.h"

#include <rpm/rpmfi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "core/error.h"
#include "core/log.h"
#include "packages/htos.h"
#include "packages/huge_pages.h"
#include "packages/string_pool.h"

namespace {

// Fixed-size slots carved one after the other from blocks of 16384; nothing is
// ever handed back. The pools live as long as the process (never destroyed),
// so the slots stay valid for every static object that still holds one.
class BlockPool {
public:
    BlockPool(std::size_t slotSize, bool zeroFill) : slotSize(slotSize), zeroFill(zeroFill) {}

    void* take() {
        if (left == 0) {
            // Room for the new block's address is reserved first, so once the block is allocated
            // push_back cannot fail and lose it.
            blocks.reserve(blocks.size() + 1);
            void* block =
                zeroFill ? std::calloc(perBlock, slotSize) : std::malloc(perBlock * slotSize);
            if (!block) throw std::bad_alloc();
            blocks.push_back(block);
            next = static_cast<char*>(block);
            mapped = next;
            left = perBlock;
        }
        // The block's pages are mapped a stretch at a time, just ahead of
        // the slots handed out: never much beyond what is used.
        if (next + slotSize > mapped) mapped = populateStretch(mapped, next + left * slotSize);
        void* slot = next;
        next += slotSize;
        --left;
        return slot;
    }

private:
    // E.g. DependencyFile slots of 40 bytes make blocks of 655,360 bytes.
    static constexpr std::size_t perBlock = 16384;
    std::size_t slotSize;
    bool zeroFill;
    std::vector<void*> blocks;
    char* next = nullptr;
    const char* mapped = nullptr;  // the end of the stretch mapped so far
    std::size_t left = 0;
};

BlockPool& entryPool() {
    static BlockPool* pool = new BlockPool(sizeof(DependencyFile), false);
    return *pool;
}

BlockPool& digestPool() {
    static BlockPool* pool = new BlockPool(sizeof(DependencyFile::md5rep_t), true);
    return *pool;
}

std::uint64_t mixAddress(const void* p, int right, int left) {
    std::uint64_t a = reinterpret_cast<std::uintptr_t>(p);
    return (a >> right) | (a << left);
}

// Accepts either case; any other character is logged and thrown.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    int code = static_cast<unsigned char>(c);
    // Only to the log: a digest from a repository must not reach standard
    // output, where the XML report is written.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(code));
    Log(2) << "MD5 digit code: " << hex << std::endl;
    throw error(3, 1, 1, 3) << "MD5 string contains non-hex symbol: " << c << " (" << code << ")";
}

}  // namespace

// ---- md5rep_t ---------------------------------------------------------------

void DependencyFile::md5rep_t::parse(const char* text) {
    std::size_t length = std::strlen(text);
    // An empty text gives an all-zero digest, which isZero reports.
    if (length == 0) {
        std::memset(bytes, 0, sizeof bytes);
        return;
    }
    // A 64-digit text is accepted, but only its first 32 digits are read, filling the 16 bytes.
    if (length != 32 && length != 64)
        throw error(3, 1, 1, 3) << "MD5 string size is not 32- " << length << " " << text;
    for (std::size_t i = 0; i < 16; ++i) {
        int high = hexValue(text[2 * i]);
        int low = hexValue(text[2 * i + 1]);
        // E.g. "a3" gives 16 * 10 + 3 = 163.
        bytes[i] = static_cast<unsigned char>(16 * high + low);
    }
}

std::string DependencyFile::md5rep_t::toString() const {
    // Always 32 digits, high nibble first, whatever the length of the text that was parsed.
    std::string text(32, '0');
    for (std::size_t i = 0; i < 16; ++i) {
        text[2 * i] = htos(nullptr, bytes[i] >> 4);
        text[2 * i + 1] = htos(nullptr, bytes[i] & 0xf);
    }
    return text;
}

bool DependencyFile::md5rep_t::isZero() const {
    for (unsigned char b : bytes)
        if (b) return false;
    return true;
}

void* DependencyFile::md5rep_t::operator new(std::size_t size) {
    // Only this exact size is served, since the pool's slots have it; a derived class of another
    // size is refused.
    if (size != sizeof(md5rep_t)) throw error(3, 1, 1, 3) << internalErrorText("md5rep", 8);
    return digestPool().take();
}

void DependencyFile::md5rep_t::operator delete(void*) {
    // Nothing goes back to the pool; the slot stays taken for the life of the process.
    Log(2) << "void DependencyFile::md5rep_t::operator delete " << std::endl;
}

// ---- DependencyFile ---------------------------------------------------------

void* DependencyFile::operator new(std::size_t size) {
    if (size != sizeof(DependencyFile))
        throw error(3, 1, 1, 3) << internalErrorText("DependencyFile", 177);
    return entryPool().take();
}

void DependencyFile::operator delete(void*) {}

DependencyFile::DependencyFile(const std::string& path, int mode, const std::string& md5OrLink,
                               Package* owner)
    : Dependency(owner), directory(StringPool::emptyId()), baseName(directory) {
    static_assert(sizeof(DependencyFile) == 40);
    // setMode must come before setMd5OrLink, which uses the mode to choose between digest and
    // link.
    setPath(path);
    setMode(mode);
    setMd5OrLink(md5OrLink);
}

// The int only sets this apart from a copy constructor. Owner, directory and base name are copied,
// mode is set to a fixed value, and no digest or link is taken from other.
DependencyFile::DependencyFile(const DependencyFile& other, int)
    : Dependency(other.getOwner()),
      mode(12345),
      directory(other.directory),
      baseName(other.baseName) {}

DependencyFile::~DependencyFile() {
    // Only the Both record is owned; the digest slot and the interned link it points to are not
    // freed here.
    if (digestOrLink & bothMark) delete reinterpret_cast<Both*>(digestOrLink & ~bothMark);
}

const DependencyFile::md5rep_t* DependencyFile::getMd5() const {
    // The word has three forms. With the link mark it holds the link alone; with the both mark, a
    // Both record holding digest and link; with no mark, the digest address alone, possibly null.
    if (digestOrLink & linkMark) return nullptr;
    if (digestOrLink & bothMark)
        return reinterpret_cast<const Both*>(digestOrLink & ~bothMark)->digest;
    return reinterpret_cast<const md5rep_t*>(digestOrLink);
}

const char* DependencyFile::getLink() const {
    if (digestOrLink & linkMark) return reinterpret_cast<const char*>(digestOrLink & ~linkMark);
    if (digestOrLink & bothMark)
        return reinterpret_cast<const Both*>(digestOrLink & ~bothMark)->link;
    return StringPool::empty();
}

// Keeps any link. An existing Both is updated, a non-empty link alone becomes a new Both, and
// otherwise the digest replaces the word.
void DependencyFile::setDigest(md5rep_t* digest) {
    const char* link = getLink();
    if (digestOrLink & bothMark) {
        reinterpret_cast<Both*>(digestOrLink & ~bothMark)->digest = digest;
    } else if (*link) {
        digestOrLink = reinterpret_cast<std::uintptr_t>(new Both{digest, link}) | bothMark;
    } else {
        digestOrLink = reinterpret_cast<std::uintptr_t>(digest);
    }
}

// The mirror of setDigest: a digest already held is kept beside the new link.
void DependencyFile::setLink(const char* link) {
    md5rep_t* digest = const_cast<md5rep_t*>(getMd5());
    if (digestOrLink & bothMark) {
        reinterpret_cast<Both*>(digestOrLink & ~bothMark)->link = link;
    } else if (digest) {
        digestOrLink = reinterpret_cast<std::uintptr_t>(new Both{digest, link}) | bothMark;
    } else {
        digestOrLink = reinterpret_cast<std::uintptr_t>(link) | linkMark;
    }
}

void DependencyFile::setPath(const std::string& path) {
    // E.g. "/usr/bin/perl" gives the directory "/usr/bin/", slash included, and the base name
    // "perl". A path with no slash has an empty directory.
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        directory = StringPool::emptyId();
        baseName = StringPool::internId(path.c_str(), std::strlen(path.c_str()));
    } else {
        directory = StringPool::internId(path.c_str(), slash + 1);
        const char* base = path.c_str() + slash + 1;
        baseName = StringPool::internId(base, std::strlen(base));
    }
}

void DependencyFile::setMd5OrLink(const std::string& text) {
    if (text.empty()) return;
    // Anything but a regular file keeps the text, interned, as its link.
    if (!isRegularFile()) {
        setLink(StringPool::intern(text.c_str()));
        return;
    }
    md5rep_t* fresh = new md5rep_t;
    try {
        fresh->parse(text.c_str());
    } catch (...) {
        // The digest's delete only logs, so the failed slot stays taken; the parse error is
        // rethrown unchanged.
        delete fresh;
        throw;
    }
    setDigest(fresh);
}

std::string DependencyFile::getMd5OrLink() const {
    const md5rep_t* digest = getMd5();
    return digest ? digest->toString() : getLink();
}

bool DependencyFile::isRegularFile() const {
    // rpmfiWhatis from rpm's library classifies the mode bits; REG marks a regular file, and XDIR
    // below marks a directory.
    return rpmfiWhatis(static_cast<rpm_mode_t>(mode)) == REG;
}

bool DependencyFile::isDirectory() const {
    return rpmfiWhatis(static_cast<rpm_mode_t>(mode)) == XDIR;
}

std::string DependencyFile::getName() const { return std::string(getDirectory()) + getBaseName(); }

std::ostream& DependencyFile::print(std::ostream& out) const {
    return out << getDirectory() << getBaseName();
}

bool DependencyFile::keyEquals(const Dependency* other) const {
    // Interned ids are equal when the texts are, so this compares full paths. matches and equals
    // use this same test, ignoring mode, digest and link.
    const auto* b = other ? other->asFile() : nullptr;
    return b && b->directory == directory && b->baseName == baseName;
}

bool DependencyFile::matches(const Dependency* other) const { return keyEquals(other); }

bool DependencyFile::equals(const Dependency* other) const { return keyEquals(other); }

std::uint64_t DependencyFile::hash() const {
    // Built from the addresses of both interned parts, so equal paths hash alike within the
    // process.
    return 5 * mixAddress(getDirectory(), 11, 21) + 3 * mixAddress(getBaseName(), 13, 19);
}

Dependency* DependencyFile::clone() const { return new DependencyFile(*this, 0); }
