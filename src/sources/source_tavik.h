// The directories of a loaded build in the product repository: the build
// directory ('b'), the updates directory ('u') and the third-party directory
// ('t'). Each reads its directory's header list (gzip-compressed
// package-cache text) when the full package information is read, and
// downloads the packages of its directory with their MD5 sums checked. The
// build directory's source, SourceDistTavik, also knows the build's FreeBSD
// ports archives; its presence marks a build whose repositories are active.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "packages/source.h"
#include "sys/file_fetcher.h"

class Build;

class SourceTavik : public Source {
public:
    // Registers with `repository`; takes a copy of `fetcher` pointed at the
    // directory of `kind` ('b', 'u' or 't') that the build's loaded
    // description names. Raises an internal error for another kind, a build
    // without a loaded description, or a description that names no directory
    // for the kind.
    SourceTavik(Repository* repository, const FileFetcher& fetcher,
                const std::shared_ptr<Build>& build, int kind);

    // Fetches an RPM or shell-script package of this directory, checked
    // against its MD5 sum, and makes the local path its file name. A package
    // of size 0 is not fetched; packages of other kinds are left to their
    // package manager.
    void downloadPackage(const Package* package) override;
    bool isRemote() const override { return true; }
    // "TavikSource_", the kind, '_' and the release id.
    std::ostream& print(std::ostream& out) const override;

    // The directory's URL: the fetcher's first base URL and its offset.
    std::string getDirectoryUrl() const;
    // The build, or null once the catalogue has dropped it.
    std::shared_ptr<Build> getBuild() const { return build.lock(); }
    int getKind() const { return kind; }
    const std::string& getReleaseId() const { return releaseId; }

    FileFetcher fetcher;
    std::weak_ptr<Build> build;
    // Relative to the directory; empty when the directory has no header list.
    std::string headersFile;
    int kind;
    std::string releaseId;

protected:
    void doGetBrief() override {}
    // Adds the packages of the header list, typed by the kind. Raises
    // "err_prodpkg_read" (1, 1, 1, 3) for a bad record (the packages before
    // it stay); the errors of the fetch and of the decompression pass.
    void doGetFull() override;
};

class SourceDistTavik : public SourceTavik {
public:
    SourceDistTavik(Repository* repository, const FileFetcher& fetcher,
                    const std::shared_ptr<Build>& build);

    // The build's ports archives, relative to the product repository.
    std::vector<std::string> portsArchives;
};
