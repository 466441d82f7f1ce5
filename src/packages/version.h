// Versions of packages, dependencies and products: [epoch:]version[-release],
// ordered by the RPM rules, and DebVersion, ordered by the Debian rules through
// the same virtual comparison.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

class Version {
public:
    // Parses `text` as [epoch:]version[-release]; an empty text, or one that
    // begins with its only hyphen, throws "err_empty_version".
    explicit Version(const std::string& text);
    Version(const Version&) = default;
    Version& operator=(const Version&) = default;
    virtual ~Version() = default;
    // Versions come from the package model's object pool.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    // Splits at the last '-' and stores the parts. Returns 0, or -1 when the
    // text ends with '-' (the release is then left as it was).
    int parse(const char* text);
    // Stores [epoch:]version; an epoch that does not fit a signed 64-bit number
    // leaves the epoch alone and keeps the whole text as the version. Returns 0.
    int setEpochVersion(const char* text);
    // A null or empty text returns -1 and changes nothing; otherwise 0.
    int setRelease(const char* text);

    // Each returns <0, 0 or >0: this version older, equal or newer.
    virtual int compareEpoch(const Version& other) const;
    virtual int compareVersion(const Version& other) const;
    virtual int compareRelease(const Version& other) const;
    virtual int compare(const Version& other) const;
    // The RPM segment comparison of two texts.
    virtual int compareStrings(const char* a, const char* b) const;

    bool operator==(const Version& other) const { return compare(other) == 0; }
    bool operator<(const Version& other) const { return compare(other) < 0; }
    bool operator>(const Version& other) const { return compare(other) > 0; }

    // [epoch:]version, "no_versioning_data" standing for an empty version.
    std::string getEpochVersion() const;
    // getEpochVersion() and, when there is a release, '-' and the release.
    std::string toString() const;

    bool hasEpoch() const { return epochPresent; }
    std::uint64_t getEpoch() const { return epoch; }
    const std::string& getVersion() const { return version; }
    const std::string& getRelease() const { return release; }

private:
    friend class DebVersion;
    // Stores [epoch:]version from the first `length` bytes of `text`, as
    // setEpochVersion does, without noting the shape.
    void storeEpochVersion(const char* text, std::size_t length);
    void noteShape();

    std::uint64_t epoch = 0;
    bool epochPresent = false;
    // True when the Debian reading of toString() is exactly epoch, version
    // and release as stored, so a Debian comparison needs no text of its own.
    bool debianPlain = true;
    std::string version;
    std::string release;
};

std::ostream& operator<<(std::ostream& out, const Version& v);

// A Debian package's version: the data and parsing of Version, ordered as dpkg
// orders versions. Only the whole comparison exists; the partial steps throw.
class DebVersion : public Version {
public:
    explicit DebVersion(const std::string& text) : Version(text) {}

    // Throw "err_no_debpartver": the Debian rules have no partial steps.
    int compareEpoch(const Version& other) const override;
    int compareVersion(const Version& other) const override;
    int compareRelease(const Version& other) const override;
    int compareStrings(const char* a, const char* b) const override;

    // The Debian order of this version against `other` (read from its text
    // form). A text the Debian syntax cannot read, or one that says nothing,
    // writes a line to standard error and gives -255.
    int compare(const Version& other) const override;

    // The Debian character comparison of two texts ('~' before everything).
    static int compareDebianStrings(const char* a, const char* b);
    // Whether the Debian rules can order `v` at all (its text reads and is
    // informative).
    static bool isOrderable(const Version& v);

private:
    struct Parts;
    enum class Reading { ok, badSyntax, noninformative };
    static Reading read(const Version& v, Parts& parts, const char** problem);
};

// A strict weak order for sorting versions. Wherever the Debian rules refuse to
// order a version (compare() gives -255 both ways), such versions sort before
// all others and among themselves by text, so sorting stays well defined.
bool versionSortLess(const Version& a, const Version& b);
