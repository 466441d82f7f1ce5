// The generated distribution of the distribution benchmark and its files: the
// same packages as our header list, as libsolv's susetags and as a yum
// repository (repomd.xml, primary.xml.gz and filelists.xml.gz).
//
// The packages are shaped like a real distribution's: source packages built
// into a few subpackages that share a version (name, name-libs, name-devel,
// name-doc), names with the usual prefixes, thousands of distinct versions,
// a few epochs; libraries that provide sonames with symbol versions, which
// programs require; everything requires the C library, many /bin/sh; the
// subpackages require each other at the exact version; a few files of each
// package in primary.xml (programs and /etc, as createrepo picks them), and
// the package's whole file list, in directories partly its own and partly
// shared (/usr/bin, the man and locale directories), in filelists.xml. Each
// package's identifier is a 64-digit sha256 text, as every real repository
// has.
#pragma once

#include <cstddef>
#include <string>

struct DistributionFiles {
    // Generates `count` packages, each with `filesPerPackage` files in its
    // file list, and writes every file under `directory`.
    DistributionFiles(const std::string& directory, std::size_t count, std::size_t filesPerPackage);

    std::string headerList;  // package-cache records, gzip-compressed
    std::string susetags;    // libsolv's susetags, gzip-compressed
    std::string yumRoot;     // holds repodata/
    std::string primary;     // yumRoot + "/repodata/primary.xml.gz"
    std::string filelists;   // yumRoot + "/repodata/filelists.xml.gz"
    std::size_t files = 0;   // the file-list entries written, over all packages
};
