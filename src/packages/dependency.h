// Entries of a package's requires, provides, conflicts and obsoletes lists, and
// the rules by which a provide satisfies a requirement. DependencyLogical is a
// name with an optional version condition; the file kind is DependencyFile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "packages/package_numbers.h"

class DependencyFile;
class DependencyLogical;
class Package;
class Version;

class Dependency {
public:
    virtual ~Dependency();
    Dependency(const Dependency&) = delete;
    Dependency& operator=(const Dependency&) = delete;

    // The name; for a file entry the full path.
    virtual std::string getName() const = 0;
    // Whether `other`, taken as a provide, satisfies this entry (null: false).
    virtual bool matches(const Dependency* other) const = 0;
    // Hash and equality of the key under which provides are indexed. The hash
    // is built from interned addresses: stable within one process only.
    virtual std::uint64_t hash() const = 0;
    virtual bool keyEquals(const Dependency* other) const = 0;
    // Same kind, key and condition.
    virtual bool equals(const Dependency* other) const = 0;
    // A new entry of the same kind with the same owner; owned by the caller.
    virtual Dependency* clone() const = 0;
    // Writes the entry's text form ("glibc >= 2.3-1", "/usr/bin/perl").
    virtual std::ostream& print(std::ostream& out) const = 0;
    // The entry as the kind it is, or null: what a dynamic_cast answers, for
    // the tests the indexes make on every entry they walk.
    virtual const DependencyFile* asFile() const { return nullptr; }
    virtual const DependencyLogical* asLogical() const { return nullptr; }

    // True when this entry matches one of the package's provides, in list
    // order, or else its self-provide.
    bool isSatisfiedBy(const Package* package) const;
    void addResolver(Dependency* resolver);
    // Empties the resolver list (the repository's requires rebuild does).
    void clearResolvers();
    // The resolver at `index`, or null past the end.
    Dependency* getResolver(unsigned index) const {
        if (!(resolvers & moreResolvers))
            return index == 0 ? reinterpret_cast<Dependency*>(resolvers) : nullptr;
        const auto* all =
            reinterpret_cast<const std::vector<Dependency*>*>(resolvers & ~moreResolvers);
        return index < all->size() ? (*all)[index] : nullptr;
    }
    // The package holding the entry; never null (see dummyMasterPackage).
    Package* getOwner() const { return PackageNumbers::find(owner); }
    // Its number (see PackageNumbers).
    std::uint32_t getOwnerNumber() const { return owner; }

    // Names of rpm's own capabilities ("rpmlib(...)"), which no package provides.
    static bool isIgnoredName(const std::string& name);
    static bool isIgnoredName(const char* name);
    // The owner of every entry made without a package: a dummy package named
    // "dummy_masterpackage_for_dependency", made on first use, never destroyed.
    static Package* dummyMasterPackage();

protected:
    explicit Dependency(Package* owner);

private:
    // Entries are counted by the hundred thousand, so each is kept small.
    // Most requirements have one resolver: it is held in place; the few that
    // have more hold the address of a vector of them all, marked by the low
    // bit (the resolvers themselves are not owned).
    static constexpr std::uintptr_t moreResolvers = 1;
    std::uintptr_t resolvers = 0;
    // The owner by its number; the kinds' first members fill the room after it.
    std::uint32_t owner;
};

std::ostream& operator<<(std::ostream& out, const Dependency& d);

class DependencyLogical : public Dependency {
public:
    enum relation_t { REL_NONE = 0, REL_EQ = 1, REL_LT = 2, REL_LE = 3, REL_GE = 4, REL_GT = 5 };

    // Parses "name" or "name op version"; `owner` may be null. An empty text
    // is an internal error.
    DependencyLogical(const std::string& text, Package* owner);
    DependencyLogical(const char* text, Package* owner);
    ~DependencyLogical() override;
    // Entries come from the package model's object pool.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    // Sets name, relation and version from the text.
    void parse(const char* text);
    // " = ", " < ", " <= ", " >= ", " > "; REL_NONE is an internal error.
    const char* relationText() const;
    // A new plain Version from the text, also for Debian packages, owned by
    // the caller. Entries themselves hold the packages' shared version of
    // their text (Package::sharedVersion), read-only and kept for the life of
    // the process.
    virtual Version* createVersion(const std::string& text) const;

    const char* getNameInterned() const { return name; }
    relation_t getRelation() const {
        return static_cast<relation_t>(versionAndRelation & relationMask);
    }
    // The version condition, or null for a name alone; shared with other
    // entries, so never changed.
    const Version* getVersion() const;

    std::string getName() const override;
    bool matches(const Dependency* other) const override;
    std::uint64_t hash() const override;
    bool keyEquals(const Dependency* other) const override;
    bool equals(const Dependency* other) const override;
    Dependency* clone() const override;
    std::ostream& print(std::ostream& out) const override;
    const DependencyLogical* asLogical() const override { return this; }

private:
    DependencyLogical(const DependencyLogical& other, int);  // for clone()
    void setVersionAndRelation(std::uint32_t versionNumber, relation_t relation);

    // The shared version by its number (0: none) above the relation's three
    // bits: with the owner's number it fills one word, and an entry takes
    // four words in all.
    static constexpr std::uint32_t relationBits = 3;
    static constexpr std::uint32_t relationMask = (1u << relationBits) - 1;
    std::uint32_t versionAndRelation = REL_NONE;
    const char* name;
};
