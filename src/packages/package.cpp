// The package base class: construction from texts, file names and build
// descriptions, the dependency lists, printing and the package file's data.
#include "packages/package.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "common/checked_pointer.h"
#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "packages/deb_package.h"
#include "packages/object_pool.h"
#include "packages/rpm_package.h"
#include "packages/shared_versions.h"
#include "packages/std_package.h"
#include "packages/string_pool.h"
#include "sys/host_utils.h"
#include "sys/md5.h"

namespace {

// Null past the end lets callers walk a list with `for (i = 0; getX(i); ++i)` without knowing its
// size.
Dependency* entryAt(const DependencyList& list, unsigned i) {
    return i < list.size() ? list[i] : nullptr;
}

// Tag bits kept in the low bits of an address in PackageFileName::rep; the pool hands out 8-byte
// aligned memory, so these bits are otherwise zero.
constexpr std::uintptr_t compactText = 1;
constexpr std::uintptr_t standardMark = 2;

}  // namespace

// ---- PackageFileName ----------------------------------------------------------

void PackageFileName::release() noexcept {
    // The byte count given back must be the one allocated, since the pool picks the size class
    // from it: the text's length plus its NUL.
    if (rep & compactText) {
        auto* text = reinterpret_cast<char*>(rep & ~compactText);
        ObjectPool::release(text, std::strlen(text) + 1);
    } else if (rep & standardMark) {
        // Nothing of its own: the package holds the pieces.
    } else if (rep) {
        // A string made by str() lives in a pool slot by placement new, so it is destroyed by hand
        // and its slot returned with the string's size.
        auto* held = reinterpret_cast<std::string*>(rep);
        held->~basic_string();
        ObjectPool::release(held, sizeof(std::string));
    }
    rep = 0;
}

// An empty text stores nothing, so empty() turns true and getFileName will build a name again.
void PackageFileName::assign(std::string_view text) {
    if (text.empty()) {
        release();
        return;
    }
    // The copy is made before the old text is released, so a throw leaves the old name intact and
    // a `text` that views the old name stays readable.
    auto* copy = static_cast<char*>(ObjectPool::allocate(text.size() + 1));
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    release();
    rep = reinterpret_cast<std::uintptr_t>(copy) | compactText;
}

void PackageFileName::markStandard(const Package* owner) noexcept {
    // Bit 2 is free only because a Package is aligned to more than 2 bytes.
    static_assert(alignof(Package) > standardMark, "the mark needs a free bit of the address");
    release();
    rep = reinterpret_cast<std::uintptr_t>(owner) | standardMark;
}

// The text is made once from the pieces and then kept, so later changes to the package no longer
// change the name. A mark owns nothing, so nothing is released here.
void PackageFileName::settle() const {
    if (!(rep & standardMark)) return;
    const auto* owner = reinterpret_cast<const Package*>(rep & ~standardMark);
    Package::FileNameParts parts;
    const std::size_t count = owner->standardFileName(parts);
    std::size_t size = 0;
    for (std::size_t i = 0; i < count; ++i) size += parts[i].size();
    auto* text = static_cast<char*>(ObjectPool::allocate(size + 1));
    char* end = text;
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(end, parts[i].data(), parts[i].size());
        end += parts[i].size();
    }
    *end = '\0';
    rep = reinterpret_cast<std::uintptr_t>(text) | compactText;
}

// Only pool texts are turned back into marks; a string from str() may be referred to.
void PackageFileName::markIfStandard(const Package& owner) {
    if (!(rep & compactText)) return;
    auto* text = reinterpret_cast<char*>(rep & ~compactText);
    const std::size_t length = std::strlen(text);
    // Not standard: the text stays as it came.
    if (!owner.isStandardFileName({text, length})) return;
    ObjectPool::release(text, length + 1);
    rep = reinterpret_cast<std::uintptr_t>(&owner) | standardMark;
}

std::string_view PackageFileName::view() const {
    settle();
    // The view is built from a NUL-terminated pointer, so its length comes from strlen.
    if (rep & compactText) return reinterpret_cast<const char*>(rep & ~compactText);
    if (rep) return *reinterpret_cast<const std::string*>(rep);
    return {};
}

const char* PackageFileName::c_str() const {
    settle();
    if (rep & compactText) return reinterpret_cast<const char*>(rep & ~compactText);
    if (rep) return reinterpret_cast<const std::string*>(rep)->c_str();
    // An empty name gives a static empty text, not null.
    return "";
}

const std::string& PackageFileName::str() const {
    static const std::string none;
    settle();
    if (!rep) return none;
    if (!(rep & compactText)) return *reinterpret_cast<const std::string*>(rep);
    // A pool text becomes a pool-held string once; later calls return that same object, so
    // references stay valid.
    void* place = ObjectPool::allocate(sizeof(std::string));
    std::string* held;
    try {
        // view() reads the old text here, before release() frees it; this order is needed.
        held = new (place) std::string(view());
    } catch (...) {
        ObjectPool::release(place, sizeof(std::string));
        throw;
    }
    // release() is not const, while rep is mutable.
    const_cast<PackageFileName*>(this)->release();
    rep = reinterpret_cast<std::uintptr_t>(held);
    return *held;
}

// ---- Package --------------------------------------------------------------------

Package::Package(const std::string& name, const std::string& versionText)
    : name(StringPool::intern(name.c_str())),
      version(sharedVersion(versionText, false)),
      number(PackageNumbers::enter(this)),
      ownsVersion(false),
      arch(StringPool::empty()) {}

// number starts at 0 and is entered in the body, so that a failure can still delete the version.
Package::Package(const std::string& name, Version* version)
    : name(StringPool::intern(name.c_str())),
      version(version),
      number(0),
      ownsVersion(true),
      arch(StringPool::empty()) {
    // A failure to number the package still deletes the version given.
    try {
        number = PackageNumbers::enter(this);
    } catch (...) {
        // A constructor that throws runs no destructor, so the version is freed here.
        delete version;
        throw;
    }
}

// Entries taken out by removeRequire are no longer in the list and are not deleted here.
Package::~Package() {
    for (auto* list : {&requiresList, &providesList, &conflictsList, &obsoletesList})
        for (Dependency* d : *list) delete d;
    delete selfProvide;
    if (ownsVersion) delete version;
    PackageNumbers::leave(number);
}

Version* Package::sharedVersion(std::string_view text, bool debian) {
    return SharedVersions::find(text, debian);
}

void Package::shareVersion(Version* shared) {
    // The same pointer returns at once; otherwise an owned version would be deleted while kept.
    if (shared == version) return;
    // A mark builds its text from the version, so the text is fixed before the version changes.
    settleFileName();
    if (ownsVersion) delete version;
    version = shared;
    ownsVersion = false;
}

void Package::setVersion(Version* v) {
    if (v == version) return;
    settleFileName();
    if (ownsVersion) delete version;
    version = v;
    ownsVersion = true;
}

Version* Package::ownVersion() {
    // The caller changes the version in place.
    settleFileName();
    if (!ownsVersion && version) {
        // The copy keeps the kind: a DebVersion stays one.
        const auto* deb = dynamic_cast<const DebVersion*>(version);
        version = deb ? new DebVersion(*deb) : new Version(*version);
        ownsVersion = true;
    }
    return getVersion();
}

// The unique_ptr frees the package should assign throw.
Package* Package::createFromFile(const std::string& name, const std::string& versionText,
                                 const std::string& fileName) {
    std::unique_ptr<Package> p;
    if (endsWith(fileName, ".rpm")) {
        p = std::make_unique<RPMPackage>(name, versionText);
    } else if (endsWith(fileName, ".deb")) {
        // A Debian package starts without a version and then shares one made under Debian rules.
        p = std::make_unique<DebPackage>(name, static_cast<Version*>(nullptr));
        p->shareVersion(sharedVersion(versionText, true));
    } else if (endsWith(fileName, ".sh")) {
        p = std::make_unique<StdPackage>(name, versionText);
    } else {
        throw error(0, 0, 0, 0) << "Unable to create package object from file " << fileName;
    }
    p->fileName.assign(fileName);
    return p.release();
}

Package* Package::createFromXml(const TiXmlElement* element) {
    auto attribute = [element](const char* attr) -> std::string {
        const char* value = element->Attribute(attr);
        if (!value) {
            Log(1) << "No '" << attr << "' attribute for tag 'package'" << std::endl;
            throw error(1, 1, 1, 3) << Messages::getMessage("err_bad_pkgtag");
        }
        return value;
    };
    std::string name = attribute("name");
    std::string file = attribute("file");
    std::string versionText = attribute("version");
    std::string release = attribute("release");
    // A version "2.34" with release "4.el9" gives "2.34-4.el9"; an empty release appends nothing.
    if (!release.empty()) versionText += "-" + release;

    std::unique_ptr<Package> p(createFromFile(name, versionText, file));
    // The architecture comes after the file name, so setArch may turn a standard name into a mark.
    p->setArch(attribute("arch"));
    p->setMd5(attribute("md5").c_str());
    p->setBuildTime(attribute("buildtime").c_str());
    p->setSize(attribute("size").c_str());
    p->setType('n');
    return p.release();
}

void* Package::operator new(std::size_t size) { return ObjectPool::allocate(size); }

// The sized form tells the pool the slot's class; it serves every derived kind with its own size.
void Package::operator delete(void* p, std::size_t size) noexcept { ObjectPool::release(p, size); }

Version* Package::getVersion() const {
    // The null-pointer error of the checked holders, word for word.
    if (!version) return checked_autoclean_pointer<Version>().operator->();
    return version;
}

bool Package::isProviding(const Dependency* d) const {
    for (Dependency* provide : providesList)
        if (d->matches(provide)) return true;
    return false;
}

void Package::readInfo() { throw error(0, 1, 1, 3) << Messages::getMessage("err_basepkg_noread"); }

Dependency* Package::createDependency(const char* text) {
    // A text must not be null here; addTo checks it first.
    if (text[0] == '/') return new DependencyFile(text, 0, "", this);
    return new DependencyLogical(text, this);
}

void Package::addTo(DependencyList& list, const char* text) {
    if (!text || !*text) return;
    // The unique_ptr frees the entry should push_back throw; ownership passes to the list only
    // after.
    std::unique_ptr<Dependency> d(createDependency(text));
    list.push_back(d.get());
    static_cast<void>(d.release());
}

void Package::addRequires(const char* text) {
    // The null check comes first because isIgnoredName reads the text.
    if (text && Dependency::isIgnoredName(text)) return;
    addTo(requiresList, text);
}

void Package::addProvides(const char* text) { addTo(providesList, text); }
void Package::addConflicts(const char* text) { addTo(conflictsList, text); }
void Package::addObsoletes(const char* text) { addTo(obsoletesList, text); }

void Package::addProvideDependency(Dependency* d) {
    std::unique_ptr<Dependency> owned(d);
    providesList.push_back(d);
    static_cast<void>(owned.release());
}

Dependency* Package::getRequire(unsigned i) const { return entryAt(requiresList, i); }
Dependency* Package::getProvide(unsigned i) const { return entryAt(providesList, i); }
Dependency* Package::getConflict(unsigned i) const { return entryAt(conflictsList, i); }
Dependency* Package::getObsolete(unsigned i) const { return entryAt(obsoletesList, i); }

void Package::removeRequire(unsigned i) {
    // An index past the end is ignored.
    if (i < requiresList.size()) requiresList.erase(requiresList.begin() + i);
}

bool Package::dependsOn(const Package* other) const {
    for (const Dependency* r : requiresList)
        for (unsigned i = 0; Dependency* resolver = r->getResolver(i); ++i)
            if (resolver->getOwner() == other) return true;
    return false;
}

Dependency* Package::getSelfProvide() const {
    if (!selfProvide)
        // A cache of the package's own: the entry names the package as its owner.
        selfProvide = const_cast<Package*>(this)->createDependency(
            (std::string(name) + " = " + getVersion()->toString()).c_str());
    return selfProvide;
}

bool Package::isKernel() const {
    // A name entry with no owner, tested against this package.
    DependencyLogical kernel("kernel", nullptr);
    return kernel.isSatisfiedBy(this);
}

void Package::setBuildTime(const char* text) { buildTime = parseInteger(text); }

void Package::setArch(const std::string& text) {
    // Before the architecture changes, a mark is turned into text; then markIfStandard may mark it
    // again under the new architecture.
    settleFileName();
    arch = StringPool::intern(text.empty() ? "noarch" : text.c_str());
    // A list names the file before it gives the architecture, which
    // completes the standard name.
    fileName.markIfStandard(*this);
}

void Package::setFileName(std::string_view name) {
    // A standard name is kept as a mark, with no text stored.
    if (isStandardFileName(name))
        fileName.markStandard(this);
    else
        fileName.assign(name);
}

// With no pieces, isStandardFileName is always false, so base packages never hold marks.
std::size_t Package::standardFileName(FileNameParts&) const { return 0; }

bool Package::isStandardFileName(std::string_view text) const {
    FileNameParts parts;
    const std::size_t count = standardFileName(parts);
    if (count == 0) return false;
    // Every package of a list is asked once: the length first.
    std::size_t length = 0;
    for (std::size_t i = 0; i < count; ++i) length += parts[i].size();
    // For "glibc-2.34-4.el9.x86_64.rpm" the eight pieces add up to 27 characters; a text of
    // another length fails without comparing pieces.
    if (length != text.size()) return false;
    for (std::size_t i = 0; i < count; ++i) {
        // Each piece must follow the one before in order; the text must be used up at the end.
        if (!text.starts_with(parts[i])) return false;
        text.remove_prefix(parts[i].size());
    }
    return text.empty();
}

void Package::setSize(const char* text) { size = parseInteger(text ? text : ""); }

void Package::setMd5(const char* text) { md5.parse(text ? text : ""); }

const std::string& Package::getFileName() const {
    if (fileName.empty()) {
        // For "glibc" without a version this gives "glibc-(no version)".
        std::string text = std::string(name) + "-";
        text += version ? version->getEpochVersion() : std::string("(no version)");
        fileName.assign(text);
    }
    // str() keeps the name as a string from now on, so the reference returned stays valid.
    return fileName.str();
}

void Package::computeFileMd5AndSize() {
    // The view is copied into a string because the file operations and md5File need one that ends
    // in NUL.
    const std::string file(fileName.view());
    installTime = fileops::last_write_time(file);
    // 32 hexadecimal digits and a NUL.
    char sum[33];
    if (!md5File(file.c_str(), sum))
        throw error(3, 1, 1, 3) << "Unable to get MD5 checksum of " << file << " file.";
    md5.parse(sum);
    size = static_cast<std::int64_t>(fileops::file_size(file));
    // A size of zero is only logged; the MD5 and time are kept.
    if (size == 0) Log(0) << "ERROR: Can't get size for " << file << std::endl;
}

bool Package::checkFileMd5() const {
    char sum[33];
    if (!md5File(fileName.c_str(), sum)) return false;
    // The stored sum is compared in its text form.
    return md5.toString() == sum;
}

std::ostream& operator<<(std::ostream& out, const Package& p) {
    out << p.name;
    if (p.hasVersion()) out << "-" << p.getVersion()->toString();
    // The empty architecture is an empty text and prints nothing; a missing version is skipped
    // rather than thrown on.
    if (*p.arch) out << "." << p.arch;
    return out;
}
