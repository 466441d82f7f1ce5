// A local directory of RPM package files that the user names as an additional
// source. The files are used where they lie: the brief read asks rpm for each
// file's identity, the full read has each package read its own header.
#pragma once

#include <string>

#include "packages/source.h"

class SourceDirectory : public Source {
public:
    // Registers with `repository`; nothing is read yet.
    SourceDirectory(Repository* repository, const std::string& directory);

    // The files are local already.
    void downloadPackage(const Package*) override {}

    // The rpm query format of the brief read: one package-cache record with a
    // dummy ".rpm" file name, so that the cache reader makes an RPM package.
    static constexpr const char* queryFormat =
        "F:dummy_filename_in_SourceDirectory.rpm\\nN:%{NAME}\\nE:%{EPOCH}\\nV:%{VERSION}\\n"
        "L:%{RELEASE}\\nA:%{ARCH}\\nf:%{INSTALLTIME}\\nB:%{BUILDTIME}\\nX:\\n";

protected:
    // Every regular file below the directory whose name ends in ".rpm", in the
    // order a walk of the tree meets them, becomes an available package ('u')
    // named by its path. Raises `error` (4, 1, 1, 2) "err_open_missingdir"
    // when the directory is missing and "err_pkgread" for the first file that
    // rpm cannot read (the files after it are not read).
    void doGetBrief() override;
    // Reads the header of each of this source's packages; errors pass.
    void doGetFull() override;

private:
    // One package read by rpm from `path`, added to the repository.
    void readFile(const std::string& path);

    std::string directory;
};
