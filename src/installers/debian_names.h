// The forms of Debian package names and versions, checked before a name or a
// version from a build description or a package query is handed to APT.
#pragma once

#include <string>

// Debian's package-name syntax: lower-case letters, digits, '+', '-' and '.',
// at least two characters, beginning with a letter or a digit.
bool isDebianPackageName(const std::string& name);
// Debian's version syntax, loosely: an optional numeric epoch and ':', then a
// digit followed by letters, digits and ".+~-:".
bool isDebianVersion(const std::string& version);
