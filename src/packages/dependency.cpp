// Name dependencies: parsing of their text form, the range-overlap rule by which
// a provide satisfies a requirement, and the key under which provides are indexed.
#include "packages/dependency.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "core/error.h"
#include "core/log.h"
#include "packages/object_pool.h"
#include "packages/package.h"
#include "packages/string_pool.h"
#include "packages/version.h"

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

std::uint64_t mixAddress(const void* p, int right, int left) {
    std::uint64_t a = reinterpret_cast<std::uintptr_t>(p);
    return (a >> right) | (a << left);
}

bool isOperatorChar(char c) { return c == '<' || c == '=' || c == '>'; }

// The versions of name entries by their text. A distribution repeats few
// version texts across its tens of thousands of entries ("= 1.0-1",
// ">= 2.36"), so each is parsed and stored once. Like interned names, they
// stay until the process ends.
class SharedVersions {
public:
    static SharedVersions& instance() {
        // Never destroyed: entries of static objects may hold its versions.
        static SharedVersions* shared = new SharedVersions;
        return *shared;
    }

    template <typename Make>
    const Version* find(std::string_view text, Make make) {
        auto found = versions.find(text);
        if (found != versions.end()) return found->second.get();
        std::unique_ptr<const Version> made(make());
        const Version* version = made.get();
        versions.emplace(std::string(text), std::move(made));
        return version;
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    std::unordered_map<std::string, std::unique_ptr<const Version>, Hash, std::equal_to<>> versions;
};

}  // namespace

// ---- Dependency ------------------------------------------------------------

Dependency::Dependency(Package* owner)
    : owner((owner ? owner : dummyMasterPackage())->getNumber()) {}

Dependency::~Dependency() {
    if (resolvers & moreResolvers)
        delete reinterpret_cast<std::vector<Dependency*>*>(resolvers & ~moreResolvers);
}

Package* Dependency::dummyMasterPackage() {
    static Package* master = [] {
        Package* p = new Package("dummy_masterpackage_for_dependency", "1.2.3");
        p->setType('d');
        return p;
    }();
    return master;
}

bool Dependency::isSatisfiedBy(const Package* package) const {
    for (unsigned i = 0;; ++i) {
        Dependency* provide = package->getProvide(i);
        if (!provide) break;
        if (matches(provide)) return true;
    }
    return matches(package->getSelfProvide());
}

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
    if (resolvers & moreResolvers) {
        reinterpret_cast<std::vector<Dependency*>*>(resolvers & ~moreResolvers)->clear();
    } else {
        resolvers = 0;
    }
}

bool Dependency::isIgnoredName(const std::string& name) { return isIgnoredName(name.c_str()); }

bool Dependency::isIgnoredName(const char* name) { return std::strncmp(name, "rpmlib(", 7) == 0; }

std::ostream& operator<<(std::ostream& out, const Dependency& d) { return d.print(out); }

// ---- DependencyLogical -----------------------------------------------------

// The kinds fill the room after the base's members (see Dependency).
static_assert(sizeof(DependencyLogical) == 40);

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

DependencyLogical::DependencyLogical(const DependencyLogical& other, int)
    : Dependency(other.getOwner()),
      relation(other.relation),
      name(other.name),
      version(other.version) {}

DependencyLogical::~DependencyLogical() = default;

void* DependencyLogical::operator new(std::size_t size) { return ObjectPool::allocate(size); }

void DependencyLogical::operator delete(void* p, std::size_t size) noexcept {
    ObjectPool::release(p, size);
}

Version* DependencyLogical::createVersion(const std::string& text) const {
    return new Version(text);
}

void DependencyLogical::parse(const char* text) {
    version = nullptr;
    relation = REL_NONE;
    const std::size_t n = std::strlen(text);
    auto wholeName = [&] { name = StringPool::intern(text); };

    // The version is what follows the last blank (position 0 does not count).
    std::size_t lastBlank = 0;
    for (std::size_t i = n; i-- > 1;) {
        if (text[i] == ' ') {
            lastBlank = i;
            break;
        }
    }
    if (lastBlank == 0) return wholeName();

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
        if (opStart == 0) return wholeName();
    }
    std::size_t nameEnd = opStart;
    while (nameEnd > 1 && text[nameEnd - 1] == ' ') --nameEnd;
    if (nameEnd == 0) nameEnd = 1;

    const std::string_view versionText(text + lastBlank + 1, n - lastBlank - 1);
    const Version* parsed = SharedVersions::instance().find(
        versionText, [&] { return createVersion(std::string(versionText)); });
    name = StringPool::intern(text, nameEnd);
    version = parsed;

    const char* op = text + opStart;
    std::size_t opLength = opEnd + 1 - opStart;
    if (opLength == 1) {
        relation = op[0] == '=' ? REL_EQ : op[0] == '>' ? REL_GT : op[0] == '<' ? REL_LT : REL_EQ;
    } else {
        relation = op[0] == '<' ? REL_LE : op[0] == '>' ? REL_GE : REL_EQ;
    }
}

const char* DependencyLogical::relationText() const {
    switch (relation) {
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
    if (version) out << relationText() << version->toString();
    return out;
}

bool DependencyLogical::matches(const Dependency* other) const {
    const auto* b = other ? other->asLogical() : nullptr;
    if (!b || b->name != name) return false;
    if (relation == REL_NONE && b->relation == REL_NONE) return true;
    if (!version || !b->version) return true;

    // RPM's range overlap: epochs are compared only when both sides have one,
    // or when the one that has it is not 0; releases only when both have one.
    const Version& va = *version;
    const Version& vb = *b->version;
    int s = 0;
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
    if (s < 0) return greater(relation) || less(b->relation);
    if (s > 0) return less(relation) || greater(b->relation);
    return (equal(relation) && equal(b->relation)) || (less(relation) && less(b->relation)) ||
           (greater(relation) && greater(b->relation));
}

std::uint64_t DependencyLogical::hash() const { return 5 * mixAddress(name, 11, 21); }

bool DependencyLogical::keyEquals(const Dependency* other) const {
    const auto* b = other ? other->asLogical() : nullptr;
    return b && b->name == name;
}

bool DependencyLogical::equals(const Dependency* other) const {
    const auto* b = other ? other->asLogical() : nullptr;
    if (!b || b->name != name || b->relation != relation) return false;
    if (!version || !b->version) return !version && !b->version;
    return *version == *b->version;
}

Dependency* DependencyLogical::clone() const { return new DependencyLogical(*this, 0); }
