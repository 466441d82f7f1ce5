// Version parsing and the two orderings. The comparisons walk the stored texts
// in place: they run millions of times in a solver pass, so they neither copy
// nor cut their operands.
#include "packages/version.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/error.h"
#include "core/messages.h"
#include "packages/object_pool.h"

namespace {

// Stands in for an empty version text both in the printed form and in the Debian fast path, so the
// two read the same.
const char noVersionText[] = "no_versioning_data";

// ASCII-only tests that, unlike the <cctype> ones, do not depend on the locale.
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool isAlnum(char c) { return isDigit(c) || isLetter(c); }
inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

[[noreturn]] void throwEmptyVersion() {
    throw error(1, 1, 1, 3) << Messages::getMessage("err_empty_version");
}

[[noreturn]] void throwNoPartialStep() {
    throw error(3, 1, 1, 3) << Messages::getMessage("err_no_debpartver");
}

// strcmp of two segments as if each had been cut out of its text.
int compareSegments(const char* a, std::size_t la, const char* b, std::size_t lb) {
    // With an equal common prefix the shorter segment ranks first, so "abc" against "abcd" gives
    // -1.
    int rc = std::memcmp(a, b, la < lb ? la : lb);
    if (rc) return rc;
    return la < lb ? -1 : (la > lb ? 1 : 0);
}

}  // namespace

Version::Version(const std::string& text) { parse(text.c_str()); }

void* Version::operator new(std::size_t size) { return ObjectPool::allocate(size); }

void Version::operator delete(void* p, std::size_t size) noexcept { ObjectPool::release(p, size); }

// Splits at the last hyphen: "1:2.3-4.el7" gives epoch 1, version "2.3" and release "4.el7";
// without a hyphen only the epoch and version are set.
int Version::parse(const char* text) {
    if (!text || !*text) throwEmptyVersion();
    const char* hyphen = std::strrchr(text, '-');
    if (!hyphen) {
        storeEpochVersion(text, std::strlen(text));
    } else {
        // A leading hyphen, as in "-4", would leave the version part empty.
        if (hyphen == text) throwEmptyVersion();
        storeEpochVersion(text, static_cast<std::size_t>(hyphen - text));
        // A text ending with '-' leaves the release as it was.
        if (!hyphen[1]) {
            noteShape();
            return -1;
        }
        release = hyphen + 1;
    }
    noteShape();
    return 0;
}

// Unlike parse, a hyphen here stays in the version and the release is left alone.
int Version::setEpochVersion(const char* text) {
    if (!text || !*text) throwEmptyVersion();
    storeEpochVersion(text, std::strlen(text));
    noteShape();
    return 0;
}

void Version::storeEpochVersion(const char* text, std::size_t length) {
    // Only a colon within the first `length` bytes makes an epoch, so a colon in the release is
    // never read as one.
    const void* colon = std::memchr(text, ':', length);
    if (!colon) {
        version.assign(text, length);
        return;
    }
    // The digits before the colon; the colon ends the number.
    errno = 0;
    long long value = std::strtoll(text, nullptr, 10);
    // A number past long long's range keeps the whole text, colon included, as the version;
    // otherwise "2:1.0" gives epoch 2 and the 3 bytes "1.0".
    if (errno == ERANGE) {
        version.assign(text, length);
    } else {
        epoch = static_cast<std::uint64_t>(value);
        epochPresent = true;
        const char* rest = static_cast<const char*>(colon) + 1;
        version.assign(rest, length - static_cast<std::size_t>(rest - text));
    }
}

// Null or empty text returns -1 and keeps the release as it was.
int Version::setRelease(const char* text) {
    if (!text || !*text) return -1;
    release = text;
    noteShape();
    return 0;
}

// Caches debianPlain, which lets DebVersion::compare and isOrderable skip re-reading the text
// form; parse, setEpochVersion and setRelease each call it after changing a part.
void Version::noteShape() {
    // The text form is [epoch ':'] version-or-placeholder ['-' release]. dpkg
    // reads it back as these same parts unless a blank, a colon the epoch does
    // not account for, or a hyphen in the wrong place moves its split points.
    struct Marks {
        bool blank = false, colon = false, hyphen = false, nul = false;
        explicit Marks(const std::string& s) {
            for (char c : s) {
                blank |= c == ' ' || c == '\t';
                colon |= c == ':';
                hyphen |= c == '-';
                nul |= c == '\0';
            }
        }
    };
    const Marks v(version), r(release);
    // A hyphen in the release would move dpkg's split at the last hyphen.
    bool plain = !v.blank && !r.blank && !v.nul && !r.nul && !r.hyphen;
    // Without an epoch, dpkg would take a colon in the version or release as an epoch separator.
    if (plain && !epochPresent) plain = !v.colon && !r.colon;
    // With no release, a hyphen in the version would be split off as a revision, and "<unknown>"
    // is read()'s blank case.
    if (plain && release.empty()) plain = !v.hyphen && version != "<unknown>";
    debianPlain = plain;
}

// An absent epoch ranks below any present one, even 0: "1.0" against "0:1.0" gives -1.
int Version::compareEpoch(const Version& other) const {
    if (!epochPresent) return other.epochPresent ? -1 : 0;
    if (!other.epochPresent) return 1;
    return epoch < other.epoch ? -1 : (epoch > other.epoch ? 1 : 0);
}

int Version::compareVersion(const Version& other) const {
    return compareStrings(version.c_str(), other.version.c_str());
}

int Version::compareRelease(const Version& other) const {
    return compareStrings(release.c_str(), other.release.c_str());
}

int Version::compare(const Version& other) const {
    int rc = compareEpoch(other);
    if (rc == 0) rc = compareVersion(other);
    if (rc == 0) rc = compareRelease(other);
    return rc;
}

// Walks both texts as runs of digits or of letters, skipping other characters between runs.
int Version::compareStrings(const char* a, const char* b) const {
    if (std::strcmp(a, b) == 0) return 0;
    const char* one = a;
    const char* two = b;
    if (!*one) return *two ? -1 : 0;

    while (*one && *two) {
        while (*one && !isAlnum(*one)) ++one;
        while (*two && !isAlnum(*two)) ++two;
        const char* str1 = one;
        const char* str2 = two;
        // The first text alone decides whether the segment is numeric.
        bool numeric = isDigit(*str1);
        if (numeric) {
            while (isDigit(*one)) ++one;
            while (isDigit(*two)) ++two;
        } else {
            while (isLetter(*one)) ++one;
            while (isLetter(*two)) ++two;
        }
        // a has no run left where b has one: "1." against "1.1" reaches here and gives -1.
        if (one == str1) return -1;
        // b's run is empty or of the other kind: a digit run beats letters, so "1.2" against "1.a"
        // gives 1.
        if (two == str2) return numeric ? 1 : -1;
        // Leading zeros are dropped and the longer digit run is larger: "010" against "9" gives 1
        // without a byte comparison.
        if (numeric) {
            while (*str1 == '0' && str1 < one) ++str1;
            while (*str2 == '0' && str2 < two) ++str2;
            if (one - str1 > two - str2) return 1;
            if (two - str2 > one - str1) return -1;
        }
        int rc = compareSegments(str1, one - str1, str2, two - str2);
        if (rc) return rc;
    }
    // One text ran out: the one with characters left ranks higher.
    if (!*one && !*two) return 0;
    return !*one ? -1 : 1;
}

// Epoch and version as "2:1.0"; an empty version prints as the placeholder.
std::string Version::getEpochVersion() const {
    std::string text;
    if (epochPresent) {
        text = std::to_string(epoch);
        text += ':';
    }
    text += version.empty() ? std::string(noVersionText) : version;
    return text;
}

// The hyphen and release appear only when the release is non-empty.
std::string Version::toString() const {
    std::string text = getEpochVersion();
    if (!release.empty()) {
        text += '-';
        text += release;
    }
    return text;
}

std::ostream& operator<<(std::ostream& out, const Version& v) { return out << v.toString(); }

// ---- Debian ordering ------------------------------------------------------

namespace {

// dpkg's reading of a version text. Returns null, or the syntax message.
template <class Parts>
const char* readDebianText(const char* text, Parts& parts) {
    // Blanks alone pass this test and read as all parts empty, which read() reports as
    // noninformative.
    if (!*text) return "version string is empty";
    while (isBlank(*text)) ++text;
    const char* end = text;
    while (*end && !isBlank(*end)) ++end;
    // Blanks may only trail: "1.0 x" is rejected.
    for (const char* p = end; *p; ++p)
        if (!isBlank(*p)) return "version string has embedded spaces";

    // The epoch's digits must run exactly up to the first colon: "a:1" fails, and "1:" has nothing
    // after it.
    const char* colon = static_cast<const char*>(std::memchr(text, ':', end - text));
    if (colon) {
        char* numberEnd = nullptr;
        unsigned long value = std::strtoul(text, &numberEnd, 10);
        if (numberEnd != colon) return "epoch in version is not number";
        if (colon + 1 == end) return "nothing after colon in version number";
        parts.epoch = value;
        text = colon + 1;
    }
    std::string_view rest(text, end - text);
    // The revision is what follows the last hyphen: "1.2-3-4" gives upstream "1.2-3" and revision
    // "4".
    std::size_t hyphen = rest.rfind('-');
    if (hyphen == std::string_view::npos) {
        parts.upstream = rest;
        parts.revision.clear();
    } else {
        parts.upstream = rest.substr(0, hyphen);
        parts.revision = rest.substr(hyphen + 1);
    }
    return nullptr;
}

// '~' ranks below everything, even the end of the text; digits and the end rank 0, letters by
// their code, other characters above all letters.
inline int debOrder(char c) {
    if (isDigit(c)) return 0;
    if (isLetter(c)) return c;
    if (c == '~') return -1;
    if (c) return static_cast<signed char>(c) + 256;
    return 0;
}

// dpkg's character comparison of two texts.
int debianCompare(const char* val, const char* ref) {
    while (*val || *ref) {
        int firstDiff = 0;
        // Continues while either side has a non-digit, so "1.0~rc1" against "1.0" meets '~'
        // against the end and gives -1.
        while ((*val && !isDigit(*val)) || (*ref && !isDigit(*ref))) {
            int vc = debOrder(*val);
            int rc = debOrder(*ref);
            if (vc != rc) return vc - rc;
            ++val;
            ++ref;
        }
        while (*val == '0') ++val;
        while (*ref == '0') ++ref;
        // A longer digit run wins first; same-length runs are decided by their first differing
        // digit, so "10" against "9" gives 1.
        while (isDigit(*val) && isDigit(*ref)) {
            if (!firstDiff) firstDiff = *val - *ref;
            ++val;
            ++ref;
        }
        if (isDigit(*val)) return 1;
        if (isDigit(*ref)) return -1;
        if (firstDiff) return firstDiff;
    }
    return 0;
}

}  // namespace

// One version as dpkg reads it from its text form.
struct DebVersion::Parts {
    std::uint64_t epoch = 0;
    std::string upstream;
    std::string revision;
};

// Reads `v` as dpkg would read v.toString().
DebVersion::Reading DebVersion::read(const Version& v, Parts& parts, const char** problem) {
    if (!v.epochPresent && v.release.empty() && v.version == "<unknown>")
        return Reading::noninformative;  // dpkg's blank version
    // Reparses the text form, so parts that would split differently in text are compared as dpkg
    // would see them.
    std::string text = v.toString();
    if (const char* msg = readDebianText(text.c_str(), parts)) {
        *problem = msg;
        return Reading::badSyntax;
    }
    if (parts.epoch == 0 && parts.upstream.empty() && parts.revision.empty())
        return Reading::noninformative;
    return Reading::ok;
}

int DebVersion::compare(const Version& other) const {
    // Fast path: both versions read back as the parts they store (and so are
    // informative), which holds for every well-formed Debian version.
    if (debianPlain && other.debianPlain) {
        std::uint64_t ea = epochPresent ? epoch : 0;
        std::uint64_t eb = other.epochPresent ? other.epoch : 0;
        if (ea != eb) return ea > eb ? 1 : -1;
        // An empty version compares as its printed placeholder, as the slow path would see it.
        const char* va = version.empty() ? noVersionText : version.c_str();
        const char* vb = other.version.empty() ? noVersionText : other.version.c_str();
        int rc = debianCompare(va, vb);
        if (rc) return rc;
        return debianCompare(release.c_str(), other.release.c_str());
    }

    Parts a, b;
    const char* problem = nullptr;
    // Bad syntax on either side is reported before noninformative, and each case returns -255
    // after a message on stderr.
    Reading ra = read(*this, a, &problem);
    if (ra == Reading::badSyntax) {
        std::fprintf(stderr, "version a has bad syntax: %s\n", problem);
        return -255;
    }
    Reading rb = read(other, b, &problem);
    if (rb == Reading::badSyntax) {
        std::fprintf(stderr, "version b has bad syntax: %s\n", problem);
        return -255;
    }
    if (ra == Reading::noninformative) {
        std::fputs("version a is noninformative\n", stderr);
        return -255;
    }
    if (rb == Reading::noninformative) {
        std::fputs("version b is noninformative\n", stderr);
        return -255;
    }
    // A missing epoch reads as 0 here and in the fast path, so "1.0" and "0:1.0" tie, unlike
    // Version::compareEpoch.
    if (a.epoch > b.epoch) return 1;
    if (a.epoch < b.epoch) return -1;
    int rc = debianCompare(a.upstream.c_str(), b.upstream.c_str());
    if (rc) return rc;
    return debianCompare(a.revision.c_str(), b.revision.c_str());
}

int DebVersion::compareDebianStrings(const char* a, const char* b) {
    return debianCompare(a ? a : "", b ? b : "");
}

bool DebVersion::isOrderable(const Version& v) {
    if (v.debianPlain) return true;
    Parts parts;
    const char* problem = nullptr;
    return read(v, parts, &problem) == Reading::ok;
}

// Debian versions compare only whole: each partial step throws err_no_debpartver.
int DebVersion::compareEpoch(const Version&) const { throwNoPartialStep(); }
int DebVersion::compareVersion(const Version&) const { throwNoPartialStep(); }
int DebVersion::compareRelease(const Version&) const { throwNoPartialStep(); }
int DebVersion::compareStrings(const char*, const char*) const { throwNoPartialStep(); }

bool versionSortLess(const Version& a, const Version& b) {
    // The Debian order applies when either side is a DebVersion.
    bool debian = dynamic_cast<const DebVersion*>(&a) || dynamic_cast<const DebVersion*>(&b);
    if (!debian) return a.compare(b) < 0;
    bool oa = DebVersion::isOrderable(a);
    bool ob = DebVersion::isOrderable(b);
    if (oa && ob) {
        // Both readable: the Debian order itself, whichever side is the DebVersion.
        const Version& deb = dynamic_cast<const DebVersion*>(&a) ? a : b;
        // When b is the DebVersion it is compared against a and the sign is read the other way.
        int rc = deb.compare(&deb == &a ? b : a);
        return &deb == &a ? rc < 0 : rc > 0;
    }
    // With one side unorderable, that side sorts first.
    if (oa != ob) return !oa;
    // Neither is orderable: their text forms are compared bytewise.
    return a.toString() < b.toString();
}
