// Debian package-name and version forms, by explicit character ranges (the
// process locale must not widen them).
#include "installers/debian_names.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLowerAlnum(char c) { return (c >= 'a' && c <= 'z') || isDigit(c); }
bool isAlnum(char c) { return isLowerAlnum(c) || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool isDebianPackageName(const std::string& name) {
    // An empty or one-character name fails here before name[0] is read, so "a" is refused and "ab"
    // passes; the loop then checks the first character again with the rest.
    if (name.size() < 2 || !isLowerAlnum(name[0])) return false;
    for (char c : name) {
        if (!isLowerAlnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

bool isDebianVersion(const std::string& version) {
    std::size_t start = 0;
    // Only the first ':' ends the epoch, and the loop below allows later colons. For "1:2.0-3" the
    // epoch "1" is all digits and checking resumes at '2'. ":1.0" is refused by the zero test, and
    // "1:" by the start test.
    const std::size_t colon = version.find(':');
    if (colon != std::string::npos) {
        if (colon == 0) return false;
        for (std::size_t i = 0; i < colon; ++i) {
            if (!isDigit(version[i])) return false;
        }
        start = colon + 1;
    }
    if (start >= version.size() || !isDigit(version[start])) return false;
    for (std::size_t i = start; i < version.size(); ++i) {
        const char c = version[i];
        if (!isAlnum(c) && c != '.' && c != '+' && c != '~' && c != '-' && c != ':') return false;
    }
    return true;
}
