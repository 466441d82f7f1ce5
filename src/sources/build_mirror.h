// The copy of one build of the product repository into a local mirror: its
// build description, its patch descriptions with the files they name, the
// package-manager indexes of its repository and every package of the build,
// each at the same relative path as on the update server. Every file passes
// through a FileFetcher whose local directory is the mirror; the mirror's
// update stages them there (see MirrorUpdate).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalog/build_inf_file.h"
#include "sys/file_fetcher.h"

class BuildMirror {
public:
    // Copies and reads the build description `path` (relative to the
    // fetcher's offset). `aptDirectory` is where the build's "apt_source"
    // reference starts, below the fetcher's offset: the directory of the
    // product description that lists the build, as the APT line that the
    // installer writes for the build has it.
    BuildMirror(const FileFetcher& fetcher, const std::string& path,
                const std::string& aptDirectory = "");

    // Copies a patch description (relative to the repository root) and the
    // files its patches name. Raises tinybind::err for a document that is not
    // one, and the internal error for a patch without a package.
    void mirrorPatches(const std::string& path);
    // Copies the indexes and packages of the build. Each yum repository of an
    // RPM build is copied with every package its metadata lists, each checked
    // against the metadata's checksums.
    void mirror();

    FileFetcher fetcher;
    std::unique_ptr<BuildInfFile> description;
    std::string dir;

private:
    void mirrorAptIndex();
    void mirrorBuildDir();
    void mirrorUpdatesDir();
    void mirrorThirdpartyDir();
    void mirrorRepodata();
    void mirrorPortsArchives();
    // Copies the "index" of `directory` and the files it lists. False, with a
    // warning, when `optional` and the server has no index there.
    bool mirrorIndexedDir(const std::string& directory, bool optional);

    std::string aptDirectory;
};

// Copies `package` with `fetcher`: not at all when its size is 0, otherwise
// with its MD5 checked.
void mirrorPackage(FileFetcher& fetcher, Package& package);

// One file that yum metadata names (repomd.xml its metadata files, a primary
// list its packages), by its location below the repository's directory, with
// the checksum and the size given for it there.
struct YumListedFile {
    std::string href, kind, checksum;
    std::uint64_t size = 0;
};
// The metadata files that the repomd.xml at `path` names; `name` is its name
// in the products source, for the errors. Every location is checked before
// any is returned. `primary`, when given, receives the index of the first
// primary list (npos without one). Raises tinybind::err for a document that
// is not a repomd, error (1, 1, 1, 3) for a location that leaves the
// repository's directory.
std::vector<YumListedFile> repomdFiles(const std::string& path, const std::string& name,
                                       std::size_t* primary = nullptr);
