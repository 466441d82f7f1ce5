// Debian package files (".deb"): versions ordered by the Debian rules, name,
// version and architecture read from the file's control part.
#pragma once

#include <string>

#include "packages/package.h"

class DebPackage : public Package {
public:
    using Package::Package;
    ~DebPackage() override;

    // Reads "Package: ", "Version: " and "Architecture: " from `dpkg -I`, then
    // the file's MD5, size and time. No dependency entries are read. Any
    // failure gets "err_pkgread" with the file name added on top.
    void readInfo() override;
};
