// Name dependencies: parsing of their text form, the range-overlap rule by which
// a provide satisfies a requirement, and the key under which provides are indexed.
#include "packages/dependency.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "core/log.h"
#include "packages/object_pool.h"
#include "packages/package.h"
#include "packages/shared_versions.h"
#include "packages/string_pool.h"
#include "packages/version.h"

namespace {

// Reduces a comparison result to -1, 0 or 1; e.g. sign(-7) is 0 - 1 = -1.
int sign(int v) { return (v > 0) - (v < 0); }

// ORs the address shifted both ways, so the hash depends on more than the low bits that alignment
// leaves alike. Equal interned texts share one address and so hash alike.
std::uint64_t mixAddress(const void* p, int right, int left) {
    std::uint64_t a = reinterpret_cast<std::uintptr_t>(p);
    return (a >> right) | (a << left);
}

bool isOperatorChar(char c) { return c == '<' || c == '=' || c == '>'; }

}  // namespace

// ---- Dependency ------------------------------------------------------------

Dependency::Dependency(Package* owner)
    : owner((owner ? owner : dummyMasterPackage())->getNumber()) {}

Dependency::~Dependency() {
    // Only the vector of several resolvers is owned; a single resolver held in place is not freed.
    if (resolvers & moreResolvers)
        delete reinterpret_cast<std::vector<Dependency*>*>(resolvers & ~moreResolvers);
}

Package* Dependency::dummyMasterPackage() {
    // Made once on the first call and never deleted, so entries made without an owner always have
    // a package to refer to.
    static Package* master = [] {
        Package* p = new Package("dummy_masterpackage_for_dependency", "1.2.3");
        p->setType('d');
        return p;
    }();
    return master;
}

// getProvide is asked by rising index until it returns null. The first matching provide ends the
// search, and the self-provide is tried only after all of them.
bool Dependency::isSatisfiedBy(const Package* package) const {
    for (unsigned i = 0;; ++i) {
        Dependency* provide = package->getProvide(i);
        if (!provide) break;
        if (matches(provide)) return true;
    }
    return matches(package->getSelfProvide());
}

// The word has three states: 0 is no resolver, a plain address is one resolver, and an address
// with the low bit set is a vector. E.g. adding A, B, C gives A, then the marked vector {A, B},
// then {A, B, C}. The low bit is free because Dependency objects are pointer-aligned.
void Dependency::addResolver(Dependency* resolver) {
    if (resolvers & moreResolvers) {
        reinterpret_cast<std::vector<Dependency*>*>(resolvers & ~moreResolvers)
            ->push_back(resolver);
    } else if (!resolvers) {
        resolvers = reinterpret_cast<std::uintptr_t>(resolver);
    } else {
        auto all = std::make_unique<std::vector<Dependency*>>();
        all->reserve(2);
        all->push_back(reinterpret_cast<Dependency*>(resolvers));
        all->push_back(resolver);
        resolvers = reinterpret_cast<std::uintptr_t>(all.release()) | moreResolvers;
    }
}

void Dependency::clearResolvers() {
    // Once a vector exists it stays, emptied and still marked, so later adds append to it;
    // getResolver(0) then gives null.
    if (resolvers & moreResolvers) {
        reinterpret_cast<std::vector<Dependency*>*>(resolvers & ~moreResolvers)->clear();
    } else {
        resolvers = 0;
    }
}

bool Dependency::isIgnoredName(const std::string& name) { return isIgnoredName(name.c_str()); }

bool Dependency::isIgnoredName(const char* name) {
    // Asked for every requirement read: the first character settles most.
    return name[0] == 'r' && std::strncmp(name, "rpmlib(", 7) == 0;
}

std::ostream& operator<<(std::ostream& out, const Dependency& d) { return d.print(out); }

// ---- DependencyLogical -----------------------------------------------------

// The kinds fill the room after the base's members (see Dependency).
static_assert(sizeof(DependencyLogical) == 32);

DependencyLogical::DependencyLogical(const std::string& text, Package* owner)
    : DependencyLogical(text.c_str(), owner) {}

DependencyLogical::DependencyLogical(const char* text, Package* owner)
    : Dependency(owner), name(StringPool::empty()) {
    if (!*text) {
        Log(0) << "Error: empty data for dependency of package ";
        Log(0) << static_cast<const void*>(owner);
        if (owner) {
            Log(0) << " " << *owner << std::endl;
        } else {
            Log(0) << std::endl;
        }
        throw error(3, 1, 1, 3) << internalErrorText("DependencyLogical", 27);
    }
    parse(text);
}

// The int only sets this apart from the deleted copy constructor. The copy has the same owner,
// name and version condition, but no resolvers.
DependencyLogical::DependencyLogical(const DependencyLogical& other, int)
    : Dependency(other.getOwner()),
      versionAndRelation(other.versionAndRelation),
      name(other.name) {}

DependencyLogical::~DependencyLogical() = default;

void* DependencyLogical::operator new(std::size_t size) { return ObjectPool::allocate(size); }

void DependencyLogical::operator delete(void* p, std::size_t size) noexcept {
    ObjectPool::release(p, size);
}

Version* DependencyLogical::createVersion(const std::string& text) const {
    return new Version(text);
}

const Version* DependencyLogical::getVersion() const {
    // Drops the relation bits to get the shared version's number, which is 0 for a name alone.
    return SharedVersions::at(versionAndRelation >> relationBits);
}

void DependencyLogical::setVersionAndRelation(std::uint32_t versionNumber, relation_t relation) {
    // Every shared version number must fit in the 29 bits left above the relation. E.g. number 5
    // with REL_GE (4) gives 5 << 3 | 4 = 44; then 44 & 7 gives back 4 and 44 >> 3 gives 5.
    static_assert(SharedVersions::limit <= std::size_t{1} << (32 - relationBits));
    versionAndRelation = versionNumber << relationBits | static_cast<std::uint32_t>(relation);
}

void DependencyLogical::parse(const char* text) {
    versionAndRelation = REL_NONE;
    const std::size_t n = std::strlen(text);
    auto wholeName = [&] { name = StringPool::intern(text, n); };

    // The version is what follows the last blank (position 0 does not
    // count). Most entries have none: the whole text is searched.
    const void* blank = n > 1 ? ::memrchr(text + 1, ' ', n - 1) : nullptr;
    if (!blank) return wholeName();
    const std::size_t lastBlank = static_cast<std::size_t>(static_cast<const char*>(blank) - text);

    // E.g. for "glibc >= 2.3" the last blank is at 8 and opEnd steps to 7 ('='). opStart then goes
    // back to 6 ('>') and nameEnd back over the blank to 5. That gives the name "glibc", the
    // version "2.3" and a two-character operator. A text whose last blank follows no operator,
    // such as "foo bar", is a name alone.
    std::size_t opEnd = lastBlank - 1;
    while (opEnd > 0 && text[opEnd] == ' ') --opEnd;
    if (!isOperatorChar(text[opEnd]) || opEnd == 0) return wholeName();

    std::size_t opStart = opEnd;
    while (opStart > 0 && text[opStart - 1] != ' ') --opStart;
    if (opStart == 0) {
        // No blank before the operator ("foo>= 1.0"): split where the run of
        // operator characters begins rather than after the first character.
        opStart = opEnd;
        while (opStart > 0 && isOperatorChar(text[opStart - 1])) --opStart;
        // E.g. for "foo>= 1.0" the first walk runs to 0, and this one steps from 4 back to 3,
        // where ">=" begins, so the name is "foo". A text with only operators before the version,
        // such as ">= 1", stays a name alone.
        if (opStart == 0) return wholeName();
    }
    std::size_t nameEnd = opStart;
    while (nameEnd > 1 && text[nameEnd - 1] == ' ') --nameEnd;
    if (nameEnd == 0) nameEnd = 1;

    const std::string_view versionText(text + lastBlank + 1, n - lastBlank - 1);
    // A distribution's entries name mostly the versions of its packages
    // ("= 1.0-1.el9"): the packages' shared version of the text serves.
    const std::uint32_t parsed = SharedVersions::numberOf(versionText);
    name = StringPool::intern(text, nameEnd);

    const char* op = text + opStart;
    std::size_t opLength = opEnd + 1 - opStart;
    relation_t relation;
    // A single character is taken as it is: '=', '>' or '<'. Longer runs are set by their first
    // character: "<=" gives REL_LE, ">=" gives REL_GE, and a run starting with '=' gives REL_EQ.
    if (opLength == 1) {
        relation = op[0] == '=' ? REL_EQ : op[0] == '>' ? REL_GT : op[0] == '<' ? REL_LT : REL_EQ;
    } else {
        relation = op[0] == '<' ? REL_LE : op[0] == '>' ? REL_GE : REL_EQ;
    }
    setVersionAndRelation(parsed, relation);
}

// REL_NONE is refused because parse sets it only together with version number 0, and print asks
// for this text only when a version is present.
const char* DependencyLogical::relationText() const {
    switch (getRelation()) {
        case REL_NONE:
            throw error(3, 1, 1, 3) << internalErrorText("DependencyLogical", 282);
        case REL_EQ:
            return " = ";
        case REL_LT:
            return " < ";
        case REL_LE:
            return " <= ";
        case REL_GE:
            return " >= ";
        case REL_GT:
            return " > ";
    }
    return "";
}

std::string DependencyLogical::getName() const { return name; }

std::ostream& DependencyLogical::print(std::ostream& out) const {
    out << name;
    if (const Version* version = getVersion()) out << relationText() << version->toString();
    return out;
}

// E.g. requirement "foo >= 2.0" against provide "foo = 1.5" gives s = 1; GE is not a less and EQ
// is not a greater, so the result is false. Against "foo = 2.5", s is -1 and GE is a greater, so
// it matches. A side with no version matches any condition.
bool DependencyLogical::matches(const Dependency* other) const {
    const auto* b = other ? other->asLogical() : nullptr;
    if (!b || b->name != name) return false;
    const relation_t relation = getRelation();
    const relation_t otherRelation = b->getRelation();
    if (relation == REL_NONE && otherRelation == REL_NONE) return true;
    const Version* version = getVersion();
    const Version* otherVersion = b->getVersion();
    if (!version || !otherVersion) return true;

    // RPM's range overlap: epochs are compared only when both sides have one,
    // or when the one that has it is not 0; releases only when both have one.
    const Version& va = *version;
    const Version& vb = *otherVersion;
    int s = 0;
    // E.g. "1:1.0" against "2.0" with no epoch gives s = 1: the epoch outweighs the lower version.
    if (va.hasEpoch() && vb.hasEpoch()) {
        s = sign(va.compareEpoch(vb));
    } else if (va.hasEpoch() && va.getEpoch() != 0) {
        s = 1;
    } else if (vb.hasEpoch() && vb.getEpoch() != 0) {
        s = -1;
    }
    if (s == 0) s = sign(va.compareVersion(vb));
    if (s == 0 && !va.getRelease().empty() && !vb.getRelease().empty())
        s = sign(va.compareRelease(vb));

    auto less = [](relation_t r) { return r == REL_LT || r == REL_LE; };
    auto greater = [](relation_t r) { return r == REL_GT || r == REL_GE; };
    auto equal = [](relation_t r) { return r == REL_EQ || r == REL_LE || r == REL_GE; };
    if (s < 0) return greater(relation) || less(otherRelation);
    if (s > 0) return less(relation) || greater(otherRelation);
    // For equal versions, both relations must include equality or both must point the same way.
    // E.g. "< 2.0" and "< 2.0" match; "< 2.0" and "= 2.0" do not.
    return (equal(relation) && equal(otherRelation)) || (less(relation) && less(otherRelation)) ||
           (greater(relation) && greater(otherRelation));
}

// Only the name's interned address counts, as in keyEquals, which compares name pointers; version
// and relation are left to matches.
std::uint64_t DependencyLogical::hash() const { return 5 * mixAddress(name, 11, 21); }

bool DependencyLogical::keyEquals(const Dependency* other) const {
    const auto* b = other ? other->asLogical() : nullptr;
    return b && b->name == name;
}

bool DependencyLogical::equals(const Dependency* other) const {
    const auto* b = other ? other->asLogical() : nullptr;
    if (!b || b->name != name || b->getRelation() != getRelation()) return false;
    const Version* version = getVersion();
    const Version* otherVersion = b->getVersion();
    // Two names alone are equal; one with a version and one without are not; two versions compare
    // by value.
    if (!version || !otherVersion) return !version && !otherVersion;
    return *version == *otherVersion;
}

Dependency* DependencyLogical::clone() const { return new DependencyLogical(*this, 0); }
