// One package of any packaging system the installer handles: its identity, its
// package file with MD5, size and times, its origin, and its four dependency
// lists. The kinds (RPM, Debian, FreeBSD port, shell script) differ in how
// readInfo fills a package from its file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

#include "packages/dependency.h"
#include "packages/dependency_file.h"
#include "packages/dependency_list.h"
#include "packages/package_numbers.h"
#include "packages/version.h"

class Source;
class TiXmlElement;

class Package;

// The name of a package's file in one word: a distribution's list brings
// tens of thousands of packages, whose names are set once and seldom read.
// Nearly all of them are the standard name of the package's kind, which the
// package can say again from its own name, version and architecture: such a
// name is kept as a mark on the package, and its text made the first time
// somebody reads it. Any other text is kept as it came, in the package
// model's object pool. The first call of str() keeps the text as a string
// from then on, for callers that hold a reference to it.
class PackageFileName {
public:
    PackageFileName() = default;
    ~PackageFileName() { release(); }
    PackageFileName(const PackageFileName&) = delete;
    PackageFileName& operator=(const PackageFileName&) = delete;

    bool empty() const { return rep == 0; }
    void assign(std::string_view text);
    // The text, valid as long as this name is not changed and its package's
    // architecture is not set.
    std::string_view view() const;
    const char* c_str() const;
    const std::string& str() const;

private:
    friend class Package;

    void release() noexcept;
    // Stands for the standard file name of `owner` from now on.
    void markStandard(const Package* owner) noexcept;
    // Makes the text of a mark, so that the name stays as it is when the
    // package's name, version or architecture change.
    void settle() const;
    // Gives the text back to the pool and stands for the standard file name
    // of `owner` instead, when the text is kept in the pool (a string handed
    // out by str() may still be referred to) and is that name.
    void markIfStandard(const Package& owner);

    // 0 when empty; with the low bit set the address of a NUL-terminated
    // text of the object pool; with the second lowest bit set the address of
    // the package whose standard name this is; otherwise the address of a
    // std::string.
    mutable std::uintptr_t rep = 0;
};

class Package {
public:
    // Origin or state of a package, a character code:
    //  'n' no type yet (never written to the package cache), 'd' dummy made for
    //  the solver, 'u' available from a package source, 'b' listed for a
    //  component by a build description, 't' third-party package of a build
    //  description, 's' installed on the system, 'z' removed (to be purged).
    using type_t = int;

    // Interns the name, sets the empty architecture and takes the version of
    // the text (an empty one throws "err_empty_version"). Packages of equal
    // version texts share one version, which is never changed: see
    // ownVersion.
    Package(const std::string& name, const std::string& versionText);
    // The same, taking ownership of a ready version (a DebVersion, say).
    Package(const std::string& name, Version* version);
    // Deletes the entries of the four lists, then the version if it is the
    // package's own.
    virtual ~Package();
    // Packages of every kind come from the package model's object pool.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    // A new package (owned by the caller) of the kind named by the file name's
    // ending: ".rpm" RPMPackage, ".deb" DebPackage (Debian version rules),
    // ".sh" StdPackage. readInfo is not called. Other endings throw.
    static Package* createFromFile(const std::string& name, const std::string& versionText,
                                   const std::string& fileName);
    // A new package from a `package` element of a build description; every
    // attribute is required ("err_bad_pkgtag" otherwise).
    static Package* createFromXml(const TiXmlElement* element);
    // Reads one record of package-cache text from the stream's position. The
    // counter is raised by one per line read. The package's type is 'n'.
    static Package* createFromCache(FILE* stream, int* lineNumber);
    // Writes one record of package-cache text and flushes; `fileName`, when
    // not null, stands in the F line instead of the package's own.
    void dumpToCache(FILE* stream, const char* fileName) const;

    // The version; none throws the null-pointer error. It may be shared with
    // other packages: change it only through ownVersion.
    virtual Version* getVersion() const;
    // Takes ownership of `v` as the package's version (null: none).
    void setVersion(Version* v);
    // Holds `shared`, a version of sharedVersion, as the package's version.
    void shareVersion(Version* shared);
    // The version as the package's own, copied first when it is shared, for
    // a reader that changes it in place.
    Version* ownVersion();
    // The shared version of the text: a Version, or a DebVersion when
    // `debian`. It lives as long as the process.
    static Version* sharedVersion(std::string_view text, bool debian);
    // Whether one of the provides (not the self-provide) satisfies `d`.
    virtual bool isProviding(const Dependency* d) const;
    // Fills the package from its file. Not supported by the base class.
    virtual void readInfo();
    // A file entry for a text starting with '/', else a name entry; owned by
    // the caller and not added to any list.
    virtual Dependency* createDependency(const char* text);

    // Null or empty texts are ignored, and requires on "rpmlib(" capabilities.
    void addRequires(const char* text);
    void addProvides(const char* text);
    void addConflicts(const char* text);
    void addObsoletes(const char* text);
    // Appends a ready entry and takes ownership.
    void addProvideDependency(Dependency* d);

    // The i-th entry, or null past the end.
    Dependency* getRequire(unsigned i) const;
    Dependency* getProvide(unsigned i) const;
    Dependency* getConflict(unsigned i) const;
    Dependency* getObsolete(unsigned i) const;
    // Takes entry i out of the requires, keeping the order; the entry itself
    // is not destroyed (the caller decides).
    void removeRequire(unsigned i);
    // Whether a resolver of one of the requires belongs to `other`.
    bool dependsOn(const Package* other) const;
    // "name = [epoch:]version[-release]", made once and kept.
    Dependency* getSelfProvide() const;
    // A package named "kernel" or providing "kernel" at any version.
    bool isKernel() const;

    // A dummy package ('d') that stands for the removal of the packages it
    // obsoletes.
    bool isRemover() const { return type == 'd' && getObsolete(0) != nullptr; }

    void setType(type_t t) { type = t; }
    type_t getType() const { return type; }
    void setFileName(std::string_view name);
    void setBuildTime(unsigned long seconds) { buildTime = seconds; }
    // A decimal text; anything else throws "err_non_digit".
    void setBuildTime(const char* text);
    unsigned long getBuildTime() const { return buildTime; }
    // An empty text stores "noarch".
    void setArch(const std::string& text);
    void setSize(const char* text);
    // 32 (or 64) hexadecimal digits; null or empty gives all zero.
    void setMd5(const char* text);
    // The file name; when none is set, name + "-" + [epoch:]version is stored
    // first ("(no version)" without a version).
    const std::string& getFileName() const;
    // Modification time, MD5 and size of the package file.
    void computeFileMd5AndSize();
    // False when the file's MD5 cannot be computed; else whether it is ours.
    bool checkFileMd5() const;

    const char* getName() const { return name; }
    const char* getArch() const { return arch; }
    bool hasVersion() const { return version != nullptr; }
    // The package's number (see PackageNumbers).
    std::uint32_t getNumber() const { return number; }

    // Laid out for size: a distribution brings tens of thousands of packages.
    // The name and the architecture are written directly only by the kinds'
    // readInfo; a kind with a standard file name settles the file name first.
    const char* name;  // interned

private:
    Version* version;  // the package's own when ownsVersion, else shared

public:
    type_t type = 'n';

private:
    std::uint32_t number : 31;
    std::uint32_t ownsVersion : 1;

public:
    const char* arch;  // interned
    std::uint64_t buildTime = 0;
    std::int64_t installTime = 0;
    std::int64_t size = 0;
    DependencyFile::md5rep_t md5;
    mutable PackageFileName fileName;  // filled in by getFileName when empty
    const Source* source = nullptr;    // not owned
    mutable Dependency* selfProvide = nullptr;
    // The four lists, owned, in the order entries were added ("requires" is a
    // keyword of the language, hence the suffix on all four).
    DependencyList requiresList;
    DependencyList providesList;
    DependencyList conflictsList;
    DependencyList obsoletesList;

protected:
    // The pieces of the standard file name of the package's kind, which
    // joined give the text ("glibc", "-", "2.34", "-", "4.el9", ".",
    // "x86_64", ".rpm"), and their count; 0 when the kind has none or the
    // package lacks a piece.
    using FileNameParts = std::array<std::string_view, 8>;
    virtual std::size_t standardFileName(FileNameParts& parts) const;
    // Whether `text` is the package's standard file name.
    bool isStandardFileName(std::string_view text) const;
    // Makes the text of a file name kept as a mark, before a change of the
    // package's name, version or architecture.
    void settleFileName() const { fileName.settle(); }

private:
    friend class PackageFileName;

    void addTo(DependencyList& list, const char* text);
};

// name[-version][.arch]: "perl-4:5.8.8-27.el5.x86_64".
std::ostream& operator<<(std::ostream& out, const Package& p);
